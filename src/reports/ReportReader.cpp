/*
 * Reads a layout's rows from the data folder. Source opens the layout's files under their aliases
 * and holds a read transaction. It checks that each table exists and turns selection fields into
 * quoted alias.column SQL. readReportContent joins the layout's own selection and the requested
 * one with AND, then runs the query. It then drops secret fields, unfolds numbered fields into
 * extra rows, and reads the first row of each lookup table. Last, it adds computed fields in order
 * and filters by the keep formula. StoreError becomes a ReportError naming the layout, while
 * FormulaError passes through unchanged.
 */
#include "reports/ReportReader.h"

#include "reports/FieldBinding.h"
#include "reports/FormulaSql.h"
#include "reports/ReportError.h"
#include "store/Database.h"
#include "store/Ddl.h"
#include "store/SecretFields.h"
#include "store/StoreError.h"

#include <QSet>

namespace ketora {

namespace {

// "Parents_Information" and "Parents Information" name one table.
QString tableKey(const QString &name)
{
    // Underscores become spaces, whitespace runs collapse, and case is dropped:
    // "Parents__Information " and "parents information" give the same key.
    return QString(name).replace(QLatin1Char('_'), QLatin1Char(' ')).simplified().toLower();
}

// Points into layout.data.tables, so the layout must outlive the Source that holds these.
struct ReadableTable {
    const LayoutTable *table;
    QStringList columns;
};

// Keeps a reference to the layout, which must outlive it. Members are built in declaration order,
// so the database is open before the read transaction starts and before the tables are listed.
class Source {
public:
    Source(const DataFolder &folder, const ReportLayout &layout)
        : m_layout(layout)
        , m_database(open(folder, layout))
    {
        for (const LayoutTable &table : layout.data.tables) {
            // Column names are read once here, and resolve matches selection fields against them.
            if (!m_database.hasTable(table.table, table.schema))
                throw ReportError(QStringLiteral("The report %1 reads the table %2, which its file does not have.")
                                      .arg(layout.fileName, table.table));
            m_tables.append({&table, m_database.fieldNames(table.table, table.schema)});
        }
    }

    Database &database() { return m_database; }

    QString fromClause() const
    {
        QStringList parts;
        for (const LayoutTable &table : m_layout.data.tables) {
            // The first table gives "qualified AS alias". Each later table is prefixed with its
            // join keyword and followed by its ON condition in parentheses, and the parts are
            // joined line by line.
            QString part = QStringLiteral("%1 AS %2").arg(ddl::qualified(table.schema, table.table), ddl::quoted(table.alias));
            if (!table.join.isEmpty())
                part = QStringLiteral("%1 %2 ON (%3)").arg(table.join, part, table.on);
            parts.append(part);
        }
        return parts.join(QLatin1Char('\n'));
    }

    // The SQL for a field of a selection: the layout's alias and the column as stored.
    QString resolve(const FormulaNode &node) const
    {
        // A field computed by a formula has no column to compare in SQL.
        if (node.kind == FormulaNode::Kind::FormulaField)
            throw FormulaError(node.position, QStringLiteral("{@%1} cannot narrow this report; name a field of its tables.").arg(node.field));
        const QString written = node.table.isEmpty() ? node.field : node.table + QLatin1Char('.') + node.field;
        // Narrowing by a PIN, one run at a time, would find it out.
        if (isSecretFieldName(node.field))
            throw FormulaError(node.position, QStringLiteral("{%1} is a secret field, which no selection may name.").arg(written));
        QList<std::pair<const LayoutTable *, QString>> found;
        for (const ReadableTable &readable : m_tables) {
            // A qualified name only searches the table whose alias has the same tableKey, while an
            // unqualified name searches every table.
            if (!node.table.isEmpty() && tableKey(readable.table->alias) != tableKey(node.table))
                continue;
            for (const QString &column : readable.columns) {
                // Columns compare without case, and the stored spelling is used in the SQL.
                if (column.compare(node.field, Qt::CaseInsensitive) == 0)
                    found.append({readable.table, column});
            }
        }
        if (found.isEmpty())
            throw FormulaError(node.position, QStringLiteral("this report does not read a field {%1}.").arg(written));
        // Also raised when one table has two columns that differ only in case.
        if (found.size() > 1)
            throw FormulaError(node.position, QStringLiteral("{%1} is in more than one table of this report; name its table.").arg(written));
        return QStringLiteral("%1.%2").arg(ddl::quoted(found.first().first->alias), ddl::quoted(found.first().second));
    }

private:
    // Data-folder files are opened together in one call, and scratch files such as Temp.MDB are
    // attached to that connection afterwards under their aliases.
    static Database open(const DataFolder &folder, const ReportLayout &layout)
    {
        QList<QPair<QString, QString>> dataFiles;
        for (const LayoutFile &file : layout.data.files) {
            if (!file.scratch)
                dataFiles.append({file.fileName, file.alias});
        }
        Database database = Database::openTogether(folder, dataFiles);
        for (const LayoutFile &file : layout.data.files) {
            if (file.scratch)
                database.attachScratch(file.fileName, file.alias);
        }
        return database;
    }

