#pragma once

#include "store/Database.h"
#include "store/Row.h"

#include <QHash>
#include <QString>

#include <optional>

namespace ketora {

// The two sides every charged day is computed on.
enum class Side { Parent, Subsidy };

namespace billingtype {
constexpr int hourly = 0;
constexpr int daily = 1;
constexpr int weekly = 2;
constexpr int biweekly = 3;
constexpr int monthly = 4;
constexpr int progressive = 5;
} // namespace billingtype

// One rate row. Rate fields are doubles; an empty field is "not set" and takes no part.
class RateRow {
public:
    explicit RateRow(Row row) : m_row(std::move(row)) {}

    // The field's value, or nullopt when it is empty; names compare without regard to case.
    std::optional<double> number(const QString &field) const;
    // The value when set and above 0.
    std::optional<double> positive(const QString &field) const;
    bool flag(const QString &field) const { return m_row.boolean(field); }
    // The rate's name as the user typed it.
    QString name() const { return m_row.text(1).trimmed(); }
    const Row &row() const { return m_row; }

private:
    Row m_row;
};

// Every rate row of both sides, read once per billing run. Rows are found by billing type and
// rate number (the identifier at position 0 compared as a number), never by name.
class RateTables {
public:
    static RateTables load(const DataFolder &folder);

    // The row of the type's table on that side (for progressive rates, of the table given by
    // its name among the progressive tables); nullptr when no row has the number.
    const RateRow *find(Side side, int billingType, qint64 rateNumber) const;
    const RateRow *findProgressive(Side side, const QString &table, qint64 rateNumber) const;

    // The table that holds a type's rows on a side ("Hourly", "Daily Sub", ...); for the
    // progressive type the table that names the rate ("reg days weekdays" / "... Sub").
    static QString tableName(Side side, int billingType);

private:
    QHash<QString, QHash<qint64, RateRow>> m_tables; // lower-case table name -> rows by number
};

} // namespace ketora
