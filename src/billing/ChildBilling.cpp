#include "billing/ChildBilling.h"

namespace ketora {

namespace {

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
    return time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0;
}

// Marks the minutes from `from` to `to` (seconds of the day), both minutes included.
void markMinutes(MinuteMap &map, int from, int to)
{
    for (int minute = from / 60; minute <= std::min(to / 60, 1439); ++minute)
        map.set(static_cast<size_t>(minute));
}

} // namespace

ChildBilling::ChildBilling(const RunContext &run, const ChildInput &input)
    : m_run(run)
    , m_input(input)
{
    const QDate first = run.dates.first();
    const QDate last = run.dates.last();
    const int monthStart = (first.month() != last.month() || first.year() != last.year()
                            || first.day() == 1) ? 1 : 0;
    const int semimonth = (monthStart == 1 || (first.day() <= 16 && 16 <= last.day())) ? 1 : 0;
    m_parent.monthStartFlag = monthStart;
    m_parent.semimonthFlag = semimonth;
    m_subsidy = m_parent;
}

ChildBill ChildBilling::bill()
{
    readRegistration();
    m_attendedDays = countAttendedDays();
    m_parent.remainingRegistered = m_registeredDays;
    m_subsidy.remainingRegistered = m_registeredDays;
    for (int index = 0; index < m_run.periodDays; ++index) {
        DayWork day;
        day.index = index;
        day.date = m_run.dates[index];
        readAttendance(day);
        readSchedule(day);
        m_periodMinutes += day.minutes;
        if (isCharged(day))
            chargeDay(day);
        if (day.minutes > 0)
            applyLatePickupPenalty(day);
        unscheduledOvertime(day);
        m_days.append(day);
    }
    runPeriodSteps();
    if (m_run.isWeekly() && m_run.center.openDayCount < 6)
        moveSundayToFriday();

    ChildBill bill;
    bill.childId = m_input.child.integer(QStringLiteral("ChildID"));
    bill.clientId = m_input.child.integer(QStringLiteral("ClientID"));
    bill.lastName = m_input.child.text(QStringLiteral("ChildLastName"));
    bill.firstName = m_input.child.text(QStringLiteral("ChildFirstName"));
    bill.periodMinutes = m_periodMinutes;
    for (const DayWork &day : m_days) {
        bill.care += day.care;
        bill.extras += day.extra;
        bill.subsidy += day.subsidy;
        bill.days.append(DayBill{day.date, day.minutes, day.care, day.subsidy, day.extra,
                                 day.rateLabel, day.subsidyLabel, day.status});
    }
    return bill;
}

ChildBilling::Attendance ChildBilling::attendance()
{
    readRegistration();
    m_attendedDays = countAttendedDays();
    Attendance result;
    for (int index = 0; index < m_run.periodDays; ++index) {
        DayWork day;
        day.index = index;
        day.date = m_run.dates[index];
        readAttendance(day);
        result.attended = result.attended || day.minutes > 0;
        result.chargedDays.append(day.minutes > 0 && isCharged(day));
    }
    return result;
}

void ChildBilling::readRegistration()
{
    for (const QDate &date : m_run.dates) {
        if (isRegisteredOn(date))
            ++m_registeredDays;
    }
    m_scheduled = m_registeredDays > 0;
    if (m_registeredDays == 0)
        m_registeredDays = m_input.daysRegisteredField;
}

