#pragma once

#include "ledger/LedgerEntry.h"
#include "store/DataFolder.h"
#include "store/Database.h"

#include <QList>
#include <QString>

#include <optional>

namespace ketora {

// One account of the chart (AccountNo of Acctno.mdb).
struct Account {
    qint64 acctNo = 0;
    QString name;
    QString type;    // "R" for accounts added by the program
    QString status;  // "D" for accounts added by the program
};

// The chart of accounts that ledger rows are booked to. Ledger rows keep their account
// number when its account is deleted; the account is simply no longer offered.
class ChartOfAccounts {
public:
    static constexpr int nameLength = 15;
    static constexpr int numberLength = 6;
    // The highest number an account can have, six digits; a ledger row's account is 0 (none)
    // or a number up to it, whether or not the chart still holds that account.
    static constexpr qint64 highestNumber = 999999;

    explicit ChartOfAccounts(const DataFolder &folder);

    // Every account with a number, in stored order.
    QList<Account> accounts() const;
    std::optional<Account> find(qint64 acctNo) const;

    // What save() would refuse, in the window's order: quote marks, a control character or
    // nothing in the name, then a number (read from the first six characters of its box) that is not above 0. The
    // refusal names `AcctName` or `AcctNo`.
    static std::optional<Refusal> checkSave(const QString &name, const QString &numberText);
    // Stores the account under its number: a new account ("R", "D") when no account has the
    // number, else that account gets the name. Returns the account as stored.
    Account save(const QString &name, const QString &numberText);
    // Deletes the account when exactly one row has the number; false, deleting nothing,
    // otherwise.
    bool remove(qint64 acctNo);

    // The number a number box holds, read as the office always read it: the digits its
    // first six characters start with, 0 when none.
    static qint64 numberOf(const QString &numberText);
    // A list entry: the number in columns 1 to 6, the name in 8 to 32, the type in 36 and the
    // status in 37.
    static QString entryText(const Account &account);
    // An account as the entry window offers it: the number in columns 1 to 6, the name from 8.
    static QString choiceText(const Account &account);

    static QString noDescriptionMessage();
    static QString numberNotAboveZeroMessage();
    static QString numberOutOfRangeMessage(qint64 acctNo);

private:
    Database m_database;
};

} // namespace ketora
