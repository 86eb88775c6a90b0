/*
 * Turns the stored billing settings into the rules a run applies. Unset fields become zero amounts
 * or false, Single fields are read back as their shortest decimal, and late-pickup penalties are
 * charged band by band once the grace period is over.
 */
#include "billing/BillingRules.h"

#include <charconv>
#include <cmath>

namespace ketora {

double singleFieldValue(double stored)
{
    if (!std::isfinite(stored))
        return stored;
    char buffer[32];
    // With no precision given, to_chars writes the shortest text that reads back as the same
    // float, and from_chars parses that text as a double. If parsing fails, `value` keeps
    // `stored`.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(stored));
    double value = stored;
    std::from_chars(buffer, written.ptr, value);
    return value;
}

DiscountRules DiscountRules::from(const DiscountsRecord &record)
{
    DiscountRules rules;
    rules.childAmount = record.childAmount.value_or(Money());
    rules.clientAmount = record.clientAmount.value_or(Money());
    rules.onProgramRate = record.discountOnProgramRate;
    rules.byAttendance = record.discountByAttendance;
    rules.secondChild = record.secondChild.value_or(0);
    rules.thirdChild = record.thirdChild.value_or(0);
    rules.tax = record.tax.value_or(0);
    return rules;
}

LatePickupRules LatePickupRules::from(const PastClosingRecord &record)
{
    LatePickupRules rules;
    // llround rounds to the nearest whole minute, with halves going away from zero.
    rules.graceMinutes = std::llround(record.gracePeriod.value_or(0));
    for (int k = 0; k < PastClosingRecord::bandCount; ++k) {
        const PastClosingRecord::Band &stored = record.bands[k];
        Band &band = rules.bands[k];
        band.minutes = std::llround(stored.minutes.value_or(0));
        band.perMinute = stored.perMinute.value_or(Money());
        band.maximum = stored.maximum.value_or(Money());
    }
    return rules;
}

Money LatePickupRules::penalty(qint64 minutesAfterClosing) const
{
    // For example, take grace 5, then band 1 at 10 min, $1 a minute, max $8, then band 2 at 20
    // min, $0.50 a minute, max $20. A pickup 20 minutes after closing is 15 late: band 1 costs
    // $10, capped to $8, band 2 costs 5 × $0.50 = $2.50, so the total is $10.50.
    const qint64 late = minutesAfterClosing - graceMinutes;
    Money total;
    if (late <= 0)
        return total;
    qint64 bandStart = 0;
    for (const Band &band : bands) {
        const qint64 bandEnd = bandStart + band.minutes;
        Money amount;
        if (late >= bandEnd)
            amount = band.perMinute.times(band.minutes);
        else if (late > bandStart)
            amount = band.perMinute.times(late - bandStart);
        // Each band is capped on its own, not the total.
        total += std::min(amount, band.maximum);
        bandStart = bandEnd;
    }
    return total;
}

} // namespace ketora
