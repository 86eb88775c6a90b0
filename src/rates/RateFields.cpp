/*
 * Spells the rate tables and fields that the billing rules and RateSetup read, turning an enum
 * value or a count into the exact name text. Subsidy names come from the parent name through
 * rateTableOnSide. The one exception is the special-rates table, whose subsidy name is written out
 * whole. progressiveTables gives a progressive rate's family on each side, in order, and
 * RateSetup::familyTables and RateTables::tableName both depend on that order.
 */
#include "rates/RateFields.h"

namespace ketora {

QString rateTableOnSide(Side side, const QString &parentTable)
{
    // Example: with "Daily", the parent side gives "Daily" and the subsidy side gives "Daily Sub".
    return side == Side::Parent ? parentTable : parentTable + QLatin1String(" Sub");
}

QString rateNameField()
{
    return QStringLiteral("Table name");
}

QString rateFieldName(RateField field)
{
    // Every enumerator has a case, so the empty string after the switch is reached only by a value
    // outside the enum. The mixed case ("Daily limit", "overtime") does no harm, because names
    // compare without regard to case.
    switch (field) {
    case RateField::HourlyRate: return QStringLiteral("hourly rate");
    case RateField::MinCharge: return QStringLiteral("min charge");
    case RateField::MaxCharge: return QStringLiteral("max charge");
    case RateField::RegisteredDays: return QStringLiteral("registered days");
    case RateField::AddDaily: return QStringLiteral("add daily");
    case RateField::WeeklyRate: return QStringLiteral("weekly rate");
    case RateField::BiweeklyRate: return QStringLiteral("biweekly rate");
    case RateField::MonthlyRate: return QStringLiteral("monthly rate");
    case RateField::GracePeriod: return QStringLiteral("grace period");
    case RateField::AbsentRate: return QStringLiteral("absent rate");
    case RateField::HolidayRate: return QStringLiteral("holiday rate");
    case RateField::MinWeekly: return QStringLiteral("min weekly");
    case RateField::MaxWeekly: return QStringLiteral("max weekly");
    case RateField::AddWeekly: return QStringLiteral("add weekly");
    case RateField::AddMonthly: return QStringLiteral("add monthly");
    case RateField::DailyLimit: return QStringLiteral("Daily limit");
    case RateField::Overtime: return QStringLiteral("overtime");
    case RateField::Roundoff: return QStringLiteral("roundoff");
    case RateField::PeriodLimit: return QStringLiteral("Period limit");
    case RateField::WeeklyLimit: return QStringLiteral("weekly limit");
    case RateField::SecondDiscount: return QStringLiteral("second disc");
    case RateField::ThirdDiscount: return QStringLiteral("third disc");
    }
    return QString();
}

QString dayPriceField(int days)
{
    // The count is not checked against the header's ranges, so callers keep n within 1 .. 14.
    // Example: dayPriceField(3) gives "day 3".
    return QStringLiteral("day %1").arg(days);
}

QString hourPriceField(int hours)
{
    // Example: hourPriceField(24) gives "hour 24", the last progressive hour price.
    return QStringLiteral("hour %1").arg(hours);
}

QString holidayCreditField(int credit)
{
    // Example: holidayCreditField(2) gives "holiday credit 2". Weekly rates go up to 2 and
    // Biweekly rates up to 4.
    return QStringLiteral("holiday credit %1").arg(credit);
}

QString progressiveTableName(ProgressiveTable table, Side side)
{
    switch (table) {
    case ProgressiveTable::RegDaysWeekdays: return rateTableOnSide(side, QStringLiteral("reg days weekdays"));
    case ProgressiveTable::NotRegDaysWeekdays: return rateTableOnSide(side, QStringLiteral("not reg days weekdays"));
    case ProgressiveTable::RegDaysWeekends: return rateTableOnSide(side, QStringLiteral("reg days weekends"));
    case ProgressiveTable::NotRegDaysWeekends: return rateTableOnSide(side, QStringLiteral("not reg days weekends"));
    case ProgressiveTable::SpecialSituations: return rateTableOnSide(side, QStringLiteral("special situations"));
    case ProgressiveTable::DropIns: return rateTableOnSide(side, QStringLiteral("drop ins"));
    case ProgressiveTable::SpecialRates:
        // The subsidy twin is capitalised in the layouts; names compare without regard to case.
        return side == Side::Parent ? QStringLiteral("special rates") : QStringLiteral("Special Rates Sub");
    }
    return QString();
}

// The first entry must stay RegDaysWeekdays on both sides. RateSetup::list reads only the first
// table of a family, and RateTables::tableName maps the progressive type to that same table.
QList<ProgressiveTable> progressiveTables(Side side)
{
    if (side == Side::Subsidy) {
        return {ProgressiveTable::RegDaysWeekdays, ProgressiveTable::RegDaysWeekends,
                ProgressiveTable::SpecialRates};
    }
    return {ProgressiveTable::RegDaysWeekdays,    ProgressiveTable::NotRegDaysWeekdays,
            ProgressiveTable::RegDaysWeekends,    ProgressiveTable::NotRegDaysWeekends,
            ProgressiveTable::SpecialSituations,  ProgressiveTable::DropIns,
            ProgressiveTable::SpecialRates};
}

} // namespace ketora
