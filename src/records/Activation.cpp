/*
 * Builds the activation window's lists of families, children and employees, and writes back their
 * `Delete` flags, waiting-list priorities and the taking in of waiting children. The helpers in
 * the unnamed namespace open the files again on every call, so the class holds nothing but its
 * data folder. Every write opens the files it needs and works inside one WriteTransaction. That
 * transaction is committed only after the last step, and each missing-record throw comes before
 * that commit. Any change to a child, but not a change to a family alone, ends with
 * recountActiveChildren for the child's family.
 */
#include "records/Activation.h"

#include "records/FamilyFiles.h"
#include "store/Database.h"
#include "store/Ddl.h"
#include "people/Person.h"
#include "store/StoreError.h"

#include <QHash>

#include <stdexcept>

namespace ketora {

namespace {

// Key fields passed to the update calls below, for children and for families.
const QString childKey = QStringLiteral("ChildID");
const QString clientKey = QStringLiteral("ClientID");

// Builds the NoCurrentRecord error naming the record and its file, e.g. ("child", 42,
// "Children.MDB") gives "No current record: there is no child 42.".
StoreError noRecord(const QString &what, qint64 id, const QString &file)
{
    return StoreError(StoreErrorKind::NoCurrentRecord,
                      QStringLiteral("No current record: there is no %1 %2.").arg(what).arg(id), file);
}

// The children with what the activation lists need of them and of their family.
struct ChildState {
    // "Last, First", the ChildID and the child's ClientID, ready to be listed.
    ListEntry entry;
    // The child's own `Delete` flag, with null read as 0 (active).
    bool deactivated = false;
    // True when ChildOrder is set and at least ListsEngine::waitingListOrder.
    bool waiting = false;
    // False when the child has no ClientID or its family's `Delete` flag is set.
    bool familyActive = false;
};

// Reads every child in one query, in ChildID order, together with the flags the lists filter on.
// The columns are 0 ChildID, 1 ClientID, 2 last name, 3 first name, 4 ChildOrder, 5 the child's
// `Delete` and 6 the family's `Delete`.
QList<ChildState> readChildren(const DataFolder &folder)
{
    const Database files = openFamilyFiles(folder);
    // The LEFT JOIN keeps children that have no parent row, and COALESCE reads a null `Delete` as
    // 0. That also happens for a ClientID that matches no parent row.
    const QList<Row> rows = files.select(QStringLiteral(
        "SELECT c.ChildID, c.ClientID, c.ChildLastName, c.ChildFirstName, c.ChildOrder, "
        "COALESCE(c.\"Delete\", 0), COALESCE(p.\"Delete\", 0) "
        "FROM {children.Children Information} c "
        "LEFT JOIN {clients.Parents Information} p ON p.ClientID = c.ClientID "
        "WHERE c.ChildID IS NOT NULL ORDER BY c.ChildID"));
    QList<ChildState> children;
    for (const Row &row : rows) {
        ChildState child;
        child.entry = {listtext::family(row.text(2).trimmed(), row.text(3).trimmed()),
                       row.integer(0), row.integer(1)};
        // A null ChildOrder never counts as waiting.
        child.waiting = !row.isNull(4) && row.integer(4) >= ListsEngine::waitingListOrder;
        child.deactivated = row.integer(5) != 0;
        // A child whose family is missing counts as one of an inactive family.
        child.familyActive = !row.isNull(1) && row.integer(6) == 0;
        children.append(child);
    }
    return children;
}

// The families, or the employees, whose `Delete` flag is as asked. A family's entry carries
// its number as its family too.
QList<ListEntry> readPeople(const DataFolder &folder, ActivationSubject subject, bool deactivated)
{
    // Families are read from the family table of the child's Person, employees from the employee
    // record. The key and name fields come from that RecordPlace, so the query is the same for
    // both.
    const bool families = subject == ActivationSubject::Families;
    const RecordPlace &place = families ? Person::child().family() : Person::employee().record();
    const Database file = Database::open(folder, place.fileName);
    // `deactivated` picks `<> 0` or `= 0`. A null `Delete` is read as 0, so the record counts as
    // active.
    const QList<Row> rows = file.select(
        QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %1 IS NOT NULL AND COALESCE(\"Delete\", 0) %5 0")
            .arg(ddl::quoted(place.keyField), ddl::quoted(place.lastNameField), ddl::quoted(place.firstNameField),
                 ddl::quoted(place.table), deactivated ? QLatin1String("<>") : QLatin1String("=")));
    QList<ListEntry> entries;
    for (const Row &row : rows) {
        entries.append({listtext::family(row.text(1).trimmed(), row.text(2).trimmed()),
                        row.integer(0), families ? row.integer(0) : 0});
    }
    return entries;
}

// Maps ChildID to its stored priority index. When a child has several rows, the first one returned
// wins; a null Priority gives defaultPriority.
QHash<qint64, int> readPriorities(const DataFolder &folder)
{
    const Database priorities = Database::open(folder, QStringLiteral("Priority.mdb"));
    QHash<qint64, int> result;
    for (const Row &row : priorities.select(QStringLiteral("SELECT ChildID, Priority FROM Priority "
                                                          "WHERE ChildID IS NOT NULL"))) {
        if (!result.contains(row.integer(0)))
            result.insert(row.integer(0), row.isNull(1) ? Activation::defaultPriority
                                                        : static_cast<int>(row.integer(1)));
    }
    return result;
}

} // namespace

// The WaitingList mode ignores `subject` and returns the waiting children already sorted, without
// priorities. Otherwise, activating lists records whose flag is set and deactivating lists those
// whose flag is clear.
QList<ListEntry> Activation::candidates(ActivationMode mode, ActivationSubject subject) const
{
    QList<ListEntry> entries;
    if (mode == ActivationMode::WaitingList) {
        for (const WaitingChild &child : waitingChildren())
            entries.append(child.entry);
        return entries;
    }
    const bool activating = mode == ActivationMode::Activate;
    if (subject != ActivationSubject::Children) {
        entries = readPeople(m_folder, subject, activating);
    } else {
        for (const ChildState &child : readChildren(m_folder)) {
            // Waiting children are left out of Activate because they are taken in through
            // activateWaiting. Children of an inactive family are left out of Deactivate.
            const bool listed = activating ? child.deactivated && !child.waiting
                                           : !child.deactivated && child.familyActive;
            if (listed)
                entries.append(child.entry);
        }
    }
    sortByText(entries);
    return entries;
}

// The flag written is `Delete` = !active. A missing id throws before commit, so a batch with one
// unknown id is not committed.
void Activation::setActive(ActivationSubject subject, const QList<qint64> &ids, bool active)
{
    const FieldValues flag = {{QStringLiteral("Delete"), !active}};
    if (subject == ActivationSubject::Employees) {
        const Person employee = Person::employee();
        Database employees = Database::open(m_folder, employee.fileName());
        WriteTransaction transaction(employees);
        for (qint64 id : ids) {
            if (employees.update(employee.table(), flag, employee.keyField(), id) == 0)
                throw noRecord(employee.noun().toLower(), id, employee.fileName());
        }
        transaction.commit();
        return;
    }
    Database files = openFamilyFiles(m_folder);
    WriteTransaction transaction(files);
    for (qint64 id : ids) {
        // A family changes only its own row: no child flag is touched and no count is recounted.
        if (subject == ActivationSubject::Families) {
            if (files.update(QStringLiteral("Parents Information"), flag, clientKey, id, familyfile::clients) == 0)
                throw noRecord(QStringLiteral("family"), id, QStringLiteral("Clients.MDB"));
            continue;
        }
        // This lookup both proves that the child exists and gives its ClientID for the recount.
        // The update below is not checked for a zero count.
        const std::optional<Row> child = files.selectFirst(
            QStringLiteral("SELECT ClientID FROM {children.Children Information} WHERE ChildID = ?"), {id});
        if (!child)
            throw noRecord(QStringLiteral("child"), id, QStringLiteral("Children.MDB"));
        files.update(QStringLiteral("Children Information"), flag, childKey, id, familyfile::children);
        // A child with no family has nothing to recount.
        if (!child->isNull(0))
            recountActiveChildren(files, child->integer(0));
    }
    transaction.commit();
}

// Reads the priorities once into a hash, then pairs each sorted waiting child with its index. A
// child with no row gets defaultPriority (3).
QList<WaitingChild> Activation::waitingChildren() const
{
    const QHash<qint64, int> priorities = readPriorities(m_folder);
    QList<ListEntry> entries;
    for (const ChildState &child : readChildren(m_folder)) {
        if (child.waiting)
            entries.append(child.entry);
    }
    sortByText(entries);
    QList<WaitingChild> waiting;
    for (const ListEntry &entry : entries)
        waiting.append({entry, priorities.value(entry.id, defaultPriority)});
    return waiting;
}

// Looks up a single child. A missing row or a null Priority both give defaultPriority.
int Activation::priority(qint64 childId) const
{
    const Database priorities = Database::open(m_folder, QStringLiteral("Priority.mdb"));
    const std::optional<Row> row = priorities.selectFirst(
        QStringLiteral("SELECT Priority FROM Priority WHERE ChildID = ?"), {childId});
    return row && !row->isNull(0) ? static_cast<int>(row->integer(0)) : defaultPriority;
}

void Activation::setPriority(qint64 childId, int priority)
{
    // Indexes run from 0 to priorityCount - 1, that is 0 to 8.
    if (priority < 0 || priority >= priorityCount)
        throw std::invalid_argument("a priority is 0 .. 8");
    Database priorities = Database::open(m_folder, QStringLiteral("Priority.mdb"));
    WriteTransaction transaction(priorities);
    const FieldValues value = {{QStringLiteral("Priority"), priority}};
    // Update first and insert only when no row changed. Both happen inside one transaction.
    if (priorities.update(QStringLiteral("Priority"), value, childKey, childId) == 0)
        priorities.insert(QStringLiteral("Priority"), FieldValues{{childKey, childId}} + value);
    transaction.commit();
}

// Reads the child inside the transaction, so the check and the writes see the same row.
void Activation::activateWaiting(qint64 childId)
{
    Database files = openFamilyFiles(m_folder);
    WriteTransaction transaction(files);
    const std::optional<Row> child = files.selectFirst(
        QStringLiteral("SELECT ClientID, ChildOrder FROM {children.Children Information} WHERE ChildID = ?"),
        {childId});
    if (!child)
        throw noRecord(QStringLiteral("child"), childId, QStringLiteral("Children.MDB"));
    // Refused before any write, so a child that is not waiting is left unchanged.
    if (child->isNull(1) || child->integer(1) < ListsEngine::waitingListOrder)
        throw std::invalid_argument("the child is not on the waiting list");
    files.update(QStringLiteral("Children Information"),
                 {{QStringLiteral("Delete"), false},
                  {QStringLiteral("ChildOrder"), child->integer(1) - ListsEngine::waitingListOrder}},
                 childKey, childId, familyfile::children);
    const qint64 clientId = child->integer(0);
    // The family is made active unconditionally, even when it already was.
    files.update(QStringLiteral("Parents Information"), {{QStringLiteral("Delete"), false}}, clientKey,
                 clientId, familyfile::clients);
    recountActiveChildren(files, clientId);
    transaction.commit();
}

QString Activation::priorityPrefix(int priority)
{
    // Stored indexes are 0-based but shown 1-based: 0 gives " 1 " and 8 gives " 9 ".
    return QStringLiteral(" %1 ").arg(priority + 1);
}

QStringList Activation::priorityNames()
{
    // Nine names, one per index, in index order, so a list position equals the stored priority.
    return {QStringLiteral("1 - Highest"), QStringLiteral("2"), QStringLiteral("3"),
            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
            QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9 - Lowest")};
}

} // namespace ketora
