#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ketora {

// The rows a report shows, in the order it shows them, with the stored values as read
// (computed fields hold Money). Fields are found by name without regard to case.
class ReportRows {
public:
    ReportRows() = default;
    explicit ReportRows(QStringList names);

    const QStringList &names() const { return m_names; }
    int indexOf(const QString &name) const { return m_index.value(name.toLower(), -1); }
    int addField(const QString &name);

    qsizetype size() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const QVariantList &row(qsizetype index) const { return m_rows[index]; }
    QVariant value(qsizetype row, int field) const { return field >= 0 ? m_rows[row].value(field) : QVariant(); }

    void append(QVariantList values) { m_rows.append(std::move(values)); }
    QList<QVariantList> &rows() { return m_rows; }

private:
    QStringList m_names;
    QHash<QString, int> m_index;
    QList<QVariantList> m_rows;
};

// A one-row table the layout reads beside its rows (the center's name and address).
struct ReportLookup {
    QString name;
    QStringList fields;
    QVariantList values; // empty when the table has no row
    QVariant value(const QString &field) const;
    bool hasField(const QString &field) const;
};

struct ReportContent {
    ReportRows rows;
    QList<ReportLookup> lookups;
};

} // namespace ketora
