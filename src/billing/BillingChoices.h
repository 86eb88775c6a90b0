#pragma once

#include "billing/BillingRun.h"

namespace ketora {

// A family as the billing window lists it: "last name, first name" of the parent.
struct BillingFamily {
    qint64 clientId = 0;
    QString text;
};

// Every active family, sorted by its text as the family list is.
QList<BillingFamily> billingFamilies(const DataFolder &folder);
// The active children of a family in family order, each with the rate numbers it carries.
QList<ChosenChild> billingChildren(const DataFolder &folder, qint64 clientId);
// The same for several families, read at once; a family without active children is missing.
QHash<qint64, QList<ChosenChild>> billingChildren(const DataFolder &folder, const QList<qint64> &clientIds);

} // namespace ketora
