#pragma once

#include "store/FileLayout.h"
#include "store/TableLayout.h"

#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>

// How the data files look on a PostgreSQL server. Used by the store only.
//
// Names: the server keeps every table, field and saved query under its name in lower case,
// the form PostgreSQL gives a name written without quotes. SQL written for the data files
// therefore runs unchanged: a bare name folds to lower case on its own, and the server's
// session lowers a quoted name ("Parents Information") before the server sees it. The names a
// query's rows carry are given back in their declared spelling.
namespace ketora::serversql {

// The schema that holds a data file: its name in lower case without the extension
// ("Ledger24.MDB" -> "ledger24").
QString schemaOfFile(const QString &fileName);

// The schema that holds the store's own record of the files it keeps.
inline constexpr const char catalogSchema[] = "ketora";

// The hidden column that numbers every row in the order the rows were added, where the data
// files have SQLite's row id. Rows read from the server never show it.
inline constexpr const char rowKeyColumn[] = "ketora_rowid";

// A name as the server keeps it: ASCII letters lowered, as PostgreSQL lowers a bare name.
QString folded(const QString &name);
// A name as the server keeps it, quoted.
QString quoted(const QString &name);
QString qualified(const QString &schema, const QString &table);

// The SELECT of a saved query as the server takes it: its quoted names lowered.
QString viewSelect(const QueryLayout &query);

// The declared spelling of a name the server gave back in lower case ("clientid" ->
// "ClientID"); a name no layout declares is returned as it came.
QString declaredName(const QString &serverName);
// The same for a field of a table, where two tables spell one name differently.
QString declaredFieldName(const QString &table, const QString &serverName);

// The statements that make a table of the layout in the schema: the table with its fields in
// layout order and the hidden row key last, then its indexes.
QStringList createTableSql(const TableLayout &table, const QString &schema);
QString columnSql(const FieldDef &field);
QString createViewSql(const QueryLayout &query, const QString &schema);

} // namespace ketora::serversql
