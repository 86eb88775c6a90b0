/*
 * Reads families from the Parents Information table of Clients.MDB. One query lists them for the
 * ledger window, filtered by their Delete flag, and the other looks up a single family's Cash Only
 * flag by ClientID.
 */
#include "ledger/LedgerFamilies.h"

#include "store/Database.h"

namespace ketora {

QList<ListEntry> ledgerFamilies(const DataFolder &folder, FamilyStatus status)
{
    const Database clients = Database::open(folder, QStringLiteral("Clients.MDB"));
    const bool deactivated = status == FamilyStatus::Deactivated;
    QList<ListEntry> families;
    for (const Row &row : clients.select(QStringLiteral(
             "SELECT ClientID, \"Mother Last Name\", \"Mother First Name\", \"Delete\" "
             "FROM \"Parents Information\" WHERE ClientID IS NOT NULL"))) {
        // Column 3 is the Delete flag. A set flag means deactivated, so each status keeps only the
        // rows whose flag matches it.
        if (row.boolean(3) != deactivated)
            continue;
        // The ClientID is the entry's second and third value alike.
        families.append({listtext::family(row.text(1).trimmed(), row.text(2).trimmed()),
                         row.integer(0), row.integer(0)});
    }
    sortByText(families);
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
