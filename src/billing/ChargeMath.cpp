/*
 * Implements the charge arithmetic on whole minutes. Limits and roundoff units become integer
 * minutes, nearestSteps rounds a part hour to a count of units, and the overtime and hourly
 * charges combine whole hours with that rounded part through Money::fromRate.
 */
#include "billing/ChargeMath.h"

#include <cmath>

namespace ketora::chargemath {

qint64 limitMinutes(double hours)
{
    return std::llround(hours * 60.0);
}

qint64 roundoffUnit(std::optional<double> roundoff)
{
    if (!roundoff || *roundoff <= 0)
        return 1;
    return std::max<qint64>(1, std::llround(*roundoff));
}

qint64 nearestSteps(qint64 minutes, qint64 unit)
{
    // Integer rounding with halves going up. With unit 5, 7 minutes give (14 + 5) / 10 = 1 step
    // and 8 minutes give 21 / 10 = 2; with unit 2, 5 minutes give 12 / 4 = 3.
    return (2 * minutes + unit) / (2 * unit);
}

Money overtimeAmount(double rate, qint64 minutes, std::optional<double> roundoff)
{
    const qint64 unit = roundoffUnit(roundoff);
    // The sentinel values 999 and 99 are compared after llround, so a roundoff of 999.4 also
    // counts as a flat charge.
    if (unit == 999)
        return Money::fromRate(rate);
    const qint64 hours = minutes / 60;
    const qint64 partHour = minutes % 60;
    if (unit == 99 && partHour != 0)
        return Money::fromRate(rate, hours + 1);
    return Money::fromRate(rate, 60 * hours + unit * nearestSteps(partHour, unit), 60);
}

Money hourlyAmount(double rate, qint64 minutes, std::optional<double> roundoff)
{
    const qint64 unit = roundoff && *roundoff == 99 ? 1 : roundoffUnit(roundoff);
    const qint64 partHour = minutes % 60;
    return Money::fromRate(rate, minutes / 60)
        + Money::fromRate(rate, unit * nearestSteps(partHour, unit), 60);
}

Money percentOf(Money amount, double percent)
{
    return Money::fromRate(percent, amount.tenThousandths(), 100 * 10000);
}

Money withTax(Money amount, double tax)
{
    return amount.withTax(tax, tax >= 1 ? 100 : 1);
}

} // namespace ketora::chargemath
