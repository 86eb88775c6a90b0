#pragma once

#include "base/Refusal.h"
#include "ledger/Ledger.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace ketora {

// The three ledgers the ledger window shows: a family's rows in the year's family ledger, the
// amounts billed to subsidy agencies for the family in the subsidy ledger, and the center's
// own expenses, kept in the family ledger file.
enum class LedgerBook { Family, Subsidy, Expenses };

QString bookFileName(LedgerBook book, int year);


// One line of a split payment, as typed. A line whose amount is empty or 0 is not used.
struct SplitLine {
    qint64 acctCode = 0;
    QString desc;
    std::optional<Money> amount;
};

// A payment, credit or debit to add. Amounts are as typed (the sign rules of the ledger
// apply); nullopt is a box that was empty or held no number.
struct NewTransaction {
    qint64 clientId = 0;          // the family; the expense ledger's rows are the center's
    QDate date;                   // in the ledger's year
    QString transType;            // transtype::payment, credit or debit
    qint64 acctCode = 0;          // 0 when none
    QString desc;
    std::optional<Money> amount;
    QList<SplitLine> splits;      // not empty: a payment split over these lines
    QString receiptNote;          // written on each receipt made; only payments get receipts
};

// A row just added, with the receipt made for it when it is a payment on the family ledger.
struct AddedRow {
    LedgerRow row;
    std::optional<qint64> receiptNumber;
    int splitLine = 0; // the line of a split payment it comes from (1 to 3), else 0
};

// A change of a row already entered: its kind, account and description. Its amount is never
// changed this way.
struct EntryChange {
    QString transType;
    qint64 acctCode = 0;
    QString desc;
};

// The rules of entering, correcting and removing ledger rows, for the ledger windows and
// `ketora-cli ledger`, on one ledger of one year:
// - Only the current year's ledgers change; an earlier year is archived and read only.
// - Payments and credits are stored negative, debits positive, in cents; each balance is the
//   sum of the family's amounts up to it, read inside the write transaction. The kind gives
//   the sign, so an amount typed negative is refused rather than silently turned round.
// - A split payment becomes one payment row per line with an amount; the lines must add up to
//   the payment to the cent, each above 0, at most three. Each row's description keeps the
//   payment's (its check number) after the line's own: "Tuition (Check 88)".
// - Every payment on the family ledger gets a receipt pointing at its own row.
// - Only a family's last row can be removed, never a billing row or a row approved by the card
//   service; removal marks it "Deleted" with amount 0, in one transaction.
// Each change is one transaction: all of it is stored or none. Refusals throw Refusal with the
// window's message and icon, naming the refused field (`AcctCode`, `Desc` or `Amount`, or a
// split line's, see splitField); store failures throw StoreError.
class LedgerEntry {
public:
    static constexpr int descriptionLength = 30;
    static constexpr int noteLength = 255;
    static constexpr int maxSplitLines = 3;

    // Opens the year's file of the book; it must exist (see ensureYearLedgers), except the
    // current year's: while that is not made yet, the checks work and the first add makes the
    // year's ledgers (ensureYearLedgers), so a refused entry makes nothing; reading it before
    // then throws FileNotFound. A writable family ledger gets the receipts' Note field when it
    // lacks it, and a writable file gets its expense table when the expense ledger is opened
    // the first time.
    LedgerEntry(const DataFolder &folder, LedgerBook book, int year, QDate today);

    LedgerBook book() const { return m_book; }
    int year() const { return m_year; }
    // Every year but the current one is read only.
    bool isArchived() const { return m_year != m_today.year(); }

    // The family's rows (the expense ledger's: all its rows) by date, then in TransCount
    // (entry) order. Each keeps the balance stored with it, the sum in entry order.
    QList<LedgerRow> rows(qint64 clientId) const;
    // The sum of the family's amounts in the file, whatever dates are looked at.
    Money balance(qint64 clientId) const;
    std::optional<LedgerRow> row(qint64 transCount) const;
    // The family's row entered last, the only one that can be removed.
    std::optional<LedgerRow> lastRow(qint64 clientId) const;

