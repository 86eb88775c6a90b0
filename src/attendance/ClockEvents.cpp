/*
 * Reads clock events from the monthly TimeTable files, puts them in one order and pairs them into
 * stays. readRange walks each month file that a date range touches, readFrom selects rows and
 * filters them by date, and writtenBefore gives the shared sort order. The update and remove
 * helpers find a row again by the row key recorded at reading, so they need the same month file
 * open.
 */
#include "attendance/ClockEvents.h"

#include "store/Database.h"

#include <algorithm>

namespace ketora {

namespace {

ClockEvent toEvent(const Row &row, Person person, const QString &fileName)
{
    ClockEvent event;
    event.personId = row.integer(person.keyField());
    event.date = row.date(QStringLiteral("TheDate"));
    event.time = row.time(QStringLiteral("Time"));
    event.in = row.boolean(QStringLiteral("Out"));
    event.signerType = static_cast<int>(row.integer(QStringLiteral("SignerType")));
    event.fileName = fileName;
    // The row key is read by position because readFrom's select appends it as the last column.
    event.rowId = row.integer(row.size() - 1);
    event.row = row;
    return event;
}

bool writtenBefore(const ClockEvent &a, const ClockEvent &b)
{
    if (a.date != b.date)
        return a.date < b.date;
    // A missing time sorts first, where a reader sees it at once.
    const int timeA = a.time.isValid() ? a.time.msecsSinceStartOfDay() : -1;
    const int timeB = b.time.isValid() ? b.time.msecsSinceStartOfDay() : -1;
    if (timeA != timeB)
        return timeA < timeB;
    // Equal date and time fall back to the row key, so the order written breaks ties.
    return a.rowId < b.rowId;
}

QList<ClockEvent> readFrom(const Database &database, Person person, qint64 personId,
                          QDate first, QDate last)
{
    // The row key comes last so every field keeps its layout position. Dates are compared
    // after reading, so rows an outside program wrote with a date alone ("2024-03-15") are
    // found as well.
    const QString select = QStringLiteral("SELECT *, %1 AS RowKey FROM TimeTable").arg(database.rowKey());
    // A personId of 0 selects every row in the file; any other value selects only that person's
    // rows by the person's key field.
    const QList<Row> rows = personId == 0
        ? database.select(select)
        : database.select(select + QStringLiteral(" WHERE %1 = ?").arg(person.keyField()),
                          {personId});
    QList<ClockEvent> events;
    for (const Row &row : rows) {
        ClockEvent event = toEvent(row, person, database.fileName());
        // Both ends of the range are inclusive.
        if (event.date >= first && event.date <= last)
            events.append(std::move(event));
    }
    return events;
}

// Reads the events of [first, last] from each month file the range touches; `personId` 0
// reads everyone.
QList<ClockEvent> readRange(const DataFolder &folder, Person person, qint64 personId,
                            QDate first, QDate last)
{
    QList<ClockEvent> events;
    // Starting at the first of the month makes a range from 03/20 to 04/05 visit the March and
    // April files; May 1 is past the last date, so the loop stops there.
    for (QDate month(first.year(), first.month(), 1); month <= last; month = month.addMonths(1)) {
        const QString fileName = person.timeFileName(month);
        // A month with no file adds no events.
        if (!folder.exists(fileName))
            continue;
        events.append(readFrom(Database::open(folder, fileName), person, personId, first, last));
    }
    std::stable_sort(events.begin(), events.end(), writtenBefore);
    return events;
}

} // namespace

int Stay::minutes() const
{
    if (!isComplete() || !arrival->time.isValid() || !departure->time.isValid())
        return 0;
    // Truncates to whole minutes, so 08:00 to 17:45 gives 585; a departure earlier than its
    // arrival gives a negative count.
    return arrival->time.secsTo(departure->time) / 60;
}

QList<ClockEvent> readClockEvents(const DataFolder &folder, Person person, qint64 personId,
                                  QDate first, QDate last)
{
    // A personId of 0 would make readRange read everyone.
    Q_ASSERT(personId != 0);
    return readRange(folder, person, personId, first, last);
}

QHash<qint64, QList<ClockEvent>> readAllClockEvents(const DataFolder &folder, Person person,
                                                    QDate first, QDate last)
{
    QHash<qint64, QList<ClockEvent>> byPerson;
    // Each person's list keeps the sorted order because readRange sorts before the events are
    // split.
    for (ClockEvent &event : readRange(folder, person, 0, first, last))
        byPerson[event.personId].append(std::move(event));
    return byPerson;
}

QList<ClockEvent> readClockEventsIn(const Database &monthFile, Person person, qint64 personId,
                                    QDate first, QDate last)
{
    Q_ASSERT(personId != 0);
    QList<ClockEvent> events = readFrom(monthFile, person, personId, first, last);
    std::stable_sort(events.begin(), events.end(), writtenBefore);
    return events;
}

void updateClockEvent(Database &monthFile, const ClockEvent &event, const FieldValues &values)
{
    // The row is matched by its row key alone, so the event must come from this same file.
    monthFile.update(QStringLiteral("TimeTable"), values, monthFile.rowKey(), event.rowId);
}

void removeClockEvent(Database &monthFile, const ClockEvent &event)
{
    monthFile.execute(QStringLiteral("DELETE FROM TimeTable WHERE %1 = ?").arg(monthFile.rowKey()), {event.rowId});
}

QList<Stay> pairIntoStays(const QList<ClockEvent> &events)
{
    QList<Stay> stays;
    // Holds the arrival that is still waiting for a departure.
    std::optional<ClockEvent> open;
    auto closeOpen = [&]() {
        if (open)
            stays.append(Stay{open->date, open, std::nullopt});
        open.reset();
    };
    for (const ClockEvent &event : events) {
        // A new date closes the waiting arrival, so a stay never spans two dates.
        if (open && open->date != event.date)
            closeOpen();
        if (event.in) {
            // A second arrival closes the first one without a departure. For example, IN 08:00, IN
            // 09:00, OUT 12:00 gives (08:00, none) and (09:00, 12:00).
            closeOpen();
            open = event;
        } else if (open) {
            stays.append(Stay{event.date, open, event});
            open.reset();
        } else {
            stays.append(Stay{event.date, std::nullopt, event});
        }
    }
    // An arrival still open at the end becomes a stay with no departure.
    closeOpen();
    return stays;
}

} // namespace ketora
