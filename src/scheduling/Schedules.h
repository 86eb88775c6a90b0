#pragma once

#include "base/DayString.h"
#include "store/DataFolder.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QTime>

#include <optional>

namespace ketora {

// One time block of a scheduled day: a `Tasks` row.
struct TaskBlock {
    QTime begin;
    QTime end;
};

// A person's schedule as the scheduling window keeps it in Closed.MDB: the days of the year
// scheduled (the person's `Scheduling` row; nullopt when the person has none) and the time
// blocks of each day.
struct PersonSchedule {
    std::optional<YearDays> days;
    QHash<QDate, QList<TaskBlock>> blocks;
};

// Every child's schedule, with the blocks of the days from `from` to `until` inclusive, by
// ChildID. A missing `Tasks` table reads as no blocks. Throws StoreError when Closed.MDB
// cannot be read.
QHash<qint64, PersonSchedule> readChildSchedules(const DataFolder &folder, QDate from, QDate until);

} // namespace ketora
