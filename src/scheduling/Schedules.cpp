/*
 * Reads and writes the schedules kept in the Closed.MDB database: which days of the year each
 * person is scheduled, the time blocks of each day, and vacation dates. readChildSchedules is a
 * one-shot read of every child's schedule for another caller. ScheduleBook binds one Person owner,
 * whose table and key names pick the children's or the employees' tables, to one open Database.
 * The month names double as the column names of the twelve month fields, so year, yearValues and
 * resetMonth address a month's column through monthNames.
 */
#include "scheduling/Schedules.h"

#include "store/Ddl.h"
#include "store/FileLayout.h"
#include "store/StoreError.h"

namespace ketora {

namespace {

const QString closedFile = QStringLiteral("Closed.MDB");

// Reads BeginTime and EndTime by column name and keeps the rows' order, so any ordering comes from
// the query's ORDER BY.
QList<TaskBlock> blocksOf(const QList<Row> &rows)
{
    QList<TaskBlock> blocks;
    for (const Row &row : rows)
        blocks.append(TaskBlock{row.time(QStringLiteral("BeginTime")), row.time(QStringLiteral("EndTime"))});
    return blocks;
}

} // namespace

// Built once, on the first call, and shared by every caller; index month - 1 gives a month's name
// and its column.
const QStringList &monthNames()
{
    static const QStringList names = {
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
        QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    return names;
}

QHash<qint64, PersonSchedule> readChildSchedules(const DataFolder &folder, QDate from, QDate until)
{
    QHash<qint64, PersonSchedule> schedules;
    const Database closed = Database::open(folder, closedFile);
    // Columns are read by position: 0 is the id and 1 to 12 are January to December.
    for (const Row &row : closed.select(QStringLiteral("SELECT * FROM Scheduling"))) {
        YearDays::MonthTexts months;
        for (int month = 0; month < 12; ++month)
            months[month] = row.text(1 + month);
        // operator[] creates the entry on first use, so a child gets a PersonSchedule the first
        // time any of its rows is read.
        schedules[row.integer(0)].days = YearDays::fromMonths(months);
    }
    // The children's task table is made by the scheduling window when first needed.
    if (!closed.hasTable(QStringLiteral("Tasks")))
        return schedules;
    // The upper bound is the day after `until`, compared with <, so `until` is included. For
    // example, from 2024-03-01 until 2024-03-31 gives TaskDate >= '2024-03-01' AND TaskDate <
    // '2024-04-01'; Tasks columns are read by position as id, date, begin, end.
    for (const Row &row : closed.select(
             QStringLiteral("SELECT * FROM Tasks WHERE TaskDate >= ? AND TaskDate < ?"),
             {from.toString(Qt::ISODate), until.addDays(1).toString(Qt::ISODate)})) {
        // A child with task rows but no Scheduling row keeps days as nullopt and still gets its
        // blocks.
        schedules[row.integer(0)].blocks[row.date(1)].append(TaskBlock{row.time(2), row.time(3)});
    }
    return schedules;
}

ScheduleBook::ScheduleBook(const DataFolder &folder, Person owner)
    : m_owner(owner), m_database(Database::open(folder, closedFile))
{
    const FileLayout *layout = subjectFileLayout(closedFile);
    Q_ASSERT(layout);
    // Only a missing table is created, from the placement with the same name in the file's layout;
    // tables that already exist are left untouched.
    for (const QString &table : {scheduleTable(), taskTable()}) {
        if (m_database.hasTable(table))
            continue;
        for (const TablePlacement &placement : layout->tables) {
            if (placement.layout.name() == table)
                m_database.createTable(placement.layout);
        }
    }
}

YearDays ScheduleBook::year(qint64 person) const
{
    const std::optional<Row> row = m_database.selectFirst(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(ddl::quoted(scheduleTable()), ddl::quoted(ownerField())),
        {person});
    // With no row, the person reads as wholly unscheduled rather than as an error.
    if (!row)
        return YearDays::blank();
    YearDays::MonthTexts months;
    for (int month = 1; month <= 12; ++month)
        months[month - 1] = row->text(monthNames()[month - 1]);
    return YearDays::fromMonths(months);
}

bool ScheduleBook::hasYear(qint64 person) const
{
    // Selects only the key column, since existence is all that is asked.
    return m_database
        .selectFirst(QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ?").arg(ddl::quoted(scheduleTable()), ddl::quoted(ownerField())),
                     {person})
        .has_value();
}

FieldValues ScheduleBook::yearValues(const YearDays &days) const
{
    FieldValues values;
    // One pair per month, in calendar order, with the month's name as the field and that month's
    // slice of the day string as the value.
    for (int month = 1; month <= 12; ++month)
        values.append({monthNames()[month - 1], days.month(month)});
    return values;
}

void ScheduleBook::saveYear(qint64 person, const YearDays &days)
{
    WriteTransaction transaction(m_database);
    // Updating first and inserting only when no row was changed keeps one row per person. The
    // transaction makes the update and the insert succeed or fail together.
    if (m_database.update(scheduleTable(), yearValues(days), ownerField(), person) == 0) {
        FieldValues values = yearValues(days);
        values.prepend({ownerField(), person});
        m_database.insert(scheduleTable(), values);
    }
    transaction.commit();
}

int ScheduleBook::resetMonth(int month, std::optional<qint64> person)
{
    // The blank is as wide as the month's field, so a month of width w becomes w spaces and the
    // months after it keep their positions.
    const QString blank(YearDays::monthWidth(month), u' ');
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ?").arg(ddl::quoted(scheduleTable()),
                                                                   ddl::quoted(monthNames()[month - 1]));
    WriteTransaction transaction(m_database);
    // Without a person there is no WHERE clause, so every row's month is blanked.
    const int changed = person
        ? m_database.execute(sql + QStringLiteral(" WHERE %1 = ?").arg(ddl::quoted(ownerField())), {blank, *person})
        : m_database.execute(sql, {blank});
    transaction.commit();
    return changed;
}

QList<TaskBlock> ScheduleBook::dayBlocks(qint64 person, QDate date) const
{
    return blocksOf(m_database.select(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND TaskDate = ? ORDER BY BeginTime, EndTime")
            .arg(ddl::quoted(taskTable()), ddl::quoted(ownerField())),
        {person, date}));
}

// The delete and the inserts share one transaction, so readers see either the old day or the new
// one. An empty `blocks` leaves the day with no rows.
void ScheduleBook::replaceDay(qint64 person, QDate date, const QList<TaskBlock> &blocks)
{
    WriteTransaction transaction(m_database);
    m_database.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND TaskDate = ?")
                           .arg(ddl::quoted(taskTable()), ddl::quoted(ownerField())),
                       {person, date});
    for (const TaskBlock &block : blocks) {
        m_database.insert(taskTable(), {{ownerField(), person},
                                        {QStringLiteral("TaskDate"), date},
                                        {QStringLiteral("BeginTime"), block.begin},
                                        {QStringLiteral("EndTime"), block.end}});
    }
    transaction.commit();
}

