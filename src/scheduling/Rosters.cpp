/*
 * Reads and writes the named lists and the slots that tie people to them: rosters in Rosters.MDB,
 * and parent and child groups in Groups.Mdb. tableOf maps each Kind to its file, table and fields,
 * and openList creates the group tables before opening the groups file. A child's rosters live in
 * the Children.MDB Rosters table as slot columns after the child ID, reached by position. Group
 * members live in "Member n" columns of the group's own row. Work that touches both a roster and
 * the children's slots opens the two files together and runs in one write transaction.
 */
#include "scheduling/Rosters.h"

#include "store/Database.h"
#include "store/Ddl.h"
#include "store/FileLayout.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace ketora::rosters {

namespace {

const QString rostersFile = QStringLiteral("Rosters.MDB");
const QString childrenFile = QStringLiteral("Children.MDB");
const QString groupsFile = QStringLiteral("Groups.Mdb");

// Where one Kind's list is kept: its file, its table, its number field and its name field.
struct ListTable {
    QString file;
    QString table;
    QString idField;
    QString nameField;
};

ListTable tableOf(Kind kind)
{
    // ChildGroups, and any value outside the enum, falls through to the final return.
    switch (kind) {
    case Kind::Rosters:
        return {rostersFile, QStringLiteral("Rosters"), QStringLiteral("RosterNo"), QStringLiteral("RosterName")};
    case Kind::ParentGroups:
        return {groupsFile, QStringLiteral("ParentGroups"), QStringLiteral("GroupCounter"), QStringLiteral("GroupName")};
    case Kind::ChildGroups:
        break;
    }
    return {groupsFile, QStringLiteral("ChildGroups"), QStringLiteral("GroupCounter"), QStringLiteral("GroupName")};
}

Database openList(const DataFolder &folder, Kind kind)
{
    // Groups.Mdb may lack its group tables, so they are created before any group read or write.
    // Rosters.MDB is opened as it is.
    if (kind != Kind::Rosters)
        ensureGroupTables(folder);
    return Database::open(folder, tableOf(kind).file);
}

QString nameOf(const Row &row)
{
    // Takes the first two columns as last and first name, each trimmed, so columns "A " and " B"
    // give "A, B".
    return row.text(0).trimmed() + QStringLiteral(", ") + row.text(1).trimmed();
}

void sortByName(QList<ListedPerson> &people)
{
    // The sort is stable, so people whose names compare equal without case keep the order the
    // query gave.
    std::stable_sort(people.begin(), people.end(), [](const ListedPerson &a, const ListedPerson &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
}

// The roster slots as stored: the names of fields 1..15 of the membership table, which older
// files name differently; the slots are reached by position.
QStringList slotNames(const Database &children, const QString &schema = QString())
{
    // Field 0 is the child ID and the next 15 are the slots, so slot n is entry n-1 of this list,
    // whatever its stored name.
    return children.fieldNames(QStringLiteral("Rosters"), schema).mid(1, rosterSlots);
}

QSet<qint64> rosterNumbers(const Database &database, const QString &schema = QString())
{
    QSet<qint64> numbers;
    // Collects the roster numbers that still exist, so that slots pointing at a deleted roster can
    // be treated as empty.
    for (const Row &row : database.select(
             QStringLiteral("SELECT RosterNo FROM %1").arg(ddl::qualified(schema, QStringLiteral("Rosters")))))
        numbers.insert(row.integer(0));
    return numbers;
}

// Active children with their names: their own and their family's Delete false.
QList<Row> activeChildren(const DataFolder &folder)
{
    const Database files = Database::openTogether(
        folder, {{QStringLiteral("Clients.MDB"), QStringLiteral("clients")}, {childrenFile, QStringLiteral("children")}});
    // The columns are last name, first name and ChildID, in ChildID order. nameOf and the callers
    // rely on these positions.
    return files.select(QStringLiteral(
        "SELECT c.ChildLastName, c.ChildFirstName, c.ChildID FROM {children.Children Information} c "
        "JOIN {clients.Parents Information} p ON p.ClientID = c.ClientID "
        "WHERE c.ClientID IS NOT NULL AND c.ChildID IS NOT NULL AND COALESCE(c.\"Delete\", 0) = 0 "
        "AND COALESCE(p.\"Delete\", 0) = 0 ORDER BY c.ChildID"));
}

} // namespace

std::optional<Kind> kindOfHeading(const QString &heading)
{
    // The heading must match the text exactly, with case counted.
    for (Kind kind : {Kind::Rosters, Kind::ParentGroups, Kind::ChildGroups}) {
        if (heading == headingOf(kind))
            return kind;
    }
    return std::nullopt;
}

QString headingOf(Kind kind)
{
    switch (kind) {
    case Kind::Rosters:
        return QStringLiteral("Roster names");
    case Kind::ParentGroups:
        return QStringLiteral("Parent Group names");
    case Kind::ChildGroups:
        break;
    }
    return QStringLiteral("Child Group names");
}

void ensureGroupTables(const DataFolder &folder)
{
    Database groups = Database::open(folder, groupsFile);
    const FileLayout *layout = subjectFileLayout(groupsFile);
    // The commit is reached only after both checks and any creations succeed.
    WriteTransaction transaction(groups);
    for (const QString &table : {QStringLiteral("ParentGroups"), QStringLiteral("ChildGroups")}) {
        if (!groups.hasTable(table))
            groups.createTable(*layout->table(table));
    }
    transaction.commit();
}

QList<NamedList> readNames(const DataFolder &folder, Kind kind)
{
    const ListTable list = tableOf(kind);
    const Database database = openList(folder, kind);
    QList<NamedList> result;
    for (const Row &row : database.select(QStringLiteral("SELECT %1, %2 FROM %3")
                                              .arg(ddl::quoted(list.idField), ddl::quoted(list.nameField),
                                                   ddl::quoted(list.table)))) {
        // Blank or space-only names are dropped, but a kept name is returned untrimmed.
        if (!row.text(1).trimmed().isEmpty())
            result.append(NamedList{row.integer(0), row.text(1)});
    }
    // The sort ignores case and is stable, so equal names keep table order.
    std::stable_sort(result.begin(), result.end(), [](const NamedList &a, const NamedList &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return result;
}

qint64 addName(const DataFolder &folder, Kind kind, const QString &name)
{
    const ListTable list = tableOf(kind);
    // Only the name field is given; the store assigns the number that is returned.
    return openList(folder, kind).insert(list.table, {{list.nameField, name}});
}

bool renameList(const DataFolder &folder, Kind kind, qint64 id, const QString &name)
{
    const ListTable list = tableOf(kind);
    // Returns true when at least one row had that number.
    return openList(folder, kind).update(list.table, {{list.nameField, name}}, list.idField, id) > 0;
}

void deleteList(const DataFolder &folder, Kind kind, qint64 id)
{
    const ListTable list = tableOf(kind);
    // A group is a single row holding its own members, so deleting that row is all a group needs.
    if (kind != Kind::Rosters) {
        openList(folder, kind)
            .execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(ddl::quoted(list.table), ddl::quoted(list.idField)),
                     {id});
        return;
    }
    Database files = Database::openTogether(
        folder, {{childrenFile, QStringLiteral("children")}, {rostersFile, QStringLiteral("rosters")}});
    WriteTransaction transaction(files);
    files.execute(QStringLiteral("DELETE FROM {rosters.Rosters} WHERE RosterNo = ?"), {id});
    // Each slot column is cleared with its own UPDATE, because the slots are columns, not rows. A
    // child holding the number in two slots has both cleared.
    for (const QString &slot : slotNames(files, QStringLiteral("children"))) {
        files.execute(QStringLiteral("UPDATE {children.Rosters} SET %1 = NULL WHERE %1 = ?").arg(ddl::quoted(slot)),
                      {id});
    }
    transaction.commit();
}

QList<qint64> rostersOfChild(const DataFolder &folder, qint64 childId)
{
    const Database files = Database::openTogether(
        folder, {{childrenFile, QStringLiteral("children")}, {rostersFile, QStringLiteral("rosters")}});
    const QSet<qint64> existing = rosterNumbers(files, QStringLiteral("rosters"));
    QList<qint64> result;
    // A child with no row in the slot table is on no roster.
    const auto row = files.selectFirst(QStringLiteral("SELECT * FROM {children.Rosters} WHERE ChildId = ?"), {childId});
    if (!row)
        return result;
    // The bound on row size stops reads past the end of a row when a file has fewer slot columns.
    for (int slot = 1; slot <= rosterSlots && slot < row->size(); ++slot) {
        const qint64 number = row->integer(slot);
        // Example: slots 4, 0, 9, 4 with roster 9 deleted give [4]. The 0 is empty, the 9 names
        // nothing, and the second 4 is a repeat.
        if (number > 0 && existing.contains(number) && !result.contains(number))
            result.append(number);
    }
    return result;
}

PutOutcome putOnRoster(const DataFolder &folder, qint64 childId, qint64 rosterNo)
{
    Database files = Database::openTogether(
        folder, {{childrenFile, QStringLiteral("children")}, {rostersFile, QStringLiteral("rosters")}});
    WriteTransaction transaction(files);
    // The slot names are read inside the transaction, before the child's row, so the insert or
    // update below uses them.
    const QStringList slotFields = slotNames(files, QStringLiteral("children"));
    const auto row = files.selectFirst(QStringLiteral("SELECT * FROM {children.Rosters} WHERE ChildId = ?"), {childId});
    // A child without a row gets a new row with the roster in its first slot.
    if (!row) {
        files.insert(QStringLiteral("Rosters"), {{QStringLiteral("ChildId"), childId}, {slotFields.value(0), rosterNo}},
                     QStringLiteral("children"));
        transaction.commit();
        return PutOutcome::Added;
    }
    // Which rosters exist matters only once the child has a row, to decide whether a slot counts
    // as free.
    const QSet<qint64> existing = rosterNumbers(files, QStringLiteral("rosters"));
    std::optional<int> freeSlot;
    // The loop does not stop at the first free slot, because a later slot may already hold the
    // roster. Example: with slots 4, 0, 9, rosterNo 9 gives AlreadyOn even though slot 2 is free,
    // while rosterNo 7 goes into slot 2.
    for (int slot = 1; slot <= slotFields.size(); ++slot) {
        const qint64 number = row->integer(slot);
        if (number == rosterNo)
            return PutOutcome::AlreadyOn;
        if (!freeSlot && (number <= 0 || !existing.contains(number)))
            freeSlot = slot;
    }
    if (!freeSlot)
        return PutOutcome::NoFreeSlot;
    // Slots are 1-based column numbers, while slotFields starts at the first slot, hence the -1.
    files.update(QStringLiteral("Rosters"), {{slotFields[*freeSlot - 1], rosterNo}}, QStringLiteral("ChildId"), childId,
                 QStringLiteral("children"));
    transaction.commit();
    return PutOutcome::Added;
}

void takeOffRoster(const DataFolder &folder, qint64 childId, qint64 rosterNo)
{
    Database children = Database::open(folder, childrenFile);
    WriteTransaction transaction(children);
    // Clears every slot of that child that holds the number, repeats included. A child not on the
    // roster is left unchanged.
    for (const QString &slot : slotNames(children)) {
        children.execute(
            QStringLiteral("UPDATE Rosters SET %1 = NULL WHERE ChildId = ? AND %1 = ?").arg(ddl::quoted(slot)),
            {childId, rosterNo});
    }
    transaction.commit();
}

QList<ListedPerson> childrenForRoster(const DataFolder &folder, qint64 rosterNo)
{
    const Database children = Database::open(folder, childrenFile);
    QSet<qint64> onRoster;
    // Column 0 is the child ID and columns 1 to 15 are its slots. A rosterNo of 0 or less marks
    // nobody.
    for (const Row &row : children.select(QStringLiteral("SELECT * FROM Rosters"))) {
        for (int slot = 1; slot <= rosterSlots && slot < row.size(); ++slot) {
            if (rosterNo > 0 && row.integer(slot) == rosterNo)
                onRoster.insert(row.integer(0));
        }
    }
    QList<ListedPerson> result;
    // The list holds every active child in ChildID order. Slot-table rows of inactive children are
    // ignored.
    for (const Row &row : activeChildren(folder))
        result.append(ListedPerson{row.integer(2), nameOf(row), onRoster.contains(row.integer(2))});
    return result;
}

QList<RosterChild> childrenOnRosters(const DataFolder &folder, const QList<NamedList> &chosen)
{
    const Database children = Database::open(folder, childrenFile);
    QHash<qint64, QList<qint64>> slotsOf;
    for (const Row &row : children.select(QStringLiteral("SELECT * FROM Rosters"))) {
        // A child with no row here gets an empty list from value() below and matches no roster.
        QList<qint64> &numbers = slotsOf[row.integer(0)];
        for (int slot = 1; slot <= rosterSlots && slot < row.size(); ++slot)
            numbers.append(row.integer(slot));
    }
    const QList<Row> active = activeChildren(folder);
    QList<RosterChild> result;
    QSet<qint64> listed;
    // Rosters are the outer loop, so a child on several chosen rosters is listed once, under the
    // earliest roster given. Within each roster, children come in ChildID order.
    for (const NamedList &roster : chosen) {
        for (const Row &row : active) {
            const qint64 child = row.integer(2);
            if (!listed.contains(child) && slotsOf.value(child).contains(roster.id)) {
                listed.insert(child);
                result.append(RosterChild{child, roster.id, roster.name, nameOf(row)});
            }
        }
    }
    return result;
}

QList<ListedPerson> groupCandidates(const DataFolder &folder, Kind kind, qint64 groupId)
{
    const QList<qint64> members = groupMembers(folder, kind, groupId);
    QList<ListedPerson> result;
    // Parent groups list families by the mother's last and first name, with their ClientID. Child
    // groups list the active children.
    if (kind == Kind::ParentGroups) {
        const Database clients = Database::open(folder, QStringLiteral("Clients.MDB"));
        for (const Row &row : clients.select(QStringLiteral(
                 "SELECT \"Mother Last Name\", \"Mother First Name\", ClientID FROM \"Parents Information\" "
                 "WHERE ClientID IS NOT NULL AND COALESCE(\"Delete\", 0) = 0"))) {
            result.append(ListedPerson{row.integer(2), nameOf(row), members.contains(row.integer(2))});
        }
    } else {
        for (const Row &row : activeChildren(folder))
            result.append(ListedPerson{row.integer(2), nameOf(row), members.contains(row.integer(2))});
    }
    sortByName(result);
    return result;
}

QList<qint64> groupMembers(const DataFolder &folder, Kind kind, qint64 groupId)
{
    const ListTable list = tableOf(kind);
    const Database groups = openList(folder, kind);
    const auto row = groups.selectFirst(QStringLiteral("SELECT * FROM %1 WHERE GroupCounter = ?").arg(ddl::quoted(list.table)),
                                        {groupId});
    QList<qint64> members;
    if (!row)
        return members;
    // Member slots start at column 2, so slot n is read from column n+1. Null and non-positive
    // slots are skipped, so gaps close up in the result.
    for (int slot = 1; slot <= groupSlots && slot + 1 < row->size(); ++slot) {
        if (!row->isNull(slot + 1) && row->integer(slot + 1) > 0)
            members.append(row->integer(slot + 1));
    }
    return members;
}

void saveGroupMembers(const DataFolder &folder, Kind kind, qint64 groupId, const QList<qint64> &members)
{
    // The size is checked before the file is opened, so an oversized list writes nothing.
    if (members.size() > groupSlots)
        throw std::invalid_argument("a group holds at most 253 members");
    const ListTable list = tableOf(kind);
    Database groups = openList(folder, kind);
    FieldValues values;
    // All 253 "Member n" fields are written. Example: three members fill Member 1 to 3 and set
    // Member 4 to 253 to NULL, so older members past the new count are removed.
    for (int slot = 1; slot <= groupSlots; ++slot) {
        values.append({QStringLiteral("Member %1").arg(slot),
                       slot <= members.size() ? QVariant(members[slot - 1]) : QVariant()});
    }
    WriteTransaction transaction(groups);
    groups.update(list.table, values, list.idField, groupId);
    transaction.commit();
}

} // namespace ketora::rosters
