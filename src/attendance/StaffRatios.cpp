/*
 * Counts the children and staff present in each classroom at one moment of a day, and compares
 * their ratio with the one each classroom is set up for. staffRatiosAt reads the day's clock
 * events of children and of employees. countPresent splits each person's events by the classrooms
 * they name and asks presentAt whether the person is inside at that time. The counts are then
 * joined to the classroom list of Groups.Mdb. Ratios are compared and shown in tenths, so exceeded
 * agrees with the displayed text.
 */
#include "attendance/StaffRatios.h"

#include "attendance/ClockEvents.h"
#include "store/Database.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace ketora {

namespace {

// Tenths, as the table shows a ratio, so the comparison is the one the user sees.
qint64 tenths(double ratio)
{
    // Example: 10 children over 3 staff is 3.333…, which becomes 33 tenths and shows as "3.3".
    return std::llround(ratio * 10);
}

// Is a person whose events of the day these are (in time order) present at `time`?
bool presentAt(const QList<ClockEvent> &events, QTime time)
{
    // inside tracks the IN/OUT alternation: an IN while already inside, or an OUT while outside,
    // is skipped.
    bool inside = false;
    bool present = false;
    for (const ClockEvent &event : events) {
        if (event.in && !inside) {
            inside = true;
            if (event.time <= time)
                present = true;
        } else if (!event.in && inside) {
            inside = false;
            // Example with IN 08:00 and OUT 12:00: at 12:00 the person still counts, because only
            // a departure strictly before the time clears presence. At 12:01 they do not count,
            // and a later IN at 13:00 does not count them at 12:30.
            if (event.time < time)
                present = false;
        }
    }
    return present;
}

// The classroom numbers each person present at `time` counts in.
QHash<qint64, int> countPresent(const QHash<qint64, QList<ClockEvent>> &byPerson, QTime time,
                                const QStringList &classroomFields)
{
    QHash<qint64, int> counts;
    for (const QList<ClockEvent> &events : byPerson) {
        // Events naming different classrooms are counted classroom by classroom, so a
        // person's stay in one room does not make them present in another.
        QHash<qint64, QList<ClockEvent>> byClassroom;
        for (const ClockEvent &event : events) {
            QSet<qint64> named;
            for (const QString &field : classroomFields) {
                // A null or zero classroom field names no room. The set counts a room named in two
                // of an employee's fields only once.
                if (!event.row.isNull(field) && event.row.integer(field) != 0)
                    named.insert(event.row.integer(field));
            }
            for (const qint64 classroom : named)
                byClassroom[classroom].append(event);
        }
        for (auto it = byClassroom.cbegin(); it != byClassroom.cend(); ++it) {
            // Each person adds at most one to a classroom, however many stays they have in it.
            if (presentAt(it.value(), time))
                ++counts[it.key()];
        }
    }
    return counts;
}

} // namespace

bool ClassroomRatio::exceeded() const
{
    // Example: with a set ratio of 4.0 and a current one of 4.04, both are 40 tenths, so the ratio
    // is not exceeded. A current 4.06 rounds to 41 tenths and is exceeded.
    if (children > 0 && staff == 0)
        return true;
    return tenths(setRatio) < tenths(currentRatio);
}

QString ClassroomRatio::currentText() const
{
    return children > 0 && staff == 0 ? QStringLiteral("no staff") : ratioText(currentRatio);
}

QString ratioText(double ratio)
{
    return QString::number(static_cast<double>(tenths(ratio)) / 10, 'f', 1);
}

StaffRatioTable staffRatiosAt(const DataFolder &folder, QDate date, QTime time)
{
    StaffRatioTable table;
    // Without the children's month file, the table stays empty with hasTimes false, and no staff
    // events are read either.
    if (!folder.exists(Person::child().timeFileName(date)))
        return table;
    table.hasTimes = true;

    const QHash<qint64, int> children = countPresent(
        readAllClockEvents(folder, Person::child(), date, date), time, {QStringLiteral("Class")});
    const QHash<qint64, int> staff = countPresent(
        readAllClockEvents(folder, Person::employee(), date, date), time,
        {QStringLiteral("Class1"), QStringLiteral("Class2"), QStringLiteral("Class3"),
         QStringLiteral("Class4"), QStringLiteral("Class5"), QStringLiteral("Class6")});

    const Database groups = Database::open(folder, QStringLiteral("Groups.Mdb"));
    const QList<Row> rows = groups.select(
        QStringLiteral("SELECT \"Classroom Counter\", \"Classroom Name\", Ratio FROM Classrooms "
                       "WHERE \"Classroom Counter\" IS NOT NULL AND \"Classroom Name\" <> '' "
                       "ORDER BY \"Classroom Name\""));
    for (const Row &row : rows) {
        ClassroomRatio ratio;
        ratio.classroomId = row.integer(0);
        ratio.classroom = row.text(1).left(15);
        ratio.setRatio = row.number(2);
        ratio.staff = staff.value(ratio.classroomId);
        ratio.children = children.value(ratio.classroomId);
        ratio.currentRatio = ratio.staff > 0 ? static_cast<double>(ratio.children) / ratio.staff : 0;
        // Totals sum the listed classrooms only. People present in a classroom that has no counter
        // or name in Groups.Mdb appear in neither the rows nor the totals.
        table.staffTotal += ratio.staff;
        table.childTotal += ratio.children;
        table.classrooms.append(ratio);
    }
    return table;
}

} // namespace ketora
