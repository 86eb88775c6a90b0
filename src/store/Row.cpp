#include "store/Row.h"

#include <utility>

namespace ketora {

Row::Row(QSharedPointer<const QStringList> names, QVariantList values)
    : m_names(std::move(names))
    , m_values(std::move(values))
{
}

const QStringList &Row::names() const
{
    static const QStringList none;
    return m_names ? *m_names : none;
}

int Row::indexOf(const QString &name) const
{
    const QStringList &all = names();
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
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
