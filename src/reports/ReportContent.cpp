/*
 * Keeps a report's field names with a lowercased index for lookups without regard to case, and
 * reads a one-row lookup table's values by field name in the same way.
 */
#include "reports/ReportContent.h"

namespace ketora {

ReportRows::ReportRows(QStringList names) : m_names(std::move(names))
{
    // A name that comes twice (two joined tables with a ClientID) is found at its first place.
    for (int i = 0; i < m_names.size(); ++i) {
        if (!m_index.contains(m_names[i].toLower()))
            m_index.insert(m_names[i].toLower(), i);
    }
}

// A name already present in any case returns its index; rows appended earlier are not widened.
int ReportRows::addField(const QString &name)
{
    const int existing = indexOf(name);
    if (existing >= 0)
        return existing;
    m_names.append(name);
    m_index.insert(name.toLower(), int(m_names.size() - 1));
    return int(m_names.size() - 1);
}

bool ReportLookup::hasField(const QString &field) const
{
    return std::any_of(fields.cbegin(), fields.cend(), [&field](const QString &name) {
        return name.compare(field, Qt::CaseInsensitive) == 0;
    });
}

QVariant ReportLookup::value(const QString &field) const
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return values.value(i);
    }
    return QVariant();
}

} // namespace ketora
