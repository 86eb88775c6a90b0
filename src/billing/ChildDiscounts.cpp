// A child's discounts: its own tuition discount and the discounts of second and later
// children, on a day's charge, on the weekly minimum, and in dollars on the period. The
// center's discount settings they apply are DiscountRules (BillingRules.h).

#include "billing/ChargeMath.h"
#include "billing/ChildBilling.h"

namespace ketora {

namespace {

// Only a charge is discounted: a credit never shrinks.
void discount(Money &charge, double percent)
{
    if (percent != 0 && charge > Money())
        charge -= chargemath::percentOf(charge, percent);
}

} // namespace

// The percent by `rules` (the parent's rules include the child's own percent discount), with
// `row` the rate row whose own sibling discounts replace the center's, and
// `attendanceAllows` false when a sibling discount is owed only for attendance that did not
// happen.
double ChildBilling::discountPercent(Side rules, const RateRow *row, bool attendanceAllows) const
{
    const Row &child = m_input.child;
    if (rules == Side::Parent && !child.isNull(QStringLiteral("TuitionDiscount"))) {
        const Money own = child.money(QStringLiteral("TuitionDiscount"));
        if (!own.isZero())
            return child.boolean(QStringLiteral("DiscountInDollars")) ? 0.0 : own.toDouble();
    }
    if (m_input.childSeq <= 1 || !attendanceAllows)
        return 0;
    const bool third = m_input.childSeq > 2;
    double percent = third ? m_run.discounts.thirdChild : m_run.discounts.secondChild;
    if (row) {
        if (const auto own = row->positive(third ? RateField::ThirdDiscount : RateField::SecondDiscount))
            percent = *own;
    }
    return percent;
}

// A day's percent on one side. The attendance rule is for hourly and progressive rates, the
// rates that charge by the day's attendance; the others are discounted by enrolment.
double ChildBilling::dayDiscountPercent(Side side, const DayWork &day) const
{
    const std::optional<BillingType> type = day.rates.type(side);
    const qint64 rateNumber = day.rates.rate(side);
    const RateRow *row = nullptr;
    if (type)
        row = *type == BillingType::Progressive ? specialRates(side, rateNumber) : m_run.rates.find(side, *type, rateNumber);
    const bool byAttendance = m_run.discounts.byAttendance
        && (type == BillingType::Hourly || type == BillingType::Progressive);
    const bool attendanceAllows = !byAttendance || m_input.firstChildDays.value(day.index);
    return discountPercent(side, row, attendanceAllows);
}

void ChildBilling::applyProgramRateDiscount(Side side, DayWork &day)
{
    discount(day.charge(side), dayDiscountPercent(side, day));
}

void ChildBilling::applyParentShareDiscount(DayWork &day)
{
    discount(day.care, dayDiscountPercent(Side::Parent, day));
}

// The child's discount in dollars comes off its period care, at most all of it; the days
// keep what they cost, so the billing history shows both.
void ChildBilling::applyDollarDiscount()
{
    const Row &child = m_input.child;
    if (child.isNull(QStringLiteral("TuitionDiscount")) || !child.boolean(QStringLiteral("DiscountInDollars")))
        return;
    const Money own = child.money(QStringLiteral("TuitionDiscount"));
    const Money care = childCare();
    if (own.isZero() || care <= Money())
        return;
    m_dollarDiscount += std::min(own, care);
}

} // namespace ketora
