/*
 * Turns the layouts' declarations into SQL text for the data folder: createTableSql joins one
 * declaration per field from columnSql, which takes the type from sqlType and any default from
 * literal; index and view statements name their target through inSchema. Every name passes through
 * quoted, so spaces or quote marks in it never split it.
 */
#include "store/Ddl.h"

#include "store/SqlText.h"

namespace ketora::ddl {

QString quoted(const QString &identifier)
{
    // Doubling each double quote keeps it inside the name: a"b becomes "a""b".
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString qualified(const QString &alias, const QString &table)
{
    // An empty alias means the first file, reached unqualified; any other becomes the mark the
    // store resolves.
    return alias.isEmpty() ? quoted(table) : sqltext::fileTableMark(alias, table);
}

// A table of the file attached under `schema`.
static QString inSchema(const QString &schema, const QString &table)
{
    // Quoting each part alone keeps a dot inside a name, as in an index's Table.Index.
    return schema.isEmpty() ? quoted(table) : quoted(schema) + QLatin1Char('.') + quoted(table);
}

static QString sqlType(const FieldDef &field)
{
    switch (field.type) {
    case FieldType::Boolean: return QStringLiteral("BOOLEAN");
    case FieldType::Byte: return QStringLiteral("TINYINT");
    case FieldType::Integer: return QStringLiteral("SMALLINT");
    case FieldType::Long: return QStringLiteral("INTEGER");
    case FieldType::Currency: return QStringLiteral("CURRENCY");
    case FieldType::Single: return QStringLiteral("FLOAT");
    case FieldType::Double: return QStringLiteral("DOUBLE");
    case FieldType::DateTime: return QStringLiteral("DATETIME");
    case FieldType::Text: return QStringLiteral("VARCHAR(%1)").arg(field.size);
    case FieldType::Memo: return QStringLiteral("TEXT");
    case FieldType::LongBinary: return QStringLiteral("BLOB");
    }
    return QString();
}

QString literal(const QVariant &value)
{
    // Texts take single quotes with inner ones doubled: O'Brien becomes 'O''Brien'. Yes/no gives
    // -1 or 0; other values go unquoted.
    if (value.typeId() == QMetaType::QString) {
        QString text = value.toString();
        text.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    return value.toString();
}

QString columnSql(const FieldDef &field)
{
    const QString name = quoted(field.name);
    // A Counter returns here as the table's key, so its required flag and default go unwritten.
    if (field.counter)
        return name + QLatin1String(" INTEGER PRIMARY KEY AUTOINCREMENT");
    QString sql = name + QLatin1Char(' ') + sqlType(field);
    // A yes/no field never holds null; without a layout default it gets 0.
    if (field.type == FieldType::Boolean) {
        sql += QLatin1String(" NOT NULL DEFAULT ") + literal(field.defaultValue.isValid()
                                                             ? field.defaultValue
                                                             : QVariant(false));
        return sql;
    }
    if (field.required)
        sql += QLatin1String(" NOT NULL");
    if (field.defaultValue.isValid())
        sql += QLatin1String(" DEFAULT ") + literal(field.defaultValue);
    // For a Text field Name of size 30 this adds CONSTRAINT "Name holds at most 30 characters"
    // CHECK (length("Name") <= 30); the first arg call fills %1 and %2, the last fills %3.
    if (field.type == FieldType::Text) {
        // The constraint's name is the message a writer gets for a value that is too long.
        sql += QStringLiteral(" CONSTRAINT %1 CHECK (length(%2) <= %3)")
                   .arg(quoted(QStringLiteral("%1 holds at most %2 characters")
                                   .arg(field.name)
                                   .arg(field.size)),
                        name)
                   .arg(field.size);
    }
    return sql;
}

QString createTableSql(const TableLayout &table, const QString &schema)
{
    QStringList columns;
    for (const FieldDef &field : table.fields())
        columns.append(columnSql(field));
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
        .arg(inSchema(schema, table.name()), columns.join(QLatin1String(",\n  ")));
}

QStringList createIndexSql(const TableLayout &table, const QString &schema)
{
    QStringList statements;
    // Index ByName of table Kids in schema A gives CREATE INDEX "A"."Kids.ByName" ON "Kids";
    // SQLite looks for the table in the index's schema, so the table takes no prefix.
    for (const IndexDef &index : table.indexes()) {
        statements.append(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                              .arg(inSchema(schema, table.name() + QLatin1Char('.') + index.name),
                                   quoted(table.name()), quoted(index.field)));
    }
    return statements;
}

QString createViewSql(const QueryLayout &query, const QString &schema)
{
    return QStringLiteral("CREATE VIEW %1 AS %2").arg(inSchema(schema, query.name), query.select);
}

} // namespace ketora::ddl
