/*
 * Reads and writes the time clock's notes in Notes.MDB. The Person given at construction picks
 * both the table and its key field for every query here. people() combines those notes with the
 * Lists window's entries, and familiesInGroups reads Children.MDB to narrow families by classroom
 * or program.
 */
#include "records/TimeclockNotes.h"

#include "store/Database.h"

namespace ketora {

QString TimeclockNotes::table() const
{
    return m_person.noteTable();
}

QString TimeclockNotes::ownerField() const
{
    return m_person.noteKeyField();
}

QList<ListEntry> TimeclockNotes::people(bool onlyWithNotes) const
{
    QSet<qint64> withNotes;
    if (onlyWithNotes) {
        const Database notes = Database::open(m_folder, QStringLiteral("Notes.MDB"));
        // Blank or whitespace-only notes do not count, so a family whose note was cleared drops
        // out of the filtered list.
        for (const Row &row : notes.select(QStringLiteral("SELECT \"%1\", Note FROM \"%2\"").arg(ownerField(), table()))) {
            if (!row.text(1).trimmed().isEmpty())
                withNotes.insert(row.integer(0));
        }
    }
    QList<ListEntry> entries = ListsEngine(m_folder).families(m_person);
    if (onlyWithNotes)
        entries.removeIf([&withNotes](const ListEntry &entry) { return !withNotes.contains(entry.id); });
    return entries;
}

QSet<qint64> TimeclockNotes::familiesInGroups(ListFilter::Kind kind, const QList<qint64> &groupIds) const
{
    QSet<qint64> families;
    // An All filter or an empty id list gives an empty set without reading Children.MDB.
    if (kind == ListFilter::Kind::All || groupIds.isEmpty())
        return families;
    const QSet<qint64> chosen(groupIds.begin(), groupIds.end());
    const Database children = Database::open(m_folder, QStringLiteral("Children.MDB"));
    for (const Row &row : children.select(QStringLiteral(
             "SELECT ClientID, Class, Program FROM \"Children Information\" "
             "WHERE ChildID IS NOT NULL AND COALESCE(\"Delete\", 0) = 0"))) {
        // Column 1 is Class for classrooms, and column 2 is Program otherwise. A child with that
        // column null is skipped. Deleted children are excluded by the query, but the family's own
        // Delete flag is not checked.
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
    // Only trailing spaces are removed; trailing tabs or line breaks stay.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

void TimeclockNotes::setNotes(const QList<qint64> &ids, const QString &text)
{
    Database notes = Database::open(m_folder, QStringLiteral("Notes.MDB"));
    WriteTransaction transaction(notes);
    // Longer text is cut to 255 characters rather than refused.
    const FieldValues value = {{QStringLiteral("Note"), text.left(maxLength)}};
    for (qint64 id : ids) {
        // Updates first and inserts only when no row changed, so an id without a note row gains
        // one.
        if (notes.update(table(), value, ownerField(), id) == 0)
            notes.insert(table(), FieldValues{{ownerField(), id}} + value);
    }
    transaction.commit();
}

} // namespace ketora
