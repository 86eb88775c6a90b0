#pragma once

// The center-wide billing rules a run reads once: discounts and generic charges, late-pickup
// bands, the progressive options and the family-absent preference. Internal to the engine.

#include "base/Money.h"
#include "billing/BillingSettings.h"

#include <array>
#include <optional>

namespace ketora {

// The `Discounts` settings as the run applies them: an unset value counts 0 or false.
struct DiscountRules {
    Money childAmount;             // added once to every billed child
    Money clientAmount;            // added once to every billed family
    bool onProgramRate = false;    // discount the full rate and the subsidy, not the remainder
    bool byAttendance = false;     // siblings are discounted only on the first child's days
    double secondChild = 0;        // percent
    double thirdChild = 0;         // percent, for the third and later children
    double tax = 0;                // a percentage from 1 up, a fraction below 1

    static DiscountRules from(const DiscountsRecord &record);
};

// The `PastClosing` settings as the run applies them: a grace period and ten bands, each of
// a length, a price per minute and a greatest amount. An unset value counts 0, so a band
// without a maximum charges nothing.
struct LatePickupRules {
    struct Band {
        qint64 minutes = 0;
        Money perMinute;
        Money maximum;
    };
    qint64 graceMinutes = 0;
    std::array<Band, 10> bands{};

    static LatePickupRules from(const PastClosingRecord &record);

    // The penalty for a pickup `minutesAfterClosing` whole minutes after closing: the grace
    // period is free, then each band charges its minutes at its price, at most its maximum.
    Money penalty(qint64 minutesAfterClosing) const;
};

// A Single field as the value that was typed: the float it holds, read as its shortest
// decimal (a stored 0.05f is 0.05, not 0.0500000007).
double singleFieldValue(double stored);

} // namespace ketora
