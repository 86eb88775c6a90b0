// How long the times window takes from the request to its filled table.
//
//   times_window_bench [--families N] [--repeat N]
//
// The center is the sample center of `ketora-cli demo DIR --families N --seed 7` on
// 03/29/2024. Two children are shown: the sample child with the most clock events in March,
// and a child given a full month of events (eight IN/OUT pairs on every day of March). Each
// is opened --repeat times (20 by default) after one opening that is not counted; the window
// is built offscreen, and the time runs from the opening request to the filled table.

#include "attendance/ClockTimes.h"
#include "attendance/windows/AttendanceWindows.h"
#include "demo/SampleCenter.h"
#include "shell/framework/Session.h"
#include "shell/windows/MdiWindowManager.h"
#include "shell/framework/MessageBoxPrompter.h"
#include "shell/framework/WorkingWindow.h"
#include "store/Database.h"
#include "store/PeriodFiles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

using namespace ketora;

namespace {

int option(const QStringList &arguments, const QString &name, int fallback)
{
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1].toInt() : fallback;
}

// Milliseconds of each opening, sorted.
QList<double> timeOpenings(MdiWindowManager &windows, qint64 clientId, qint64 childId, int repeat,
                           int &rowsShown)
{
    WindowRequest request;
    request.clientId = clientId;
    request.childId = childId;
    QList<double> times;
    for (int run = -1; run < repeat; ++run) {
        QElapsedTimer timer;
        timer.start();
        WorkingWindow *window = windows.open(QStringLiteral("TimesReviewEdit"), request);
        const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        const auto *grid = window->findChild<QTableWidget *>(QStringLiteral("SSDBGrid1"));
        rowsShown = grid ? grid->rowCount() : 0;
        window->close();
        QCoreApplication::processEvents();
        if (run >= 0)
            times.append(elapsed);
    }
    std::sort(times.begin(), times.end());
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int families = option(arguments, QStringLiteral("--families"), 200);
    const int repeat = std::max(1, option(arguments, QStringLiteral("--repeat"), 20));
    QTextStream out(stdout);

    QTemporaryDir dir;
    const DataFolder folder(dir.path());
    const QDate today(2024, 3, 29);
    makeSampleCenter(folder, SampleCenterOptions{families, 1, 7}, today);

    const QString march = periodfiles::childTimeFileName(today);
    const Row busiest = *Database::open(folder, march).selectFirst(QStringLiteral(
        "SELECT ChildID, COUNT(*) FROM TimeTable GROUP BY ChildID ORDER BY COUNT(*) DESC LIMIT 1"));
    const Database children = Database::open(folder, QStringLiteral("Children.MDB"));
    const Row sample = *children.selectFirst(
        QStringLiteral("SELECT ClientID, ChildID FROM \"Children Information\" WHERE ChildID = ?"),
        {busiest.integer(0)});
    // The full month goes to another child, whose own sample events are replaced.
    const Row dense = *children.selectFirst(QStringLiteral(
        "SELECT ClientID, ChildID FROM \"Children Information\" WHERE ChildID <> ? ORDER BY ChildID LIMIT 1"),
        {busiest.integer(0)});
    {
        Database times = Database::open(folder, march);
        WriteTransaction transaction(times);
        times.execute(QStringLiteral("DELETE FROM TimeTable WHERE ChildID = ?"), {dense.integer(1)});
        for (QDate day(2024, 3, 1); day.month() == 3; day = day.addDays(1)) {
            for (int pair = 0; pair < 8; ++pair) {
                for (const bool in : {true, false}) {
                    times.insert(QStringLiteral("TimeTable"),
                                 {{QStringLiteral("ChildID"), dense.integer(1)},
                                  {QStringLiteral("TheDate"), day},
                                  {QStringLiteral("Out"), in},
                                  {QStringLiteral("SignerID"), dense.integer(0)},
                                  {QStringLiteral("Time"), QTime(6 + pair * 2, in ? 0 : 45)},
                                  {QStringLiteral("SignerType"), 0}});
                }
            }
        }
        transaction.commit();
    }

    Session session(folder, Clock::fixed(today));
    MessageBoxPrompter prompter;
    QMdiArea area;
    area.resize(1300, 760);
    area.show();
    MdiWindowManager windows(area, session, prompter, &area);
    registerAttendanceWindows(windows, session, prompter);

    const auto report = [&](const char *what, const Row &child, qint64 events) {
        int rows = 0;
        const QList<double> times = timeOpenings(windows, child.integer(0), child.integer(1), repeat, rows);
        out << what << ": " << events << " events, " << rows << " rows; opening to filled table "
            << QString::number(times.first(), 'f', 2) << " ms best, "
            << QString::number(times[times.size() / 2], 'f', 2) << " ms median, "
            << QString::number(times.last(), 'f', 2) << " ms worst of " << repeat << "\n";
    };
    report("busiest sample child", sample, busiest.integer(1));
    report("full month (8 pairs a day)", dense, 31 * 16);
    return 0;
}