    const ReportLayout &m_layout;
    Database m_database;
    // Whatever a layout's SQL says, reading a report changes nothing.
    ReadTransaction m_read{m_database};
    QList<ReadableTable> m_tables;
};

SqlCondition selectionCondition(const Source &source, const QString &formula)
{
    // A blank formula yields a default-constructed condition, which readReportContent leaves out
    // of the WHERE clause when its SQL is empty.
    if (formula.trimmed().isEmpty())
        return {};
    return formulaToSql(parseFormula(formula), [&source](const FormulaNode &node) { return source.resolve(node); });
}

// The fields a report may show: a secret field that came with a "*" is left behind, so no
// part of a layout can show, compute or group by it.
QList<int> shownFields(const QStringList &names)
{
    // Returns positions rather than names, so toRows can copy values by index from rows that still
    // hold the secret columns.
    QList<int> shown;
    for (int i = 0; i < names.size(); ++i) {
        if (!isSecretFieldName(names[i]))
            shown.append(i);
    }
    return shown;
}

ReportRows toRows(const QList<Row> &stored, const QStringList &names)
{
    const QList<int> shown = shownFields(names);
    QStringList shownNames;
    for (int i : shown)
        shownNames.append(names[i]);
    // Every stored row keeps only the shown positions, in the same order as shownNames.
    ReportRows rows(shownNames);
    rows.rows().reserve(stored.size());
    for (const Row &row : stored) {
        QVariantList values;
        values.reserve(shown.size());
        for (int i : shown)
            values.append(row.value(i));
        rows.append(std::move(values));
    }
    return rows;
}

// The fields of a query that found no row, so that the layout's names still bind: joined to
// one row of its own, the query gives one row of empty fields.
QStringList columnNames(Database &database, const QString &sql, const QVariantList &parameters)
{
    // The single-row left side joined ON 1 = 0 yields exactly one row, with nulls in every query
    // column. mid(1) drops the "no row" column, and a failed select gives no names.
    const std::optional<Row> empty = database.selectFirst(
        QStringLiteral("SELECT * FROM (SELECT 0 AS \"no row\") AS one_row LEFT JOIN (%1) AS query_rows ON 1 = 0").arg(sql), parameters);
    return empty ? empty->names().mid(1) : QStringList();
}

// Example: suffixes "1","2"; fields (Day#,Day), (Minutes#,Minutes); counter "Place". A row Name,
// Day1, Minutes1, Day2, Minutes2 becomes two rows, Name,1,Day1,Minutes1 and Name,2,Day2,Minutes2,
// with each present only when its Day value is not null.
ReportRows unfold(const ReportRows &rows, const LayoutUnfold &unfold, const QString &layoutName)
{
    const auto named = [](const QString &pattern, const QString &suffix) {
        return QString(pattern).replace(QLatin1Char('#'), suffix);
    };
    // Columns read by any template are left out of the kept fields, so each numbered field appears
    // only under its plain name.
    QSet<int> numbered;
    QList<QList<int>> sources; // per suffix, per unfolded field: the column it reads
    for (const QString &suffix : unfold.suffixes) {
        QList<int> columns;
        for (const auto &[pattern, name] : unfold.fields) {
            const int column = rows.indexOf(named(pattern, suffix));
            if (column >= 0)
                numbered.insert(column);
            columns.append(column);
        }
        sources.append(columns);
    }
    // Only the first suffix is checked. A later suffix with missing columns gives nulls for them,
    // or no rows at all when its first template is missing.
    if (!sources.isEmpty() && std::all_of(sources.first().cbegin(), sources.first().cend(), [](int c) { return c < 0; }))
        throw ReportError(QStringLiteral("The report %1 unfolds %2, which its data does not have.")
                              .arg(layoutName, named(unfold.fields.first().first, unfold.suffixes.first())));
    QList<int> kept;
    QStringList names;
    for (int i = 0; i < rows.names().size(); ++i) {
        if (!numbered.contains(i)) {
            kept.append(i);
            names.append(rows.names()[i]);
        }
    }
    if (!unfold.counter.isEmpty())
        names.append(unfold.counter);
    for (const auto &field : unfold.fields)
        names.append(field.second);

    ReportRows result(names);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QVariantList &row = rows.row(r);
        for (qsizetype s = 0; s < sources.size(); ++s) {
            const QList<int> &columns = sources[s];
            // A null first field, or one beyond the row's end, which value() returns as null,
            // means this suffix adds no row.
            if (columns.first() < 0 || row.value(columns.first()).isNull())
                continue;
            QVariantList values;
            values.reserve(names.size());
            for (int column : kept)
                values.append(row[column]);
            if (!unfold.counter.isEmpty())
                values.append(qint64(s + 1));
            for (int column : columns)
                values.append(column >= 0 ? row[column] : QVariant());
            result.append(std::move(values));
        }
    }
    return result;
}

void addComputedFields(ReportContent &content, const LayoutData &data)
{
    for (const auto &[name, formula] : data.computed) {
        // Each computed field may use the ones before it.
        const BoundFormula bound(formula, content);
        const int field = content.rows.addField(name);
        RenderContext context;
        context.content = &content;
        QList<QVariantList> &rows = content.rows.rows();
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const QVariant value = bound.evaluate(context, r);
            // Rows shorter than the new field's index are padded with nulls.
            if (rows[r].size() <= field)
                rows[r].resize(field + 1);
            rows[r][field] = value;
        }
    }
}

