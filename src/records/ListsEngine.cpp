/*
 * Builds the Lists window's lists by reading whole tables on each call: families from Clients.MDB,
 * children from Children.MDB, sponsors, employees, and Groups.Mdb classrooms or programs.
 * familyLists first picks the children the mode lists, then chooses families by activity (or by
 * having a waiting child) and by group. It then lists those families' children and sponsors and
 * sorts each of the three lists by text. Rows are read by column position as well as by name, so
 * the positions follow the stored table layouts.
 */
#include "records/ListsEngine.h"

#include "store/Database.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace ketora {

namespace {

// One Parents Information row: ClientID at column 0, names at columns 2 and 3, and the stored
// child count at column 12.
struct Family {
    qint64 clientId = 0;
    QString lastName;
    QString firstName;
    int numberOfChildren = 0;
    bool active = false;
};

// One Children Information row. The active and waiting flags are independent, so a deleted child
// can still be waiting.
struct Child {
    qint64 clientId = 0;
    qint64 childId = 0;
    QString lastName;
    QString firstName;
    qint64 classroom = 0;
    qint64 program = 0;
    bool custodyPapers = false;
    bool active = false;
    bool waiting = false;
};

QList<Family> readFamilies(const DataFolder &folder)
{
    const Database clients = Database::open(folder, QStringLiteral("Clients.MDB"));
    QList<Family> families;
    const QList<Row> rows =
        clients.select(QStringLiteral("SELECT * FROM \"Parents Information\" ORDER BY %1").arg(clients.rowKey()));
    for (const Row &row : rows) {
        // Rows without a ClientID are skipped. A family is active when its Delete flag is false.
        if (row.isNull(0))
            continue;
        families.append({row.integer(0), row.text(2).trimmed(), row.text(3).trimmed(),
                         static_cast<int>(row.integer(12)),
                         !row.boolean(QStringLiteral("Delete"))});
    }
    return families;
}

QList<Child> readChildren(const DataFolder &folder)
{
    const Database children = Database::open(folder, QStringLiteral("Children.MDB"));
    QList<Child> result;
    const QList<Row> rows =
        children.select(QStringLiteral("SELECT * FROM \"Children Information\" ORDER BY %1").arg(children.rowKey()));
    for (const Row &row : rows) {
        const QString order = QStringLiteral("ChildOrder");
        result.append({row.integer(0), row.integer(1), row.text(3).trimmed(),
                       row.text(4).trimmed(), row.integer(7), row.integer(8),
                       row.boolean(QStringLiteral("CustodyPapers")),
                       !row.boolean(QStringLiteral("Delete")),
                       !row.isNull(order) && row.integer(order) >= ListsEngine::waitingListOrder});
    }
    return result;
}

// The named sponsors of each family: ClientID -> (last name, first name) pairs.
QHash<qint64, QList<QPair<QString, QString>>> readSponsors(const DataFolder &folder)
{
    const Database clients = Database::open(folder, QStringLiteral("Clients.MDB"));
    QHash<qint64, QList<QPair<QString, QString>>> sponsors;
    const QList<Row> rows = clients.select(QStringLiteral("SELECT * FROM Sponsors ORDER BY %1").arg(clients.rowKey()));
    for (const Row &row : rows) {
        // operator[] makes an entry for every family in Sponsors, even one whose five slots are
        // all empty.
        auto &names = sponsors[row.integer(QStringLiteral("ClientID"))];
        for (int k = 1; k <= 5; ++k) {
            const QString last = row.text(QStringLiteral("LastName%1").arg(k)).trimmed();
            const QString first = row.text(QStringLiteral("FirstName%1").arg(k)).trimmed();
            // A sponsor slot is kept when either its last or its first name is filled.
            if (!last.isEmpty() || !first.isEmpty())
                names.append({last, first});
        }
    }
    return sponsors;
}

bool inGroup(const Child &child, const ListFilter &filter)
{
    switch (filter.kind) {
    case ListFilter::Kind::All:
        return true;
    case ListFilter::Kind::Classrooms:
        return child.classroom == filter.groupId;
    case ListFilter::Kind::Programs:
        return child.program == filter.groupId;
    }
    // Returned only for a kind the switch does not handle.
    return false;
}

QList<GroupEntry> readGroups(const DataFolder &folder, const QString &table)
{
    const Database groups = Database::open(folder, QStringLiteral("Groups.Mdb"));
    QList<GroupEntry> entries;
    const QList<Row> rows =
        groups.select(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, groups.rowKey()));
    for (const Row &row : rows) {
        const QString name = row.text(1).trimmed();
        // Groups without a name are left out of the list.
        if (!name.isEmpty())
            entries.append({name, row.integer(0)});
    }
    // The sort is stable and case-insensitive, so groups with the same name keep their stored
    // order.
    std::stable_sort(entries.begin(), entries.end(), [](const GroupEntry &a, const GroupEntry &b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

} // namespace

FamilyLists ListsEngine::familyLists(const ListFilter &filter, ListMode mode) const
{
    const QList<Family> families = readFamilies(m_folder);
    const QList<Child> children = readChildren(m_folder);
    const bool waiting = mode == ListMode::WaitingList;

    // Waiting-list mode lists waiting children whatever their Delete flag; normal mode lists
    // active children.
    const auto childListed = [waiting](const Child &child) {
        return waiting ? child.waiting : child.active;
    };
    // Families that have a child of the kind the mode lists, and that child in the group.
    QSet<qint64> withChildren;
    QSet<qint64> inChosenGroup;
    for (const Child &child : children) {
        if (!childListed(child))
            continue;
        withChildren.insert(child.clientId);
        if (inGroup(child, filter))
            inChosenGroup.insert(child.clientId);
    }

    FamilyLists lists;
    QHash<qint64, const Family *> listed;
    int countedChildren = 0;
    for (const Family &family : families) {
        // In waiting-list mode a family is taken for having a waiting child, even when the family
        // itself is deleted. In normal mode an active family is taken even with no active child,
        // unless a group filter is set.
        const bool taken = waiting ? withChildren.contains(family.clientId) : family.active;
        if (!taken || (filter.kind != ListFilter::Kind::All && !inChosenGroup.contains(family.clientId)))
            continue;
        // These pointers point into `families`, which lives unchanged until this function returns.
        listed.insert(family.clientId, &family);
        lists.clients.append({listtext::family(family.lastName, family.firstName), family.clientId,
                              family.clientId});
        countedChildren += family.numberOfChildren;
    }

    // With a group filter, every listed child of a taken family appears, not only the children in
    // the chosen group.
    for (const Child &child : children) {
        const Family *family = listed.value(child.clientId);
        if (!family || !childListed(child))
            continue;
        lists.children.append({listtext::child(child.lastName, child.firstName, child.custodyPapers,
                                               family->lastName, family->firstName),
                               child.childId, child.clientId});
    }

    const auto sponsors = readSponsors(m_folder);
    for (const ListEntry &client : std::as_const(lists.clients)) {
        for (const auto &[last, first] : sponsors.value(client.id))
            lists.sponsors.append({listtext::sponsor(last, first, client.text), client.id, client.id});
    }

    sortByText(lists.clients);
    sortByText(lists.children);
    sortByText(lists.sponsors);
    // For example, stored counts adding to 5 with 4 child entries give 4.
    lists.activeChildCount =
        countedChildren == lists.children.size() ? countedChildren : int(lists.children.size());
    return lists;
}

QList<ListEntry> ListsEngine::employees() const
{
    const Database employees = Database::open(m_folder, QStringLiteral("Employee.MDB"));
    QList<ListEntry> entries;
    const QList<Row> rows = employees.select(
        QStringLiteral("SELECT * FROM \"Employee Information\" ORDER BY %1").arg(employees.rowKey()));
    for (const Row &row : rows) {
        // Employees without a number or with Delete set are skipped. Each entry gets the employee
        // number and 0 as its second id.
        if (row.isNull(0) || row.boolean(QStringLiteral("Delete")))
            continue;
        entries.append({listtext::employee(row.text(2), row.text(QStringLiteral("Emp First Name")),
                                           row.text(QStringLiteral("Emp Middle Initial"))),
                        row.integer(0), 0});
    }
    sortByText(entries);
    return entries;
}

QList<ListEntry> ListsEngine::families(Person person) const
{
    // Uses the default filter and normal mode, so every active family is listed.
    return person.hasFamily() ? familyLists().clients : employees();
}

QList<GroupEntry> ListsEngine::classrooms() const
{
    return readGroups(m_folder, QStringLiteral("Classrooms"));
}

QList<GroupEntry> ListsEngine::programs() const
{
    return readGroups(m_folder, QStringLiteral("Programs"));
}

QString ListsEngine::noClassroomsMessage()
{
    return QStringLiteral("There are no classrooms yet. Click on Setup and then "
                          "Programs/Classes to add classrooms.");
}

QString ListsEngine::noProgramsMessage()
{
    return QStringLiteral("There are no programs yet. Click on Setup and then "
                          "Programs/Classes to add programs.");
}

} // namespace ketora
