// The statement tables and the billing-sheet request of a run with Print.

#include "billing/BillingPeriods.h"
#include "billing/BillingPosting.h"
#include "ledger/Ledger.h"
#include "store/Database.h"
#include "store/Ddl.h"
#include "store/FileLayout.h"
#include "store/TableLayout.h"

#include <QFile>
#include <QFileInfo>

namespace ketora {

namespace {

// The ledger year the statements and the billing sheet both read: the year posted into when
// posting, else the year the period ends in, so a December period printed in January shows
// December's ledger.
int statementYear(const DataFolder &folder, const RunContext &run)
{
    const int thisYear = run.request.today.year();
    const int periodYear = run.dates.last().year();
    if (run.request.post || periodYear > thisYear
        || !folder.exists(ledgerFileName(LedgerKind::Family, QDate(periodYear, 1, 1))))
        return thisYear;
    return periodYear;
}

void writeStatementRows(Database &scratch, const std::optional<Database> &ledger,
                        const RunContext &run, qint64 clientId)
{
    Money oldBalance, charges, payments, adjustments;
    QList<Row> inPeriod;
    if (ledger) {
        const QList<Row> rows = ledger->select(
            QStringLiteral("SELECT * FROM LedgerTable WHERE ClientID = ? ORDER BY TransDate, TransCount"),
            {clientId});
        for (const Row &row : rows) {
            const QDate date = row.date(QStringLiteral("TransDate"));
            const Money amount = row.money(QStringLiteral("Amount"));
            const QString type = row.text(QStringLiteral("TransType"));
            if (date < run.dates.first()) {
                oldBalance += amount;
            } else if (date <= run.dates.last()) {
                if (type == transtype::payment)
                    payments += amount;
                else if (type == transtype::billing)
                    charges += amount;
                else
                    adjustments += amount;
            }
        }
        inPeriod = ledger->select(
            QStringLiteral("SELECT * FROM LedgerTable WHERE ClientID = ? AND TransDate >= ? "
                           "AND TransDate <= ? ORDER BY TransCount"),
            {clientId, run.dates.first(), run.dates.last()});
    }
    scratch.insert(QStringLiteral("LedgerTable"),
                   {{QStringLiteral("ClientID"), clientId},
                    {QStringLiteral("OldBalance"), QVariant::fromValue(oldBalance)},
                    {QStringLiteral("Charges"), QVariant::fromValue(charges)},
                    {QStringLiteral("Payments"), QVariant::fromValue(payments)},
                    {QStringLiteral("Adjustments"), QVariant::fromValue(adjustments)},
                    {QStringLiteral("NewBalance"),
                     QVariant::fromValue(oldBalance + charges + adjustments + payments)}});
    if (inPeriod.isEmpty())
        return;
    FieldValues slots = {{QStringLiteral("ClientID"), clientId}};
    for (int slot = 0; slot < std::min<qsizetype>(inPeriod.size(), 10); ++slot) {
        const Row &row = inPeriod[slot];
        const QString n = slot == 0 ? QString() : QString::number(slot);
        slots.append({QStringLiteral("TransDate") + n, row.date(QStringLiteral("TransDate"))});
        slots.append({QStringLiteral("TransType") + n, row.text(QStringLiteral("TransType"))});
        slots.append({QStringLiteral("Desc") + n, row.text(QStringLiteral("Desc"))});
        slots.append({QStringLiteral("Amount") + n, QVariant::fromValue(row.money(QStringLiteral("Amount")))});
    }
    scratch.insert(QStringLiteral("LedgerTable1"), slots);
}

// The billing sheets print the run's own history rows: the ones it posted, or, in a run that
// does not post, the ones it would have posted. Read from Billing.MDB they would be empty or,
// worse, an earlier posting's figures for the same period.
void writeSheetHistory(Database &scratch, const RunContext &run, const QList<FamilyBill> &families)
{
    const QString table = historyTableName(run.center.defaultPeriodLength);
    scratch.createTable(*subjectFileLayout(QStringLiteral("Billing.MDB"))->table(table));
    writeHistoryRows(scratch, QStringLiteral("main"), run, families);
    // The days keep what they cost; the sheet shows a dollar discount as a line of its own, so
    // its copy of the history carries each child's discount beside the days.
    const QString discount = QStringLiteral("DollarDiscount");
    scratch.appendField(table, currencyField(discount));
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE ClientID = ? AND ChildID = ?")
                               .arg(ddl::quoted(table), ddl::quoted(discount));
    for (const FamilyBill &family : families) {
        for (const ChildBill &child : family.children)
            scratch.execute(update, {QVariant::fromValue(child.dollarDiscount), family.clientId, child.childId});
    }
}

QString sheetFile(const RunContext &run)
{
    switch (run.center.defaultPeriodLength) {
    case CenterSettings::Biweekly: return QStringLiteral("BiBS.rpt");
    case CenterSettings::Monthly: return QStringLiteral("MonBS.rpt");
    default:
        return run.center.openDayCount > 5 ? QStringLiteral("BS.rpt") : QStringLiteral("BS5day.rpt");
    }
}

QString sheetSelection(const RunContext &run, const QList<FamilyBill> &families)
{
    const QString table = historyTableName(run.center.defaultPeriodLength);
    const auto formulaDate = [](QDate date) { return date.toString(QStringLiteral("yyyy,MM,dd")); };
    QString children;
    if (!run.request.allFamiliesSelected) {
        children = QStringLiteral("{%1.ChildId}=0").arg(table);
        for (const FamilyBill &family : families) {
            for (const ChildBill &child : family.children)
                children += QStringLiteral(" or {%1.ChildId}=%2").arg(table).arg(child.childId);
        }
    }
    QString filter;
    const QString periodTotals = QStringLiteral("{%1.PeriodCoPay} <> 0 or {%1.PeriodOvercharges} "
                                                "<> 0 or {%1.PeriodSubPay} <> 0").arg(table);
    const QString periodMinutes = QStringLiteral("{%1.PeriodMinutes} <> 0").arg(table);
    switch (run.printForWho) {
    case 1: filter = periodTotals + QStringLiteral(" or ") + periodMinutes; break;
    case 2: filter = periodMinutes; break;
    case 3: filter = periodTotals; break;
    default: break;
    }
    // The period's rows by their first day, which every row has whatever the period's length
    // (a Monday-to-Friday week leaves Day6 and Day7 empty).
    const QString days = QStringLiteral("%1.Day1} IN Date(%2) TO Date(%3")
                             .arg(table, formulaDate(run.dates.first()), formulaDate(run.dates.last()));
    if (!filter.isEmpty() && !children.isEmpty())
        return QStringLiteral("(%1) and ((%2) and {%3))").arg(filter, children, days);
    if (!filter.isEmpty())
        return QStringLiteral("(%1) and ({%2))").arg(filter, days);
    if (!children.isEmpty())
        return QStringLiteral("(%1) and {%2)").arg(children, days);
    return QStringLiteral("{%1)").arg(days);
}

} // namespace

void printStatements(const DataFolder &folder, const RunContext &run,
                     const QList<FamilyBill> &families, BillingResult &result)
{
    Database scratch = Database::recreateScratch(folder, QStringLiteral("Temp.MDB"));
    const QString ledgerFile = ledgerFileName(LedgerKind::Family, QDate(statementYear(folder, run), 1, 1));
    std::optional<Database> ledger;
    if (folder.exists(ledgerFile))
        ledger = Database::open(folder, ledgerFile);
    WriteTransaction transaction(scratch);
    for (const FamilyBill &family : families)
        writeStatementRows(scratch, ledger, run, family.clientId);
    writeSheetHistory(scratch, run, families);
    transaction.commit();

    result.reportFile = sheetFile(run);
    result.reportCaption = QStringLiteral("Client Billing Sheet");
    result.reportSelection = sheetSelection(run, families);
}

} // namespace ketora
