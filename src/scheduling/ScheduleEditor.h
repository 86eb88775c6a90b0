#pragma once

#include "center/CenterSettings.h"
#include "scheduling/DayPlan.h"
#include "scheduling/Schedules.h"

#include <optional>

namespace ketora {

// What the scheduling window edits, without the window: one person's scheduled days of the
// year, the month shown and the one day whose blocks are open. Dates are built from the
// month shown, a day number and the current year.
//
// Nothing waits for the window to close: a day toggled is stored at once, and the open day's
// blocks stay in the task table while the day is open (another desk billing meanwhile still
// sees them); they are replaced, whole, when the day is left. A killed program therefore
// loses at most the changes to the day it had open. Throws StoreError.
class ScheduleEditor {
public:
    ScheduleEditor(const DataFolder &folder, Person owner, const CenterSettings &center, int year);

    ScheduleBook &book() { return m_book; }
    std::optional<qint64> person() const { return m_person; }
    const YearDays &days() const { return m_days; }
    int month() const { return m_month; }
    const std::optional<DayPlan> &openDay() const { return m_openDay; }
    DayPlan *editDay() { return m_openDay ? &*m_openDay : nullptr; }

    // Leaves the open day and loads the person's days (nullopt: no one is edited).
    void choosePerson(std::optional<qint64> person);
    // Leaves the open day and shows month 1..12.
    void chooseMonth(int month);

    // What a click on a day did.
    enum class DayResult {
        NoPerson,     // nobody is being edited: nothing changed
        Closed,       // the center is closed on that weekday: nothing changed
        Unscheduled,  // the day was scheduled and no longer is (its blocks stay)
        Scheduled,    // the day is scheduled; not opened
        Opened,       // the day is scheduled and its blocks are open
    };
    // The date of day 1..31 of the month shown in the current year; invalid when that year has
    // no such day (the 29th of February in most years, whose mark the day string still keeps).
    QDate dateOf(int day) const;
    // A click on a day's box: leaves the open day, toggles the day, and opens it when it has
    // just become scheduled. From the keyboard (`open` false) the day is only toggled.
    DayResult clickDay(int day, bool open = true);
    // A click on a day's number: the day becomes scheduled (never unscheduled) and is opened,
    // its blocks cut at the center's hours.
    DayResult openDayByNumber(int day);
    // Writes the open day's blocks when they changed, and closes it.
    void leaveDay();
    // Marks dates of the month shown as scheduled (copying into them), storing the days.
    void markScheduled(const QList<QDate> &dates);
    // Blanks the month shown for everyone or for the person; returns the rows changed.
    int resetMonth(bool everyone);

    static QString closedDayMessage();

private:
    DayResult open(QDate date, bool clip);

    ScheduleBook m_book;
    CenterSettings m_center;
    int m_year;
    std::optional<qint64> m_person;
    YearDays m_days = YearDays::blank();
    int m_month = 1;
    std::optional<DayPlan> m_openDay;
    QList<TaskBlock> m_loadedBlocks;
};

} // namespace ketora
