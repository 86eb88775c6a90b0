#include "billing/BillingPosting.h"

#include "billing/BillingPeriods.h"
#include "ledger/Ledger.h"
#include "store/Database.h"
#include "store/Ddl.h"
#include "store/StoreError.h"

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

QString historyTable(const RunContext &run)
{
    return historyTableName(run.center.defaultPeriodLength);
}

} // namespace

// The children's billing-history rows of the period. The texts that write a row are made once
// for the run; the rows already stored are read once per batch, under its write lock, rather
// than looked for child by child and family by family (the history is not indexed by family).
class PeriodHistory {
public:
    // The history table of the run's period kind in the file attached as `schema`.
    // The history table of the run's period kind in the file attached as `schema`, whose rows
    // are found again by the store's row key.
    PeriodHistory(const RunContext &run, const QString &rowKey, const QString &schema = billingAlias);

    // Reads the rows of the period stored so far.
    void read(const Database &database);
    // What the family's children not billed in this run were charged for this period before,
    // so re-billing some children keeps the others' charges in the family's ledger row.
    Money keptCharges(const FamilyBill &family) const { return kept(family).charges; }
    Money keptSubsidy(const FamilyBill &family) const { return kept(family).subsidy; }
    // Writes the child's row; billing a period again rewrites the child's row of that period
    // (the last one, should there be several), keeping a rate label the run leaves empty.
    void write(Database &database, const ChildBill &child) const;

private:
    struct Stored {
        qint64 childId = 0;
        Money charges; // care and extras
        Money subsidy;
    };
    Stored kept(const FamilyBill &family) const;

    QDate m_firstDay;
    QString m_readSql;
    QString m_insertSql;
    QString m_updateSql;
    QHash<qint64, qint64> m_rowOfChild;
    QHash<qint64, QList<Stored>> m_storedOfFamily;
};

PeriodHistory::PeriodHistory(const RunContext &run, const QString &rowKey, const QString &schema)
    : m_firstDay(run.dates.first())
{
    const QString table = ddl::qualified(schema, historyTable(run));
    QStringList columns = {QStringLiteral("PeriodMinutes"), QStringLiteral("PeriodCoPay"),
                           QStringLiteral("PeriodSubPay"), QStringLiteral("PeriodOvercharges")};
    QStringList assignments;
    for (const QString &column : std::as_const(columns))
        assignments.append(column + QStringLiteral(" = ?"));
    for (int day = 1; day <= run.periodDays; ++day) {
        for (const char *stem : {"Day", "Minutes", "CoPay", "SubPay", "Overtime"}) {
            columns.append(QLatin1String(stem) + QString::number(day));
            assignments.append(columns.last() + QStringLiteral(" = ?"));
        }
        for (const char *stem : {"Rate", "SubRate"}) {
            columns.append(QLatin1String(stem) + QString::number(day));
            assignments.append(QStringLiteral("%1 = coalesce(?, %1)").arg(columns.last()));
        }
    }
    m_readSql = QStringLiteral("SELECT %2 AS RowKey, ClientID, ChildID, PeriodCoPay, PeriodOvercharges, PeriodSubPay "
                               "FROM %1 WHERE Day1 = ? ORDER BY %2").arg(table, rowKey);
    m_insertSql = QStringLiteral("INSERT INTO %1 (ClientID, ChildID, %2) VALUES (?, ?%3)")
                      .arg(table, columns.join(QLatin1String(", ")), QStringLiteral(", ?").repeated(columns.size()));
    m_updateSql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, assignments.join(QLatin1String(", ")), rowKey);
}

void PeriodHistory::read(const Database &database)
{
    m_rowOfChild.clear();
    m_storedOfFamily.clear();
    for (const Row &row : database.select(m_readSql, {m_firstDay})) {
        const qint64 childId = row.integer(2);
        m_rowOfChild.insert(childId, row.integer(0));
        m_storedOfFamily[row.integer(1)].append(Stored{childId, row.money(3) + row.money(4), row.money(5)});
    }
}

