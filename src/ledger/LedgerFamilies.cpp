#include "ledger/LedgerFamilies.h"

#include "store/Database.h"

#include <algorithm>

namespace ketora {

QList<ListEntry> ledgerFamilies(const DataFolder &folder, FamilyStatus status)
{
    const Database clients = Database::open(folder, QStringLiteral("Clients.MDB"));
    const bool deactivated = status == FamilyStatus::Deactivated;
    QList<ListEntry> families;
    for (const Row &row : clients.select(QStringLiteral(
             "SELECT ClientID, \"Mother Last Name\", \"Mother First Name\", \"Delete\" "
             "FROM \"Parents Information\" WHERE ClientID IS NOT NULL"))) {
        if (row.boolean(3) != deactivated)
            continue;
        families.append({ListsEngine::familyText(row.text(1).trimmed(), row.text(2).trimmed()),
                         row.integer(0), row.integer(0)});
    }
    std::stable_sort(families.begin(), families.end(), [](const ListEntry &a, const ListEntry &b) {
        const int order = QString::compare(a.text, b.text, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.id < b.id;
    });
    return families;
}

std::optional<bool> familyTakesCashOnly(const DataFolder &folder, qint64 clientId)
{
    const Database clients = Database::open(folder, QStringLiteral("Clients.MDB"));
    const std::optional<Row> row = clients.selectFirst(
        QStringLiteral("SELECT \"Cash Only\" FROM \"Parents Information\" WHERE ClientID = ?"), {clientId});
    if (!row)
        return std::nullopt;
    return row->boolean(0);
}

} // namespace ketora
