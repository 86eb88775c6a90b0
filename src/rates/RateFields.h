#pragma once

#include "rates/Side.h"

#include <QList>
#include <QString>

// The names of the rate tables and their fields as the billing rules read them, each spelled
// once. A misspelt field would read as "not set" and silently switch a rule off, so a test
// checks every name here against the table layouts.
namespace ketora {

// A rate table's name on a side: every parent table has a subsidy twin named as it is
// followed by " Sub".
QString rateTableOnSide(Side side, const QString &parentTable);

// The field of every rate table that holds the rate's name, at position 1.
QString rateNameField();

// The fields of a rate row the rules read by name (names compare without regard to case).
enum class RateField {
    HourlyRate,      // Hourly
    MinCharge,
    MaxCharge,
    RegisteredDays,  // Daily: charge registered days missed
    AddDaily,
    WeeklyRate,      // Weekly
    BiweeklyRate,    // Biweekly, and the semimonthly rate
    MonthlyRate,     // Monthly
    GracePeriod,     // progressive hour tables
    AbsentRate,      // progressive `special rates`
    HolidayRate,
    MinWeekly,
    MaxWeekly,
    AddWeekly,       // Daily and `special rates`
    AddMonthly,
    DailyLimit,      // every type's overtime
    Overtime,
    Roundoff,
    PeriodLimit,     // period overtime of Hourly and Daily
    WeeklyLimit,     // period overtime of Weekly, Biweekly and Monthly
    SecondDiscount,  // sibling discounts replacing the center's
    ThirdDiscount,
};
inline constexpr int rateFieldCount = static_cast<int>(RateField::ThirdDiscount) + 1;

QString rateFieldName(RateField field);

// The numbered fields: `day n` of Daily (n = 1 .. 14), the price of n days of care; `hour n`
// of the progressive hour tables (n = 1 .. 24); `holiday credit n` of Weekly (n = 1, 2) and
// Biweekly (n = 1 .. 4).
inline constexpr int dayPriceCount = 14;
inline constexpr int hourPriceCount = 24;
QString dayPriceField(int days);
QString hourPriceField(int hours);
QString holidayCreditField(int credit);

// The tables of a progressive rate: one row in each, all with one number. The subsidy side
// has only the two registered-day tables and its special rates.
enum class ProgressiveTable {
    RegDaysWeekdays,
    NotRegDaysWeekdays,
    RegDaysWeekends,
    NotRegDaysWeekends,
    SpecialSituations,
    DropIns,
    SpecialRates,
};

// The table's name on a side ("reg days weekdays", "reg days weekdays Sub", ...).
QString progressiveTableName(ProgressiveTable table, Side side);
// The tables of a progressive rate on a side, the one that lists the rate first.
QList<ProgressiveTable> progressiveTables(Side side);

} // namespace ketora
