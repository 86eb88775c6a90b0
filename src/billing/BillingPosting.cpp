#include "billing/BillingPosting.h"

#include "billing/BillingPeriods.h"
#include "ledger/Ledger.h"
#include "store/Database.h"
#include "store/Ddl.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace ketora {

namespace {

const QString billingAlias = QStringLiteral("billing");
const QString ledgerAlias = QStringLiteral("ledger");
const QString subsidyAlias = QStringLiteral("subsidy");
const QString familySavepoint = QStringLiteral("family");

QDate withinYear(QDate date, int year)
{
    if (date.year() > year)
        return QDate(year, 12, 31);
    if (date.year() < year)
        return QDate(year, 1, 1);
    return date;
}

QString weekEndingText(QDate periodEnd)
{
    return QStringLiteral("W/E: ") + periodEnd.toString(QStringLiteral("MM-dd"));
}

QString historyTable(const RunContext &run)
{
    return historyTableName(run.center.defaultPeriodLength);
}

void writeHistoryRow(Database &database, const RunContext &run, const ChildBill &child)
{
    const QString table = historyTable(run);
    FieldValues values = {
        {QStringLiteral("PeriodMinutes"), child.periodMinutes},
        {QStringLiteral("PeriodCoPay"), QVariant::fromValue(child.care)},
        {QStringLiteral("PeriodSubPay"), QVariant::fromValue(child.subsidy)},
        {QStringLiteral("PeriodOvercharges"), QVariant::fromValue(child.extras)},
    };
    for (int d = 0; d < child.days.size(); ++d) {
        const DayBill &day = child.days[d];
        const QString n = QString::number(d + 1);
        values.append({QStringLiteral("Day") + n, day.date});
        values.append({QStringLiteral("Minutes") + n, day.minutes});
        values.append({QStringLiteral("CoPay") + n, QVariant::fromValue(day.care)});
        values.append({QStringLiteral("SubPay") + n, QVariant::fromValue(day.subsidy)});
        values.append({QStringLiteral("Overtime") + n, QVariant::fromValue(day.extra)});
        if (!day.rateLabel.isEmpty())
            values.append({QStringLiteral("Rate") + n, day.rateLabel.left(12)});
        if (!day.subsidyLabel.isEmpty())
            values.append({QStringLiteral("SubRate") + n, day.subsidyLabel.left(12)});
    }
    // Billing a period again rewrites the child's row of that period.
    const std::optional<Row> existing = database.selectFirst(
        QStringLiteral("SELECT rowid FROM %1 WHERE ChildID = ? AND Day1 = ? "
                       "ORDER BY rowid DESC").arg(ddl::qualified(billingAlias, table)),
        {child.childId, run.dates.first()});
    if (existing) {
        database.update(table, values, QStringLiteral("rowid"), existing->integer(0), billingAlias);
    } else {
        values.prepend({QStringLiteral("ChildID"), child.childId});
        values.prepend({QStringLiteral("ClientID"), child.clientId});
        database.insert(table, values, billingAlias);
    }
}

// What the family's children not billed in this run were charged for this period before,
// so re-billing some children keeps the others' charges in the family's row.
struct KeptAmounts {
    Money charges;
    Money subsidy;
};

KeptAmounts keptAmounts(const Database &database, const RunContext &run, const FamilyBill &family)
{
    QSet<qint64> billed;
    for (const ChildBill &child : family.children)
        billed.insert(child.childId);
    KeptAmounts kept;
    const QList<Row> rows = database.select(
        QStringLiteral("SELECT ChildID, PeriodCoPay, PeriodOvercharges, PeriodSubPay FROM "
                       "%1 WHERE ClientID = ? AND Day1 = ?").arg(ddl::qualified(billingAlias, historyTable(run))),
        {family.clientId, run.dates.first()});
    for (const Row &row : rows) {
        if (billed.contains(row.integer(0)))
            continue;
        kept.charges += row.money(1) + row.money(2);
        kept.subsidy += row.money(3);
    }
    return kept;
}

// The family's billing row of this period in one ledger: described "W/E: mm-dd", type "B",
// dated where the posting rule dates this period's row.
std::optional<qint64> periodRow(const Database &database, const QString &schema,
                                const RunContext &run, qint64 clientId)
{
    const int year = run.request.today.year();
    const QDate from = withinYear(run.dates.first(), year);
    const QDate until = withinYear(run.dates.last(), year);
    const QList<Row> rows = database.select(
        QStringLiteral("SELECT TransCount, TransDate FROM %1.LedgerTable WHERE ClientID = ? "
                       "AND \"Desc\" = ? AND TransType = 'B' ORDER BY TransCount").arg(schema),
        {clientId, weekEndingText(run.dates.last())});
    for (const Row &row : rows) {
        const QDate date = row.date(1);
        if (date >= from && date <= until)
            return row.integer(0);
    }
    return std::nullopt;
}

void postToLedger(Database &database, const QString &schema, const RunContext &run,
                  qint64 clientId, Money amount)
{
    LedgerWriter ledger(database, schema);
    if (const auto transCount = periodRow(database, schema, run, clientId)) {
        ledger.changeAmount(*transCount, amount);
        return;
    }
    ledger.add({clientId, billingRowDate({run.dates.first(), run.dates.last()}, run.request.today),
                transtype::billing, 0, weekEndingText(run.dates.last()), amount});
}

} // namespace

