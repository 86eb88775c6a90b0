#pragma once

#include "people/ListEntry.h"
#include "store/DataFolder.h"
#include "people/Person.h"

#include <QList>
#include <QString>

namespace ketora {

// The family lists of the Lists window, each sorted by its text.
struct FamilyLists {
    QList<ListEntry> clients;
    QList<ListEntry> children;
    QList<ListEntry> sponsors;
    // The families' "Number of Children" added up, or the number of child entries when the
    // two differ: the stored counts may have drifted, the entries are what is there.
    int activeChildCount = 0;
};

// A classroom or a program of Groups.Mdb.
struct GroupEntry {
    QString name;
    qint64 id = 0;   // Classroom Counter or Program Counter

    friend bool operator==(const GroupEntry &, const GroupEntry &) = default;
};

struct ListFilter {
    enum class Kind { All, Classrooms, Programs };
    Kind kind = Kind::All;
    qint64 groupId = 0;   // the chosen classroom's or program's counter
};

enum class ListMode {
    Normal,       // active families and children
    WaitingList,  // the families of waiting children (ChildOrder 32000 or more) and those children
};

// Builds the lists of the Lists window from Clients.MDB, Children.MDB, Employee.MDB and
// Groups.Mdb. Throws StoreError on a store failure.
class ListsEngine {
public:
    static constexpr int waitingListOrder = 32000;

    explicit ListsEngine(DataFolder folder) : m_folder(std::move(folder)) {}

    // Clients: every active family (in waiting-list mode the families of waiting children);
    // with a classroom or program filter only the active families with an active child in
    // that classroom or program. Children: the active children of the listed families (the
    // waiting ones in waiting-list mode). Sponsors: each named sponsor of a listed family.
    FamilyLists familyLists(const ListFilter &filter = {}, ListMode mode = ListMode::Normal) const;
    // Every active employee with a number.
    QList<ListEntry> employees() const;
    // The list a window picks a person's family from: the active families for children
    // (`familyLists().clients`), the active employees themselves for employees.
    QList<ListEntry> families(Person person) const;
    // Classrooms and programs with a name, sorted by name.
    QList<GroupEntry> classrooms() const;
    QList<GroupEntry> programs() const;

    static QString noClassroomsMessage();
    static QString noProgramsMessage();

private:
    DataFolder m_folder;
};

} // namespace ketora
