/*
 * Reads and writes the chart of accounts in the AccountNo table of Acctno.mdb, through one
 * Database opened at construction. The static checks and message texts let a window refuse input
 * before save() runs, and save() runs the same checks again and throws their Refusal. numberOf
 * turns a number box's text into the stored number for both checkSave and save. The two text
 * builders lay accounts out in fixed columns for the windows' lists.
 */
#include "ledger/ChartOfAccounts.h"

#include "base/TextRules.h"

namespace ketora {

namespace {

const QString accountsFile = QStringLiteral("Acctno.mdb");
const QString accountsTable = QStringLiteral("AccountNo");

// The fields go in Account's order: number, name, type, status.
Account toAccount(const Row &row)
{
    return {row.integer(QStringLiteral("AcctNo")), row.text(QStringLiteral("AcctName")),
            row.text(QStringLiteral("AcctType")), row.text(QStringLiteral("AcctStatus"))};
}

} // namespace

ChartOfAccounts::ChartOfAccounts(const DataFolder &folder)
    : m_database(Database::open(folder, accountsFile))
{
}

QList<Account> ChartOfAccounts::accounts() const
{
    QList<Account> result;
    // Rows without a number are left out, and AcctID gives the order in which rows were stored.
    for (const Row &row : m_database.select(
             QStringLiteral("SELECT * FROM AccountNo WHERE AcctNo IS NOT NULL ORDER BY AcctID")))
        result.append(toAccount(row));
    return result;
}

std::optional<Account> ChartOfAccounts::find(qint64 acctNo) const
{
    // When several rows share a number, the one with the lowest AcctID is found.
    const std::optional<Row> row = m_database.selectFirst(
        QStringLiteral("SELECT * FROM AccountNo WHERE AcctNo = ? ORDER BY AcctID"), {acctNo});
    if (!row)
        return std::nullopt;
    return toAccount(*row);
}

QString ChartOfAccounts::noDescriptionMessage()
{
    return QStringLiteral("Accounts MUST have a description.");
}

QString ChartOfAccounts::numberNotAboveZeroMessage()
{
    return QStringLiteral("Account numbers MUST be greater than zero.");
}

QString ChartOfAccounts::numberOutOfRangeMessage(qint64 acctNo)
{
    return QStringLiteral("There is no account %1: an account number is 1 to %2, or 0 for none.")
        .arg(acctNo)
        .arg(highestNumber);
}

qint64 ChartOfAccounts::numberOf(const QString &numberText)
{
    // The cut to six characters comes before the trim, so leading spaces count toward the six: "
    // 1234567" keeps " 12345" and reads 12345. Reading stops at the first character that is not a
    // digit: "12a4" reads 12, and "-5" or an empty box reads 0.
    const QString text = numberText.left(numberLength).trimmed();
    qint64 number = 0;
    for (const QChar c : text) {
        if (!c.isDigit())
            break;
        number = number * 10 + c.digitValue();
    }
    return number;
}

std::optional<Refusal> ChartOfAccounts::checkSave(const QString &name, const QString &numberText)
{
    const QString nameField = QStringLiteral("AcctName");
    const auto refused = [](const QString &message, const QString &field) {
        return Refusal(message, Refusal::Icon::Information, field);
    };
    // Each check returns at once, so only the first problem is reported. The length test counts
    // the name untrimmed, spaces included.
    if (hasQuoteMarks(name))
        return refused(quoteMarksMessage(), nameField);
    if (const std::optional<QString> problem = controlCharacterProblem(name, nameField))
        return refused(*problem, nameField);
    if (name.trimmed().isEmpty())
        return refused(noDescriptionMessage(), nameField);
    if (name.size() > nameLength)
        return refused(QStringLiteral("An account name holds at most %1 characters.").arg(nameLength), nameField);
    if (numberOf(numberText) <= 0)
        return refused(numberNotAboveZeroMessage(), QStringLiteral("AcctNo"));
    return std::nullopt;
}

Account ChartOfAccounts::save(const QString &name, const QString &numberText)
{
    if (const auto refusal = checkSave(name, numberText))
        throw *refusal;
    // checkSave has already refused any number below 1.
    const qint64 number = numberOf(numberText);
    WriteTransaction transaction(m_database);
    // An account that already has the number keeps its type and status and only takes the new
    // name. When the number is on several rows, only the row with the lowest AcctID changes.
    const std::optional<Row> existing = m_database.selectFirst(
        QStringLiteral("SELECT AcctID FROM AccountNo WHERE AcctNo = ? ORDER BY AcctID"), {number});
    if (existing) {
        m_database.update(accountsTable, {{QStringLiteral("AcctName"), name}}, QStringLiteral("AcctID"),
                          existing->integer(0));
    } else {
        m_database.insert(accountsTable, {{QStringLiteral("AcctNo"), number},
                                          {QStringLiteral("AcctName"), name},
                                          {QStringLiteral("AcctType"), QStringLiteral("R")},
                                          {QStringLiteral("AcctStatus"), QStringLiteral("D")}});
    }
    // The account is read back inside the transaction, so the result is the row as just written.
    // The checks above make sure a row with the number exists by now.
    const Account stored = *find(number);
    transaction.commit();
    return stored;
}

bool ChartOfAccounts::remove(qint64 acctNo)
{
    WriteTransaction transaction(m_database);
    const QList<Row> rows = m_database.select(
        QStringLiteral("SELECT AcctID FROM AccountNo WHERE AcctNo = ?"), {acctNo});
    // A number held by no row or by several rows returns here without a commit, with nothing
    // written.
    if (rows.size() != 1)
        return false;
    m_database.execute(QStringLiteral("DELETE FROM AccountNo WHERE AcctID = ?"), {rows.first().integer(0)});
    transaction.commit();
    return true;
}

QString ChartOfAccounts::choiceText(const Account &account)
{
    // The number is padded to six characters so the names line up: 42 becomes "42    ", and the
    // name starts at column 8.
    return QString::number(account.acctNo).left(numberLength).leftJustified(numberLength) + QLatin1Char(' ')
        + account.name;
}

QString ChartOfAccounts::entryText(const Account &account)
{
    return QString::number(account.acctNo).left(numberLength).leftJustified(numberLength) + QLatin1Char(' ')
        + account.name.left(25).leftJustified(25) + QStringLiteral("   ") + account.type.left(1).leftJustified(1)
        + account.status.left(1).leftJustified(1);
}

} // namespace ketora