int ChildBilling::countAttendedDays() const
{
    int attended = 0;
    for (int index = 0; index < m_run.periodDays; ++index) {
        if (!m_run.openDayMap[index])
            continue;
        const QList<ClockEvent> events = eventsOn(m_input.events, m_run.dates[index]);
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
    const QChar mark = m_input.schedule.days->text().at(YearDays::yearPosition(date.month(), date.day()) - 1);
    return mark.isDigit() && mark.digitValue() > 0;
}

void ChildBilling::readAttendance(DayWork &day) const
{
    const QList<ClockEvent> events = eventsOn(m_input.events, day.date);
    day.registered = isRegisteredOn(day.date);
    int seconds = 0;
    if (events.size() == 1) {
        day.status = -1;
    } else if (events.size() > 1) {
        const int closing = secondsOf(m_run.center.closingTime(day.date));
        bool broken = false;
        for (const Stay &stay : pairIntoStays(events)) {
            if (!stay.arrival) {
                broken = true;
                break;
            }
            if (!stay.departure)
                continue;
            day.lastDeparture = stay.departure->time;
            const int arrival = secondsOf(stay.arrival->time);
            const int departure = std::min(secondsOf(stay.departure->time), closing);
            if (departure <= arrival)
                continue;
            seconds += departure - arrival;
            markMinutes(day.attended, arrival, departure);
        }
        day.status = broken ? -2 : seconds / 86400.0;
    }
    day.minutes = (seconds + 30) / 60;

    const Row &source = day.status != 0 ? events.last().row : m_input.child;
    day.rates.parentType = static_cast<int>(source.integer(QStringLiteral("BillTypeRate")));
    day.rates.parentRate = source.integer(QStringLiteral("Rate"));
    day.rates.subsidyType = static_cast<int>(source.integer(QStringLiteral("BillTypeSub")));
    day.rates.subsidyRate = source.integer(QStringLiteral("Subsidy"));
}

void ChildBilling::readSchedule(DayWork &day)
{
    const QList<TaskBlock> tasks = m_input.schedule.blocks.value(day.date);
    if (!m_scheduled && day.rates.parentType == billingtype::hourly && !tasks.isEmpty())
        m_scheduled = true;
    if (!m_scheduled)
        return;
    for (const TaskBlock &task : tasks) {
        const int begin = secondsOf(task.begin);
        const int end = secondsOf(task.end);
        if (end <= begin)
            continue;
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

    SideCharge subsidy = chargeSide(Side::Subsidy, day);
    day.subsidyLabel = subsidy.label;
    day.subsidy = subsidy.charge;
    applySubsidyCutoff(day, subsidy);
    if (m_run.discountOnProgramRate())
        applyProgramRateDiscount(Side::Subsidy, day);
    day.subsidy = day.subsidy + subsidy.extra;

    if (m_run.rateMinusSubsidy)
        day.care -= day.subsidy;
    if (!m_run.discountOnProgramRate())
        applyParentShareDiscount(day);
    if (!m_run.accumulateCredit && day.care < Money())
        day.care = Money();
}

ChildBilling::SideCharge ChildBilling::chargeSide(Side side, DayWork &day)
{
    SideCharge result;
    const int type = side == Side::Parent ? day.rates.parentType : day.rates.subsidyType;
    const qint64 rateNumber = side == Side::Parent ? day.rates.parentRate : day.rates.subsidyRate;
    if (type < billingtype::hourly || type > billingtype::progressive)
        return result;
    if (type == billingtype::daily) {
        dailyStep(side, day, rateNumber, result);
    } else if (type == billingtype::progressive) {
        applyProgressiveStep(side, day, result);
    } else if (stepRuns(type, day)) {
        if (const RateRow *row = m_run.rates.find(side, type, rateNumber)) {
            result.label = row->name();
            switch (type) {
            case billingtype::hourly: hourlyStep(side, day, *row, result); break;
            case billingtype::weekly: weeklyStep(day, *row, result); break;
            case billingtype::biweekly:
                if (m_run.center.useSemiMonthly)
                    semimonthlyStep(side, day, *row, result);
                else
                    biweeklyStep(day, *row, result);
                break;
            case billingtype::monthly: monthlyStep(side, day, *row, result); break;
            default: break;
            }
        }
    }
    result.label = completedLabel(side, type, result.label);
    return result;
}

} // namespace ketora
