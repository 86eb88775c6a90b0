#pragma once

#include "records/ListsEngine.h"
#include "store/DataFolder.h"

#include <QList>
#include <QString>

namespace ketora {

// What the activation window lists and changes.
enum class ActivationMode {
    Activate,     // deactivated records, to bring back
    Deactivate,   // active records, to deactivate
    WaitingList,  // the children on the waiting list, to give a priority and take in
};

enum class ActivationSubject { Families, Children, Employees };

// A waiting child as the waiting list shows it.
struct WaitingChild {
    ListEntry entry;   // "Last, First" and the ChildID
    int priority = 3;  // the stored index, 0 ("1 - Highest") .. 8 ("9 - Lowest")
};

// Deactivating and activating families, children and employees (their `Delete` flag), and the
// waiting list: a child with `Delete` True and `ChildOrder` 32000 or more, with a row in
// `Priority`. Every change is one transaction over the files it touches, and a family's
// `Number of Children` is recounted whenever one of its children changes. Store failures
// throw StoreError; a number that names no record throws it as "no current record" before
// anything is written.
class Activation {
public:
    static constexpr int priorityCount = 9;
    static constexpr int defaultPriority = 3;

    explicit Activation(DataFolder folder) : m_folder(std::move(folder)) {}

    // The records the window offers, sorted by name:
    //  activate:   families / employees that are deactivated; children that are deactivated and
    //              not waiting (waiting children are taken in from the waiting list only);
    //  deactivate: active families / employees; active children of active families.
    // Each entry is "Last, First" carrying its number (and, for a child, its family).
    QList<ListEntry> candidates(ActivationMode mode, ActivationSubject subject) const;

    // Sets the records' `Delete` flag to !active. Deactivating a family changes only the
    // family: its children keep their flags and come back with it.
    void setActive(ActivationSubject subject, const QList<qint64> &ids, bool active);

    // Every waiting child, sorted by name, with its priority (3 when it has no row).
    QList<WaitingChild> waitingChildren() const;
    int priority(qint64 childId) const;
    // Stores the index 0 .. 8 in the child's `Priority` row, adding the row when missing.
    void setPriority(qint64 childId, int priority);
    // Takes a waiting child in: `Delete` False, `ChildOrder` back to its place (32000 less),
    // its family made active when it was not. Its `Priority` row stays. Throws
    // std::invalid_argument when the child is not on the waiting list.
    void activateWaiting(qint64 childId);

    // " 4 " for the stored index 3: how a waiting child's entry starts.
    static QString priorityPrefix(int priority);
    // "1 - Highest", "2" .. "8", "9 - Lowest".
    static QStringList priorityNames();
    static QString nobodyMessage() { return QStringLiteral("There is nobody to activate"); }

private:
    DataFolder m_folder;
};

} // namespace ketora
