#pragma once

#include "base/Dates.h"

#include <QList>
#include <QString>

namespace ketora {

// The eight periods offered for a billing run, by the center's default period length
// (0 weekly, 1 biweekly, 2 monthly), around today; the one at position 6 is offered first.
// Weekly periods start on the Monday of this week (tomorrow on a Sunday) and go back six
// weeks; biweekly periods start on Mondays an even number of weeks after Monday 01-07-1980
// (a fixed Monday, so every desk and every run offers the same fortnights whatever the day);
// monthly periods are calendar months from six months back.
QList<dates::Period> billingPeriods(int periodLength, QDate today);
inline constexpr int defaultBillingPeriodIndex = 6;

// "W/E: mm-dd": the description of a family's billing row in the ledgers for the period that
// ends on `periodEnd`. Posting finds the period's row by it, and the year rule finds a period
// already posted in last year's ledger by it.
QString weekEndingText(QDate periodEnd);

// The billing-history table (and the billing sheet) of a period length, and the days one of
// its rows holds (7, 14 or 31).
QString historyTableName(int periodLength);
int historyDays(int periodLength);

} // namespace ketora
