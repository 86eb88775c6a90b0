#pragma once

#include "store/FileLayout.h"
#include "store/TableLayout.h"

#include <QString>
#include <QVariant>

namespace ketora::ddl {

// Names in SQL, and the SQL texts that create what the layouts declare. Every name comes from
// the layouts, never from what a user typed, and is quoted as an identifier.

QString quoted(const QString &identifier);
// The table `table` of the file opened under the alias `alias`, as a statement names it for
// any store: {alias.Table}, which the store resolves; just "table" (quoted) for the first file
// when `alias` is empty. Throws StoreError for a name the mark cannot hold.
QString qualified(const QString &alias, const QString &table);

// The DDL below is the data folder's, for the SQLite file attached under `schema` (the main
// database when empty).

// The declaration of one field, as created and as appended to an older table:
// Counter INTEGER PRIMARY KEY AUTOINCREMENT, Boolean NOT NULL DEFAULT 0, Text VARCHAR(n) with
// a check that refuses longer values, Date/Time DATETIME, Currency CURRENCY, ...
// A default value written into DDL: text quoted, yes/no as -1/0.
QString literal(const QVariant &value);
QString columnSql(const FieldDef &field);
QString createTableSql(const TableLayout &table, const QString &schema = QString());
// One statement per index; index names are unique per table in the layouts but per file in
// the store, so the store's name is the table's name, a dot and the index's name.
QStringList createIndexSql(const TableLayout &table, const QString &schema = QString());
QString createViewSql(const QueryLayout &query, const QString &schema = QString());

} // namespace ketora::ddl
