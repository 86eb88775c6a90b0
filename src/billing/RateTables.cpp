/*
 * Loads the rate database's rate tables once and looks up rows by table and rate number. load
 * keeps only tables shaped as rate tables, keyed by lower-case name, with their rows keyed by the
 * integer in column 0. find turns a billing type into a table name, and findProgressive adds "
 * Sub" for the subsidy side before looking it up. The returned pointers point into the loaded
 * tables.
 */
#include "billing/RateTables.h"

#include "store/Ddl.h"
#include "store/FileLayout.h"

namespace ketora {

std::optional<double> RateRow::number(const QString &field) const
{
    const QVariant value = m_row.value(field);
    // A null field comes back as nullopt, so callers can tell an unset rate from a rate of 0.
    if (stored::isNull(value))
        return std::nullopt;
    return stored::toDouble(value);
}

std::optional<double> RateRow::positive(const QString &field) const
{
    const std::optional<double> value = number(field);
    // Zero and negative values count as unset: 0 and -2 both give nullopt.
    if (value && *value > 0)
        return value;
    return std::nullopt;
}

QString RateTables::tableName(Side side, int billingType)
{
    static const QStringList parentTables = {
        QStringLiteral("Hourly"), QStringLiteral("Daily"), QStringLiteral("Weekly"),
        QStringLiteral("BiWeekly"), QStringLiteral("Monthly"), QStringLiteral("reg days weekdays")};
    // Only indexes 0 to 5 have names; any other type gives an empty name, which find turns into
    // nullptr.
    if (billingType < 0 || billingType >= parentTables.size())
        return QString();
    return side == Side::Parent ? parentTables[billingType]
                                : parentTables[billingType] + QLatin1String(" Sub");
}

RateTables RateTables::load(const DataFolder &folder)
{
    RateTables tables;
    const Database rates = Database::open(folder, QStringLiteral("Rateinfo.Mdb"));
    const FileLayout *layout = subjectFileLayout(QStringLiteral("Rateinfo.Mdb"));
    for (const TablePlacement &placement : layout->tables) {
        const TableLayout &table = placement.layout;
        const QList<FieldDef> fields = table.fields();
        // Rate tables are those numbered by a counter at position 0 and named at position 1.
        if (fields.size() < 2 || !fields[0].counter || fields[1].name != QLatin1String("Table name"))
            continue;
        if (!rates.hasTable(table.name()))
            continue;
        // operator[] creates the entry even for a table with no rows, and insert replaces a row
        // whose number repeats, so the last one read wins.
        QHash<qint64, RateRow> &rows = tables.m_tables[table.name().toLower()];
        for (const Row &row : rates.select(QStringLiteral("SELECT * FROM %1").arg(ddl::quoted(table.name()))))
            rows.insert(row.integer(0), RateRow(row));
    }
    return tables;
}

const RateRow *RateTables::findProgressive(Side side, const QString &table, qint64 rateNumber) const
{
    const QString name = side == Side::Parent ? table : table + QLatin1String(" Sub");
    const auto rows = m_tables.constFind(name.toLower());
    if (rows == m_tables.constEnd())
        return nullptr;
    const auto row = rows->constFind(rateNumber);
    return row == rows->constEnd() ? nullptr : &*row;
}

const RateRow *RateTables::find(Side side, int billingType, qint64 rateNumber) const
{
    // The parent name is used here because findProgressive adds " Sub" itself; passing the side on
    // would give "Daily Sub Sub".
    const QString name = tableName(Side::Parent, billingType);
    return name.isEmpty() ? nullptr : findProgressive(side, name, rateNumber);
}

} // namespace ketora
