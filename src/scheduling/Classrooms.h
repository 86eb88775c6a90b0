#pragma once

#include "store/DataFolder.h"

#include <QList>
#include <QString>

namespace ketora {

// A classroom of Groups.Mdb: how many children it holds and how many children one staff
// member may keep there (0 when not given).
struct Classroom {
    qint64 id = 0;   // Classroom Counter; 0 for one not stored yet
    QString name;
    int capacity = 0;
    int ratio = 0;

    friend bool operator==(const Classroom &, const Classroom &) = default;
};

struct Program {
    qint64 id = 0;   // Program Counter; 0 for one not stored yet
    QString name;

    friend bool operator==(const Program &, const Program &) = default;
};

// The center's classrooms and programs in Groups.Mdb. Rows are found by their counter, so a
// name is never part of a query's text. Throws StoreError.
namespace classrooms {

// The longest name the entry box takes, and the most digits of a capacity or a ratio.
inline constexpr int nameLength = 15;
inline constexpr int numberLength = 2;

// Every classroom (and program) with a name, sorted by name without regard to case.
QList<Classroom> readClassrooms(const DataFolder &folder);
QList<Program> readPrograms(const DataFolder &folder);

// Adds the classroom when its id is 0, else changes the row of that id; returns the id.
qint64 saveClassroom(const DataFolder &folder, const Classroom &classroom);
qint64 saveProgram(const DataFolder &folder, const Program &program);
void deleteClassroom(const DataFolder &folder, qint64 id);
void deleteProgram(const DataFolder &folder, qint64 id);

// A classroom as the list shows it under listHeading(): the name in 19 places, the capacity
// in two digits, five blanks and the ratio in two digits ("Toddlers           12     06").
// The heading is in the same fixed-pitch columns.
QString entryText(const Classroom &classroom);
QString listHeading();

} // namespace classrooms
} // namespace ketora