    // The description of a split payment's row: the line's, then the payment's in brackets
    // ("Tuition (Check 88)"); the line's alone when the payment has none.
    static QString splitDescription(const QString &lineDesc, const QString &paymentDesc);
    // The payment's description a split row keeps ("Check 88"); empty for another row.
    static QString paymentOfSplitRow(const QString &desc);

    // The refused field of split line 1 to 3: "Desc 2" for the description of the second.
    static QString splitField(const QString &field, int line);

    // What add() would refuse, checked in the window's order; nullopt when it would add.
    std::optional<Refusal> checkNew(const NewTransaction &transaction) const;
    QList<AddedRow> add(const NewTransaction &transaction);

    // Several transactions in one write transaction: all are added or none. With
    // Duplicates::Refused a payment equal to one already in the ledger (same family, date,
    // amount and description, not deleted) or to one before it in the batch is refused; the
    // result then names the transactions refused so and nothing is added.
    enum class Duplicates { Allowed, Refused };
    struct Batch {
        QList<AddedRow> added;
        QList<int> duplicates; // positions in the batch
    };
    Batch addAll(const QList<NewTransaction> &transactions, Duplicates duplicates = Duplicates::Allowed);

    // Whether a row may be opened for a change at all.
    std::optional<Refusal> checkEdit(const LedgerRow &row) const;
    std::optional<Refusal> checkChange(const LedgerRow &row, const EntryChange &change) const;
    // Changes the row and recomputes the family's balances from its amounts.
    LedgerRow edit(qint64 transCount, const EntryChange &change);

    // What remove() would refuse for the family's row.
    std::optional<Refusal> checkRemove(qint64 clientId, qint64 transCount) const;
    // Marks the family's last row "Deleted" with amount 0 and returns it as stored.
    LedgerRow remove(qint64 clientId, qint64 transCount);

    // Writes the note of a receipt of this year's family ledger; an empty note changes nothing.
    void setReceiptNote(qint64 receiptNumber, const QString &note);
    // The receipt of a payment row, when it has one.
    std::optional<qint64> receiptOf(qint64 transCount) const;

    // The rule messages, in the window's words.
    static QString descriptionMissingMessage();
    static QString signedAmountMessage();
    static QString amountMissingMessage();
    static QString splitDescriptionMissingMessage(int line);
    static QString splitTotalMessage();
    static QString splitDescriptionTooLongMessage(int line, const QString &paymentDesc);
    static QString billingRowMessage();
    static QString deletedRowMessage();
    static QString notDeletableMessage();
    static QString cardApprovedMessage();
    QString archivedMessage() const;

private:
    std::optional<Refusal> checkWritable() const;
    std::optional<Refusal> checkSplits(const NewTransaction &transaction) const;
    std::optional<Refusal> checkRemovable(const std::optional<LedgerRow> &last, qint64 transCount) const;
    void prepareFile();
    bool hasExpenseTable() const;
    LedgerWriter writer() const;
    // The rows a transaction adds, each with the split line it comes from (0 for none).
    QList<QPair<NewLedgerRow, int>> rowsOf(const NewTransaction &transaction) const;
    // Every payment of the ledger as the duplicate rule compares them.
    QSet<QString> storedPayments() const;
    QList<qint64> addReceipts(const QList<LedgerRow> &stored, const QList<qsizetype> &receipted,
                              const QList<NewTransaction> &transactions, const QList<int> &transactionOf);
    void requireNoRefusal(const std::optional<Refusal> &refusal) const;

    LedgerBook m_book;
    int m_year;
    QDate m_today;
    // The open file; reading needs the connection, not a change to the ledger.
    Database &database() const;

    DataFolder m_folder;
    mutable std::optional<Database> m_database; // not yet while this year's file is not made
};

// A row approved by the card service: a payment or debit with an amount whose description
// holds "CC", "App" or "CA " (a card, an approval code, a checking account). It cannot be
// removed, and its description and kind are locked.
bool isCardApproved(const LedgerRow &row);

// The ledger window's line for a row, also printed by `ketora-cli ledger show`: date
// "mm/dd/yyyy", kind, account (blank when 0), the first 16 characters of the description and
// the amount "##,##0.00", in fixed columns under ledgerLineHeader().
QString ledgerLine(const LedgerRow &row);
QString ledgerLineHeader();

} // namespace ketora
