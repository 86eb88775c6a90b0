// The subsidy's end: a child's `CutoffDate` after which the agency pays nothing.

#include "billing/ChildBilling.h"

namespace ketora {

void ChildBilling::applySubsidyCutoff(DayWork &day, SideCharge &subsidy)
{
    const QDate cutoff = m_input.child.date(QStringLiteral("CutoffDate"));
    if (!cutoff.isValid() || day.date <= cutoff)
        return;
    day.subsidy = Money();
    subsidy.extra = Money();
}

bool ChildBilling::subsidyEndedBeforePeriod() const
{
    const QDate cutoff = m_input.child.date(QStringLiteral("CutoffDate"));
    return cutoff.isValid() && cutoff < m_run.dates.first();
}

} // namespace ketora
