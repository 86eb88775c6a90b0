/*
 * Looks up a row's fields by name or position: RowColumns, shared by every row of one read, maps
 * each exact spelling to its first column and falls back to a case-blind scan. Row pairs those
 * columns with its values and throws ItemNotFound for a field it lacks, except through lateField.
 */
#include "store/Row.h"

#include "store/StoreError.h"

#include <utility>

namespace ketora {

RowColumns::RowColumns(QStringList names, QString tables)
    : m_names(std::move(names))
    , m_tables(std::move(tables))
{
    m_positions.reserve(m_names.size());
    for (int i = 0; i < m_names.size(); ++i) {
        // With names Id, Name, Id the map keeps Id at 0, so the first column wins.
        if (!m_positions.contains(m_names[i]))
            m_positions.insert(m_names[i], i);
    }
}

int RowColumns::indexOf(const QString &name) const
{
    if (const auto found = m_positions.constFind(name); found != m_positions.constEnd())
        return *found;
    // Not spelt exactly: the first column equal without regard to case wins, so id finds Id at 0.
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

Row::Row(QSharedPointer<const RowColumns> columns, QVariantList values)
    : m_columns(std::move(columns))
    , m_values(std::move(values))
{
}

const QStringList &Row::names() const
{
    // A static list gives a row made with no columns a lasting empty reference.
    static const QStringList none;
    return m_columns ? m_columns->names() : none;
}

int Row::indexOf(const QString &name) const
{
    return m_columns ? m_columns->indexOf(name) : -1;
}

QString Row::readFrom() const
{
    const QString tables = m_columns ? m_columns->tables() : QString();
    return tables.isEmpty() ? QStringLiteral("the row read") : QStringLiteral("the rows read from %1").arg(tables);
}

QVariant Row::value(int position) const
{
    // A row of 3 values takes positions 0 to 2; position 3 throws.
    if (position < 0 || position >= m_values.size()) {
        throw StoreError(StoreErrorKind::ItemNotFound,
                         QStringLiteral("There is no field %1 (counting from 0) in %2, which has %3.")
                             .arg(position)
                             .arg(readFrom())
                             .arg(m_values.size()));
    }
    return m_values[position];
}

QVariant Row::value(const QString &name) const
{
    const int position = indexOf(name);
    if (position < 0)
        throw StoreError(StoreErrorKind::ItemNotFound, QStringLiteral("There is no field %1 in %2.").arg(name, readFrom()));
    return m_values[position];
}

std::optional<QVariant> Row::lateField(const QString &name) const
{
    const int position = indexOf(name);
    // A missing field is no error here: nullopt.
    if (position < 0)
        return std::nullopt;
    return m_values[position];
}

} // namespace ketora
