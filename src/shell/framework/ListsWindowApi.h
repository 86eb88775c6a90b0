#pragma once

#include "people/Person.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace ketora {

// What the frame needs from the Lists window (`CFiles`), the program's picker. The window
// implements this next to WorkingWindow; the frame reaches it only through
// WindowManager::find(window::CFiles) and a cast, so it never includes the window's header.
// Every list entry carries its record's number; these calls deal in those numbers only.
class ListsWindowApi {
public:
    enum Tab { ClientsTab = 0, ChildrenTab = 1, EmployeesTab = 2, SponsorsTab = 3 };

    virtual ~ListsWindowApi() = default;

    virtual int currentTab() const = 0;
    // Shows the tab; showing the employees tab turns `employeeMode` on, any other off.
    virtual void setCurrentTab(int tab) = 0;

    // The ClientIDs of the family list (list 0), in list order, and the selected one.
    virtual QList<qint64> familyIds() const = 0;
    virtual std::optional<qint64> selectedFamilyId() const = 0;
    // Selects the family as a click on it does (its first active child and its sponsors
    // follow); a number not listed leaves the selection as it is.
    virtual void selectFamily(qint64 clientId) = 0;

    // The ChildIDs of the child list (list 1) and the selected one.
    virtual QList<qint64> childIds() const = 0;
    virtual std::optional<qint64> selectedChildId() const = 0;
    virtual void selectChild(qint64 childId) = 0;

    // The EmployeeIDs of the employee list (list 2) and the selected one.
    virtual QList<qint64> employeeIds() const = 0;
    virtual std::optional<qint64> selectedEmployeeId() const = 0;

    // Puts back the filter option and classroom/program choice remembered from the last time
    // the window closed with a filter chosen ("All" when none was remembered).
    virtual void restoreRememberedFilter() = 0;
    // Does what its "&Add" button does on the current tab.
    virtual void addRecord() = 0;
    // Reads every list again after another window added, renamed or deactivated records,
    // keeping the selection where the records are still listed.
    virtual void rebuildLists() = 0;
};

// What a command that works on one child (or one employee) says when the Lists window has
// none selected: "You must first add a child before using this option." when its list is
// empty, "You must first select a child before using this option." when nothing is
// selected; nullopt when one is selected.
std::optional<QString> missingSelectionMessage(const ListsWindowApi &lists, Person person);

} // namespace ketora
