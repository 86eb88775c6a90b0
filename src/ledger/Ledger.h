#pragma once

#include "base/Money.h"
#include "base/Refusal.h"
#include "store/DataFolder.h"
#include "store/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ketora {

// Which of a year's two ledgers: the families' own (Ledger<yy>.MDB) or the amounts billed to
// subsidy agencies per family (Sub<yy>.MDB). Both hold a LedgerTable of the same layout.
enum class LedgerKind { Family, Subsidy };

QString ledgerFileName(LedgerKind kind, QDate date);

// The kinds of ledger row.
namespace transtype {
inline const QString payment = QStringLiteral("P"); // stored negative
inline const QString credit = QStringLiteral("C");  // stored negative
inline const QString debit = QStringLiteral("D");   // stored positive
inline const QString billing = QStringLiteral("B"); // written by the billing run
} // namespace transtype

inline const QString startingBalanceText = QStringLiteral("Starting Balance");
inline const QString deletedText = QStringLiteral("Deleted");

// The tables that hold ledger rows: the families' (in both files of a year) and the center's
// own expenses (in the family ledger file, with ClientID always 0).
inline const QString ledgerTableName = QStringLiteral("LedgerTable");
inline const QString expenseTableName = QStringLiteral("ExpenseTable");

struct LedgerRow {
    qint64 transCount = 0;
    qint64 clientId = 0;
    QDate transDate;
    QString transType;
    qint64 acctCode = 0;
    QString desc;
    Money amount;
    Money balance;
};

// A row to add. `amount` is as typed: a payment or credit typed positive is stored negated,
// a debit typed negative is stored as its absolute value, and every amount is stored rounded
// to cents (halves away from zero).
struct NewLedgerRow {
    qint64 clientId = 0;
    QDate transDate;
    QString transType;
    qint64 acctCode = 0;
    QString desc;
    Money amount;
};

// The rules every writer of a ledger row keeps, on one ledger file reached through a
// connection the caller owns, inside the caller's write transaction (so a billing run can post
// a family's rows in several files and its history at once). The balance before a row is
// summed from the family's rows as stored inside that transaction, never taken from a
// balance read earlier or shown on screen, so two desks writing at once cannot store a wrong
// balance. `schema` names the attached file ("" for a connection's main file), `table` the
// table of rows (LedgerTable, or ExpenseTable where every row has ClientID 0).
class LedgerWriter {
public:
    LedgerWriter(Database &database, QString schema = QString(), QString table = ledgerTableName);

    // Adds the row; its `Balance` is the family's balance before it plus its amount. Returns
    // the row's TransCount, which the store gives.
    qint64 add(const NewLedgerRow &row);
    // Adds the rows in order, each as add() would: the same balances, read once per family,
    // and the rows written in statements of many rows each, so a batch of any size takes time
    // in proportion to its rows. Returns the rows as stored, in the order given.
    QList<LedgerRow> addAll(const QList<NewLedgerRow> &rows);
    // Marks a row removed: description "Deleted", amount 0, kept in place; later rows of the
    // family have their balances shifted by the amount taken away.
    void markDeleted(qint64 transCount);
    // Gives a row a new amount (rounded to cents, the row's own sign rule applied) and shifts
    // the balance of that row and of every later row of the family by the difference.
    void changeAmount(qint64 transCount, Money newAmount);
    // Gives a row a new kind, account and description; its amount stays.
    void changeEntry(qint64 transCount, const QString &transType, qint64 acctCode,
                     const QString &desc);
    // Rewrites each stored Balance of the family that differs from the running sum of its
    // amounts in TransCount order, so the chain holds whatever an earlier writer stored.
    void recomputeBalances(qint64 clientId);
    // The family's balance: the sum of its amounts in the file.
    Money balance(qint64 clientId) const;
    // The family's rows in TransCount order.
    QList<LedgerRow> rows(qint64 clientId) const;
    std::optional<LedgerRow> row(qint64 transCount) const;
    // The family's row with the highest TransCount, the one entered last.
    std::optional<LedgerRow> lastRow(qint64 clientId) const;

private:
    QString table() const;

    Database &m_database;
    QString m_schema;
    QString m_table;
};

// One ledger file with each change in a transaction of its own: the simple way for a window
// that writes one row at a time.
class Ledger {
public:
    // Opens the year's ledger of the kind; the file must exist (see ensureYearLedgers).
    Ledger(const DataFolder &folder, LedgerKind kind, int year);

    qint64 add(const NewLedgerRow &row);
    void markDeleted(qint64 transCount);
    void changeAmount(qint64 transCount, Money newAmount);
    Money balance(qint64 clientId) const;
    QList<LedgerRow> rows(qint64 clientId) const;

private:
    mutable Database m_database; // reading needs the connection, not a change to the ledger
};

// Stored amount of a row of the given type typed as `typed`: the sign rule, then cents.
Money ledgerAmount(const QString &transType, Money typed);

// A year ledger file that is missing although the folder's other ledgers show it was made:
// the other file of its year is there, or a later year's file is (or, for the year before a
// new one, an earlier year's). Made again it would be empty and every balance in it would
// read $0.00, so it is reported and nothing is posted to it until it is restored from a
// backup or its year's ledgers are started anew on purpose (startYearLedgersAnew).
class MissingYearLedger : public Refusal {
public:
    MissingYearLedger(int year, const QStringList &fileNames);
    int year() const { return m_year; }
    const QStringList &fileNames() const { return m_fileNames; }

private:
    int m_year;
    QStringList m_fileNames;
};

// Makes sure the ledger pair of the date's year exists: Ledger<yy>.MDB then Sub<yy>.MDB.
// For the current year (today's) each new file gets every family's closing balance of last
// year carried forward as its "Starting Balance" row (type "C" below zero, else "D", dated
// today), all in one transaction with the mark that the carry-forward is done. A file without
// that mark (a start that stopped half way) has its carry-forward done now; a marked file is
// never touched again. Another year's files are created empty. A year after the current one
// is refused: returns false and creates nothing; true otherwise. Only a year that is new (no
// file of it, none of a later year) is made: a file missing where others show it was made
// throws MissingYearLedger, as does the previous year's file missing when a new current year
// would carry its balances, and nothing is made.
//
// `familyCarried`, when given, is called after each family's row is added (for progress).
bool ensureYearLedgers(const DataFolder &folder, QDate date, QDate today,
                       const std::function<void(int done, int total)> &familyCarried = {});

// What the user confirms after MissingYearLedger: makes the missing files of the year anew,
// empty, as ensureYearLedgers makes a new year's (the current year's with the balances
// carried from last year's files, where those are there). Returns false for a year after the
// current one, making nothing.
bool startYearLedgersAnew(const DataFolder &folder, int year, QDate today,
                          const std::function<void(int done, int total)> &familyCarried = {});

} // namespace ketora
