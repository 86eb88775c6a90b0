// Progressive rates: each day priced by its whole hours from the hour table of its kind of
// day, with the absent, center-closed and weekly-maximum rules of the special-rates row, and
// the add-ons and weekly minimum of the period.

#include "billing/ChargeMath.h"
#include "billing/ChildBilling.h"

namespace ketora {

namespace {

// The hours a day of `minutes` is priced at. Minutes past the last whole hour count as a
// further hour when they exceed the grace period; with a grace period of 0 (or none set,
// for a part hour) any stay does.
int chargedHours(int minutes, std::optional<double> gracePeriod)
{
    int hours = minutes / 60;
    const int pastHour = minutes % 60;
    if (minutes <= 0)
        return hours;
    if (!gracePeriod) {
        if (pastHour != 0)
            ++hours;
    } else if (*gracePeriod <= 0 || pastHour > *gracePeriod) {
        ++hours;
    }
    return hours;
}

bool isWeekend(QDate date)
{
    return date.dayOfWeek() >= Qt::Saturday;
}

} // namespace

const RateRow *ChildBilling::specialRates(Side side, qint64 rateNumber) const
{
    return m_run.rates.findProgressive(side, ProgressiveTable::SpecialRates, rateNumber);
}

int ChildBilling::progressiveMinutes(Side side, const DayWork &day) const
{
    int minutes = day.minutes;
    if (side == Side::Subsidy) {
        const QVariant perDay = m_input.child.value(QStringLiteral("SubsidyHoursPerDay"));
        if (!stored::isNull(perDay) && stored::toDouble(perDay) > 0)
            minutes = static_cast<int>(std::min<qint64>(minutes, chargemath::limitMinutes(stored::toDouble(perDay))));
        return minutes;
    }
    // A scheduled child pays for its schedule, not for time beyond it, and for the whole of
    // it on a registered day it leaves early.
    if (day.scheduledMinutes != 0 && m_scheduled && day.minutes > day.scheduledMinutes)
        minutes = day.scheduledMinutes;
    if (day.registered && day.scheduledMinutes > minutes)
        minutes = day.scheduledMinutes;
    return minutes;
}

bool ChildBilling::progressiveStepRuns(Side side, const DayWork &day, int minutes) const
{
    if (stateOf(side).remainingRegistered == 0 && minutes <= 0)
        return false;
    // A scheduled child owes nothing for a day it is neither registered for nor present.
    return !(side == Side::Parent && m_scheduled && !day.registered && minutes < 1);
}

ProgressiveTable ChildBilling::progressiveHourTable(Side side, const DayWork &day) const
{
    const bool weekend = isWeekend(day.date);
    const ProgressiveTable registered = weekend ? ProgressiveTable::RegDaysWeekends : ProgressiveTable::RegDaysWeekdays;
    if (side == Side::Subsidy)
        return registered;
    const int attendedSoFar = m_parent.attendedSoFar;
    if (m_registeredDays == 0 && attendedSoFar < m_run.endDropIn)
        return ProgressiveTable::DropIns;
    if (m_run.schoolClosedMap[day.index])
        return ProgressiveTable::SpecialSituations;
    const bool registeredDay = m_scheduled
        ? day.registered
        : attendedSoFar <= m_run.endDropIn || m_parent.remainingRegistered > 0;
    if (registeredDay)
        return registered;
    return weekend ? ProgressiveTable::NotRegDaysWeekends : ProgressiveTable::NotRegDaysWeekdays;
}

void ChildBilling::applyProgressiveStep(Side side, const DayWork &day, SideCharge &result)
{
    SideState &state = stateOf(side);
    const int minutes = progressiveMinutes(side, day);
    if (!progressiveStepRuns(side, day, minutes))
        return;
    if (minutes > 0)
        ++state.attendedSoFar;
    const qint64 rateNumber = day.rates.rate(side);
    const RateRow *hourTable = m_run.rates.findProgressive(side, progressiveHourTable(side, day), rateNumber);
    if (!hourTable)
        return;
    result.label = hourTable->name();

    Money charge;
    const int hours = chargedHours(minutes, hourTable->number(RateField::GracePeriod));
    if (hours >= 1 && hours <= hourPriceCount) {
        if (const auto price = hourTable->hourPrice(hours))
            charge = Money::fromRate(*price);
        --state.remainingRegistered;
    }

    const RateRow *special = specialRates(side, rateNumber);
    const auto field = [special](RateField name) -> std::optional<double> {
        return special ? special->number(name) : std::nullopt;
    };
    // A registered day missed while more registered days remain than attended days to come.
    if (hours == 0 && m_attendedDays < m_registeredDays
        && state.remainingRegistered > m_attendedDays - state.attendedSoFar) {
        if (const auto absent = field(RateField::AbsentRate))
            charge = Money::fromRate(*absent);
        --state.remainingRegistered;
    }

    state.progressiveSum += charge;
    if (const auto maximum = field(RateField::MaxWeekly); maximum && *maximum > 0) {
        const Money cap = Money::fromRate(*maximum);
        if (cap < state.progressiveSum) {
            charge -= state.progressiveSum - cap;
            state.progressiveSum = cap;
        }
    }
    // The center-closed rate replaces the day's charge; the weekly sum keeps what it counted.
    if (m_run.centerClosedMap[day.index]) {
        const auto holiday = field(RateField::HolidayRate);
        charge = holiday ? Money::fromRate(*holiday) : Money();
    }
    result.charge = charge;
    if (special)
        dailyOvertime(*special, minutes, result);
}

void ChildBilling::applyProgressiveAddOns(Side side)
{
    const DayWork &last = m_days.last();
    if (!last.rates.isOfType(side, BillingType::Progressive))
        return;
    const RateRow *special = specialRates(side, last.rates.rate(side));
    if (!special)
        return;
    if (const auto addWeekly = special->number(RateField::AddWeekly))
        addToLastDay(side, Money::fromRate(*addWeekly, m_run.periodDays, 7), true);
    if (const auto addMonthly = special->number(RateField::AddMonthly); addMonthly && m_run.startsOrCrossesMonth())
        addToLastDay(side, Money::fromRate(*addMonthly), true);
}

void ChildBilling::applyProgressiveWeeklyMinimum(Side side)
{
    DayWork &last = m_days.last();
    if (!last.rates.isOfType(side, BillingType::Progressive))
        return;
    const RateRow *special = specialRates(side, last.rates.rate(side));
    const auto minimumField = special ? special->number(RateField::MinWeekly) : std::nullopt;
    if (!minimumField || *minimumField == 0)
        return;
    const Money total = side == Side::Parent ? childCare() : m_subsidyDayTotal;
    Money minimum = Money::fromRate(*minimumField);
    if (minimum <= total)
        return;
    const bool attendanceAllows = !m_run.discounts.byAttendance || m_input.familyAttended;
    minimum -= chargemath::percentOf(minimum, discountPercent(Side::Parent, special, attendanceAllows));
    // The discounted minimum only ever raises the period's charge.
    if (minimum <= total)
        return;
    last.charge(side) += minimum - total;
}

} // namespace ketora
