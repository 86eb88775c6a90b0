#pragma once

#include <QtGlobal>

#include <array>
#include <optional>

namespace ketora {

// How a rate charges: the number a child's `BillTypeRate` and `BillTypeSub` and each clock
// event store. Biweekly rates are the semimonthly ones when the center bills semimonthly.
enum class BillingType { Hourly = 0, Daily = 1, Weekly = 2, Biweekly = 3, Monthly = 4, Progressive = 5 };

inline constexpr std::array<BillingType, 6> billingTypes = {
    BillingType::Hourly, BillingType::Daily, BillingType::Weekly,
    BillingType::Biweekly, BillingType::Monthly, BillingType::Progressive};

// The stored number of a type, which is also its place in lists of the six types.
constexpr int typeNumber(BillingType type)
{
    return static_cast<int>(type);
}

// The type a stored number names; nullopt for any other number, which charges nothing.
constexpr std::optional<BillingType> billingTypeOf(qint64 stored)
{
    if (stored < 0 || stored >= static_cast<qint64>(billingTypes.size()))
        return std::nullopt;
    return static_cast<BillingType>(stored);
}

} // namespace ketora
