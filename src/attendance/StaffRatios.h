#pragma once

#include "store/DataFolder.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

namespace ketora {

// One classroom at a moment of the day: the staff and children present in it, the ratio it is
// set up for and the ratio there is.
struct ClassroomRatio {
    QString classroom;      // the name, first 15 characters
    qint64 classroomId = 0;
    int staff = 0;
    int children = 0;
    double setRatio = 0;    // children per staff member the classroom is set up for
    double currentRatio = 0; // children per staff member present; 0 without staff

    // The current ratio beyond the set one, both read to one decimal as shown; children
    // present with no staff member at all exceed any ratio.
    bool exceeded() const;
    // The current ratio as shown: "##0.0", or "no staff" for children without staff.
    QString currentText() const;
};

struct StaffRatioTable {
    QList<ClassroomRatio> classrooms;
    int staffTotal = 0;
    int childTotal = 0;
    // False when the date's month has no children's time file: the table is then empty.
    bool hasTimes = false;
};

// Who is present at `time` of `date` in each named classroom, in name order. A person is
// present when an arrival at or before `time` is followed by no departure, or by one at or
// after it. A child counts in the classroom its event records; an employee in each classroom
// the event names (Class1 .. Class6). Throws StoreError.
StaffRatioTable staffRatiosAt(const DataFolder &folder, QDate date, QTime time);

// "##0.0": a ratio as the staff-ratio table shows it.
QString ratioText(double ratio);

} // namespace ketora
