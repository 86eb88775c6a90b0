#pragma once

#include "store/StoredValue.h"

#include <QHash>
#include <QSharedPointer>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace ketora {

// The columns of a query's rows, shared by all of them: their names in order and where each
// name is, and the tables they were read from (for messages). A name is looked up by its
// spelling first and then without regard to case.
class RowColumns {
public:
    explicit RowColumns(QStringList names, QString tables = QString());

    const QStringList &names() const { return m_names; }
    const QString &tables() const { return m_tables; }
    int indexOf(const QString &name) const;

private:
    QStringList m_names;
    QString m_tables;
    QHash<QString, int> m_positions; // the first column of each spelling
};

// One row read from the store: its fields in layout order, reachable by position (0-based)
// or by name (without regard to case), with typed readers that apply the stored-value rules.
// A name or position the row does not have is a mistake in the program, never an empty
// value: it throws StoreError (ItemNotFound) naming the field and the tables read.
class Row {
public:
    Row() = default;
    Row(QSharedPointer<const RowColumns> columns, QVariantList values);

    int size() const { return m_values.size(); }
    const QStringList &names() const;
    // Every raw stored value, in column order.
    const QVariantList &values() const { return m_values; }

    // The raw stored value. Throws StoreError (ItemNotFound) for a name or position the row
    // lacks.
    QVariant value(int position) const;
    QVariant value(const QString &name) const;
    bool has(const QString &name) const { return indexOf(name) >= 0; }
    int indexOf(const QString &name) const;

    // A field that tables of older data folders may lack (one a later version added): its value,
    // or nullopt when the row has no such field. Read with the stored-value rules (stored::...).
    std::optional<QVariant> lateField(const QString &name) const;

    template <typename Key> bool isNull(const Key &key) const { return stored::isNull(value(key)); }
    template <typename Key> QString text(const Key &key) const { return stored::toText(value(key)); }
    template <typename Key> qint64 integer(const Key &key) const { return stored::toInteger(value(key)); }
    template <typename Key> double number(const Key &key) const { return stored::toDouble(value(key)); }
    template <typename Key> bool boolean(const Key &key) const { return stored::toBool(value(key)); }
    template <typename Key> Money money(const Key &key) const { return stored::toMoney(value(key)); }
    template <typename Key> QDate date(const Key &key) const { return stored::toDate(value(key)); }
    template <typename Key> QTime time(const Key &key) const { return stored::toTime(value(key)); }
    template <typename Key> QDateTime dateTime(const Key &key) const { return stored::toDateTime(value(key)); }

private:
    QString readFrom() const;

    QSharedPointer<const RowColumns> m_columns;
    QVariantList m_values;
};

} // namespace ketora