QDate billingRowDate(const dates::Period &period, QDate today)
{
    QDate date = today;
    if (period.last < today)
        date = period.last;
    else if (period.first > today)
        date = period.first;
    return withinYear(date, today.year());
}

FamilyPoster::FamilyPoster(const DataFolder &folder, const RunContext &run, PostingBatch limits)
    : m_run(run)
    , m_limits(limits)
    , m_database([&] {
        const QDate today = run.request.today;
        ensureYearLedgers(folder, today, today);
        return Database::openTogether(
            folder, {{QStringLiteral("Billing.MDB"), billingAlias},
                     {ledgerFileName(LedgerKind::Family, today), ledgerAlias},
                     {ledgerFileName(LedgerKind::Subsidy, today), subsidyAlias}});
    }())
{
    // History of the years before last year is no longer kept. Looked for first: a commit
    // that changes nothing still costs the disk a flush.
    const QString table = ddl::qualified(billingAlias, historyTable(run));
    const QDate keptFrom(run.request.today.year() - 1, 1, 1);
    if (m_database.selectFirst(QStringLiteral("SELECT 1 FROM %1 WHERE Day1 < ? LIMIT 1").arg(table), {keptFrom})) {
        WriteTransaction transaction(m_database);
        m_database.execute(QStringLiteral("DELETE FROM %1 WHERE Day1 < ?").arg(table), {keptFrom});
        transaction.commit();
    }
}

void FamilyPoster::add(const FamilyBill &family)
{
    if (family.clientId <= 0)
        return;
    if (m_queue.isEmpty())
        m_queuedSince.start();
    m_queue.append(family);
}

bool FamilyPoster::isDue() const
{
    return m_queue.size() >= m_limits.families
        || (!m_queue.isEmpty() && m_queuedSince.hasExpired(m_limits.milliseconds));
}

void FamilyPoster::write(const FamilyBill &family)
{
    const KeptAmounts kept = keptAmounts(m_database, m_run, family);
    for (const ChildBill &child : family.children)
        writeHistoryRow(m_database, m_run, child);
    postToLedger(m_database, ledgerAlias, m_run, family.clientId, family.charges + kept.charges);
    postToLedger(m_database, subsidyAlias, m_run, family.clientId, family.subsidy + kept.subsidy);
}

// Undoes what the current family wrote; false when the store dropped the whole transaction.
bool FamilyPoster::undoFamily()
{
    try {
        m_database.rollbackToSavepoint(familySavepoint);
        return true;
    } catch (const StoreError &) {
        return false;
    }
}

PostedBatch FamilyPoster::commit()
{
    PostedBatch batch;
    QList<FamilyBill> pending = std::exchange(m_queue, {});
    while (!pending.isEmpty()) {
        QList<qint64> stored;
        bool transactionLost = false;
        try {
            WriteTransaction transaction(m_database);
            for (auto family = pending.begin(); family != pending.end();) {
                m_database.savepoint(familySavepoint);
                try {
                    write(*family);
                    m_database.releaseSavepoint(familySavepoint);
                    stored.append(family->clientId);
                    ++family;
                } catch (const StoreError &error) {
                    batch.notPosted.append(FamilyNotPosted{family->clientId, error.text()});
                    family = pending.erase(family);
                    if (!undoFamily()) {
                        transactionLost = true;
                        break;
                    }
                }
            }
            if (transactionLost)
                continue; // the families written before the failing one are written again
            transaction.commit();
            batch.posted = stored;
            return batch;
        } catch (const StoreError &error) {
            for (const FamilyBill &family : std::as_const(pending))
                batch.notPosted.append(FamilyNotPosted{family.clientId, error.text()});
            return batch;
        }
    }
    return batch;
}

} // namespace ketora
