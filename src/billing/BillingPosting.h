#pragma once

#include "billing/BillingContext.h"
#include "store/Database.h"

namespace ketora {

// A family's bill: what its children were charged in this run.
struct FamilyBill {
    qint64 clientId = 0;
    Money charges;  // parent total: care and extras of the children billed
    Money subsidy;
    QList<ChildBill> children;
};

// Stores each family's bill as the run goes: its children's billing-history rows and its "B"
// rows in this year's family and subsidy ledgers, all of one family in one transaction. A
// family that cannot be stored is left as it was and reported with the reason; the others
// go on.
class FamilyPoster {
public:
    // Opens the history and this year's ledgers (making the ledgers when missing) and drops
    // the history of the years before last year.
    FamilyPoster(const DataFolder &folder, const RunContext &run);

    std::optional<FamilyNotPosted> post(const FamilyBill &family);

private:
    const RunContext &m_run;
    Database m_database;
};

// Fills the statement tables of this process's scratch database for the billed families and
// names the billing sheet in `result`.
void printStatements(const DataFolder &folder, const RunContext &run,
                     const QList<FamilyBill> &families, BillingResult &result);

// The date a new billing row of the period gets: the period's end when it is over, its start
// when it has not begun, else today; kept inside the current year.
QDate billingRowDate(const dates::Period &period, QDate today);

} // namespace ketora
