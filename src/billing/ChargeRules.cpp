// The day steps of each billing type, the overtime rules they share, the late-pickup penalty
// and the rate labels.

#include "billing/ChargeMath.h"
#include "billing/ChildBilling.h"

namespace ketora {

using chargemath::limitMinutes;
using chargemath::overtimeAmount;

namespace {

// Each type's digit in a rate label: 1 Hourly .. 6 Progressive.
QString typeDigit(BillingType type)
{
    return QString::number(typeNumber(type) + 1);
}

int secondsOfDay(QTime time)
{
    // Whole seconds since midnight; milliseconds are dropped before the late minutes are computed.
    return time.msecsSinceStartOfDay() / 1000;
}

// The credit per attended day: the whole credit when nobody attended.
qint64 perAttendedDay(int attendedDays)
{
    return attendedDays > 0 ? attendedDays : 1;
}

} // namespace

bool ChildBilling::stepRuns(BillingType type, const DayWork &day) const
{
    // A weekly or biweekly step runs on each attended day, or only on the first day of the period
    // (index 0) when the child attended none. A monthly step runs every day once any day was
    // attended, otherwise only on the first day. The other types run every day.
    switch (type) {
    case BillingType::Weekly:
    case BillingType::Biweekly:
        return m_attendedDays == 0 ? day.index == 0 : day.minutes > 0;
    case BillingType::Monthly:
        return m_attendedDays > 0 || day.index == 0;
    case BillingType::Hourly:
    case BillingType::Daily:
    case BillingType::Progressive:
        break;
    }
    return true;
}

void ChildBilling::dailyOvertime(const RateRow &row, int minutes, SideCharge &result) const
{
    const auto limit = row.positive(RateField::DailyLimit);
    const auto overtime = row.number(RateField::Overtime);
    // Overtime needs a daily limit, an overtime rate and minutes beyond the limit. For example, a
    // limit of 8 hours (480 minutes) with 500 minutes attended leaves 20 overtime minutes.
    if (minutes <= 0 || !limit || !overtime || minutes <= limitMinutes(*limit))
        return;
    // Assigns rather than adds, so this replaces any extra already set on this result.
    result.extra = overtimeAmount(*overtime, minutes - limitMinutes(*limit), row.number(RateField::Roundoff));
}

void ChildBilling::hourlyStep(Side side, const DayWork &day, const RateRow &row,
                              SideCharge &result) const
{
    int minutes = day.minutes;
    // For example, with 300 minutes scheduled, a stay of 360 minutes is charged as 300, and on a
    // registered day a stay of 200 minutes is charged as 300 as well.
    if (side == Side::Parent) {
        // A scheduled child pays for its schedule: no more when it stays longer (the rest is
        // overtime), and the whole of it on a registered day when it leaves early.
        if (m_scheduled && day.minutes > day.scheduledMinutes)
            minutes = day.scheduledMinutes;
        if (day.registered && day.scheduledMinutes > day.minutes)
            minutes = day.scheduledMinutes;
    }
    if (minutes <= 0)
        return;
    qint64 charged = minutes;
    // Charged minutes are capped at the daily limit, while dailyOvertime below still gets the
    // uncapped minutes, so time past the limit is priced as overtime rather than at the hourly
    // rate.
    if (const auto limit = row.positive(RateField::DailyLimit); limit && minutes > limitMinutes(*limit))
        charged = limitMinutes(*limit);
    if (const auto rate = row.number(RateField::HourlyRate))
        result.charge = chargemath::hourlyAmount(*rate, charged, row.number(RateField::Roundoff));
    // The minimum is applied after the hourly price and the maximum after that, so when the
    // minimum is above the maximum, the maximum wins.
    if (const auto minimum = row.number(RateField::MinCharge); minimum && result.charge < Money::fromRate(*minimum))
        result.charge = Money::fromRate(*minimum);
    if (const auto maximum = row.positive(RateField::MaxCharge); maximum && result.charge > Money::fromRate(*maximum))
        result.charge = Money::fromRate(*maximum);
    dailyOvertime(row, minutes, result);
}

void ChildBilling::dailyStep(Side side, const DayWork &day, qint64 rateNumber, SideCharge &result)
{
    SideState &state = stateOf(side);
    // The registered count excludes the days the center is closed in the period.
    const int registered = m_registeredDays - m_run.centerClosedDays;
    const int attended = m_attendedDays;
    const RateRow *row = m_run.rates.find(side, BillingType::Daily, rateNumber);
    // An open day runs when attended. An absent day runs only while charged absent days plus
    // attended days are below the registered count. For example, with 5 registered and 3 attended,
    // the first two absent open days run and later ones do not.
    const bool runs = !m_run.centerClosedMap[day.index]
        && (day.minutes > 0 || state.chargedAbsentDays + attended < registered);
    if (runs) {
        if (day.minutes == 0)
            ++state.chargedAbsentDays;
        if (row) {
            result.label = row->name();
            int days = attended;
            bool absentDaysCharged = false;
            // With the RegisteredDays flag, a child who attended fewer days than registered is
            // priced for the registered count, and the absent days carry the charge too.
            if (attended < registered && row->flag(RateField::RegisteredDays)) {
                days = registered;
                absentDaysCharged = true;
            }
            if (days > 0 && (day.minutes > 0 || absentDaysCharged)) {
                // The price of N days is whole fortnights at `day 14` plus `day r` for the rest.
                const qint64 fortnights = days / 14;
                const int rest = days % 14;
                const double fortnightPrice = row->dayPrice(14).value_or(0);
                const double restPrice = rest > 0 ? row->dayPrice(rest).value_or(0) : 0;
                result.charge = Money::fromRateTerms({{fortnightPrice, fortnights, days},
                                                      {restPrice, 1, days}});
            }
            if (days > 0)
                dailyOvertime(*row, day.minutes, result);
        }
    }
    // The daily add-on comes with every charged day under a daily rate.
    if (row) {
        // This runs even when the step did not. The parent side adds the add-on to extra, the
        // subsidy side to charge.
        if (const auto addDaily = row->number(RateField::AddDaily)) {
            if (side == Side::Parent)
                result.extra += Money::fromRate(*addDaily);
            else
                result.charge += Money::fromRate(*addDaily);
        }
    }
}

void ChildBilling::weeklyStep(const DayWork &day, const RateRow &row, SideCharge &result) const
{
    // For example, a weekly rate of 200 over a 7-day period with 4 attended days gives 200 × 7 /
    // 28 = 50 per step. Each of the first two closed days subtracts its credit split over the same
    // attended days.
    const qint64 divisor = perAttendedDay(m_attendedDays);
    if (const auto rate = row.number(RateField::WeeklyRate))
        result.charge = Money::fromRate(*rate, m_run.periodDays, 7 * divisor);
    for (int k = 1; k <= std::min(m_run.centerClosedDays, 2); ++k) {
        if (const auto credit = row.holidayCredit(k))
            result.charge -= Money::fromRate(*credit, 1, divisor);
    }
    dailyOvertime(row, day.minutes, result);
}

void ChildBilling::biweeklyStep(const DayWork &day, const RateRow &row, SideCharge &result) const
{
    // For example, a rate of 300 over a 14-day period with 10 attended days gives 300 × 14 / 140 =
    // 30 per step. Each of up to four holiday credits is scaled the same way.
    const qint64 divisor = 14 * perAttendedDay(m_attendedDays);
    if (const auto rate = row.number(RateField::BiweeklyRate))
        result.charge = Money::fromRate(*rate, m_run.periodDays, divisor);
    for (int k = 1; k <= std::min(m_run.centerClosedDays, 4); ++k) {
        if (const auto credit = row.holidayCredit(k))
            result.charge -= Money::fromRate(*credit, m_run.periodDays, divisor);
    }
    dailyOvertime(row, day.minutes, result);
}

void ChildBilling::semimonthlyStep(Side side, const DayWork &day, const RateRow &row, SideCharge &result)
{
    SideState &state = stateOf(side);
    // A flag of 1 means the half-month charge is still due; setting it to 2 leaves later steps
    // with overtime only.
    if (state.semimonthFlag == 1) {
        if (const auto rate = row.number(RateField::BiweeklyRate))
            result.charge = Money::fromRate(*rate);
        for (int k = 1; k <= std::min(m_run.centerClosedDays, 4); ++k) {
            if (const auto credit = row.holidayCredit(k))
                result.charge -= Money::fromRate(*credit);
        }
        state.semimonthFlag = 2;
    }
    dailyOvertime(row, day.minutes, result);
}

void ChildBilling::monthlyStep(Side side, const DayWork &day, const RateRow &row, SideCharge &result)
{
    SideState &state = stateOf(side);
    const auto rate = row.number(RateField::MonthlyRate);
    // The flag is consumed only when a monthly rate exists; without a rate it stays at 1.
    if (rate && state.monthStartFlag == 1) {
        result.charge = Money::fromRate(*rate);
        state.monthStartFlag = 2;
    }
    dailyOvertime(row, day.minutes, result);
}

QString ChildBilling::completedLabel(Side side, std::optional<BillingType> type, const QString &label) const
{
    if (!type)
        return QString();
    // A chosen label gets the type digit appended. With no choice listed, the digit leads a fixed
    // note; otherwise the rate row's name is used when it has one.
    if (!label.isEmpty())
        return label + typeDigit(*type);
    const qint64 listed = m_input.chosen.listed(side);
    if (listed == 0)
        return typeDigit(*type) + (side == Side::Parent ? QStringLiteral("rate not chosen") : QStringLiteral("no subsidy"));
    const RateRow *row = m_run.rates.find(side, *type, listed);
    if (row && !row->name().isEmpty())
        return row->name() + typeDigit(*type);
    return typeDigit(*type) + QStringLiteral("Rate not found");
}

void ChildBilling::unscheduledOvertime(DayWork &day) const
{
    if (!m_scheduled)
        return;
    // Only scheduled children qualify. A day without a schedule counts only when the child
    // attended under an hourly parent rate.
    if (day.scheduledMinutes <= 0
        && !(day.minutes > 0 && day.rates.isOfType(Side::Parent, BillingType::Hourly)))
        return;
    // The count of attended slots outside the scheduled tasks is passed on as the overtime
    // minutes.
    const qint64 unscheduled = static_cast<qint64>((day.attended & ~day.tasks).count());
    const std::optional<BillingType> type = day.rates.parentType;
    if (!type || unscheduled <= 0)
        return;
    // Progressive rates come from specialRates, all other types from the run's rate table.
    const RateRow *row = *type == BillingType::Progressive
        ? specialRates(Side::Parent, day.rates.parentRate)
        : m_run.rates.find(Side::Parent, *type, day.rates.parentRate);
    if (!row)
        return;
    const auto overtime = row->number(RateField::Overtime);
    if (!overtime)
        return;
    const auto roundoff = row->number(RateField::Roundoff);
    // A flat overtime replaces the day's overtime but not its late-pickup penalty.
    if (chargemath::roundoffUnit(roundoff) == 999)
        day.extra = Money::fromRate(*overtime) + day.latePenalty;
    else
        day.extra += overtimeAmount(*overtime, unscheduled, roundoff);
}

void ChildBilling::applyLatePickupPenalty(DayWork &day)
{
    // A weekday the center is closed has no closing time to be late for.
    if (!m_run.center.isOpenOn(day.date) || !day.lastDeparture.isValid())
        return;
    const QTime closing = m_run.center.closingTime(day.date);
    if (day.lastDeparture <= closing)
        return;
    // Whole minutes late, truncated: with closing at 18:00 and departure at 18:07:50, 470 seconds
    // / 60 gives 7.
    const int minutesLate = (secondsOfDay(day.lastDeparture) - secondsOfDay(closing)) / 60;
    // The penalty is kept separately in latePenalty, because unscheduledOvertime reads it back
    // when it replaces the extra with a flat overtime.
    day.latePenalty = m_run.pastClosing.penalty(minutesLate);
    day.extra += day.latePenalty;
}

} // namespace ketora
