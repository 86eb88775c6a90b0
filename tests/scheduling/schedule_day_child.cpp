// Opens a child's day in the schedule book as the scheduling window does and waits there to be
// killed, or replaces the day's blocks and dies at one moment of SQLite's file work. Run by
// tst_schedules.
//
//   schedule_day_child DIR CHILD DATE open
//       reads the day's blocks, prints "open" and waits until killed
//   schedule_day_child DIR CHILD DATE count
//       replaces the day by 09:00-11:00, prints each moment (a flush or a deletion), one a line
//   schedule_day_child DIR CHILD DATE MOMENT before|after
//       the same replacement, ending the process (exit code 77) at that moment

#include "scheduling/Schedules.h"
#include "support/CrashingVfs.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

using namespace ketora;
using testing::CrashingVfs;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 5)
        return 2;
    const DataFolder folder(arguments[1]);
    const qint64 child = arguments[2].toLongLong();
    const QDate date = QDate::fromString(arguments[3], QStringLiteral("MM/dd/yyyy"));
    QTextStream out(stdout);
    if (arguments[4] == QLatin1String("open")) {
        ScheduleBook book(folder, Person::child());
        out << book.dayBlocks(child, date).size() << " open\n";
        out.flush();
        for (;;)
            QThread::sleep(1);
    }
    const bool counting = arguments[4] == QLatin1String("count");
    if (counting) {
        CrashingVfs::installCounting();
    } else {
        if (arguments.size() < 6)
            return 2;
        CrashingVfs::installCrashingAt(arguments[4].toInt(),
                                       arguments[5] == QLatin1String("after") ? CrashingVfs::When::After
                                                                              : CrashingVfs::When::Before,
                                       77);
    }
    ScheduleBook(folder, Person::child()).replaceDay(child, date, {{QTime(9, 0), QTime(11, 0)}});
    if (counting) {
        for (const QString &moment : CrashingVfs::moments())
            out << moment << "\n";
    }
    return 0;
}
