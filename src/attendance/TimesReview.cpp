/*
 * Reads and edits one person's clock events as the times window presents them. readTimesMonth lays
 * each day's events into IN/OUT cells with placeInCells and fills in the days without events.
 * applyTimeEdit turns one cell's old and new text into an insert, update or removal inside a
 * single transaction. Before writing, it checks the time format, the pair order
 * (requirePairInOrder, which rebuilds the same cells), the lock rules of isTimeLocked and that the
 * shown event is still on file. newClockEventValues supplies the copied record fields for new
 * events, and timesFamilies and timesChildren build the name lists the window picks people from.
 */
#include "attendance/TimesReview.h"

#include "base/ClockTime.h"
#include "store/Database.h"
#include "store/Ddl.h"
#include "store/StoreError.h"

#include <algorithm>

namespace ketora {

namespace {

bool sameDirection(const ClockEvent &event, Direction direction)
{
    return event.in == (direction == Direction::In);
}

// The first of the person's events on `date` in `direction` at `time`, read on the open file.
std::optional<ClockEvent> findIn(const Database &monthFile, const PersonId &person, QDate date,
                                 Direction direction, QTime time)
{
    for (const ClockEvent &event : readClockEventsIn(monthFile, person.kind, person.id, date, date)) {
        // Times are compared as their clock text, so events that differ only in seconds match the
        // same cell. The first match in the file's order wins.
        if (sameDirection(event, direction) && clockText(event.time) == clockText(time))
            return event;
    }
    return std::nullopt;
}

Refusal refused(const QString &message)
{
    // Every refusal raised in this file carries the error icon.
    return Refusal(message, Refusal::Icon::Error);
}

// Puts the day's next event in its cell. Each cell keeps its column's direction: a second IN
// skips the OUT cell, an OUT without an IN before it skips the IN cell.
void placeInCells(QList<std::optional<ClockEvent>> &cells, const ClockEvent &event)
{
    // An empty day counts as having ended on an OUT, so a first OUT gets an empty IN cell before
    // it: the cells become [empty, OUT].
    const bool lastWasIn = !cells.isEmpty() && cells.last() && cells.last()->in;
    // Example: IN, IN gives [IN, empty, IN], and IN, OUT, OUT gives [IN, OUT, empty, OUT].
    if (event.in == lastWasIn)
        cells.append(std::nullopt);
    cells.append(event);
}

// A time typed into one cell of a pair must keep the pair in order: an arrival after its
// departure, or a departure before its arrival, is refused.
void requirePairInOrder(const DataFolder &folder, const TimeEdit &edit, QTime time)
{
    // A cell of unknown pair, or a month without its file, has nothing to compare against.
    if (edit.pair < 0 || !folder.exists(edit.person.kind.timeFileName(edit.date)))
        return;
    QList<std::optional<ClockEvent>> cells;
    for (const ClockEvent &event : readClockEvents(folder, edit.person.kind, edit.person.id, edit.date, edit.date))
        placeInCells(cells, event);
    const bool arrival = edit.direction == Direction::In;
    // The partner is the other cell of the same pair. An arrival in pair 1 is checked against cell
    // 3 (Out 2), and a departure in pair 1 against cell 2 (In 2).
    const qsizetype partner = 2 * qsizetype(edit.pair) + (arrival ? 1 : 0);
    // A missing or empty partner cell leaves the typed time unchecked.
    if (partner >= cells.size() || !cells[partner])
        return;
    const QTime other = cells[partner]->time;
    // Equal times pass. Only an arrival strictly after its departure, or a departure strictly
    // before its arrival, is refused.
    if (arrival ? time > other : time < other)
        throw refused(departureBeforeArrivalMessage());
}

} // namespace

FieldValues newClockEventValues(const DataFolder &folder, const PersonId &person)
{
    // Each copied field of the person's record and the event field it lands in: a child's
    // classroom, program and rates, with the family as signer; an employee's classroom as the
    // first of the event's six, with no time-clock PIN.
    struct Copy {
        QString from;
        QString to;
    };
    QList<Copy> copies;
    // The person's key comes first, and the copied fields follow in the order of copies.
    FieldValues values{{person.kind.keyField(), person.id}};
    if (person.kind.hasFamily()) {
        copies.append({person.kind.family().keyField, QStringLiteral("SignerID")});
        for (const char *field : {"Class", "Program", "BillTypeRate", "Rate", "BillTypeSub", "Subsidy"})
            copies.append({QLatin1String(field), QLatin1String(field)});
    } else {
        // An employee's event starts with an empty PIN.
        values.append({QStringLiteral("PIN"), QString()});
        copies.append({QStringLiteral("Class"), QStringLiteral("Class1")});
    }
    QStringList fields;
    for (const Copy &copy : copies)
        fields.append(ddl::quoted(copy.from));
    // The SELECT lists the fields in the order of copies, so value i of the record belongs to
    // copies[i].to.
    const auto record = Database::open(folder, person.kind.fileName())
                            .selectFirst(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                             .arg(fields.join(QStringLiteral(", ")), ddl::quoted(person.kind.table()),
                                                  ddl::quoted(person.kind.keyField())),
                                         {person.id});
    if (!record) {
        // A person missing from the record file stops the insert before any time file is touched.
        throw StoreError(StoreErrorKind::NoCurrentRecord,
                         QStringLiteral("%1 %2 is not on file.").arg(person.kind.noun()).arg(person.id));
    }
    for (int i = 0; i < copies.size(); ++i)
        values.append({copies[i].to, record->value(i)});
    return values;
}

int TimesMonth::pairCount() const
{
    // A month with no days needs no pairs.
    int pairs = 0;
    for (const TimesDay &day : days)
        pairs = std::max(pairs, day.pairCount());
    return pairs;
}

TimesMonth readTimesMonth(const DataFolder &folder, const PersonId &person, QDate month,
                          QDate today)
{
    TimesMonth result;
    const QDate first(month.year(), month.month(), 1);
    // Example: any date of a 30-day month gives first as day 1 and last as day 30 of that month.
    const QDate last = first.addMonths(1).addDays(-1);
    // A person id of zero or below, or a month without a time file, gives no rows at all, not even
    // the empty days.
    if (person.id <= 0 || !folder.exists(person.kind.timeFileName(first)))
        return result;

    for (const ClockEvent &event : readClockEvents(folder, person.kind, person.id, first, last)) {
        // Consecutive events of one date share a row, and a new date opens a new row.
        if (result.days.isEmpty() || result.days.last().date != event.date) {
            result.days.append(TimesDay{event.date, {}});
        }
        placeInCells(result.days.last().cells, event);
    }

    const bool currentMonth = today.year() == first.year() && today.month() == first.month();
    // Example: on the 10th of the shown month, days 1 to 10 are listed. For any other month, every
    // day of it is listed.
    const int shownDays = currentMonth ? today.day() : first.daysInMonth();
    for (int day = 1; day <= shownDays; ++day) {
        const QDate date = first.addDays(day - 1);
        const bool listed = std::any_of(result.days.cbegin(), result.days.cend(),
                                        [&](const TimesDay &d) { return d.date == date; });
        if (!listed)
            result.days.append(TimesDay{date, {}});
    }
    // The filler days were appended after the days with events, so the sort puts every day back in
    // date order.
    std::stable_sort(result.days.begin(), result.days.end(),
                     [](const TimesDay &a, const TimesDay &b) { return a.date < b.date; });
    return result;
}

void ensureRecentTimeFiles(const DataFolder &folder, Person person, QDate today)
{
    // Example: on the 3rd, the second call reaches the month before, so its last days stay
    // correctable. Later in the month, both calls name the same month.
    person.ensureTimeFile(folder, today);
    person.ensureTimeFile(folder, today.addDays(-7));
}

QString departureBeforeArrivalMessage()
{
    return QStringLiteral("A departure cannot be earlier than its arrival on the same day.");
}

QString invalidTimeMessage()
{
    return QStringLiteral("Invalid time. All times must have 4 numbers and a colon between them to be valid.");
}

bool isTimeLocked(const DataFolder &folder, const PersonId &person, int signerType, UserMode mode)
{
    // Insert and update in this code both write SignerType 0, so events entered here never lock.
    if (signerType <= 0)
        return false;
    // For a mode without ChangeClockedTimes, every clocked time is locked, whether or not a
    // fingerprint file exists.
    if (!mayDo(mode, Action::ChangeClockedTimes))
        return true;
    // With no family number, there is no fingerprint file to look for, so the time stays open.
    const std::optional<qint64> owner = person.kind.familyNumber(folder, person.id);
    // The name is built from a stored number only, never from typed text.
    return owner && folder.exists(QString::number(*owner) + QStringLiteral(".mdb"));
}

QString lockedTimeMessage(UserMode mode, bool removal)
{
    if (!mayDo(mode, Action::ChangeClockedTimes)) {
        return removal ? QStringLiteral("You do not have the correct user rights to remove this time.")
                       : QStringLiteral("You do not have the correct user rights to change this time.");
    }
    return removal ? QStringLiteral("This time has been verified by fingerprint, it cannot be removed.")
                   : QStringLiteral("This time has been verified by fingerprint, it cannot be changed anymore.");
}

std::optional<ClockEvent> findClockEvent(const DataFolder &folder, const PersonId &person,
                                         QDate date, Direction direction, QTime time)
{
    const QString fileName = person.kind.timeFileName(date);
    // Without the month's file there is nothing to find, and nothing is created.
    if (!folder.exists(fileName))
        return std::nullopt;
    return findIn(Database::open(folder, fileName), person, date, direction, time);
}

TimeEditResult applyTimeEdit(const DataFolder &folder, const TimeEdit &edit)
{
    const QString oldText = edit.oldText.trimmed();
    const QString newText = edit.newText.trimmed();
    // Both cells blank means nothing was typed, so the result is Unchanged.
    if (oldText.isEmpty() && newText.isEmpty())
        return {};
    std::optional<QTime> newTime;
    if (!newText.isEmpty()) {
        newTime = readClockTime(newText);
        if (!newTime)
            throw refused(invalidTimeMessage());
    }
    const std::optional<QTime> oldTime = readClockTime(oldText);
    // An old text that is not blank must also read as a clock time, since the event is looked up
    // by it.
    if (!oldText.isEmpty() && !oldTime)
        throw refused(invalidTimeMessage());
    // Retyping the same time stores nothing and keeps the event's signer.
    if (oldTime && newTime && *oldTime == *newTime)
        return {};
    if (newTime)
        requirePairInOrder(folder, edit, *newTime);

    const QString fileName = edit.person.kind.timeFileName(edit.date);
    // An empty old cell means a new event. It is not checked against the lock, since it has no
    // signer yet.
    if (!oldTime) {
        FieldValues values = newClockEventValues(folder, edit.person);
        values.append({QStringLiteral("TheDate"), edit.date});
        values.append({QStringLiteral("Out"), edit.direction == Direction::In});
        values.append({QStringLiteral("Time"), *newTime});
        values.append({QStringLiteral("SignerType"), 0});
        // The month's file is made before it is opened, so the first time of a month can be added.
        edit.person.kind.ensureTimeFile(folder, edit.date);
        Database monthFile = Database::open(folder, fileName);
        WriteTransaction transaction(monthFile);
        monthFile.insert(QStringLiteral("TimeTable"), values);
        transaction.commit();
        return {TimeEditResult::Outcome::Added};
    }

    // The message is built up front because both the missing file and the missing event use it.
    const QString gone = QStringLiteral("The time %1 is no longer on file; the times are listed again.")
                             .arg(clockText(*oldTime));
    if (!folder.exists(fileName))
        throw refused(gone);
    Database monthFile = Database::open(folder, fileName);
    WriteTransaction transaction(monthFile);
    // The event is looked up inside the transaction, so one that another desk removed or moved in
    // the meantime is refused instead of changed.
    const std::optional<ClockEvent> event = findIn(monthFile, edit.person, edit.date,
                                                   edit.direction, *oldTime);
    if (!event)
        throw refused(gone);
    const bool removal = !newTime;
    if (isTimeLocked(folder, edit.person, event->signerType, edit.mode))
        throw refused(lockedTimeMessage(edit.mode, removal));
    if (removal) {
        removeClockEvent(monthFile, *event);
    } else {
        // A changed time resets SignerType to 0, which marks the event as entered here and keeps
        // it from ever locking.
        updateClockEvent(monthFile, *event,
                         {{QStringLiteral("Time"), *newTime}, {QStringLiteral("SignerType"), 0}});
    }
    transaction.commit();
    return {removal ? TimeEditResult::Outcome::Removed : TimeEditResult::Outcome::Changed};
}

} // namespace ketora

