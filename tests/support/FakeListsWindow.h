#pragma once

#include "shell/framework/Session.h"
#include "shell/framework/ListsWindowApi.h"
#include "shell/framework/WorkingWindow.h"

#include <QCloseEvent>

namespace ketora {

// A Lists window whose lists a test sets directly, for testing the commands that read the
// selection without building families in the data folder. Register it under "CFiles" in the
// manager under test. Like the real one it refuses to close unless the program is ending,
// or `closable` is set.
class FakeListsWindow : public WorkingWindow, public ListsWindowApi {
public:
    FakeListsWindow(Session &session, Prompter &prompter, WindowManager &windows)
        : WorkingWindow(QStringLiteral("CFiles"), session, prompter, windows)
    {
        resize(400, 300);
    }

    int tab = ClientsTab;
    QList<qint64> families;
    std::optional<qint64> selectedFamily;
    QList<qint64> children;
    std::optional<qint64> selectedChildEntry;
    QList<qint64> employees;
    std::optional<qint64> selectedEmployee;
    int addRecordCalls = 0;
    int restoreFilterCalls = 0;
    int rebuildCalls = 0;
    bool closable = false;

    int currentTab() const override { return tab; }
    void setCurrentTab(int newTab) override
    {
        tab = newTab;
        session().employeeMode = newTab == EmployeesTab;
    }
    QList<qint64> familyIds() const override { return families; }
    std::optional<qint64> selectedFamilyId() const override { return selectedFamily; }
    void selectFamily(qint64 clientId) override
    {
        if (!families.contains(clientId))
            return;
        selectedFamily = clientId;
        session().currentClientId = clientId;
        // As in the real window, the family's first child comes selected with it.
        selectedChildEntry = children.isEmpty() ? std::nullopt
                                                : std::optional<qint64>(children.first());
    }
    QList<qint64> childIds() const override { return children; }
    std::optional<qint64> selectedChildId() const override { return selectedChildEntry; }
    void selectChild(qint64 childId) override
    {
        if (children.contains(childId))
            selectedChildEntry = childId;
    }
    QList<qint64> employeeIds() const override { return employees; }
    std::optional<qint64> selectedEmployeeId() const override { return selectedEmployee; }
    void restoreRememberedFilter() override { ++restoreFilterCalls; }
    void addRecord() override { ++addRecordCalls; }
    void rebuildLists() override { ++rebuildCalls; }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (!closable && session().windowRequest != QLatin1String("Exit")) {
            event->ignore();
            return;
        }
        WorkingWindow::closeEvent(event);
    }
};

} // namespace ketora
