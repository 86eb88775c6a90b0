/*
 * Reads and writes the one row of a keyless settings table by ordering on the database's row key
 * and taking the first row, so that if a table held several rows, reading and writing would both
 * reach the same lowest-keyed one.
 */
#include "store/SingleRowTable.h"

#include "store/Ddl.h"

namespace ketora {

std::optional<Row> readSingleRow(const Database &database, const QString &table)
{
    return database.selectFirst(
        QStringLiteral("SELECT * FROM %1 ORDER BY %2 LIMIT 1").arg(ddl::quoted(table), database.rowKey()));
}

void writeSingleRow(Database &database, const QString &table, const FieldValues &values)
{
    // The row has no key of its own; its row key finds it again.
    const auto existing = database.selectFirst(
        QStringLiteral("SELECT %2 AS RowKey FROM %1 ORDER BY %2 LIMIT 1").arg(ddl::quoted(table), database.rowKey()));
    // Column 0 is the RowKey just selected; it picks the row to update.
    if (existing)
        database.update(table, values, database.rowKey(), existing->value(0));
    else
        database.insert(table, values);
}

void writeSingleRow(const DataFolder &folder, const QString &fileName, const QString &table,
                    const FieldValues &values)
{
    Database database = Database::open(folder, fileName);
    WriteTransaction transaction(database);
    writeSingleRow(database, table, values);
    // Reached only when the write did not throw.
    transaction.commit();
}

} // namespace ketora
