/*
 * Finds the family a child belongs to by reading the ClientID on the child's row in Children.MDB.
 */
#include "people/FamilyLookup.h"

#include "store/Database.h"

namespace ketora {

std::optional<qint64> clientOfChild(const DataFolder &folder, qint64 childId)
{
    const Database children = Database::open(folder, QStringLiteral("Children.MDB"));
    const auto row = children.selectFirst(
        QStringLiteral("SELECT ClientID FROM \"Children Information\" WHERE ChildID = ?"),
        {childId});
    // A missing row and a null ClientID both return nullopt, so the caller cannot tell an unknown
    // child from one with no family recorded.
    if (!row || row->isNull(0))
        return std::nullopt;
    return row->integer(0);
}

} // namespace ketora
