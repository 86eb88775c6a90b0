#pragma once

#include "store/Database.h"

#include <optional>

namespace ketora {

// The settings tables (`CenterInfo`, `CenterTimes`, `Preferences`, `Discounts`, the closed-day
// calendars, ...) hold one row and no key of their own. These are the one way to read and
// write such a row. Both throw StoreError.

// The table's row, or nullopt when the table is empty.
std::optional<Row> readSingleRow(const Database &database, const QString &table);

// Changes the named fields of the table's row, or adds the row when the table has none.
// Fields not named keep what they hold. Runs inside the caller's transaction.
void writeSingleRow(Database &database, const QString &table, const FieldValues &values);

// The same in a transaction of its own on the named file.
void writeSingleRow(const DataFolder &folder, const QString &fileName, const QString &table,
                    const FieldValues &values);

} // namespace ketora
