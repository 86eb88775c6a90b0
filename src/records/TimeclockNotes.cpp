#include "records/TimeclockNotes.h"

#include "store/Database.h"

namespace ketora {

QString TimeclockNotes::table() const
{
    return m_employees ? QStringLiteral("Employees") : QStringLiteral("Clients");
}

QString TimeclockNotes::ownerField() const
{
    return m_employees ? QStringLiteral("EmployeeID") : QStringLiteral("ClientID");
}

QList<ListEntry> TimeclockNotes::people(bool onlyWithNotes) const
{
    QSet<qint64> withNotes;
    if (onlyWithNotes) {
        const Database notes = Database::open(m_folder, QStringLiteral("Notes.MDB"));
        for (const Row &row : notes.select(QStringLiteral("SELECT \"%1\", Note FROM \"%2\"").arg(ownerField(), table()))) {
            if (!row.text(1).trimmed().isEmpty())
                withNotes.insert(row.integer(0));
        }
    }
    const Database people = Database::open(m_folder, m_employees ? QStringLiteral("Employee.MDB")
                                                                 : QStringLiteral("Clients.MDB"));
    const QList<Row> rows = people.select(
        m_employees ? QStringLiteral("SELECT EmployeeID, \"Emp Last Name\", \"Emp First Name\" FROM "
                                     "\"Employee Information\" WHERE EmployeeID IS NOT NULL AND "
                                     "COALESCE(\"Delete\", 0) = 0 ORDER BY EmployeeID")
                    : QStringLiteral("SELECT ClientID, \"Mother Last Name\", \"Mother First Name\" FROM "
                                     "\"Parents Information\" WHERE ClientID IS NOT NULL AND "
                                     "COALESCE(\"Delete\", 0) = 0 ORDER BY ClientID"));
    QList<ListEntry> entries;
    for (const Row &row : rows) {
        if (onlyWithNotes && !withNotes.contains(row.integer(0)))
            continue;
        entries.append({ListsEngine::familyText(row.text(1).trimmed(), row.text(2).trimmed()), row.integer(0),
                        m_employees ? 0 : row.integer(0)});
    }
    return entries;
}

QSet<qint64> TimeclockNotes::familiesInGroups(ListFilter::Kind kind, const QList<qint64> &groupIds) const
{
    QSet<qint64> families;
    if (kind == ListFilter::Kind::All || groupIds.isEmpty())
        return families;
    const QSet<qint64> chosen(groupIds.begin(), groupIds.end());
    const Database children = Database::open(m_folder, QStringLiteral("Children.MDB"));
    for (const Row &row : children.select(QStringLiteral(
             "SELECT ClientID, Class, Program FROM \"Children Information\" "
             "WHERE ChildID IS NOT NULL AND COALESCE(\"Delete\", 0) = 0"))) {
        const int field = kind == ListFilter::Kind::Classrooms ? 1 : 2;
        if (!row.isNull(field) && chosen.contains(row.integer(field)))
            families.insert(row.integer(0));
    }
    return families;
}

QString TimeclockNotes::note(qint64 id) const
{
    const Database notes = Database::open(m_folder, QStringLiteral("Notes.MDB"));
    const std::optional<Row> row = notes.selectFirst(
        QStringLiteral("SELECT Note FROM \"%1\" WHERE \"%2\" = ?").arg(table(), ownerField()), {id});
    if (!row)
        return {};
    QString text = row->text(0);
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

void TimeclockNotes::setNotes(const QList<qint64> &ids, const QString &text)
{
    Database notes = Database::open(m_folder, QStringLiteral("Notes.MDB"));
    WriteTransaction transaction(notes);
    const FieldValues value = {{QStringLiteral("Note"), text.left(maxLength)}};
    for (qint64 id : ids) {
        if (notes.update(table(), value, ownerField(), id) == 0)
            notes.insert(table(), FieldValues{{ownerField(), id}} + value);
    }
    transaction.commit();
}

} // namespace ketora
