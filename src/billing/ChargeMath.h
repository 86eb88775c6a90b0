#pragma once

#include "base/Money.h"

#include <optional>

// The arithmetic the charge rules share, on whole minutes so that rounding a part hour
// "halves up" is exact.
namespace ketora::chargemath {

// Hours of a limit field as whole minutes.
qint64 limitMinutes(double hours);

// The rounding unit of a `roundoff` field in whole minutes: the field when set and above 0,
// else 1 minute.
qint64 roundoffUnit(std::optional<double> roundoff);

// The number of `unit`-minute steps nearest to `minutes`, halves up.
qint64 nearestSteps(qint64 minutes, qint64 unit);

// An overtime charge for `minutes` overtime minutes at `rate` per hour, by the `roundoff`
// field: 999 a flat `rate`; 99 every part hour as a whole hour; otherwise the part hour
// rounded to the nearest multiple of the roundoff minutes (1 when not set), halves up.
Money overtimeAmount(double rate, qint64 minutes, std::optional<double> roundoff);

// An hourly charge for `minutes` at `rate` per hour: whole hours, then the part hour rounded
// to the nearest multiple of the roundoff minutes (99, 0, negative and empty mean 1 minute),
// halves up; each part rounded to currency.
Money hourlyAmount(double rate, qint64 minutes, std::optional<double> roundoff);

// `percent` percent of `amount`, computed exactly and rounded to currency once.
Money percentOf(Money amount, double percent);

// `amount` with tax added: times 1 + t, with t = `tax` / 100 for a tax of 1 or more and `tax`
// itself below 1; computed exactly and rounded to cents once, halves to even.
Money withTax(Money amount, double tax);

} // namespace ketora::chargemath
