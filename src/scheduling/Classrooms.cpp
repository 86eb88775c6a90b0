/*
 * Reads, saves and deletes the classroom and program rows of Groups.Mdb in the data folder, and
 * formats classrooms for a fixed-pitch list. Each call opens the database itself, so no connection
 * is shared between calls. Reads skip rows whose name is blank and sort by name without regard to
 * case. Saves insert when the id is 0 and otherwise update the row matched by its counter.
 */
#include "scheduling/Classrooms.h"

#include "store/Database.h"

#include <algorithm>

namespace ketora::classrooms {

namespace {

const QString groupsFile = QStringLiteral("Groups.Mdb");

// The sort is stable, so names that differ only in case keep the order the query returned them in.
template <typename T> void sortByName(QList<T> &items)
{
    std::stable_sort(items.begin(), items.end(), [](const T &a, const T &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
}

QString twoDigits(int value)
{
    // Pads with leading zeros to two digits, so 6 gives "06". A value over 99 keeps all its digits
    // and widens the line.
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QList<Classroom> readClassrooms(const DataFolder &folder)
{
    QList<Classroom> result;
    const Database groups = Database::open(folder, groupsFile);
    for (const Row &row : groups.select(QStringLiteral("SELECT * FROM Classrooms"))) {
        // Columns are read by position: 0 is the counter, 1 the name, 2 the capacity and 3 the
        // ratio.
        if (row.text(1).trimmed().isEmpty())
            continue;
        result.append(Classroom{row.integer(0), row.text(1), static_cast<int>(row.integer(2)),
                                static_cast<int>(row.integer(3))});
    }
    sortByName(result);
    return result;
}

QList<Program> readPrograms(const DataFolder &folder)
{
    QList<Program> result;
    const Database groups = Database::open(folder, groupsFile);
    for (const Row &row : groups.select(QStringLiteral("SELECT * FROM Programs"))) {
        if (!row.text(1).trimmed().isEmpty())
            result.append(Program{row.integer(0), row.text(1)});
    }
    sortByName(result);
    return result;
}

qint64 saveClassroom(const DataFolder &folder, const Classroom &classroom)
{
    Database groups = Database::open(folder, groupsFile);
    // A negative capacity or ratio is stored as 0.
    const FieldValues values = {{QStringLiteral("Classroom Name"), classroom.name},
                                {QStringLiteral("Capacity"), std::max(classroom.capacity, 0)},
                                {QStringLiteral("Ratio"), std::max(classroom.ratio, 0)}};
    if (classroom.id == 0)
        return groups.insert(QStringLiteral("Classrooms"), values);
    groups.update(QStringLiteral("Classrooms"), values, QStringLiteral("Classroom Counter"), classroom.id);
    return classroom.id;
}

qint64 saveProgram(const DataFolder &folder, const Program &program)
{
    Database groups = Database::open(folder, groupsFile);
    const FieldValues values = {{QStringLiteral("Program name"), program.name}};
    if (program.id == 0)
        return groups.insert(QStringLiteral("Programs"), values);
    groups.update(QStringLiteral("Programs"), values, QStringLiteral("Program Counter"), program.id);
    return program.id;
}

void deleteClassroom(const DataFolder &folder, qint64 id)
{
    Database::open(folder, groupsFile)
        .execute(QStringLiteral("DELETE FROM Classrooms WHERE \"Classroom Counter\" = ?"), {id});
}

void deleteProgram(const DataFolder &folder, qint64 id)
{
    Database::open(folder, groupsFile)
        .execute(QStringLiteral("DELETE FROM Programs WHERE \"Program Counter\" = ?"), {id});
}

QString entryText(const Classroom &classroom)
{
    // leftJustified pads but never cuts, so a name longer than 19 characters pushes both numbers
    // to the right.
    return classroom.name.leftJustified(19) + twoDigits(classroom.capacity) + QString(5, u' ')
        + twoDigits(classroom.ratio);
}

QString listHeading()
{
    // Over the entries' columns: the two capacity digits under "Capacity", the ratio under "Ratio".
    return QStringLiteral("Class Name").leftJustified(17) + QStringLiteral("Capacity Ratio");
}

} // namespace ketora::classrooms