PeriodHistory::Stored PeriodHistory::kept(const FamilyBill &family) const
{
    QSet<qint64> billed;
    for (const ChildBill &child : family.children)
        billed.insert(child.childId);
    Stored kept;
    for (const Stored &stored : m_storedOfFamily.value(family.clientId)) {
        if (billed.contains(stored.childId))
            continue;
        kept.charges += stored.charges;
        kept.subsidy += stored.subsidy;
    }
    return kept;
}

void PeriodHistory::write(Database &database, const ChildBill &child) const
{
    const auto existing = m_rowOfChild.constFind(child.childId);
    QVariantList values;
    values.reserve(7 * child.days.size() + 7);
    if (existing == m_rowOfChild.constEnd())
        values << child.clientId << child.childId;
    values << child.periodMinutes << QVariant::fromValue(child.care) << QVariant::fromValue(child.subsidy)
           << QVariant::fromValue(child.extras);
    const auto label = [](const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text.left(12)); };
    for (const DayBill &day : child.days) {
        values << day.date << day.minutes << QVariant::fromValue(day.care) << QVariant::fromValue(day.subsidy)
               << QVariant::fromValue(day.extra) << label(day.rateLabel) << label(day.subsidyLabel);
    }
    if (existing == m_rowOfChild.constEnd()) {
        database.execute(m_insertSql, values);
    } else {
        values << *existing;
        database.execute(m_updateSql, values);
    }
}

void writeHistoryRows(Database &database, const QString &schema, const RunContext &run,
                      const QList<FamilyBill> &families)
{
    const PeriodHistory history(run, database.rowKey(), schema);
    for (const FamilyBill &family : families) {
        for (const ChildBill &child : family.children)
            history.write(database, child);
    }
}

namespace {

// The family's billing row of this period in one ledger: described "W/E: mm-dd", type "B",
// dated where the posting rule dates this period's row.
std::optional<qint64> periodRow(const Database &database, const QString &schema,
                                const RunContext &run, qint64 clientId)
{
    const int year = run.request.today.year();
    const QDate from = withinYear(run.dates.first(), year);
    const QDate until = withinYear(run.dates.last(), year);
    const QList<Row> rows = database.select(
        QStringLiteral("SELECT TransCount, TransDate FROM %1 WHERE ClientID = ? "
                       "AND \"Desc\" = ? AND TransType = 'B' ORDER BY TransCount")
            .arg(ddl::qualified(schema, QStringLiteral("LedgerTable"))),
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
    m_history = std::make_unique<PeriodHistory>(run, m_database.rowKey());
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

FamilyPoster::~FamilyPoster() = default;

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

PostedBatch FamilyPoster::write(const FamilyBill &family)
{
    for (const ChildBill &child : family.children)
        m_history->write(m_database, child);
    const Money charges = family.charges + m_history->keptCharges(family);
    const Money subsidy = family.subsidy + m_history->keptSubsidy(family);
    postToLedger(m_database, ledgerAlias, m_run, family.clientId, charges);
    postToLedger(m_database, subsidyAlias, m_run, family.clientId, subsidy);
    // The ledgers keep amounts to the cent.
    return {{family.clientId}, charges.roundedToCents(), subsidy.roundedToCents(), {}};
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
        PostedBatch stored;
        bool transactionLost = false;
        try {
            WriteTransaction transaction(m_database);
            m_history->read(m_database);
            for (auto family = pending.begin(); family != pending.end();) {
                m_database.savepoint(familySavepoint);
                try {
                    const PostedBatch written = write(*family);
                    m_database.releaseSavepoint(familySavepoint);
                    stored.posted += written.posted;
                    stored.charges += written.charges;
                    stored.subsidy += written.subsidy;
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
            batch.posted = stored.posted;
            batch.charges = stored.charges;
            batch.subsidy = stored.subsidy;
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
