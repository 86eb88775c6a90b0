// A month's billing over a generated center: reading the month's input rows, the preview run
// and the posting run, side by side.
//
//   billing_bench [--families N] [--keep DIR] [--batch-families N] [--batch-ms MS] [--repeat N]
//                 [--server URL]
//
// The center is the sample center of `ketora-cli demo DIR --families N --months 3 --seed 7`
// on 03/20/2024, switched to monthly billing; the month billed is February 2024. The read and
// the preview are timed --repeat times (3 by default) and the best is shown; the posting run
// posts the month once, on a copy of the center made before the first run. --batch-families
// and --batch-ms set how many families one posting commit stores (see PostingBatch).
// --server URL (postgresql://user@host:port/postgres, a database from which new databases can
// be made) measures the same on a PostgreSQL server too, in two databases of its own that are
// dropped at the end, and prints both stores side by side.

#include "BenchDatabases.h"
#include "billing/BillingChoices.h"
#include "billing/BillingRun.h"
#include "demo/SampleCenter.h"
#include "store/Database.h"
#include "store/PeriodFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <limits>

using namespace ketora;
using ketora::bench::copyFolder;
using ketora::bench::ServerDatabases;

namespace {

// Reads every row the run reads, as rows and nothing more: families, children, schedules,
// tasks, closed days, rates, settings and the clock events of the period's month files.
qint64 readInputs(const DataFolder &folder, const dates::Period &period)
{
    qint64 rows = 0;
    const auto count = [&](const QString &file, const QStringList &queries) {
        const Database database = Database::open(folder, file);
        for (const QString &sql : queries)
            rows += database.select(sql).size();
    };
    count(QStringLiteral("Clients.MDB"), {QStringLiteral("SELECT * FROM \"Parents Information\"")});
    count(QStringLiteral("Children.MDB"), {QStringLiteral("SELECT * FROM \"Children Information\"")});
    count(QStringLiteral("Closed.MDB"), {QStringLiteral("SELECT * FROM Scheduling"), QStringLiteral("SELECT * FROM CenterClosed"),
                                         QStringLiteral("SELECT * FROM SchoolClosed")});
    rows += Database::open(folder, QStringLiteral("Closed.MDB"))
                .select(QStringLiteral("SELECT * FROM Tasks WHERE TaskDate >= ? AND TaskDate < ?"),
                        {period.first.toString(Qt::ISODate), period.last.addDays(1).toString(Qt::ISODate)})
                .size();
    QStringList rateQueries;
    for (const char *table : {"Hourly", "Daily", "Weekly", "BiWeekly", "Monthly", "Discounts", "SubsidyOptions",
                              "StatementOptions", "Complex Options", "PastClosing", "Preferences", "CenterTimes"})
        rateQueries.append(QStringLiteral("SELECT * FROM \"%1\"").arg(QLatin1String(table)));
    count(QStringLiteral("Rateinfo.Mdb"), rateQueries);
    for (QDate month(period.first.year(), period.first.month(), 1); month <= period.last; month = month.addMonths(1)) {
        const QString file = periodfiles::childTimeFileName(month);
        if (folder.exists(file))
            count(file, {QStringLiteral("SELECT *, %1 AS RowKey FROM TimeTable").arg(Database::open(folder, file).rowKey())});
    }
    return rows;
}

template <typename Work>
double bestOf(int repeat, Work work)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

struct Figures {
    double readMs = 0;
    double previewMs = 0;
    double postingMs = 0;
    bool completed = false;
};

struct Options {
    int families = 1000;
    int repeat = 3;
    PostingBatch batch;
};

const QDate benchToday(2024, 3, 20);

void makeCenter(const DataFolder &folder, int families)
{
    makeSampleCenter(folder, SampleCenterOptions{families, 3, 7}, benchToday);
    Database::open(folder, QStringLiteral("Rateinfo.Mdb"))
        .execute(QStringLiteral("UPDATE CenterTimes SET DefaultPeriodLength = 2"));
}

// Reads, previews and posts February on `center`; the posting goes to `unposted`, a second
// center made the same way.
Figures measure(const DataFolder &center, const DataFolder &unposted, const Options &options, QTextStream &out)
{
    BillingRequest request;
    request.period = {QDate(2024, 2, 1), QDate(2024, 2, 29)};
    request.today = benchToday;
    request.allFamiliesSelected = true;
    request.postingBatch = options.batch;
    for (const BillingFamily &family : billingFamilies(center))
        request.families.append(family.clientId);
    for (const QList<ChosenChild> &children : billingChildren(center, request.families)) {
        for (const ChosenChild &child : children)
            request.children.insert(child.childId, child);
    }

    Figures figures;
    qint64 inputRows = 0;
    figures.readMs = bestOf(options.repeat, [&] { inputRows = readInputs(center, request.period); });
    BillingResult preview;
    figures.previewMs = bestOf(options.repeat, [&] { preview = runBilling(center, request); });

    BillingRequest posting = request;
    posting.post = true;
    BillingResult posted;
    figures.postingMs = bestOf(1, [&] { posted = runBilling(unposted, posting); });

    out << "children billed:       " << preview.children.size() << "\n"
        << "total charged:         " << preview.centerCharges.toCurrencyText()
        << " (subsidy " << preview.centerSubsidy.toCurrencyText() << ")\n"
        << "input rows read:       " << inputRows << "\n"
        << "families not posted:   " << posted.notPosted.size() << "\n"
        << "posting batch:         " << options.batch.families << " families or " << options.batch.milliseconds << " ms\n"
        << "posting run's phases:  reading " << QString::number(posted.timings.reading, 'f', 0)
        << " ms, billing " << QString::number(posted.timings.billing, 'f', 0)
        << " ms, storing " << QString::number(posted.timings.storing, 'f', 0) << " ms\n";
    for (const QString &line : timingLines(figures.readMs, figures.previewMs, figures.postingMs))
        out << line << "\n";
    out.flush();
    figures.completed = preview.outcome == BillingResult::Outcome::Completed
        && posted.outcome == BillingResult::Outcome::Completed && posted.notPosted.isEmpty()
        && posted.centerCharges == preview.centerCharges;
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    Options options;
    QString keep;
    QString server;
    const QStringList arguments = app.arguments();
    for (int i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--families"))
            options.families = arguments[i + 1].toInt();
        else if (arguments[i] == QLatin1String("--keep"))
            keep = arguments[i + 1];
        else if (arguments[i] == QLatin1String("--batch-families"))
            options.batch.families = arguments[i + 1].toInt();
        else if (arguments[i] == QLatin1String("--batch-ms"))
            options.batch.milliseconds = arguments[i + 1].toInt();
        else if (arguments[i] == QLatin1String("--repeat"))
            options.repeat = std::max(1, arguments[i + 1].toInt());
        else if (arguments[i] == QLatin1String("--server"))
            server = arguments[i + 1];
    }
    QTemporaryDir temporary;
    const DataFolder folder(keep.isEmpty() ? temporary.path() : keep);

    QElapsedTimer timer;
    timer.start();
    makeCenter(folder, options.families);
    out << "center of " << options.families << " families made in " << timer.elapsed() << " ms\n";
    const QString unposted = QDir(temporary.path()).filePath(QStringLiteral("unposted"));
    copyFolder(folder.path(), unposted);
    out << "-- data folder\n";
    const Figures onFolder = measure(folder, DataFolder(unposted), options, out);
    if (server.isEmpty())
        return onFolder.completed ? 0 : 1;

    const ServerDatabases databases(server, QStringLiteral("bench"), {QStringLiteral("center"), QStringLiteral("unposted")});
    timer.restart();
    makeCenter(databases.location(0), options.families);
    makeCenter(databases.location(1), options.families);
    out << "-- PostgreSQL server (two centers made in " << timer.elapsed() << " ms)\n";
    const Figures onServer = measure(databases.location(0), databases.location(1), options, out);
    const auto ms = [](double value) { return QString::number(value, 'f', 0).rightJustified(8); };
    out << "\nms, " << options.families << " families    read  preview  posting\n"
        << "data folder         " << ms(onFolder.readMs) << ms(onFolder.previewMs) << ms(onFolder.postingMs) << "\n"
        << "PostgreSQL server   " << ms(onServer.readMs) << ms(onServer.previewMs) << ms(onServer.postingMs) << "\n";
    return onFolder.completed && onServer.completed ? 0 : 1;
}
