#pragma once

#include "base/DayString.h"
#include "store/Database.h"
#include "store/DataFolder.h"
#include "people/Person.h"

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

    int minutes() const { return begin.secsTo(end) / 60; }
    friend bool operator==(const TaskBlock &, const TaskBlock &) = default;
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

// One day of a month's schedule: marked in the person's day string, with its blocks.
struct ScheduledDay {
    QDate date;
    bool marked = false;
    QList<TaskBlock> blocks;
};

// The scheduled days and time blocks of the children or of the employees, in Closed.MDB.
// Every write that changes several rows runs in one transaction. Throws StoreError.
class ScheduleBook {
public:
    // Opens Closed.MDB and makes the task tables (and the employees' schedule table) when an
    // older folder lacks them.
    ScheduleBook(const DataFolder &folder, Person owner);

    Person owner() const { return m_owner; }
    QString scheduleTable() const { return m_owner.scheduleTable(); }
    QString taskTable() const { return m_owner.taskTable(); }
    QString ownerField() const { return m_owner.keyField(); }

    // The person's day string; 366 blanks without a row. Short or empty month fields are
    // filled to their width, so every later month stays in its place.
    YearDays year(qint64 person) const;
    bool hasYear(qint64 person) const;
    // Stores the twelve month fields of the person's row, adding the row when missing.
    void saveYear(qint64 person, const YearDays &days);
    // Blanks one month (1..12) of every row, or of the one person's row; returns the rows
    // changed. Task rows are kept.
    int resetMonth(int month, std::optional<qint64> person);

    // The blocks of a day, earliest first. Reading never changes the table.
    QList<TaskBlock> dayBlocks(qint64 person, QDate date) const;
    // Replaces the day's rows by `blocks`, whole or not at all.
    void replaceDay(qint64 person, QDate date, const QList<TaskBlock> &blocks);
    // Adds each block to each date unless the date already has a row with the same begin and
    // end; all dates in one transaction. Returns the rows added.
    int copyBlocks(qint64 person, const QList<TaskBlock> &blocks, const QList<QDate> &dates);

    // Adds a vacation row for each date the person does not have yet; returns the rows added.
    int addVacations(qint64 person, const QList<QDate> &dates);
    QList<QDate> vacations(qint64 person) const;

    // The days of `month`'s month that are marked or have blocks, first day first. The 29th
    // of February is left out of a year without one.
    QList<ScheduledDay> monthDays(qint64 person, QDate month) const;

private:
    FieldValues yearValues(const YearDays &days) const;

    Person m_owner;
    Database m_database;
};

// The English month names, January first.
const QStringList &monthNames();

} // namespace ketora
