/*
 * Reads and stores the orientation checklist in the Person's own file. The item names sit in the
 * one row of `CheckListNames`, and each person's ticks and dates sit in a `CheckList` row keyed by
 * the Person's key field. Each save opens the file and runs in its own transaction.
 */
#include "records/CheckLists.h"

#include "store/Database.h"

namespace ketora {

QString CheckLists::fileName() const
{
    return m_person.fileName();
}

QString CheckLists::ownerField() const
{
    return m_person.keyField();
}

CheckListNames CheckLists::names() const
{
    const Database file = Database::open(m_folder, fileName());
    CheckListNames names;
    // Names are read by position, columns 0 to 29, while saveNames writes them by name as Name1 to
    // Name30. With no row, all names stay empty.
    if (const std::optional<Row> row = file.selectFirst(QStringLiteral("SELECT * FROM CheckListNames"))) {
        for (int item = 0; item < checkListSize; ++item)
            names[item] = row->text(item).trimmed();
    }
    return names;
}

void CheckLists::saveNames(const CheckListNames &names)
{
    Database file = Database::open(m_folder, fileName());
    WriteTransaction transaction(file);
    FieldValues values;
    for (int item = 0; item < checkListSize; ++item)
        values.append({QStringLiteral("Name%1").arg(item + 1), names[item].trimmed().left(maxNameLength)});
    // The names live in the table's one row.
    file.execute(QStringLiteral("DELETE FROM CheckListNames"));
    file.insert(QStringLiteral("CheckListNames"), values);
    transaction.commit();
}

CheckListItems CheckLists::items(qint64 ownerId) const
{
    const Database file = Database::open(m_folder, fileName());
    CheckListItems items;
    const std::optional<Row> row = file.selectFirst(
        QStringLiteral("SELECT * FROM CheckList WHERE \"%1\" = ?").arg(ownerField()), {ownerId});
    if (!row)
        return items;
    for (int item = 0; item < checkListSize; ++item) {
        // Item i is stored as Check(i+1) and Date(i+1), e.g. item 0 as Check1 and Date1.
        items[item].done = row->boolean(QStringLiteral("Check%1").arg(item + 1));
        items[item].date = row->date(QStringLiteral("Date%1").arg(item + 1));
    }
    return items;
}

void CheckLists::saveItems(qint64 ownerId, const CheckListItems &items)
{
    FieldValues values;
    for (int item = 0; item < checkListSize; ++item)
        values.append({QStringLiteral("Check%1").arg(item + 1), items[item].done});
    for (int item = 0; item < checkListSize; ++item)
        values.append({QStringLiteral("Date%1").arg(item + 1),
                       items[item].date.isValid() ? QVariant(items[item].date) : QVariant()});
    Database file = Database::open(m_folder, fileName());
    WriteTransaction transaction(file);
    // Update the person's row first, and insert one only when none changed.
    if (file.update(QStringLiteral("CheckList"), values, ownerField(), ownerId) == 0)
        file.insert(QStringLiteral("CheckList"), FieldValues{{ownerField(), ownerId}} + values);
    transaction.commit();
}

} // namespace ketora