int ScheduleBook::copyBlocks(qint64 person, const QList<TaskBlock> &blocks, const QList<QDate> &dates)
{
    int added = 0;
    WriteTransaction transaction(m_database);
    for (const QDate &date : dates) {
        // Read inside the transaction for each date, so the check sees the rows already in the
        // table for that date.
        const QList<TaskBlock> existing = dayBlocks(person, date);
        for (const TaskBlock &block : blocks) {
            if (existing.contains(block))
                continue;
            m_database.insert(taskTable(), {{ownerField(), person},
                                            {QStringLiteral("TaskDate"), date},
                                            {QStringLiteral("BeginTime"), block.begin},
                                            {QStringLiteral("EndTime"), block.end}});
            ++added;
        }
    }
    transaction.commit();
    return added;
}

int ScheduleBook::addVacations(qint64 person, const QList<QDate> &dates)
{
    const QString table = m_owner.vacationTable();
    // Read once, before any insert, and used to skip dates the person already has.
    const QList<QDate> known = vacations(person);
    int added = 0;
    WriteTransaction transaction(m_database);
    for (const QDate &date : dates) {
        if (known.contains(date))
            continue;
        m_database.insert(table, {{ownerField(), person}, {QStringLiteral("VacationDate"), date}});
        ++added;
    }
    transaction.commit();
    return added;
}

QList<QDate> ScheduleBook::vacations(qint64 person) const
{
    const QString table = m_owner.vacationTable();
    QList<QDate> dates;
    for (const Row &row : m_database.select(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY VacationDate")
                                                .arg(ddl::quoted(table), ddl::quoted(ownerField())),
                                            {person}))
        dates.append(row.date(QStringLiteral("VacationDate")));
    return dates;
}

QList<ScheduledDay> ScheduleBook::monthDays(qint64 person, QDate month) const
{
    // Whatever day `month` holds, the range runs from the 1st up to, but not including, the 1st of
    // the next month.
    const QDate first(month.year(), month.month(), 1);
    const YearDays days = year(person);
    QHash<QDate, QList<TaskBlock>> blocks;
    for (const Row &row : m_database.select(
             QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND TaskDate >= ? AND TaskDate < ? "
                            "ORDER BY TaskDate, BeginTime, EndTime")
                 .arg(ddl::quoted(taskTable()), ddl::quoted(ownerField())),
             {person, first, first.addMonths(1)}))
        blocks[row.date(QStringLiteral("TaskDate"))].append(
            TaskBlock{row.time(QStringLiteral("BeginTime")), row.time(QStringLiteral("EndTime"))});
    QList<ScheduledDay> result;
    // Walks real calendar dates, so in 2023 February stops at the 28th and its 29th is never
    // visited. A day is kept when its day-string mark is set or it has at least one block.
    for (QDate date = first; date < first.addMonths(1); date = date.addDays(1)) {
        ScheduledDay day{date, days.isMarked(date), blocks.value(date)};
        if (day.marked || !day.blocks.isEmpty())
            result.append(day);
    }
    return result;
}

} // namespace ketora
