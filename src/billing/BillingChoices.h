#pragma once

#include "billing/BillingRun.h"
#include "store/Row.h"

namespace ketora {

// A family as the billing window lists it: "last name, first name" of the parent.
struct BillingFamily {
    qint64 clientId = 0;
    QString text;
};

// A family's text in the family list and in the run's messages: positions 2 and 3 of its
// `Parents Information` row, "last name, first name".
QString billingFamilyText(const Row &parent);

// Every active family, sorted by its text as the family list is.
QList<BillingFamily> billingFamilies(const DataFolder &folder);
// The active children of a family in family order, each with the rate numbers it carries.
QList<ChosenChild> billingChildren(const DataFolder &folder, qint64 clientId);
// The same for several families, read at once; a family without active children is missing.
QHash<qint64, QList<ChosenChild>> billingChildren(const DataFolder &folder, const QList<qint64> &clientIds);

} // namespace ketora
