/*
 * Lists the active families for the billing window and gives each family's chosen children,
 * keeping only the rate numbers from billingChildEntries.
 */
#include "billing/BillingChoices.h"

#include "billing/BillingChildList.h"

#include "store/Database.h"

#include <algorithm>

namespace ketora {

QString billingFamilyText(const Row &parent)
{
    return parent.text(2) + QStringLiteral(", ") + parent.text(3);
}

QList<BillingFamily> billingFamilies(const DataFolder &folder)
{
    const Database clients = Database::open(folder, QStringLiteral("Clients.MDB"));
    QList<BillingFamily> families;
    for (const Row &row : clients.select(QStringLiteral(
             "SELECT * FROM \"Parents Information\" WHERE ClientID IS NOT NULL AND \"Delete\" = 0"))) {
        // Position 0 of the `Parents Information` row is the client id.
        families.append({row.integer(0), billingFamilyText(row)});
    }
    std::stable_sort(families.begin(), families.end(), [](const BillingFamily &a, const BillingFamily &b) {
        // Equal names, compared case-insensitively, fall back to the client id, so families with
        // the same name keep one fixed order.
        const int order = a.text.compare(b.text, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.clientId < b.clientId;
    });
    return families;
}

QList<ChosenChild> billingChildren(const DataFolder &folder, qint64 clientId)
{
    // value() gives an empty list when the family has no active children.
    return billingChildren(folder, QList<qint64>{clientId}).value(clientId);
}

QHash<qint64, QList<ChosenChild>> billingChildren(const DataFolder &folder, const QList<qint64> &clientIds)
{
    QHash<qint64, QList<ChosenChild>> result;
    const QHash<qint64, QList<BillingChildEntry>> entries = billingChildEntries(folder, clientIds);
    for (auto family = entries.cbegin(); family != entries.cend(); ++family) {
        QList<ChosenChild> &children = result[family.key()];
        for (const BillingChildEntry &entry : family.value())
            children.append(entry.chosen);
    }
    return result;
}

} // namespace ketora
