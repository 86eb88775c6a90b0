/*
 * Reads the active children of a set of families from the `Children Information` table and groups
 * them by family. Each child carries the child id, rate and subsidy numbers it brings into a
 * billing run, and its "last, first" text. Children come in ChildOrder, then ChildID order.
 */
#include "billing/BillingChildList.h"

#include "store/Database.h"

#include <QSet>

namespace ketora {

QHash<qint64, QList<BillingChildEntry>> billingChildEntries(const DataFolder &folder,
                                                            const QList<qint64> &clientIds)
{
    // Repeated ids collapse here. An empty list takes the whole-table query and returns nothing.
    const QSet<qint64> wanted(clientIds.cbegin(), clientIds.cend());
    const Database children = Database::open(folder, QStringLiteral("Children.MDB"));
    QHash<qint64, QList<BillingChildEntry>> entries;
    // One family is one look-up by its index; many are one pass over the table.
    const QList<Row> rows = clientIds.size() == 1
        ? children.select(QStringLiteral("SELECT * FROM \"Children Information\" WHERE ClientID = ? "
                                         "AND \"Delete\" = 0 ORDER BY ChildOrder, ChildID"),
                          {clientIds.first()})
        : children.select(QStringLiteral("SELECT * FROM \"Children Information\" WHERE \"Delete\" = 0 "
                                         "ORDER BY ChildOrder, ChildID"));
    for (const Row &row : rows) {
        const qint64 clientId = row.integer(QStringLiteral("ClientID"));
        // Needed because the many-family query returns every family's children.
        if (!wanted.contains(clientId))
            continue;
        const ChosenChild chosen{row.integer(QStringLiteral("ChildID")),
                                 row.integer(QStringLiteral("Rate")),
                                 row.integer(QStringLiteral("Subsidy"))};
        // A family's list is created only on its first child, so families without active children
        // stay absent.
        entries[clientId].append({chosen, row.text(QStringLiteral("ChildLastName")) + QStringLiteral(", ")
                                              + row.text(QStringLiteral("ChildFirstName"))});
    }
    return entries;
}

} // namespace ketora
