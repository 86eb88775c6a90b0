#pragma once

#include "rates/BillingType.h"
#include "rates/RateFields.h"
#include "rates/Side.h"
#include "store/Database.h"
#include "store/Row.h"

#include <QHash>
#include <QString>

#include <optional>

namespace ketora {

class TableLayout;

// One rate row. Rate fields are doubles; an empty field is "not set" and takes no part.
// Fields are read by their names in RateFields.h only, so no rule reads a misspelt field.
class RateRow {
public:
    explicit RateRow(Row row) : m_row(std::move(row)) {}

    // The field's value, or nullopt when it is empty.
    std::optional<double> number(RateField field) const { return numberNamed(rateFieldName(field)); }
    // The value when set and above 0.
    std::optional<double> positive(RateField field) const;
    bool flag(RateField field) const { return m_row.boolean(rateFieldName(field)); }
    // `day n`, `hour n`, `holiday credit n` (RateFields.h gives their ranges).
    std::optional<double> dayPrice(int days) const { return numberNamed(dayPriceField(days)); }
    std::optional<double> hourPrice(int hours) const { return numberNamed(hourPriceField(hours)); }
    std::optional<double> holidayCredit(int credit) const { return numberNamed(holidayCreditField(credit)); }
    // The rate's name as the user typed it.
    QString name() const { return m_row.text(1).trimmed(); }
    const Row &row() const { return m_row; }

private:
    std::optional<double> numberNamed(const QString &field) const;

    Row m_row;
};

// The field that numbers the rows of a rate table ("Hourly Index" .. "Complex Index"): a
// rate table is one numbered by a counter at position 0 and named at position 1. Empty for
// any other table.
QString rateNumberField(const TableLayout &table);

// Every rate row of both sides, read once per billing run. Rows are found by billing type and
// rate number (the identifier at position 0 compared as a number), never by name.
class RateTables {
public:
    static RateTables load(const DataFolder &folder);

    // The row of the type's table on that side (for progressive rates, the row of the table
    // that names the rate); nullptr when no row has the number.
    const RateRow *find(Side side, BillingType type, qint64 rateNumber) const;
    const RateRow *findProgressive(Side side, ProgressiveTable table, qint64 rateNumber) const;

    // The table that holds a type's rows on a side ("Hourly", "Daily Sub", ...); for the
    // progressive type the table that names the rate ("reg days weekdays" / "... Sub").
    static QString tableName(Side side, BillingType type);

private:
    const RateRow *findIn(const QString &table, qint64 rateNumber) const;

    QHash<QString, QHash<qint64, RateRow>> m_tables; // lower-case table name -> rows by number
};

} // namespace ketora
