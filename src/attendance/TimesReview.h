#pragma once

#include "attendance/ClockEvents.h"
#include "base/Refusal.h"
#include "base/UserAccess.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace ketora {

// One day of the times window: its events in IN/OUT cells, In 1, Out 1, In 2, Out 2, ...
// An IN that follows an IN leaves the OUT cell between them empty, and an OUT that follows
// an OUT (or starts the day) leaves the IN cell before it empty, so each cell's direction is
// its column's.
struct TimesDay {
    QDate date;
    QList<std::optional<ClockEvent>> cells;

    int pairCount() const { return static_cast<int>((cells.size() + 1) / 2); }
};

// A month of one person as the times window shows it: a row for each day that has events,
// and a row for each other day up to today (or to the month's end for a past month). A month
// without a time file has no rows.
struct TimesMonth {
    QList<TimesDay> days;

    // The most IN/OUT pairs any day needs.
    int pairCount() const;
};

// The window shows eight pairs; a day with more shows them in further columns.
inline constexpr int shownPairs = 8;

TimesMonth readTimesMonth(const DataFolder &folder, const PersonId &person, QDate month,
                          QDate today);

// Makes sure the time files of today's month and of the month seven days ago exist, so the
// days just past can be corrected even when nobody clocked in yet.
void ensureRecentTimeFiles(const DataFolder &folder, Person person, QDate today);

enum class Direction { In, Out };

// A change typed into the times window: the cell of `date` and `direction` held `oldText`
// (empty for an empty cell) and now holds `newText` (empty to clear it).
struct TimeEdit {
    PersonId person;
    QDate date;
    Direction direction = Direction::In;
    QString oldText;
    QString newText;
    UserMode mode = UserMode::Unrestricted;
    // The IN/OUT pair of the cell (0 for In 1 and Out 1); -1 when the cell is not known.
    int pair = -1;
};

struct TimeEditResult {
    enum class Outcome { Unchanged, Added, Changed, Removed };
    Outcome outcome = Outcome::Unchanged;
};

// A new event's fields besides its date, time, direction and SignerType: who it is for, and
// what it copies from the person's record so that billing and the staff ratios read the
// event as the person stood that day (a child's family as signer, classroom, program and
// rates; an employee's classroom). Throws StoreError (NoCurrentRecord) for a person not on
// file.
FieldValues newClockEventValues(const DataFolder &folder, const PersonId &person);

// Applies one cell's change in one transaction: a time typed into an empty cell adds an event
// (a child's with its family and the child's classroom, program and rates, an employee's with
// the employee's classroom), a changed time moves the event whose time the cell showed, and
// an emptied cell removes it. A text that is no clock time, a locked time from the time clock
// (see isTimeLocked), a time no longer on file and a time that puts its pair out of order (a
// departure earlier than its arrival, or an arrival later than its departure:
// departureBeforeArrivalMessage()) are refused (Refusal, an error) and nothing is stored.
// Throws StoreError.
TimeEditResult applyTimeEdit(const DataFolder &folder, const TimeEdit &edit);

// Events entered here (SignerType 0) are never locked. Others are locked where the user mode
// may not change the time clock's times (Action::ChangeClockedTimes: the Assistant Mode) and
// when the person's fingerprint file exists in the data folder: the family's number for a
// child, the employee's for an employee, followed by ".mdb".
bool isTimeLocked(const DataFolder &folder, const PersonId &person, int signerType, UserMode mode);
QString lockedTimeMessage(UserMode mode, bool removal);

// The first event of the person on `date` in `direction` whose time is `time`, read from the
// month's file; nullopt when there is none.
std::optional<ClockEvent> findClockEvent(const DataFolder &folder, const PersonId &person,
                                         QDate date, Direction direction, QTime time);

QString invalidTimeMessage();
QString departureBeforeArrivalMessage();

} // namespace ketora

namespace ketora {

// Whom the times window lists: the families the people belong to (the employees themselves,
// who belong to none) and a family's children, each "Last, First" in name order with its
// number. Records marked deleted or without both names are left out.
struct TimesEntry {
    QString name;
    qint64 id = 0;
};
QList<TimesEntry> timesFamilies(const DataFolder &folder, Person person);
QList<TimesEntry> timesChildren(const DataFolder &folder, qint64 clientId);

} // namespace ketora
