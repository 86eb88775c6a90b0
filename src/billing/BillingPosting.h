#pragma once

#include "BillingContext.h"

namespace ketora {

// A family's bill: what its children were charged in this run.
struct FamilyBill {
    qint64 clientId = 0;
    Money charges;  // parent total: care and extras of the children billed
    Money subsidy;
    QList<ChildBill> children;
};

// Stores each family's bill: its children's billing-history rows and its "B" rows in this
// year's family and subsidy ledgers, all of one family in one transaction. A family that
// cannot be stored is left as it was and reported with the reason; the others go on.
QList<FamilyNotPosted> postFamilies(const DataFolder &folder, const RunContext &run,
                                    const QList<FamilyBill> &families);

// Fills the statement tables of this process's scratch database for the billed families and
// names the billing sheet in `result`.
void printStatements(const DataFolder &folder, const RunContext &run,
                     const QList<FamilyBill> &families, BillingResult &result);

// The date a new billing row of the period gets: the period's end when it is over, its start
// when it has not begun, else today; kept inside the current year.
QDate billingRowDate(const dates::Period &period, QDate today);

} // namespace ketora
