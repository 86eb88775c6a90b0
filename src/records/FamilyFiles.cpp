#include "records/FamilyFiles.h"

#include "store/StoreError.h"

namespace ketora {

Database openFamilyFiles(const DataFolder &folder, const FamilyFileSet &set)
{
    QList<QPair<QString, QString>> files = {{QStringLiteral("Clients.MDB"), familyfile::clients}};
    if (set.children)
        files.append({QStringLiteral("Children.MDB"), familyfile::children});
    if (set.priority)
        files.append({QStringLiteral("Priority.mdb"), familyfile::priority});
    if (!set.ledgerFile.isEmpty())
        files.append({set.ledgerFile, familyfile::ledger});
    return Database::openTogether(folder, files);
}

int recountActiveChildren(Database &files, qint64 clientId)
{
    const std::optional<Row> counted = files.selectFirst(
        QStringLiteral("SELECT count(*) FROM {children.Children Information} "
                       "WHERE ClientID = ? AND COALESCE(\"Delete\", 0) = 0"),
        {clientId});
    const int count = counted ? static_cast<int>(counted->integer(0)) : 0;
    files.update(QStringLiteral("Parents Information"), {{QStringLiteral("Number of Children"), count}},
                 QStringLiteral("ClientID"), clientId, familyfile::clients);
    return count;
}

void requireFamily(const Database &files, qint64 clientId)
{
    if (!files.selectFirst(QStringLiteral("SELECT 1 FROM {clients.Parents Information} "
                                          "WHERE ClientID = ?"),
                           {clientId})) {
        throw StoreError(StoreErrorKind::NoCurrentRecord,
                         QStringLiteral("No current record: there is no family %1.").arg(clientId),
                         QStringLiteral("Clients.MDB"));
    }
}

} // namespace ketora
