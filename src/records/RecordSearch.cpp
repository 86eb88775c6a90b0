/*
 * Finds families and children whose names contain a typed text by reading every row of the parents
 * or children table and filtering in memory with nameHolds. findFamilies reads Clients.MDB alone.
 * findChildren joins each child to its family through openFamilyFiles, so a child's active flag
 * can also reflect its family's Delete flag.
 */
#include "records/RecordSearch.h"

#include "records/FamilyFiles.h"
#include "store/Database.h"

namespace ketora {

namespace {

// Matches case-insensitively against "Last, First", so text that spans the comma matches too:
// "Smith, Anna" holds "h, an". A row with both names empty never matches. Any named row holds an
// empty text, so a blank search lists every named family or child.
bool nameHolds(const QString &lastName, const QString &firstName, const QString &text)
{
    if (lastName.isEmpty() && firstName.isEmpty())
        return false;
    return (lastName + QStringLiteral(", ") + firstName).contains(text, Qt::CaseInsensitive);
}

} // namespace

QList<FoundFamily> findFamilies(const DataFolder &folder, const QString &text)
{
    const QString wanted = text.trimmed();
    const Database clients = Database::open(folder, QStringLiteral("Clients.MDB"));
    const QList<Row> rows = clients.select(QStringLiteral(
        "SELECT ClientID, \"Mother Last Name\", \"Mother First Name\", \"Father Last Name\", "
        "\"Father First Name\", COALESCE(\"Delete\", 0) FROM \"Parents Information\" "
        "WHERE ClientID IS NOT NULL ORDER BY ClientID"));
    QList<FoundFamily> found;
    for (const Row &row : rows) {
        const FoundFamily family{row.integer(0), row.text(1).trimmed(), row.text(2).trimmed(),
                                 row.text(3).trimmed(), row.text(4).trimmed(), row.integer(5) == 0};
        if (nameHolds(family.lastName, family.firstName, wanted)
            || nameHolds(family.spouseLastName, family.spouseFirstName, wanted))
            found.append(family);
    }
    return found;
}

QList<FoundChild> findChildren(const DataFolder &folder, const QString &text)
{
    const QString wanted = text.trimmed();
    const Database files = openFamilyFiles(folder);
    const QList<Row> rows = files.select(QStringLiteral(
        "SELECT c.ChildID, c.ClientID, c.ChildLastName, c.ChildFirstName, "
        "COALESCE(c.\"Delete\", 0), COALESCE(p.\"Delete\", 0), p.ClientID "
        "FROM {children.Children Information} c "
        "LEFT JOIN {clients.Parents Information} p ON p.ClientID = c.ClientID "
        "WHERE c.ChildID IS NOT NULL ORDER BY c.ChildID"));
    QList<FoundChild> found;
    for (const Row &row : rows) {
        // A child whose family is missing counts as one of an inactive family, as in the lists.
        const bool familyActive = !row.isNull(6) && row.integer(5) == 0;
        // A child with no ClientID gets family number 0 rather than whatever integer() gives for a
        // null.
        const FoundChild child{row.integer(0), row.isNull(1) ? 0 : row.integer(1), row.text(2).trimmed(),
                               row.text(3).trimmed(), row.integer(4) == 0 && familyActive};
        if (nameHolds(child.lastName, child.firstName, wanted))
            found.append(child);
    }
    return found;
}

} // namespace ketora