void keepRows(ReportContent &content, const QString &keep)
{
    // A blank keep formula keeps every row.
    if (keep.trimmed().isEmpty())
        return;
    const BoundFormula condition(keep, content);
    RenderContext context;
    context.content = &content;
    QList<QVariantList> kept;
    // The content stays whole while the condition runs, because only the final assignment replaces
    // the rows.
    for (qsizetype row = 0; row < content.rows.size(); ++row) {
        if (condition.holds(context, row))
            kept.append(content.rows.row(row));
    }
    content.rows.rows() = std::move(kept);
}

} // namespace

ReportContent readReportContent(const DataFolder &folder, const ReportLayout &layout, const QString &selection)
{
    try {
        Source source(folder, layout);
        // The layout's own selection comes first. Parameters are appended in the same order as
        // their SQL, so the positional placeholders line up.
        const SqlCondition own = selectionCondition(source, layout.data.selection);
        const SqlCondition requested = selectionCondition(source, selection);
        QString sql = QStringLiteral("SELECT %1\nFROM %2").arg(layout.data.select, source.fromClause());
        QStringList conditions;
        QVariantList parameters;
        for (const SqlCondition *condition : {&own, &requested}) {
            if (!condition->sql.isEmpty()) {
                conditions.append(condition->sql);
                parameters.append(condition->parameters);
            }
        }
        if (!conditions.isEmpty())
            sql += QStringLiteral("\nWHERE ") + conditions.join(QStringLiteral(" AND "));
        if (!layout.data.order.isEmpty())
            sql += QStringLiteral("\nORDER BY ") + layout.data.order;
        const QList<Row> stored = source.database().select(sql, parameters);

        ReportContent content;
        // With no rows found, the names still come from the query, so the layout's fields bind on
        // an empty report.
        content.rows = toRows(stored, stored.isEmpty() ? columnNames(source.database(), sql, parameters)
                                                       : stored.first().names());
        // Unfolding comes before lookups, computed fields and keep, so those all see the unfolded
        // rows.
        if (layout.data.unfold)
            content.rows = unfold(content.rows, *layout.data.unfold, layout.fileName);
        for (const LayoutLookup &lookup : layout.data.lookups) {
            ReportLookup read;
            read.name = lookup.name;
            const QStringList fields = source.database().fieldNames(lookup.table, lookup.schema);
            // Lookup tables drop secret fields the same way as the main rows.
            const QList<int> shown = shownFields(fields);
            for (int i : shown)
                read.fields.append(fields[i]);
            const std::optional<Row> first = source.database().selectFirst(
                QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(ddl::qualified(lookup.schema, lookup.table)));
            // Only the first row is read. An empty table gives field names with no values.
            if (first) {
                for (int i : shown)
                    read.values.append(first->value(i));
            }
            content.lookups.append(read);
        }
        addComputedFields(content, layout.data);
        keepRows(content, layout.data.keep);
        return content;
    } catch (const FormulaError &) {
        throw;
    } catch (const StoreError &error) {
        // Storage failures reach the user as a ReportError naming the layout file and the store's
        // own text.
        throw ReportError(QStringLiteral("The report %1 cannot read its data: %2").arg(layout.fileName, error.text()));
    }
}

} // namespace ketora
