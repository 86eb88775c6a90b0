/*
 * Holds one person's year of scheduled-day marks, and at most one open day's blocks, for the
 * scheduling window. Each action that changes the person, the month or the day first calls
 * leaveDay, which writes the open day's blocks back if they changed, so edits are saved before the
 * context moves. clickDay toggles a day's mark and may open the day; openDayByNumber marks a day
 * and opens it. Mark changes are saved through m_book as soon as they are made.
 */
#include "scheduling/ScheduleEditor.h"

namespace ketora {

ScheduleEditor::ScheduleEditor(const DataFolder &folder, Person owner, const CenterSettings &center, int year)
    : m_book(folder, owner), m_center(center), m_year(year)
{
}

QString ScheduleEditor::closedDayMessage()
{
    return QStringLiteral("The opening and closing times in your setup indicate you are closed on this date.");
}

void ScheduleEditor::choosePerson(std::optional<qint64> person)
{
    // Leaving first saves the open day under the person it belongs to, before m_person changes.
    // With no person, the marks are blank.
    leaveDay();
    m_person = person;
    m_days = person ? m_book.year(*person) : YearDays::blank();
}

void ScheduleEditor::chooseMonth(int month)
{
    leaveDay();
    m_month = month;
}

QDate ScheduleEditor::dateOf(int day) const
{
    // The date can be invalid, such as day 31 in a 30-day month. Callers then skip the closed-day
    // check and never open the day.
    return QDate(m_year, m_month, day);
}

ScheduleEditor::DayResult ScheduleEditor::clickDay(int day, bool openIt)
{
    if (!m_person)
        return DayResult::NoPerson;
    leaveDay();
    const QDate date = dateOf(day);
    // An invalid date is not checked against the center's hours, and its mark is still toggled.
    if (date.isValid() && !m_center.isOpenOn(date))
        return DayResult::Closed;
    const bool wasScheduled = m_days.isMarked(m_month, day);
    // The toggle is saved at once. Removing a mark does not touch the day's stored blocks.
    m_days.setMarked(m_month, day, !wasScheduled);
    m_book.saveYear(*m_person, m_days);
    if (wasScheduled)
        return DayResult::Unscheduled;
    if (!openIt || !date.isValid())
        return DayResult::Scheduled;
    return open(date, false);
}

ScheduleEditor::DayResult ScheduleEditor::openDayByNumber(int day)
{
    if (!m_person)
        return DayResult::NoPerson;
    leaveDay();
    const QDate date = dateOf(day);
    if (date.isValid() && !m_center.isOpenOn(date))
        return DayResult::Closed;
    if (!m_days.isMarked(m_month, day)) {
        m_days.setMarked(m_month, day, true);
        m_book.saveYear(*m_person, m_days);
    }
    if (!date.isValid())
        return DayResult::Scheduled;
    return open(date, true);
}

ScheduleEditor::DayResult ScheduleEditor::open(QDate date, bool clip)
{
    // The loaded blocks are kept apart so leaveDay can tell whether anything changed. A click
    // opens the day as stored, while opening by number also trims the blocks to the day's hours.
    m_loadedBlocks = m_book.dayBlocks(*m_person, date);
    m_openDay = DayPlan(date, m_center.openingTime(date), m_center.closingTime(date), m_loadedBlocks);
    if (clip)
        m_openDay->clipToHours();
    return DayResult::Opened;
}

void ScheduleEditor::leaveDay()
{
    if (!m_openDay)
        return;
    // Closed first: a failed write must not leave the day open over blocks it no longer holds.
    const DayPlan day = *std::exchange(m_openDay, std::nullopt);
    // An unchanged day is not rewritten, and with no person chosen the edits are dropped.
    if (m_person && day.blocks() != m_loadedBlocks)
        m_book.replaceDay(*m_person, day.date(), day.blocks());
}

void ScheduleEditor::markScheduled(const QList<QDate> &dates)
{
    if (!m_person)
        return;
    bool changed = false;
    for (const QDate &date : dates) {
        // Only dates in the shown month are marked. Dates already marked are not counted as
        // changes, so the year is written once, and only if something was new.
        if (date.month() == m_month && !m_days.isMarked(date)) {
            m_days.setMarked(date, true);
            changed = true;
        }
    }
    if (changed)
        m_book.saveYear(*m_person, m_days);
}

int ScheduleEditor::resetMonth(bool everyone)
{
    if (!everyone && !m_person)
        return 0;
    // With everyone set, no person is passed, so m_book resets the month for all people. The shown
    // person's in-memory marks for the month are cleared either way, and the count m_book reports
    // is returned.
    const int changed = m_book.resetMonth(m_month, everyone ? std::nullopt : m_person);
    m_days.clearMonth(m_month);
    return changed;
}

} // namespace ketora
