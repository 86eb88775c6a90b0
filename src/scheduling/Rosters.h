#pragma once

#include "store/DataFolder.h"

#include <QList>
#include <QString>

#include <optional>

namespace ketora {

// A named list: a bus or clocking roster (Rosters.MDB `Rosters`) or a group of families or
// children (Groups.Mdb `ParentGroups`, `ChildGroups`).
struct NamedList {
    qint64 id = 0;   // RosterNo or GroupCounter
    QString name;

    friend bool operator==(const NamedList &, const NamedList &) = default;
};

// A child as the roster and group windows list it: "Last, First".
struct ListedPerson {
    qint64 id = 0;   // ChildID or ClientID
    QString name;
    bool chosen = false;   // on the roster, or a member of the group
};

// Rosters, the children on them and the groups of the automatic credits and debits. Names
// and numbers reach the store as bound values only; a row is found by its number, never by
// its name. Throws StoreError.
namespace rosters {

enum class Kind { Rosters, ParentGroups, ChildGroups };

// The lists a names window heading stands for: "Roster names", "Parent Group names",
// "Child Group names"; nullopt for any other text.
std::optional<Kind> kindOfHeading(const QString &heading);
QString headingOf(Kind kind);

// A child has fifteen roster slots; the group tables have 253 member slots.
inline constexpr int rosterSlots = 15;
inline constexpr int groupSlots = 253;
// The longest name the entry box takes (the group tables hold 25 characters).
inline constexpr int nameLength = 25;

// Makes the group tables of Groups.Mdb that are missing.
void ensureGroupTables(const DataFolder &folder);

// The names of the kind with their numbers, sorted by name without regard to case; rows
// without a name are left out.
QList<NamedList> readNames(const DataFolder &folder, Kind kind);
// Adds a name and returns the number the store gave it.
qint64 addName(const DataFolder &folder, Kind kind, const QString &name);
// Renames the row of that number; false when it is gone.
bool renameList(const DataFolder &folder, Kind kind, qint64 id, const QString &name);
// Deletes the row of that number. A roster's number also leaves every child's slots, in the
// same transaction, so no child keeps a slot that points at nothing.
void deleteList(const DataFolder &folder, Kind kind, qint64 id);

// The rosters a child is on, in slot order: the numbers of its slots that name a roster that
// still exists.
QList<qint64> rostersOfChild(const DataFolder &folder, qint64 childId);

enum class PutOutcome { Added, AlreadyOn, NoFreeSlot };
// Puts the child on the roster: into its first slot that is empty or names a roster that no
// longer exists. A child already on the roster, or on fifteen existing rosters, is left as
// it is. Read and written in one transaction.
PutOutcome putOnRoster(const DataFolder &folder, qint64 childId, qint64 rosterNo);
// Empties every slot of the child that holds the roster.
void takeOffRoster(const DataFolder &folder, qint64 childId, qint64 rosterNo);

// Every active child (its own and its family's Delete false) in table order, chosen when one
// of its slots holds `rosterNo`.
QList<ListedPerson> childrenForRoster(const DataFolder &folder, qint64 rosterNo);
// The active children on any of the rosters, in the order of the rosters given: each child
// once, under the first roster that holds it.
struct RosterChild {
    qint64 childId = 0;
    qint64 rosterNo = 0;
    QString rosterName;
    QString name;   // "Last, First"
};
QList<RosterChild> childrenOnRosters(const DataFolder &folder, const QList<NamedList> &rosters);

// The people a group can hold (active families for a parent group, active children for a
// child group), sorted by name, chosen when they are members of the group.
QList<ListedPerson> groupCandidates(const DataFolder &folder, Kind kind, qint64 groupId);
// The members of a group, in slot order.
QList<qint64> groupMembers(const DataFolder &folder, Kind kind, qint64 groupId);
// Stores the members in the group's slots in order and empties the others. More members than
// slots are refused (std::invalid_argument) and nothing is stored.
void saveGroupMembers(const DataFolder &folder, Kind kind, qint64 groupId, const QList<qint64> &members);

} // namespace rosters
} // namespace ketora
