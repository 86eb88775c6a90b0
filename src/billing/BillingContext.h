#pragma once

// What one billing run reads once and every child's bill shares. Internal to the engine.

#include "BillingRun.h"
#include "CenterSettings.h"
#include "ClockEvents.h"
#include "DayString.h"
#include "RateTables.h"
#include "Row.h"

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
    std::optional<Row> discounts;
    std::optional<Row> pastClosing;
    int printForWho = 0;

    bool isWeekly() const { return center.defaultPeriodLength == CenterSettings::Weekly; }
    bool discountOnProgramRate() const
    {
        return discounts && discounts->boolean(QStringLiteral("DiscountOnProgramRate"));
    }
};

struct TaskBlock {
    QTime begin;
    QTime end;
};

// One child as the run needs it.
struct ChildInput {
    Row child;                      // its `Children Information` row
    ChosenChild chosen;
    std::optional<YearDays> schedule;
    int daysRegisteredField = 0;    // `DaysRegistered`, 0 when not set
    QList<ClockEvent> events;       // of the period, in time order
    QHash<QDate, QList<TaskBlock>> tasks;
};

using MinuteMap = std::bitset<1440>;

} // namespace ketora
