#include "billing/BillingChoices.h"

#include "billing/BillingChildList.h"

#include "store/Database.h"

#include <algorithm>

namespace ketora {

QList<BillingFamily> billingFamilies(const DataFolder &folder)
{
    const Database clients = Database::open(folder, QStringLiteral("Clients.MDB"));
    QList<BillingFamily> families;
    for (const Row &row : clients.select(QStringLiteral(
             "SELECT * FROM \"Parents Information\" WHERE ClientID IS NOT NULL AND \"Delete\" = 0"))) {
        families.append({row.integer(0), row.text(2) + QStringLiteral(", ") + row.text(3)});
    }
    std::stable_sort(families.begin(), families.end(), [](const BillingFamily &a, const BillingFamily &b) {
        const int order = a.text.compare(b.text, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.clientId < b.clientId;
    });
    return families;
}

QList<ChosenChild> billingChildren(const DataFolder &folder, qint64 clientId)
{
    QList<ChosenChild> result;
    for (const BillingChildEntry &entry : billingChildEntries(folder, clientId))
        result.append(entry.chosen);
    return result;
}

} // namespace ketora
