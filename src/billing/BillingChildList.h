#pragma once

#include "billing/BillingRun.h"

namespace ketora {

// A child as the billing window's children list shows it: "last name, first name", with the
// rate numbers the entry carries into the run.
struct BillingChildEntry {
    ChosenChild chosen;
    QString text;
};

// The active children of each family in family order (the children billingChildren gives),
// with the texts the list shows, read at once for all the families; a family without active
// children is missing.
QHash<qint64, QList<BillingChildEntry>> billingChildEntries(const DataFolder &folder,
                                                            const QList<qint64> &clientIds);

} // namespace ketora
