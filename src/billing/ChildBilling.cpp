/*
 * Builds one child's bill for a billing period. The constructor fixes the registered-day count
 * (from the schedule's day marks, else the record's field), counts attended open days and seeds
 * the monthly and semimonthly flags that both sides start with. bill() then walks each day: it
 * reads attendance and schedule, charges both sides, adds late-pickup and overtime extras, runs
 * the period steps, and packs the days into a ChildBill. attendance() rereads the days without
 * charging, for the family rules. m_scheduled can switch on partway through bill(), so its per-day
 * order matters.
 */
#include "billing/ChildBilling.h"

#include <algorithm>

namespace ketora {

namespace {

// Keeps the events' input order; the in/out pairing in countAttendedDays and readAttendance
// depends on it.
QList<ClockEvent> eventsOn(const QList<ClockEvent> &events, QDate date)
{
    QList<ClockEvent> result;
    for (const ClockEvent &event : events) {
        if (event.date == date)
            result.append(event);
    }
    return result;
}

int secondsOf(QTime time)
{
    // An invalid time counts as midnight, and milliseconds are dropped.
    return time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0;
}

// Marks the minutes from `from` to `to` (seconds of the day), both minutes included.
void markMinutes(MinuteMap &map, int from, int to)
{
    // Example: from 32400 to 36000 (9:00–10:00) marks minutes 540 through 600, 61 minutes; the
    // upper end is capped at minute 1439.
    for (int minute = from / 60; minute <= std::min(to / 60, 1439); ++minute)
        map.set(static_cast<size_t>(minute));
}

} // namespace

ChildBilling::ChildBilling(const RunContext &run, const ChildInput &input)
    : m_run(run)
    , m_input(input)
{
    // Days marked in the child's schedule make it a scheduled child; without any, the
    // registered days are the number its record gives.
    const int scheduledDays = countRegisteredDays();
    m_scheduled = scheduledDays > 0;
    m_registeredDays = m_scheduled ? scheduledDays : input.daysRegisteredField;
    m_attendedDays = countAttendedDays();

    // A monthly rate is charged in the period that starts a month or crosses into one, a
    // semimonthly rate in the period that holds the 1st or the 16th.
    const QDate first = run.dates.first();
    const QDate last = run.dates.last();
    const bool startsMonth = run.startsOrCrossesMonth();
    m_parent.monthStartFlag = startsMonth ? 1 : 0;
    // Example: a period from the 10th to the 20th holds the 16th, so the flag is 1; a period from
    // the 28th to the 3rd relies on startsMonth instead.
    m_parent.semimonthFlag = (startsMonth || (first.day() <= 16 && 16 <= last.day())) ? 1 : 0;
    m_parent.remainingRegistered = m_registeredDays;
    // The subsidy side starts with the same flags and registered count as the parent.
    m_subsidy = m_parent;
}

ChildBill ChildBilling::bill() &&
{
    // readSchedule needs the rates that readDay read; period minutes include days that are not
    // charged.
    for (int index = 0; index < m_run.periodDays; ++index) {
        DayWork day = readDay(index);
        readSchedule(day);
        m_periodMinutes += day.minutes;
        if (isCharged(day))
            chargeDay(day);
        if (day.minutes > 0)
            applyLatePickupPenalty(day);
        unscheduledOvertime(day);
        m_days.append(day);
    }
    // The period steps post to the last day, so they run after every day; the seventh-day move
    // comes after them so period amounts on day seven move too.
    runPeriodSteps();
    if (m_run.isWeekly() && m_run.center.openDayCount < 6)
        moveSeventhDayToFifth();

    ChildBill bill;
    bill.childId = m_input.child.integer(QStringLiteral("ChildID"));
    bill.clientId = m_input.child.integer(QStringLiteral("ClientID"));
    bill.lastName = m_input.child.text(QStringLiteral("ChildLastName"));
    bill.firstName = m_input.child.text(QStringLiteral("ChildFirstName"));
    bill.periodMinutes = m_periodMinutes;
    bill.care = childCare();
    bill.dollarDiscount = m_dollarDiscount;
    for (const DayWork &day : m_days) {
        bill.extras += day.extra;
        bill.subsidy += day.subsidy;
        bill.days.append(DayBill{day.date, day.minutes, day.care, day.subsidy, day.extra,
                                 day.rateLabel, day.subsidyLabel, day.clocking, day.attendedSeconds});
    }
    return bill;
}

// Reads each day again without schedules or charges, leaving m_days untouched; isCharged still
// uses the counts fixed by the constructor.
ChildBilling::Attendance ChildBilling::attendance() const
{
    Attendance result;
    for (int index = 0; index < m_run.periodDays; ++index) {
        const DayWork day = readDay(index);
        result.attended = result.attended || day.minutes > 0;
        result.chargedDays.append(day.minutes > 0 && isCharged(day));
    }
    return result;
}

int ChildBilling::countRegisteredDays() const
{
    // Counts every date of the run, including days the center is closed.
    return static_cast<int>(std::count_if(m_run.dates.cbegin(), m_run.dates.cend(),
                                          [this](QDate date) { return isRegisteredOn(date); }));
}

int ChildBilling::countAttendedDays() const
{
    int attended = 0;
    for (int index = 0; index < m_run.periodDays; ++index) {
        if (!m_run.openDayMap[index])
            continue;
        const QList<ClockEvent> events = eventsOn(m_input.events, m_run.dates[index]);
        // A day counts once, at the first in followed directly by an out at a different time; in
        // 8:00, out 8:00, in 9:00, out 12:00 counts through the second pair.
        for (qsizetype i = 0; i + 1 < events.size(); ++i) {
            if (events[i].in && !events[i + 1].in && events[i].time != events[i + 1].time) {
                ++attended;
                break;
            }
        }
    }
    return attended;
}

bool ChildBilling::isRegisteredOn(QDate date) const
{
    if (!m_input.schedule.days)
        return false;
    // The schedule text has one character per day of the year; a digit above 0 marks the day as
    // registered.
    const QChar mark = m_input.schedule.days->text().at(YearDays::yearPosition(date.month(), date.day()) - 1);
    return mark.isDigit() && mark.digitValue() > 0;
}

ChildBilling::DayWork ChildBilling::readDay(int index) const
{
    DayWork day;
    day.index = index;
    day.date = m_run.dates[index];
    readAttendance(day);
    return day;
}

void ChildBilling::readAttendance(DayWork &day) const
{
    const QList<ClockEvent> events = eventsOn(m_input.events, day.date);
    day.registered = isRegisteredOn(day.date);
    int seconds = 0;
    if (events.size() == 1) {
        day.status = -1;
        day.clocking = DayBill::Clocking::SingleEvent;
    } else if (events.size() > 1) {
        const int closing = secondsOf(m_run.center.closingTime(day.date));
        bool broken = false;
        // A stay without an arrival stops the walk and marks the day broken, but seconds already
        // summed are kept; a stay without a departure adds nothing.
        for (const Stay &stay : pairIntoStays(events)) {
            if (!stay.arrival) {
                broken = true;
                break;
            }
            if (!stay.departure)
                continue;
            // Taken before the closing cap and before zero-length stays are skipped, so the
            // late-pickup rule sees the real departure.
            day.lastDeparture = stay.departure->time;
            const int arrival = secondsOf(stay.arrival->time);
            const int departure = std::min(secondsOf(stay.departure->time), closing);
            if (departure <= arrival)
                continue;
            seconds += departure - arrival;
            markMinutes(day.attended, arrival, departure);
        }
        // Example: three hours give 10800 / 86400 = 0.125.
        day.status = broken ? -2 : seconds / 86400.0;
        day.clocking = broken ? DayBill::Clocking::BrokenSequence : DayBill::Clocking::Stays;
    }
    day.attendedSeconds = seconds;
    // Rounds to the nearest minute: 89 seconds give 1 minute, 90 give 2.
    day.minutes = (seconds + 30) / 60;

    // Any event gives a non-zero status, except several events with no counted seconds; only then
    // does the day read rates from the last event's row instead of the child's.
    const Row &source = day.status != 0 ? events.last().row : m_input.child;
    day.rates.parentType = billingTypeOf(source.integer(QStringLiteral("BillTypeRate")));
    day.rates.parentRate = source.integer(QStringLiteral("Rate"));
    day.rates.subsidyType = billingTypeOf(source.integer(QStringLiteral("BillTypeSub")));
    day.rates.subsidyRate = source.integer(QStringLiteral("Subsidy"));
}

void ChildBilling::readSchedule(DayWork &day)
{
    const QList<TaskBlock> tasks = m_input.schedule.blocks.value(day.date);
    // An hourly child turns scheduled on its first day with tasks and stays so for the later days;
    // earlier days keep no tasks.
    if (!m_scheduled && day.rates.isOfType(Side::Parent, BillingType::Hourly) && !tasks.isEmpty())
        m_scheduled = true;
    if (!m_scheduled)
        return;
    for (const TaskBlock &task : tasks) {
        const int begin = secondsOf(task.begin);
        const int end = secondsOf(task.end);
        if (end <= begin)
            continue;
        // Each block's minutes are truncated, while the marked minutes include both ends.
        day.scheduledMinutes += (end - begin) / 60;
        markMinutes(day.tasks, begin, end);
    }
}

bool ChildBilling::isCharged(const DayWork &day) const
{
    // Attendance on a day the center is not open is not charged to a child without
    // registered days who attends on open days.
    return !(m_registeredDays == 0 && m_attendedDays > 0 && day.minutes > 0
             && !m_run.openDayMap[day.index]);
}

void ChildBilling::chargeDay(DayWork &day)
{
    const SideCharge parent = chargeSide(Side::Parent, day);
    day.care = parent.charge;
    day.extra = parent.extra;
    day.rateLabel = parent.label;
    if (m_run.discountOnProgramRate())
        applyProgramRateDiscount(Side::Parent, day);

    // The parent is charged and discounted first; the subsidy's cutoff runs before its discount,
    // and its extra is added after, so the extra is never discounted.
    SideCharge subsidy = chargeSide(Side::Subsidy, day);
    day.subsidyLabel = subsidy.label;
    day.subsidy = subsidy.charge;
    applySubsidyCutoff(day, subsidy);
    if (m_run.discountOnProgramRate())
        applyProgramRateDiscount(Side::Subsidy, day);
    day.subsidy = day.subsidy + subsidy.extra;

    // Subtracting before the parent-share discount makes that discount apply to the parent's share
    // only.
    if (m_run.rateMinusSubsidy)
        day.care -= day.subsidy;
    if (!m_run.discountOnProgramRate())
        applyParentShareDiscount(day);
    // Unless credit accumulates, a day never leaves the parent owing less than nothing.
    if (!m_run.accumulateCredit && day.care < Money())
        day.care = Money();
}

ChildBilling::SideCharge ChildBilling::chargeSide(Side side, DayWork &day)
{
    SideCharge result;
    const std::optional<BillingType> type = day.rates.type(side);
    const qint64 rateNumber = day.rates.rate(side);
    // With no type the label is left empty and uncompleted.
    if (!type)
        return result;
    if (*type == BillingType::Daily) {
        dailyStep(side, day, rateNumber, result);
    } else if (*type == BillingType::Progressive) {
        applyProgressiveStep(side, day, result);
    } else if (stepRuns(*type, day)) {
        // A missing rate row charges nothing, but the label is still completed.
        if (const RateRow *row = m_run.rates.find(side, *type, rateNumber)) {
            result.label = row->name();
            switch (*type) {
            case BillingType::Hourly: hourlyStep(side, day, *row, result); break;
            case BillingType::Weekly: weeklyStep(day, *row, result); break;
            case BillingType::Biweekly:
                // The center's semimonthly setting reuses biweekly rate rows.
                if (m_run.center.useSemiMonthly)
                    semimonthlyStep(side, day, *row, result);
                else
                    biweeklyStep(day, *row, result);
                break;
            case BillingType::Monthly: monthlyStep(side, day, *row, result); break;
            case BillingType::Daily:
            case BillingType::Progressive: break;
            }
        }
    }
    result.label = completedLabel(side, type, result.label);
    return result;
}

} // namespace ketora
