/*
 * Computes the eight periods offered for a billing run for each period length. It also gives the
 * ledger description of a period's row, and the history table and day count for each length.
 */
#include "billing/BillingPeriods.h"

#include "center/CenterSettings.h"

namespace ketora {

// Weekday with Sunday first: Sunday 1 .. Saturday 7.
static int sundayFirstWeekday(QDate date)
{
    // Qt numbers Monday 1 to Sunday 7. With % 7 + 1, Sunday 7 becomes 1, Monday 1 becomes 2 and
    // Saturday 6 becomes 7.
    return date.dayOfWeek() % 7 + 1;
}

QList<dates::Period> billingPeriods(int periodLength, QDate today)
{
    QList<dates::Period> periods;
    if (periodLength == CenterSettings::Monthly) {
        const QDate thisMonth(today.year(), today.month(), 1);
        for (int i = 0; i < 8; ++i) {
            // i runs from 0 to 7, giving six months back through next month; i = 6 is this month.
            const QDate first = thisMonth.addMonths(i - 6);
            // The first of the next month minus one day gives the right last day for months of 28
            // to 31 days.
            periods.append({first, first.addMonths(1).addDays(-1)});
        }
        return periods;
    }
    if (periodLength == CenterSettings::Biweekly) {
        // Fortnights counted from a fixed Monday are the same on every desk and in every run.
        int v = sundayFirstWeekday(today) - 1;
        if (v < 1)
            v = 7;
        const qint64 weeks = QDate(1980, 1, 7).daysTo(today) / 7;
        const QDate sixWeeksBack = today.addDays(-42);
        // When the whole weeks since the fixed Monday are even, base is the Monday of the week six
        // weeks back; when odd, the Monday a week earlier.
        const QDate base = weeks % 2 == 0 ? sixWeeksBack.addDays(-(v - 1))
                                          : sixWeeksBack.addDays(-(v + 6));
        for (int i = 0; i < 8; ++i) {
            const QDate first = base.addDays(14 * i - 42);
            periods.append({first, first.addDays(13)});
        }
        return periods;
    }
    // Subtracts weekday minus 2: Monday gives today, and Sunday (1) gives today + 1.
    const QDate monday = today.addDays(-(sundayFirstWeekday(today) - 2));
    for (int i = 0; i < 8; ++i) {
        const QDate first = monday.addDays(7 * i - 42);
        periods.append({first, first.addDays(6)});
    }
    return periods;
}

QString weekEndingText(QDate periodEnd)
{
    return QStringLiteral("W/E: ") + periodEnd.toString(QStringLiteral("MM-dd"));
}

QString historyTableName(int periodLength)
{
    switch (periodLength) {
    case CenterSettings::Biweekly: return QStringLiteral("BiWeekly");
    case CenterSettings::Monthly: return QStringLiteral("Monthly");
    // Any length other than biweekly or monthly counts as weekly.
    default: return QStringLiteral("Weekly");
    }
}

int historyDays(int periodLength)
{
    switch (periodLength) {
    case CenterSettings::Biweekly: return 14;
    // 31 days hold the longest month.
    case CenterSettings::Monthly: return 31;
    default: return 7;
    }
}

} // namespace ketora
