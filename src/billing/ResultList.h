#pragma once

#include "base/Money.h"

#include <QString>
#include <QStringList>

namespace ketora {

struct ChildBill;

// The result list of a billing run: a line for each child the run charged, then the center's
// totals and, after a posting, what was posted.

// Whether the run lists the child: something was charged to the parent or the subsidy.
bool isListedInResults(const ChildBill &child);

// The list's columns: the child's whole name ("Last, First"), the hours to one decimal,
// halves up, computed on whole minutes ("6.3", "40.0"), and the care, the extras and the
// subsidy in currency format.
QStringList resultHeadings();
QStringList resultFields(const ChildBill &child);

// The list as text, for `ketora-cli bill` and whatever reads the run's lines.
// The header: 26 spaces, then "Hours   CoPay  Overtime  SubPay".
QString resultHeaderLine();
// A child's line: a space, the name, a tab, the hours, then the care, the extras and the
// subsidy filling 9, 10 and 10 characters.
QString resultLine(const ChildBill &child);
// "Center Total Charges =$1,234.50" and "Center Total Subsidy =$0.00".
QStringList resultTotalLines(Money charges, Money subsidy);
// "Posted 12 families: $1,234.50 to the family ledgers, $0.00 to the subsidy ledgers."
QString resultPostedLine(int families, Money charges, Money subsidy);

} // namespace ketora
