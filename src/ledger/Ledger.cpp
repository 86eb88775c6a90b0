/*
 * Writes the rows of a year's family or subsidy ledger so that each row's Balance is its family's
 * running total. LedgerWriter works on a connection and write transaction that its caller owns,
 * and refuses to write outside one. It sums a family's stored amounts under that lock before each
 * add, stamps batches with balances chained in memory, and moves later balances when a row's
 * amount changes. Ledger wraps each LedgerWriter change in a transaction of its own, on the one
 * file named by its kind and year.
 */
#include "ledger/Ledger.h"

#include "store/Ddl.h"
#include "store/PeriodFiles.h"
#include "store/StoreError.h"

#include <QHash>

#include <algorithm>
#include <stdexcept>

namespace ketora {

QString ledgerFileName(LedgerKind kind, QDate date)
{
    // Only the date's year picks the file, since there is one file of each kind per year.
    return kind == LedgerKind::Family ? periodfiles::ledgerFileName(date)
                                      : periodfiles::subsidyLedgerFileName(date);
}

Money ledgerAmount(const QString &transType, Money typed)
{
    Money amount = typed;
    // Billing rows and any other kind keep the sign they are given. Example: a payment typed 20 is
    // stored as -20.00, and a debit typed -5 as 5.00.
    if (transType == transtype::payment || transType == transtype::credit)
        amount = -typed.abs();
    else if (transType == transtype::debit)
        amount = typed.abs();
    return amount.roundedToCents();
}

static LedgerRow toLedgerRow(const Row &row)
{
    LedgerRow result;
    result.clientId = row.integer(QStringLiteral("ClientID"));
    result.transCount = row.integer(QStringLiteral("TransCount"));
    result.transDate = row.date(QStringLiteral("TransDate"));
    result.transType = row.text(QStringLiteral("TransType"));
    result.acctCode = row.integer(QStringLiteral("AcctCode"));
    result.desc = row.text(QStringLiteral("Desc"));
    result.amount = row.money(QStringLiteral("Amount"));
    result.balance = row.money(QStringLiteral("Balance"));
    return result;
}

LedgerWriter::LedgerWriter(Database &database, QString schema, QString table)
    : m_database(database)
    , m_schema(std::move(schema))
    , m_table(std::move(table))
{
}

QString LedgerWriter::table() const
{
    return ddl::qualified(m_schema, m_table);
}

// Balances are only right when the sum they start from is read under the same write lock
// that stores them.
static void requireWriteTransaction(const Database &database)
{
    if (!database.inTransaction())
        throw std::logic_error("ledger rows are written inside a write transaction");
}

qint64 LedgerWriter::add(const NewLedgerRow &row)
{
    requireWriteTransaction(m_database);
    const Money amount = ledgerAmount(row.transType, row.amount);
    // The balance before the row is summed from the stored rows under the write lock, not kept
    // from an earlier read. A family with no rows starts from zero.
    const Money balanceAfter = (balance(row.clientId) + amount).roundedToCents();
    // The insert returns the TransCount that the store gave the row.
    return m_database.insert(m_table,
                             {{QStringLiteral("ClientID"), row.clientId},
                              {QStringLiteral("TransDate"), row.transDate},
                              {QStringLiteral("TransType"), row.transType},
                              {QStringLiteral("AcctCode"), row.acctCode},
                              {QStringLiteral("Desc"), row.desc},
                              {QStringLiteral("Amount"), QVariant::fromValue(amount)},
                              {QStringLiteral("Balance"), QVariant::fromValue(balanceAfter)}},
                             m_schema);
}

// Rows per INSERT of a batch: few statements, and far fewer values than either store takes
// in one statement.
static constexpr int rowsPerInsert = 400;

QList<LedgerRow> LedgerWriter::addAll(const QList<NewLedgerRow> &rows)
{
    requireWriteTransaction(m_database);
    if (rows.isEmpty())
        return {};
    // Each family's starting sum is read once, however many of its rows the batch holds.
    QHash<qint64, Money> sums; // each family's amounts so far, as balance() sums them
    for (const NewLedgerRow &row : rows) {
        if (!sums.contains(row.clientId))
            sums.insert(row.clientId, balance(row.clientId));
    }
    // Under the write lock no other desk adds rows to the file, so the rows numbered above
    // the highest number before the batch are the batch's own, in the order written.
    const std::optional<Row> highest = m_database.selectFirst(
        QStringLiteral("SELECT MAX(TransCount) FROM %1").arg(table()));
    const qint64 numberedAfter = highest ? highest->integer(0) : 0;
    QList<LedgerRow> added;
    added.reserve(rows.size());
    // Balances are chained in memory in the batch's order. Example: a family at 10.00 with a
    // payment of 4 and then a debit of 3 gets a row of -4.00 with balance 6.00, then a row of 3.00
    // with balance 9.00.
    for (const NewLedgerRow &row : rows) {
        Money &sum = sums[row.clientId];
        const Money amount = ledgerAmount(row.transType, row.amount);
        sum += amount;
        // TransCount stays 0 until the numbers are read back below.
        added.append({0, row.clientId, row.transDate, row.transType, row.acctCode, row.desc, amount, sum.roundedToCents()});
    }
    // Example: 1000 rows go in as statements of 400, 400 and 200 rows, so no statement has more
    // than 2800 values.
    for (qsizetype first = 0; first < added.size(); first += rowsPerInsert) {
        const qsizetype count = std::min<qsizetype>(rowsPerInsert, added.size() - first);
        QStringList placeholders;
        QVariantList values;
        for (qsizetype i = first; i < first + count; ++i) {
            const LedgerRow &row = added[i];
            placeholders.append(QStringLiteral("(?, ?, ?, ?, ?, ?, ?)"));
            values << row.clientId << row.transDate << row.transType << row.acctCode << row.desc
                   << QVariant::fromValue(row.amount) << QVariant::fromValue(row.balance);
        }
        // Desc is quoted because DESC is an SQL keyword.
        m_database.execute(QStringLiteral("INSERT INTO %1 (ClientID, TransDate, TransType, AcctCode, \"Desc\", "
                                          "Amount, Balance) VALUES %2")
                               .arg(table(), placeholders.join(QLatin1String(", "))),
                           values);
    }
    const QList<Row> numbers = m_database.select(
        QStringLiteral("SELECT TransCount FROM %1 WHERE TransCount > ? ORDER BY TransCount").arg(table()), {numberedAfter});
    // Any count other than the batch's means another writer's rows are mixed in, and numbers would
    // be given to the wrong rows.
    if (numbers.size() != added.size())
        throw std::logic_error("rows were added to the ledger outside its write lock");
    // Matching by position relies on the store numbering each statement's rows in the order they
    // were listed.
    for (qsizetype i = 0; i < added.size(); ++i)
        added[i].transCount = numbers[i].integer(0);
    return added;
}

std::optional<LedgerRow> LedgerWriter::row(qint64 transCount) const
{
    const std::optional<Row> found = m_database.selectFirst(
        QStringLiteral("SELECT * FROM %1 WHERE TransCount = ?").arg(table()), {transCount});
    if (!found)
        return std::nullopt;
    return toLedgerRow(*found);
}

// Gives markDeleted and changeAmount the stored row they start from, or throws a StoreError naming
// the file when no row has the number.
static LedgerRow existingRow(const LedgerWriter &writer, qint64 transCount, const QString &fileName)
{
    std::optional<LedgerRow> found = writer.row(transCount);
    if (!found) {
        throw StoreError(StoreErrorKind::NoCurrentRecord,
                         QStringLiteral("No current record: the ledger has no row %1.").arg(transCount),
                         fileName);
    }
    return *found;
}

// Moves the balance of the row and of every later row of its family by `difference`.
static void shiftBalances(Database &database, const QString &table, const LedgerRow &from,
                          Money difference)
{
    // A zero difference writes nothing.
    if (difference.isZero())
        return;
    // The >= takes in the row itself. A later row means a higher TransCount, which is the order
    // the rows were added.
    const QList<Row> rows = database.select(
        QStringLiteral("SELECT TransCount, Balance FROM %1 WHERE ClientID = ? AND TransCount >= ?")
            .arg(table),
        {from.clientId, from.transCount});
    for (const Row &row : rows) {
        const Money shifted = (row.money(1) + difference).roundedToCents();
        // Each stored balance moves by the same difference, so any error already in the chain
        // stays; recomputeBalances is what rebuilds the chain.
        database.execute(QStringLiteral("UPDATE %1 SET Balance = ? WHERE TransCount = ?").arg(table),
                         {QVariant::fromValue(shifted), row.integer(0)});
    }
}

void LedgerWriter::markDeleted(qint64 transCount)
{
    requireWriteTransaction(m_database);
    // The row is read before the update so that its old amount is known.
    const LedgerRow row = existingRow(*this, transCount, m_database.fileName());
    m_database.execute(QStringLiteral("UPDATE %1 SET \"Desc\" = ?, Amount = 0 WHERE TransCount = ?")
                           .arg(table()),
                       {deletedText, transCount});
    // Example: deleting a payment of -20.00 raises that row's balance and every later balance by
    // 20.00. The row keeps its type and its place.
    shiftBalances(m_database, table(), row, -row.amount);
}

void LedgerWriter::changeAmount(qint64 transCount, Money newAmount)
{
    requireWriteTransaction(m_database);
    const LedgerRow row = existingRow(*this, transCount, m_database.fileName());
    // The row's own kind gives the sign, so a new amount typed for a payment is still stored
    // negative.
    const Money amount = ledgerAmount(row.transType, newAmount);
    m_database.execute(QStringLiteral("UPDATE %1 SET Amount = ? WHERE TransCount = ?").arg(table()),
                       {QVariant::fromValue(amount), transCount});
    // Example: a debit of 30.00 changed to 45 moves the row's balance and every later balance of
    // the family by 15.00.
    shiftBalances(m_database, table(), row, amount - row.amount);
}

void LedgerWriter::changeEntry(qint64 transCount, const QString &transType, qint64 acctCode,
                               const QString &desc)
{
    requireWriteTransaction(m_database);
    // Called only to throw when the row does not exist. Balances are left alone because the amount
    // does not change.
    existingRow(*this, transCount, m_database.fileName());
    m_database.execute(
        QStringLiteral("UPDATE %1 SET TransType = ?, AcctCode = ?, \"Desc\" = ? WHERE TransCount = ?")
            .arg(table()),
        {transType, acctCode, desc, transCount});
}

void LedgerWriter::recomputeBalances(qint64 clientId)
{
    requireWriteTransaction(m_database);
    Money running;
    // The running sum keeps every amount as stored, and only the compared and written value is
    // rounded. Rows that are already right are not written.
    for (const LedgerRow &row : rows(clientId)) {
        running += row.amount;
        if (row.balance != running.roundedToCents()) {
            m_database.execute(QStringLiteral("UPDATE %1 SET Balance = ? WHERE TransCount = ?").arg(table()),
                               {QVariant::fromValue(running.roundedToCents()), row.transCount});
        }
    }
}

std::optional<LedgerRow> LedgerWriter::lastRow(qint64 clientId) const
{
    const std::optional<Row> found = m_database.selectFirst(
        QStringLiteral("SELECT * FROM %1 WHERE ClientID = ? ORDER BY TransCount DESC LIMIT 1").arg(table()),
        {clientId});
    if (!found)
        return std::nullopt;
    return toLedgerRow(*found);
}

Money LedgerWriter::balance(qint64 clientId) const
{
    // A family with no rows has a balance of zero. The sum is not rounded here.
    Money sum;
    const QList<Row> amounts = m_database.select(
        QStringLiteral("SELECT Amount FROM %1 WHERE ClientID = ?").arg(table()), {clientId});
    for (const Row &amount : amounts)
        sum += amount.money(0);
    return sum;
}

QList<LedgerRow> LedgerWriter::rows(qint64 clientId) const
{
    QList<LedgerRow> result;
    const QList<Row> rows = m_database.select(
        QStringLiteral("SELECT * FROM %1 WHERE ClientID = ? ORDER BY TransCount").arg(table()),
        {clientId});
    for (const Row &row : rows)
        result.append(toLedgerRow(row));
    return result;
}

Ledger::Ledger(const DataFolder &folder, LedgerKind kind, int year)
    : m_database(Database::open(folder, ledgerFileName(kind, QDate(year, 1, 1))))
{
}

qint64 Ledger::add(const NewLedgerRow &row)
{
    // An exception from the writer skips the commit, so the change is never committed.
    WriteTransaction transaction(m_database);
    const qint64 transCount = LedgerWriter(m_database).add(row);
    transaction.commit();
    return transCount;
}

void Ledger::markDeleted(qint64 transCount)
{
    WriteTransaction transaction(m_database);
    LedgerWriter(m_database).markDeleted(transCount);
    transaction.commit();
}

void Ledger::changeAmount(qint64 transCount, Money newAmount)
{
    WriteTransaction transaction(m_database);
    LedgerWriter(m_database).changeAmount(transCount, newAmount);
    transaction.commit();
}

Money Ledger::balance(qint64 clientId) const
{
    // Reads take no transaction of their own.
    return LedgerWriter(m_database).balance(clientId);
}

QList<LedgerRow> Ledger::rows(qint64 clientId) const
{
    return LedgerWriter(m_database).rows(clientId);
}

} // namespace ketora
