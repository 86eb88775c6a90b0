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

} // namespace ketora
