// The amounts a child is charged once per period, after its last day, in their order.

#include "billing/ChargeMath.h"
#include "billing/ChildBilling.h"

#include <cmath>

namespace ketora {

void ChildBilling::runPeriodSteps()
{
    if (m_days.isEmpty())
        return;
    applyTuitionDollarDiscount();
    periodOvertime(Side::Parent);
    dailyAddOns(Side::Parent);
    applyProgressiveAddOns(Side::Parent);
    applyProgressiveWeeklyMinimum(Side::Parent);
    m_subsidyDayTotal = Money();
    for (const DayWork &day : m_days)
        m_subsidyDayTotal += day.subsidy;
    // An agency whose subsidy ended before the period pays none of its period amounts.
    if (!subsidyEndedBeforePeriod()) {
        periodOvertime(Side::Subsidy);
        dailyAddOns(Side::Subsidy);
        applyProgressiveAddOns(Side::Subsidy);
        applyProgressiveWeeklyMinimum(Side::Subsidy);
    }
    applyGenericCharges();
    applyFamilyAbsentRule();
    applyTuition();
    applyTax();
}

// Period amounts go to the last day: the parent's into its extras, the subsidy's into its
// subsidy share.
void ChildBilling::addToLastDay(Side side, Money amount, bool toExtras)
{
    DayWork &last = m_days.last();
    if (side == Side::Subsidy)
        last.subsidy += amount;
    else if (toExtras)
        last.extra += amount;
    else
        last.care += amount;
}

void ChildBilling::periodOvertime(Side side)
{
    const DayWork &last = m_days.last();
    const int type = side == Side::Parent ? last.rates.parentType : last.rates.subsidyType;
    const qint64 rateNumber = side == Side::Parent ? last.rates.parentRate : last.rates.subsidyRate;
    const RateRow *row = m_run.rates.find(side, type, rateNumber);
    if (!row || m_periodMinutes <= 0)
        return;
    const auto overtime = row->number(QStringLiteral("overtime"));
    if (!overtime)
        return;
    qint64 limit = 0;
    if (type == billingtype::weekly || type == billingtype::biweekly || type == billingtype::monthly) {
        const auto weeklyLimit = row->positive(QStringLiteral("weekly limit"));
        if (!weeklyLimit)
            return;
        // The weekly limit for the period's share of weeks, as whole minutes.
        limit = std::llround(60.0 * *weeklyLimit * m_run.periodDays / 7.0);
    } else if (type == billingtype::hourly || type == billingtype::daily) {
        const auto periodLimit = row->positive(QStringLiteral("Period limit"));
        if (!periodLimit)
            return;
        limit = chargemath::limitMinutes(*periodLimit);
    } else {
        return;
    }
    if (m_periodMinutes <= limit)
        return;
    addToLastDay(side, chargemath::overtimeAmount(*overtime, m_periodMinutes - limit,
                                                  row->number(QStringLiteral("roundoff"))),
                 true);
}

void ChildBilling::dailyAddOns(Side side)
{
    const DayWork &last = m_days.last();
    const int type = side == Side::Parent ? last.rates.parentType : last.rates.subsidyType;
    if (type != billingtype::daily)
        return;
    const qint64 rateNumber = side == Side::Parent ? last.rates.parentRate : last.rates.subsidyRate;
    const RateRow *row = m_run.rates.find(side, billingtype::daily, rateNumber);
    if (!row)
        return;
    if (const auto addWeekly = row->number(QStringLiteral("add weekly")))
        addToLastDay(side, Money::fromRate(*addWeekly, m_run.periodDays, 7), true);
    if (const auto addMonthly = row->number(QStringLiteral("add monthly")); addMonthly && periodStartsMonth())
        addToLastDay(side, Money::fromRate(*addMonthly), true);
}

// The period starts on the 1st of a month or crosses into the next month.
bool ChildBilling::periodStartsMonth() const
{
    const QDate first = m_run.dates.first();
    const QDate last = m_run.dates.last();
    return first.day() == 1 || first.month() != last.month() || first.year() != last.year();
}

void ChildBilling::applyTuition()
{
    if (!m_run.request.tuitions)
        return;
    const Money tuition = m_input.child.money(QStringLiteral("TuitionAmount"));
    if (tuition <= Money())
        return;
    // Tuition replaces everything the child was charged in the period.
    for (DayWork &day : m_days) {
        day.care = Money();
        day.subsidy = Money();
        day.extra = Money();
    }
    m_days.first().care = tuition;
}

void ChildBilling::moveSundayToFriday()
{
    if (m_days.size() < 7)
        return;
    DayWork &friday = m_days[4];
    DayWork &sunday = m_days[6];
    friday.care += sunday.care;
    friday.subsidy += sunday.subsidy;
    friday.extra += sunday.extra;
    sunday.care = Money();
    sunday.subsidy = Money();
    sunday.extra = Money();
}

} // namespace ketora
