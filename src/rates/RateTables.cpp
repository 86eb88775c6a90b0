/*
 * Loads every rate table of Rateinfo.Mdb into memory once and answers lookups by side, billing
 * type and rate number. load walks the file layout and keeps only the tables that rateNumberField
 * accepts and that exist in the store. Each row is filed under its lower-cased table name and its
 * number at position 0. find and findProgressive build table names with the same name functions
 * RateSetup uses, and findIn looks them up. RateRow reads fields by the names from RateFields,
 * with an empty value reading as nullopt.
 */
#include "rates/RateTables.h"

#include "store/Ddl.h"
#include "store/FileLayout.h"

namespace ketora {

std::optional<double> RateRow::numberNamed(const QString &field) const
{
    const QVariant value = m_row.value(field);
    if (stored::isNull(value))
        return std::nullopt;
    return stored::toDouble(value);
}

std::optional<double> RateRow::positive(RateField field) const
{
    // Zero and negative values count as not set. Example: 0.0 gives nullopt, and 2.5 gives 2.5.
    const std::optional<double> value = number(field);
    if (value && *value > 0)
        return value;
    return std::nullopt;
}

QString rateNumberField(const TableLayout &table)
{
    const QList<FieldDef> fields = table.fields();
    // A rate table needs at least two fields: a counter first, then the name field. This name
    // comparison is case-sensitive, unlike the lookups by field name.
    if (fields.size() < 2 || !fields[0].counter || fields[1].name != rateNameField())
        return QString();
    return fields[0].name;
}

QString RateTables::tableName(Side side, BillingType type)
{
    switch (type) {
    case BillingType::Hourly: return rateTableOnSide(side, QStringLiteral("Hourly"));
    case BillingType::Daily: return rateTableOnSide(side, QStringLiteral("Daily"));
    case BillingType::Weekly: return rateTableOnSide(side, QStringLiteral("Weekly"));
    case BillingType::Biweekly: return rateTableOnSide(side, QStringLiteral("BiWeekly"));
    case BillingType::Monthly: return rateTableOnSide(side, QStringLiteral("Monthly"));
    // The progressive type maps to the table that names the rate, the first of its family.
    case BillingType::Progressive: return progressiveTableName(ProgressiveTable::RegDaysWeekdays, side);
    }
    return QString();
}

RateTables RateTables::load(const DataFolder &folder)
{
    RateTables tables;
    const Database rates = Database::open(folder, QStringLiteral("Rateinfo.Mdb"));
    const FileLayout *layout = subjectFileLayout(QStringLiteral("Rateinfo.Mdb"));
    for (const TablePlacement &placement : layout->tables) {
        const TableLayout &table = placement.layout;
        // A table that is missing from the store is skipped, so later lookups in it return nullptr
        // instead of failing.
        if (rateNumberField(table).isEmpty() || !rates.hasTable(table.name()))
            continue;
        // The key is lower-cased because findIn lower-cases too. Example: "Special Rates Sub" is
        // found as "special rates sub".
        QHash<qint64, RateRow> &rows = tables.m_tables[table.name().toLower()];
        for (const Row &row : rates.select(QStringLiteral("SELECT * FROM %1").arg(ddl::quoted(table.name()))))
            rows.insert(row.integer(0), RateRow(row));
    }
    return tables;
}

const RateRow *RateTables::findIn(const QString &table, qint64 rateNumber) const
{
    const auto rows = m_tables.constFind(table.toLower());
    if (rows == m_tables.constEnd())
        return nullptr;
    const auto row = rows->constFind(rateNumber);
    // The pointer points into this object's tables, so it stays valid only while this RateTables
    // object lives.
    return row == rows->constEnd() ? nullptr : &*row;
}

const RateRow *RateTables::findProgressive(Side side, ProgressiveTable table, qint64 rateNumber) const
{
    return findIn(progressiveTableName(table, side), rateNumber);
}

const RateRow *RateTables::find(Side side, BillingType type, qint64 rateNumber) const
{
    return findIn(tableName(side, type), rateNumber);
}

} // namespace ketora
