#include "billing/BillingChildList.h"

#include "store/Database.h"

namespace ketora {

QList<BillingChildEntry> billingChildEntries(const DataFolder &folder, qint64 clientId)
{
    const Database children = Database::open(folder, QStringLiteral("Children.MDB"));
    QList<BillingChildEntry> entries;
    for (const Row &row : children.select(
             QStringLiteral("SELECT * FROM \"Children Information\" WHERE ClientID = ? "
                            "AND \"Delete\" = 0 ORDER BY ChildOrder, ChildID"),
             {clientId})) {
        const ChosenChild chosen{row.integer(QStringLiteral("ChildID")),
                                 row.integer(QStringLiteral("Rate")),
                                 row.integer(QStringLiteral("Subsidy"))};
        entries.append({chosen, row.text(QStringLiteral("ChildLastName")) + QStringLiteral(", ")
                                    + row.text(QStringLiteral("ChildFirstName"))});
    }
    return entries;
}

} // namespace ketora
