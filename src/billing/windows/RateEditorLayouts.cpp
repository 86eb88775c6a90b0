/*
 * Describes every rate editor as data: for each window name, the caption, the inputs with their
 * label, stored field name and kind, the column count and the extra behaviours. rateEditorLayout
 * picks the builder by name, and RateEditor turns the list into widgets in order, so the order
 * here is the tab order and the order of saved values. The remaining functions map a billing type
 * and side to an editor window name, caption and help topic; progressive rates go to a chooser
 * window instead of an editor.
 */
#include "billing/windows/RateEditorLayouts.h"

namespace ketora {

namespace {

using Kind = RateFieldKind;

// Labels and field names are Latin-1 literals; the field name is the stored column the input reads
// and writes.
RateInput entry(const char *label, const char *field, Kind kind = Kind::Amount)
{
    return {QLatin1String(label), QLatin1String(field), kind};
}

// The two child discounts are plain numbers, appended after the main charges in the hourly, daily,
// weekly, biweekly, monthly and special-rate layouts.
QList<RateInput> discounts()
{
    return {entry("2nd child discount", "second disc", Kind::Number),
            entry("3rd child discount", "third disc", Kind::Number)};
}

RateEditorLayout hourly()
{
    RateEditorLayout layout{window::HourlyRates, QStringLiteral("Hourly"), {}};
    layout.fields = {entry("Hourly rate", "hourly rate"),
                     entry("Roundoff (mins)", "roundoff", Kind::Number),
                     entry("Daily minimum ($)", "min charge"),
                     entry("Daily maximum ($)", "max charge"),
                     entry("Daily limit (hours)", "Daily limit", Kind::Number),
                     entry("Period limit (hours)", "Period limit", Kind::Number),
                     entry("Overtime  ($/hour)", "overtime")};
    layout.fields += discounts();
    return layout;
}

RateEditorLayout daily()
{
    RateEditorLayout layout{window::DailyRates, QStringLiteral("Daily Table"), {}};
    // Seven inputs, one per number of days a week, labelled "1 Day rate" to "7 Day rate" and
    // stored in "day 1" to "day 7".
    for (int days = 1; days <= 7; ++days)
        layout.fields.append({QStringLiteral("%1 Day rate").arg(days), QStringLiteral("day %1").arg(days), Kind::Amount});
    layout.fields += {entry("Roundoff (min)", "roundoff", Kind::Number),
                      entry("Daily limit (hours)", "Daily limit", Kind::Number),
                      entry("Period limit (hours)", "Period limit", Kind::Number),
                      entry("Overtime ($/hour)", "overtime")};
    layout.fields += discounts();
    layout.fields += {entry("Max daily charge", "max day"), entry("Max weekly charge", "max week"),
                      entry("Add daily charge", "add daily"), entry("Add weekly charge", "add weekly"),
                      entry("Add monthly charge", "add monthly"),
                      entry("Charge for registered ", "registered days", Kind::Flag)};
    // Two columns plus the Additional Days button; the 19 inputs fill 10 rows in the first column
    // and 9 in the second.
    layout.columns = 2;
    layout.hasAdditionalDays = true;
    return layout;
}

RateEditorLayout additionalDays()
{
    RateEditorLayout layout{window::AdditionalDays, QStringLiteral("Additional Days"), {}};
    // Days 8 to 14 continue the daily table; this editor is opened from the daily editor with the
    // daily rate's target.
    for (int days = 8; days <= 14; ++days)
        layout.fields.append({QStringLiteral("%1 Day rate").arg(days), QStringLiteral("Day %1").arg(days), Kind::Amount});
    return layout;
}

RateEditorLayout weekly()
{
    RateEditorLayout layout{window::WeeklyRates, QStringLiteral("Weekly table"), {}};
    layout.fields = {entry("Weekly charge", "weekly rate"),
                     entry("Daily hourly limit", "daily limit", Kind::Number),
                     entry("Weekly hourly limit", "weekly limit", Kind::Number),
                     entry("Overtime ($/hour)", "overtime"),
                     entry("Roundoff (mins)", "roundoff", Kind::Number)};
    layout.fields += discounts();
    layout.fields += {entry("Center closed credit #1", "holiday credit 1"),
                      entry("Center closed credit #2", "holiday credit 2")};
    return layout;
}

RateEditorLayout biweekly(bool semimonthly)
{
    // For a semimonthly center the caption is the word alone and the charge and period-limit
    // labels start with it, while the stored field names stay "biweekly rate" and "biweekly
    // limit".
    const QString word = biweeklyWord(semimonthly);
    RateEditorLayout layout{window::BiweeklyRates,
                            semimonthly ? word : QStringLiteral("Biweekly table"), {}};
    layout.fields = {{word + QStringLiteral(" charge"), QStringLiteral("biweekly rate"), Kind::Amount},
                     entry("Daily hourly limit", "daily limit", Kind::Number),
                     entry("Weekly hourly limit", "weekly limit", Kind::Number),
                     {word + QStringLiteral(" hourly limit"), QStringLiteral("biweekly limit"), Kind::Number},
                     entry("Overtime ($/hour)", "overtime"),
                     entry("Roundoff (mins)", "roundoff", Kind::Number)};
    layout.fields += discounts();
    // Four closed-center credits, against the weekly table's two, stored as "holiday credit 1" to
    // "holiday credit 4".
    for (int credit = 1; credit <= 4; ++credit)
        layout.fields.append({QStringLiteral("Center closed credit #%1").arg(credit),
                              QStringLiteral("holiday credit %1").arg(credit), Kind::Amount});
    layout.columns = 2;
    return layout;
}

RateEditorLayout monthly()
{
    RateEditorLayout layout{window::MonthlyRates, QStringLiteral("Monthly Table"), {}};
    layout.fields = {entry("Monthly Charge", "monthly rate"),
                     entry("Daily limit (hours)", "daily limit", Kind::Number),
                     entry("Weekly limit (hours)", "weekly limit", Kind::Number),
                     entry("Overtime ($/hour)", "overtime"),
                     entry("Roundoff (mins)", "roundoff", Kind::Number)};
    layout.fields += discounts();
    return layout;
}

RateEditorLayout progressiveHours()
{
    RateEditorLayout layout{window::ProgressiveHours, QStringLiteral("Progressive Rates"), {}};
    // The grace period comes first and is the only GracePeriod input, so it is the one box with a
    // range check and a pattern that accepts a minus sign.
    layout.fields.append(entry("Grace period", "grace period", Kind::GracePeriod));
    layout.fields.append(entry(" 1 hour", "hour 1"));
    for (int hours = 2; hours <= 24; ++hours)
        layout.fields.append({QStringLiteral("%1 hours").arg(hours), QStringLiteral("hour %1").arg(hours), Kind::Amount});
    // 25 inputs in 3 columns make 9 rows; closesChoosers makes its Ok close the progressive
    // choosers as well.
    layout.columns = 3;
    layout.closesChoosers = true;
    return layout;
}

RateEditorLayout specialRates()
{
    RateEditorLayout layout{window::SpecialRates, QStringLiteral("Progressive - Special Rates"), {}};
    layout.fields = {entry("Absent rate", "absent rate")};
    layout.fields += discounts();
    layout.fields += {entry("Additional weekly", "add weekly"),
                      entry("Additional monthly", "add monthly"),
                      entry("Minimum weekly charge", "min weekly"),
                      entry("Maximum weekly charge", "max weekly"),
                      entry("Daily hourly limit", "Daily Limit", Kind::Number),
                      entry("Overtime ($/hour)", "Overtime"),
                      entry("Roundoff (mins)", "roundoff", Kind::Number),
                      entry("Center closed rate", "holiday rate")};
    // Single column; like the hour table, its Ok also closes the choosers.
    layout.closesChoosers = true;
    return layout;
}

} // namespace

QString biweeklyWord(bool semimonthly)
{
    return semimonthly ? QStringLiteral("Semimonthly") : QStringLiteral("Biweekly");
}

RateEditorLayout rateEditorLayout(const QString &windowName, bool semimonthly)
{
    if (windowName == window::HourlyRates)
        return hourly();
    if (windowName == window::DailyRates)
        return daily();
    if (windowName == window::AdditionalDays)
        return additionalDays();
    if (windowName == window::WeeklyRates)
        return weekly();
    if (windowName == window::BiweeklyRates)
        return biweekly(semimonthly);
    if (windowName == window::MonthlyRates)
        return monthly();
    if (windowName == window::ProgressiveHours)
        return progressiveHours();
    if (windowName == window::SpecialRates)
        return specialRates();
    // A name without a builder, such as either chooser, gets an empty caption, no inputs and one
    // column.
    return RateEditorLayout{windowName, QString(), {}};
}

QList<WindowName> rateEditorNames()
{
    return {window::HourlyRates,      window::DailyRates,   window::AdditionalDays,
            window::WeeklyRates,      window::BiweeklyRates, window::MonthlyRates,
            window::ProgressiveHours, window::SpecialRates, window::ProgressiveChooser,
            window::ProgressiveSubChooser};
}

// Only Progressive depends on the side; every other type maps to one editor whatever the side.
WindowName rateEditorName(BillingType type, Side side)
{
    switch (type) {
    case BillingType::Hourly:
        return window::HourlyRates;
    case BillingType::Daily:
        return window::DailyRates;
    case BillingType::Weekly:
        return window::WeeklyRates;
    case BillingType::Biweekly:
        return window::BiweeklyRates;
    case BillingType::Monthly:
        return window::MonthlyRates;
    case BillingType::Progressive:
        break;
    }
    // Reached for Progressive, and for any type value outside the cases, picking a chooser by
    // side.
    return side == Side::Subsidy ? window::ProgressiveSubChooser : window::ProgressiveChooser;
}

QString rateEditorCaption(BillingType type, const QString &rateName, bool semimonthly)
{
    if (type == BillingType::Hourly)
        return QStringLiteral("Hourly - ") + rateName;
    // Hourly puts the rate name in the caption. Other types use their layout caption; Progressive,
    // mapped with the parent side to the chooser name, finds no layout and so returns an empty
    // caption.
    return rateEditorLayout(rateEditorName(type, Side::Parent), semimonthly).caption;
}

// For example, a type numbered 2 gives 215 + 30 = 245 on the parent side and 493 on the subsidy
// side.
int rateHelpTopic(BillingType type, Side side)
{
    // Parent topics 215, 230, ... 290 in steps of 15; subsidy topics 491 .. 496.
    return side == Side::Parent ? 215 + 15 * typeNumber(type) : 491 + typeNumber(type);
}

} // namespace ketora
