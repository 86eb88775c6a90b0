// A monthly billing run with Post over a generated center.
//
//   billing_bench [--families N] [--keep DIR] [--preview]
//
// --preview runs without Post, to tell the computation from the storing.
// Prints the children billed, the total charged, the run's time per child, and the ratio of
// the run's time to the time of merely reading the same input rows from the store.

#include "attendance/ClockEvents.h"
#include "billing/BillingChoices.h"
#include "billing/BillingRun.h"
#include "demo/SampleCenter.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace ketora;

// Reads every row the run reads, and nothing more: families, children, schedules, tasks,
// rates, settings and the month's clock events.
static qint64 readInputs(const DataFolder &folder, const dates::Period &period)
{
    qint64 rows = 0;
    const auto count = [&](const QString &file, const QString &sql) {
        rows += Database::open(folder, file).select(sql).size();
    };
    count(QStringLiteral("Clients.MDB"), QStringLiteral("SELECT * FROM \"Parents Information\""));
    count(QStringLiteral("Children.MDB"), QStringLiteral("SELECT * FROM \"Children Information\""));
    count(QStringLiteral("Closed.MDB"), QStringLiteral("SELECT * FROM Scheduling"));
    count(QStringLiteral("Closed.MDB"), QStringLiteral("SELECT * FROM Tasks"));
    for (const QString &table : {QStringLiteral("Hourly"), QStringLiteral("Daily"), QStringLiteral("Weekly"),
                                 QStringLiteral("BiWeekly"), QStringLiteral("Monthly")})
        count(QStringLiteral("Rateinfo.Mdb"), QStringLiteral("SELECT * FROM \"%1\"").arg(table));
    for (const auto &events : readAllClockEvents(folder, PersonKind::Child, period.first, period.last))
        rows += events.size();
    return rows;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    int families = 1000;
    QString keep;
    const QStringList arguments = app.arguments();
    const bool preview = arguments.contains(QStringLiteral("--preview"));
    for (int i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--families"))
            families = arguments[i + 1].toInt();
        else if (arguments[i] == QLatin1String("--keep"))
            keep = arguments[i + 1];
    }
    QTemporaryDir temporary;
    const DataFolder folder(keep.isEmpty() ? temporary.path() : keep);
    const QDate today(2024, 3, 20);

    QElapsedTimer timer;
    timer.start();
    makeSampleCenter(folder, SampleCenterOptions{families, 2, 1}, today);
    Database::open(folder, QStringLiteral("Rateinfo.Mdb"))
        .execute(QStringLiteral("UPDATE CenterTimes SET DefaultPeriodLength = 2"));
    out << "center of " << families << " families made in " << timer.elapsed() << " ms\n";

    BillingRequest request;
    request.period = {QDate(2024, 2, 1), QDate(2024, 2, 29)};
    request.today = today;
    request.post = !preview;
    request.allFamiliesSelected = true;
    for (const BillingFamily &family : billingFamilies(folder)) {
        request.families.append(family.clientId);
        for (const ChosenChild &child : billingChildren(folder, family.clientId))
            request.children.insert(child.childId, child);
    }

    timer.restart();
    const qint64 inputRows = readInputs(folder, request.period);
    const qint64 readMs = std::max<qint64>(1, timer.elapsed());

    timer.restart();
    const BillingResult result = runBilling(folder, request);
    const qint64 runMs = timer.elapsed();

    const qsizetype children = result.children.size();
    out << "children billed:       " << children << "\n"
        << "total charged:         " << (result.centerCharges).toCurrencyText()
        << " (subsidy " << result.centerSubsidy.toCurrencyText() << ")\n"
        << "families not posted:   " << result.notPosted.size() << "\n"
        << (preview ? "run without post:      " : "run with post:         ") << runMs << " ms, "
        << QString::number(children ? double(runMs) / double(children) : 0.0, 'f', 2) << " ms per child\n"
        << "reading the inputs:    " << readMs << " ms (" << inputRows << " rows)\n"
        << "run / read ratio:      " << QString::number(double(runMs) / double(readMs), 'f', 1) << "\n";
    return result.outcome == BillingResult::Outcome::Completed ? 0 : 1;
}
