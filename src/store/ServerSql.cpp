#include "store/ServerSql.h"

#include "store/Ddl.h"

#include <QFileInfo>
#include <QHash>

namespace ketora::serversql {

// PostgreSQL folds unquoted names by ASCII letters only; lowering the same way keeps a quoted
// name and the same name written bare one name.
QString folded(const QString &name)
{
    QString lowered = name;
    for (QChar &c : lowered) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return lowered;
}

QString schemaOfFile(const QString &fileName)
{
    return folded(QFileInfo(fileName).completeBaseName());
}

QString quoted(const QString &name)
{
    QString escaped = folded(name);
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString qualified(const QString &schema, const QString &table)
{
    return schema.isEmpty() ? quoted(table) : quoted(schema) + QLatin1Char('.') + quoted(table);
}

// The schema a name before a dot stands for, when it is the alias of a file of the connection.
static QString schemaOfAlias(const QString &name, const SchemaAliases &aliases)
{
    const QString key = folded(name);
    if (key == QLatin1String("main") && !aliases.isEmpty())
        return aliases.first().second;
    for (const auto &[alias, schema] : aliases) {
        if (!alias.isEmpty() && alias == key)
            return schema;
    }
    return QString();
}

static bool startsName(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

static bool continuesName(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Where the name starting at `from` ends: a bare name, or a quoted or bracketed one.
static qsizetype endOfName(const QString &sql, qsizetype from)
{
    const qsizetype size = sql.size();
    if (from >= size)
        return from;
    const QChar c = sql[from];
    if (c == QLatin1Char('"') || c == QLatin1Char('[')) {
        const QChar close = c == QLatin1Char('"') ? QLatin1Char('"') : QLatin1Char(']');
        qsizetype end = from + 1;
        while (end < size) {
            if (sql[end] == close) {
                if (close == QLatin1Char('"') && end + 1 < size && sql[end + 1] == close) {
                    end += 2;
                    continue;
                }
                return end + 1;
            }
            ++end;
        }
        return size;
    }
    if (!startsName(c))
        return from;
    qsizetype end = from + 1;
    while (end < size && continuesName(sql[end]))
        ++end;
    return end;
}

QString translate(const QString &sql, const SchemaAliases &aliases)
{
    QString result;
    result.reserve(sql.size());
    const qsizetype size = sql.size();
    // What came before a name decides whether "x." is a file (FROM x.Table, JOIN, INTO,
    // UPDATE, TABLE, a FROM list, or x.Table.Field) or a table of the query (x.Field):
    // a query may call a table by a name that is also a file's alias.
    QString lastToken; // the last word in upper case, or the last sign
    QString clause;    // the last clause word: SELECT, FROM, WHERE, ...
    static const QStringList tableWords = {QStringLiteral("FROM"), QStringLiteral("JOIN"), QStringLiteral("INTO"),
                                           QStringLiteral("UPDATE"), QStringLiteral("TABLE")};
    static const QStringList clauseWords = {QStringLiteral("SELECT"), QStringLiteral("FROM"), QStringLiteral("WHERE"),
                                            QStringLiteral("ON"), QStringLiteral("GROUP"), QStringLiteral("ORDER"),
                                            QStringLiteral("SET"), QStringLiteral("VALUES"), QStringLiteral("HAVING"),
                                            QStringLiteral("LIMIT"), QStringLiteral("USING")};
    const auto namesAFile = [&](qsizetype after) {
        if (tableWords.contains(lastToken) || (lastToken == QLatin1String(",") && clause == QLatin1String("FROM")))
            return true;
        const qsizetype next = endOfName(sql, after + 1);
        return next > after + 1 && next < size && sql[next] == QLatin1Char('.');
    };
    const auto emitName = [&](const QString &name, qsizetype after, bool wasQuoted) {
        if (after < size && sql[after] == QLatin1Char('.') && namesAFile(after)) {
            if (const QString schema = schemaOfAlias(name, aliases); !schema.isEmpty()) {
                result += quoted(schema);
                return;
            }
        }
        result += wasQuoted ? quoted(name) : name;
    };
    qsizetype i = 0;
    while (i < size) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) {
            // A text literal, '' standing for one quote inside it.
            qsizetype end = i + 1;
            while (end < size) {
                if (sql[end] == QLatin1Char('\'')) {
                    if (end + 1 < size && sql[end + 1] == QLatin1Char('\''))
                        end += 2;
                    else
                        break;
                } else {
                    ++end;
                }
            }
            result += QStringView(sql).mid(i, end + 1 - i);
            i = end + 1;
            lastToken = QStringLiteral("'");
        } else if (c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('"') ? QLatin1Char('"') : QLatin1Char(']');
            QString name;
            qsizetype end = i + 1;
            while (end < size) {
                if (sql[end] == close) {
                    if (close == QLatin1Char('"') && end + 1 < size && sql[end + 1] == close) {
                        name += close;
                        end += 2;
                        continue;
                    }
                    break;
                }
                name += sql[end++];
            }
            i = end + 1;
            emitName(name, i, true);
            lastToken = QStringLiteral("\"");
        } else if (c == QLatin1Char('-') && i + 1 < size && sql[i + 1] == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            const qsizetype stop = end < 0 ? size : end;
            result += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (startsName(c) && (i == 0 || !continuesName(sql[i - 1]))) {
            const qsizetype end = endOfName(sql, i);
            const QString name = sql.mid(i, end - i);
            i = end;
            emitName(name, i, false);
            lastToken = name.toUpper();
            if (clauseWords.contains(lastToken))
                clause = lastToken;
        } else {
            result += c;
            ++i;
            if (!c.isSpace())
                lastToken = QString(c);
        }
    }
    return result;
}

static QHash<QString, QString> declaredNames()
{
    QHash<QString, QString> names;
    const auto add = [&](const QString &name) {
        const QString key = folded(name);
        if (key != name && !names.contains(key))
            names.insert(key, name);
    };
    for (const FileLayout &file : fileLayouts()) {
        for (const TablePlacement &placement : file.tables) {
            add(placement.layout.name());
            for (const FieldDef &field : placement.layout.fields())
                add(field.name);
        }
        for (const QueryLayout &query : file.queries)
            add(query.name);
    }
    return names;
}

QString declaredName(const QString &serverName)
{
    static const QHash<QString, QString> names = declaredNames();
    return names.value(serverName, serverName);
}

QString declaredFieldName(const QString &table, const QString &serverName)
{
    for (const FileLayout &file : fileLayouts()) {
        const TableLayout *layout = file.table(table);
        if (!layout)
            continue;
        for (const FieldDef &field : layout->fields()) {
            if (folded(field.name) == serverName)
                return field.name;
        }
    }
    return declaredName(serverName);
}

static QString sqlType(const FieldDef &field)
{
    switch (field.type) {
    case FieldType::Boolean: return QStringLiteral("SMALLINT");
    case FieldType::Byte: return QStringLiteral("SMALLINT");
    case FieldType::Integer: return QStringLiteral("SMALLINT");
    case FieldType::Long: return QStringLiteral("INTEGER");
    case FieldType::Currency: return QStringLiteral("NUMERIC(19,4)");
    case FieldType::Single: return QStringLiteral("REAL");
    case FieldType::Double: return QStringLiteral("DOUBLE PRECISION");
    // Dates and texts compare byte by byte, as in the data files, whatever the server's
    // language settings: "C" keeps every sort order and every comparison the same.
    case FieldType::DateTime: return QStringLiteral("TEXT COLLATE \"C\"");
    case FieldType::Text: return QStringLiteral("TEXT COLLATE \"C\"");
    case FieldType::Memo: return QStringLiteral("TEXT COLLATE \"C\"");
    case FieldType::LongBinary: return QStringLiteral("BYTEA");
    }
    return QString();
}

QString columnSql(const FieldDef &field)
{
    const QString name = quoted(field.name);
    // A sequence never gives a number twice, even after a rollback or a deletion.
    if (field.counter)
        return name + QLatin1String(" BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    QString sql = name + QLatin1Char(' ') + sqlType(field);
    if (field.type == FieldType::Boolean) {
        return sql + QLatin1String(" NOT NULL DEFAULT ")
            + ddl::literal(field.defaultValue.isValid() ? field.defaultValue : QVariant(false));
    }
    if (field.required)
        sql += QLatin1String(" NOT NULL");
    if (field.defaultValue.isValid())
        sql += QLatin1String(" DEFAULT ") + ddl::literal(field.defaultValue);
    if (field.type == FieldType::Text) {
        // Named as on the data files, so a writer reads which field and how long it may be.
        QString constraint = QStringLiteral("%1 holds at most %2 characters").arg(field.name).arg(field.size);
        constraint.replace(QLatin1Char('"'), QLatin1String("\"\""));
        sql += QStringLiteral(" CONSTRAINT \"%1\" CHECK (char_length(%2) <= %3)")
                   .arg(constraint, name)
                   .arg(field.size);
    }
    return sql;
}

QStringList createTableSql(const TableLayout &table, const QString &schema)
{
    QStringList columns;
    for (const FieldDef &field : table.fields())
        columns.append(columnSql(field));
    columns.append(QStringLiteral("%1 BIGINT GENERATED ALWAYS AS IDENTITY").arg(quoted(QLatin1String(rowKeyColumn))));
    QStringList statements = {QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
                                  .arg(qualified(schema, table.name()), columns.join(QLatin1String(",\n  ")))};
    for (const IndexDef &index : table.indexes()) {
        // Index names are per schema on the server, as they are per file in the data files.
        statements.append(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                              .arg(quoted(table.name() + QLatin1Char('.') + index.name),
                                   qualified(schema, table.name()), quoted(index.field)));
    }
    return statements;
}

QString createViewSql(const QueryLayout &query, const QString &schema)
{
    return QStringLiteral("CREATE VIEW %1 AS %2").arg(qualified(schema, query.name), translate(query.select));
}

} // namespace ketora::serversql
