#include "store/Row.h"

#include <utility>

namespace ketora {

RowColumns::RowColumns(QStringList names)
    : m_names(std::move(names))
{
    m_positions.reserve(m_names.size());
    for (int i = 0; i < m_names.size(); ++i) {
        if (!m_positions.contains(m_names[i]))
            m_positions.insert(m_names[i], i);
    }
}

int RowColumns::indexOf(const QString &name) const
{
    if (const auto found = m_positions.constFind(name); found != m_positions.constEnd())
        return *found;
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
    static const QStringList none;
    return m_columns ? m_columns->names() : none;
}

int Row::indexOf(const QString &name) const
{
    return m_columns ? m_columns->indexOf(name) : -1;
}

QVariant Row::value(int position) const
{
    return position >= 0 && position < m_values.size() ? m_values[position] : QVariant();
}

QVariant Row::value(const QString &name) const
{
    return value(indexOf(name));
}

} // namespace ketora