namespace ketora {

namespace {

QList<TimesEntry> namedEntries(const QList<Row> &rows)
{
    QList<TimesEntry> entries;
    for (const Row &row : rows) {
        // The columns are key, last name, first name and the Delete mark, in the order that both
        // queries select them.
        const QString last = row.text(1).trimmed();
        const QString first = row.text(2).trimmed();
        // Rows without a key, rows marked deleted and rows missing either name are skipped.
        if (row.isNull(0) || row.boolean(3) || last.isEmpty() || first.isEmpty())
            continue;
        entries.append({last + QStringLiteral(", ") + first, row.integer(0)});
    }
    // The sort ignores case and is stable, so equal names keep the order the query returned them
    // in.
    std::stable_sort(entries.begin(), entries.end(), [](const TimesEntry &a, const TimesEntry &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

} // namespace

QList<TimesEntry> timesFamilies(const DataFolder &folder, Person person)
{
    const RecordPlace &family = person.family();
    // The family's file, table and field names come from the person kind, so the same query serves
    // each kind.
    return namedEntries(Database::open(folder, family.fileName)
                            .select(QStringLiteral("SELECT %1, %2, %3, \"Delete\" FROM %4")
                                        .arg(ddl::quoted(family.keyField), ddl::quoted(family.lastNameField),
                                             ddl::quoted(family.firstNameField), ddl::quoted(family.table))));
}

QList<TimesEntry> timesChildren(const DataFolder &folder, qint64 clientId)
{
    return namedEntries(Database::open(folder, QStringLiteral("Children.MDB"))
                            .select(QStringLiteral("SELECT ChildID, ChildLastName, ChildFirstName, "
                                                   "\"Delete\" FROM \"Children Information\" "
                                                   "WHERE ClientID = ?"),
                                    {clientId}));
}

} // namespace ketora
