/*
 * Opens a family's Clients.MDB together with the other files it needs on one connection, under
 * fixed aliases. It also provides helpers that run on that connection: recounting a family's
 * active children, requiring a family to exist and refusing texts longer than their fields. The
 * helpers' queries name tables through the aliases ({clients.…}, {children.…}), so they need a
 * Database from openFamilyFiles with the matching files attached.
 */
#include "records/FamilyFiles.h"

#include "base/Refusal.h"
#include "store/FileLayout.h"
#include "store/StoreError.h"

namespace ketora {

Database openFamilyFiles(const DataFolder &folder, const FamilyFileSet &set)
{
    // Clients.MDB is always opened; the files the set asks for are appended to it.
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
    // A null `Delete` counts as active, the same rule deactivateIfNoActiveChild uses.
    const std::optional<Row> counted = files.selectFirst(
        QStringLiteral("SELECT count(*) FROM {children.Children Information} "
                       "WHERE ClientID = ? AND COALESCE(\"Delete\", 0) = 0"),
        {clientId});
    // No row is counted as zero children.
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

void refuseTooLongTexts(const QString &fileName, const QString &table, const FieldValues &values)
{
    const TableLayout *layout = fileLayoutOf(fileName)->table(table);
    Q_ASSERT(layout);
    for (const auto &[name, value] : values) {
        const FieldDef *field = layout->field(name);
        // Only text fields given as strings are measured, by QString::size. Names missing from the
        // layout and values of other types pass unchecked.
        if (field && field->type == FieldType::Text && value.typeId() == QMetaType::QString
            && value.toString().size() > field->size)
            throw Refusal(QStringLiteral("%1 holds at most %2 characters.").arg(field->name).arg(field->size),
                          Refusal::Icon::Warning, field->name);
    }
}

} // namespace ketora
