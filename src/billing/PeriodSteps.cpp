// The amounts a child is charged once per period, after its last day, in their order.

#include "billing/ChargeMath.h"
#include "billing/ChildBilling.h"

#include <cmath>

namespace ketora {

namespace {

// Taxes one amount of every day and keeps the days adding up to the taxed period total:
// the total is taxed as a whole and the last day with an amount takes the cents that
// rounding each day on its own leaves over.
void taxDays(QList<Money *> amounts, double tax)
{
    Money total;
    Money taxedDays;
    Money *lastCharged = amounts.isEmpty() ? nullptr : amounts.last();
    for (Money *amount : amounts) {
        total += *amount;
        if (!amount->isZero())
            lastCharged = amount;
        *amount = chargemath::withTax(*amount, tax);
        taxedDays += *amount;
    }
    if (lastCharged)
        *lastCharged += chargemath::withTax(total, tax) - taxedDays;
}

} // namespace

void ChildBilling::runPeriodSteps()
{
    if (m_days.isEmpty())
        return;
    applyDollarDiscount();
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

Money ChildBilling::daysCare() const
{
    Money care;
    for (const DayWork &day : m_days)
        care += day.care;
    return care;
}

Money ChildBilling::childCare() const
{
    return daysCare() - m_dollarDiscount;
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
    const std::optional<BillingType> type = last.rates.type(side);
    // Progressive rates have no period overtime (their tables have no overtime field).
    if (!type || *type == BillingType::Progressive || m_periodMinutes <= 0)
        return;
    const RateRow *row = m_run.rates.find(side, *type, last.rates.rate(side));
    const auto overtime = row ? row->number(RateField::Overtime) : std::nullopt;
    if (!overtime)
        return;
    qint64 limit = 0;
    switch (*type) {
    case BillingType::Weekly:
    case BillingType::Biweekly:
    case BillingType::Monthly: {
        const auto weeklyLimit = row->positive(RateField::WeeklyLimit);
        if (!weeklyLimit)
            return;
        // The weekly limit for the period's share of weeks, as whole minutes.
        limit = std::llround(60.0 * *weeklyLimit * m_run.periodDays / 7.0);
        break;
    }
    case BillingType::Hourly:
    case BillingType::Daily: {
        const auto periodLimit = row->positive(RateField::PeriodLimit);
        if (!periodLimit)
            return;
        limit = chargemath::limitMinutes(*periodLimit);
        break;
    }
    case BillingType::Progressive:
        return;
    }
    if (m_periodMinutes <= limit)
        return;
    addToLastDay(side, chargemath::overtimeAmount(*overtime, m_periodMinutes - limit, row->number(RateField::Roundoff)),
                 true);
}

void ChildBilling::dailyAddOns(Side side)
{
    const DayWork &last = m_days.last();
    if (!last.rates.isOfType(side, BillingType::Daily))
        return;
    const RateRow *row = m_run.rates.find(side, BillingType::Daily, last.rates.rate(side));
    if (!row)
        return;
    if (const auto addWeekly = row->number(RateField::AddWeekly))
        addToLastDay(side, Money::fromRate(*addWeekly, m_run.periodDays, 7), true);
    if (const auto addMonthly = row->number(RateField::AddMonthly); addMonthly && m_run.startsOrCrossesMonth())
        addToLastDay(side, Money::fromRate(*addMonthly), true);
}

void ChildBilling::applyGenericCharges()
{
    Money amount = m_run.discounts.childAmount;
    if (m_input.carriesFamilyCharge)
        amount += m_run.discounts.clientAmount;
    if (!amount.isZero())
        addToLastDay(Side::Parent, amount, true);
}

// The child charged nothing: every day's amounts and the period's.
void ChildBilling::clearCharges()
{
    for (DayWork &day : m_days) {
        day.care = Money();
        day.subsidy = Money();
        day.extra = Money();
    }
    m_dollarDiscount = Money();
}

void ChildBilling::applyFamilyAbsentRule()
{
    if (m_input.familyAttended || m_run.chargeAbsentFamilies || m_run.isTuitionChild(m_input.child))
        return;
    clearCharges();
}

void ChildBilling::applyTuition()
{
    // Tuition replaces everything the child was charged in the period.
    if (const std::optional<Money> tuition = m_run.tuitionOf(m_input.child)) {
        clearCharges();
        m_days.first().care = *tuition;
    }
}

void ChildBilling::applyTax()
{
    const double tax = m_run.discounts.tax;
    if (tax <= 0)
        return;
    // The period's care is taxed on its own; the dollar discount stays the difference
    // between the taxed days and the taxed period.
    const Money taxedCare = chargemath::withTax(childCare(), tax);
    QList<Money *> care;
    QList<Money *> extras;
    for (DayWork &day : m_days) {
        care.append(&day.care);
        extras.append(&day.extra);
    }
    taxDays(care, tax);
    taxDays(extras, tax);
    m_dollarDiscount = daysCare() - taxedCare;
}

// A center open five days a week bills on a five-day sheet, which has no seventh column:
// the seventh day's amounts go to the fifth day, whatever weekday the period starts on.
void ChildBilling::moveSeventhDayToFifth()
{
    if (m_days.size() < 7)
        return;
    DayWork &fifth = m_days[4];
    DayWork &seventh = m_days[6];
    fifth.care += seventh.care;
    fifth.subsidy += seventh.subsidy;
    fifth.extra += seventh.extra;
    seventh.care = Money();
    seventh.subsidy = Money();
    seventh.extra = Money();
}

} // namespace ketora
