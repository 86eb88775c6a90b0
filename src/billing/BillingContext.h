#pragma once

// What one billing run reads once and every child's bill shares. Internal to the engine.

#include "attendance/ClockEvents.h"
#include "base/DayString.h"
#include "billing/BillingRules.h"
#include "billing/BillingRun.h"
#include "rates/RateTables.h"
#include "center/CenterSettings.h"
#include "scheduling/Schedules.h"
#include "store/Row.h"

#include <QHash>
#include <QList>
#include <QTime>

#include <bitset>
#include <optional>

namespace ketora {

struct RunContext {
    RunContext(const BillingRequest &runRequest, CenterSettings settings, RateTables rateTables)
        : request(runRequest), center(std::move(settings)), rates(std::move(rateTables)) {}

    const BillingRequest &request;
    CenterSettings center;
    RateTables rates;
    QList<QDate> dates;            // every day of the period
    int periodDays = 0;
    // Per day of the period: the center is open that weekday; the center (the schools) is
    // marked closed that day.
    QList<bool> openDayMap;
    QList<bool> centerClosedMap;
    QList<bool> schoolClosedMap;
    int centerClosedDays = 0;
    int schoolClosedDays = 0;
    bool rateMinusSubsidy = false;  // the parent pays the rate less the subsidy
    bool accumulateCredit = false;  // a subsidy beyond the parent's charge leaves a credit
    DiscountRules discounts;
    LatePickupRules pastClosing;
    // Attended days (the day included) below which a child without registered days is
    // billed as a drop-in; 0 when not set.
    double endDropIn = 0;
    // A family none of whose children attended is billed by its rates (not set: true).
    bool chargeAbsentFamilies = true;
    int printForWho = 0;

    bool isWeekly() const { return center.defaultPeriodLength == CenterSettings::Weekly; }
    bool discountOnProgramRate() const { return discounts.onProgramRate; }
    // The period starts on the 1st of a month or its first and last days lie in different
    // months: the period that carries a month's once-a-month amounts.
    bool startsOrCrossesMonth() const
    {
        const QDate first = dates.first();
        const QDate last = dates.last();
        return first.day() == 1 || first.month() != last.month() || first.year() != last.year();
    }
    // The tuition that replaces everything the child is charged in the period, when the run
    // charges tuitions and the child has one above 0.
    std::optional<Money> tuitionOf(const Row &child) const
    {
        const Money tuition = child.money(QStringLiteral("TuitionAmount"));
        if (!request.tuitions || tuition <= Money())
            return std::nullopt;
        return tuition;
    }
    bool isTuitionChild(const Row &child) const { return tuitionOf(child).has_value(); }
};

// One child as the run needs it.
struct ChildInput {
    Row child;                      // its `Children Information` row
    ChosenChild chosen;
    PersonSchedule schedule;        // its scheduled days and the period's time blocks
    int daysRegisteredField = 0;    // `DaysRegistered`, 0 when not set
    QList<ClockEvent> events;       // of the period, in time order

    // The child among its family's children enrolled in the period (started by its last
    // day), in family order, whether chosen for this run or not: 1 for the first.
    int childSeq = 1;
    // Per day of the period: the family's first child attended and was charged that day.
    QList<bool> firstChildDays;
    // Some child of the family attended some day of the period.
    bool familyAttended = false;
    // The family's generic charge is billed with this child: the family's first enrolled
    // child that is not a tuition child, so re-billing some children never charges it twice.
    bool carriesFamilyCharge = false;
};

using MinuteMap = std::bitset<1440>;

} // namespace ketora
