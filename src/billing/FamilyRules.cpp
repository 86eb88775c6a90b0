// The center's rules on top of the rates: generic charges, the family-absent rule,
// late-pickup penalties and tax.

#include "billing/ChargeMath.h"
#include "billing/ChildBilling.h"

namespace ketora {

namespace {

int secondsOfDay(QTime time)
{
    return time.msecsSinceStartOfDay() / 1000;
}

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

void ChildBilling::applyLatePickupPenalty(DayWork &day)
{
    // A weekday the center is closed has no closing time to be late for.
    if (!m_run.center.isOpenOn(day.date) || !day.lastDeparture.isValid())
        return;
    const QTime closing = m_run.center.closingTime(day.date);
    if (day.lastDeparture <= closing)
        return;
    const int minutesLate = (secondsOfDay(day.lastDeparture) - secondsOfDay(closing)) / 60;
    day.latePenalty = m_run.pastClosing.penalty(minutesLate);
    day.extra += day.latePenalty;
}

void ChildBilling::applyGenericCharges()
{
    Money amount = m_run.discounts.childAmount;
    if (m_input.carriesFamilyCharge)
        amount += m_run.discounts.clientAmount;
    if (!amount.isZero())
        addToLastDay(Side::Parent, amount, true);
}

void ChildBilling::applyFamilyAbsentRule()
{
    if (m_input.familyAttended || m_run.chargeAbsentFamilies || m_run.isTuitionChild(m_input.child))
        return;
    for (DayWork &day : m_days) {
        day.care = Money();
        day.subsidy = Money();
        day.extra = Money();
    }
}

void ChildBilling::applyTax()
{
    const double tax = m_run.discounts.tax;
    if (tax <= 0)
        return;
    QList<Money *> care;
    QList<Money *> extras;
    for (DayWork &day : m_days) {
        care.append(&day.care);
        extras.append(&day.extra);
    }
    taxDays(care, tax);
    taxDays(extras, tax);
}

} // namespace ketora
