#include "billing/BillingRules.h"

#include <charconv>
#include <cmath>

namespace ketora {

namespace {

double numberOr0(const Row &row, const QString &field)
{
    return row.isNull(field) ? 0.0 : row.number(field);
}

} // namespace

double singleFieldValue(double stored)
{
    if (!std::isfinite(stored))
        return stored;
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(stored));
    double value = stored;
    std::from_chars(buffer, written.ptr, value);
    return value;
}

DiscountRules DiscountRules::fromRow(const std::optional<Row> &row)
{
    DiscountRules rules;
    if (!row)
        return rules;
    rules.childAmount = row->money(QStringLiteral("ChildAmount"));
    rules.clientAmount = row->money(QStringLiteral("ClientAmount"));
    rules.onProgramRate = row->boolean(QStringLiteral("DiscountOnProgramRate"));
    rules.byAttendance = row->boolean(QStringLiteral("DiscountByAttendance"));
    rules.secondChild = numberOr0(*row, QStringLiteral("2ndChild"));
    rules.thirdChild = numberOr0(*row, QStringLiteral("3rdChild"));
    rules.tax = singleFieldValue(numberOr0(*row, QStringLiteral("Tax")));
    return rules;
}

LatePickupRules LatePickupRules::fromRow(const std::optional<Row> &row)
{
    LatePickupRules rules;
    if (!row)
        return rules;
    rules.graceMinutes = std::llround(numberOr0(*row, QStringLiteral("GracePeriod")));
    for (int k = 1; k <= 10; ++k) {
        Band &band = rules.bands[k - 1];
        band.minutes = std::llround(
            singleFieldValue(numberOr0(*row, QStringLiteral("MinutesforPeriod%1").arg(k))));
        band.perMinute = row->money(QStringLiteral("AmountPerMinuteforPeriod%1").arg(k));
        band.maximum = row->money(QStringLiteral("MaximumAmountforPeriod%1").arg(k));
    }
    return rules;
}

Money LatePickupRules::penalty(qint64 minutesAfterClosing) const
{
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
        total += std::min(amount, band.maximum);
        bandStart = bandEnd;
    }
    return total;
}

} // namespace ketora
