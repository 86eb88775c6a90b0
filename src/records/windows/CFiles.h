#pragma once

#include "records/Activation.h"
#include "records/ListsEngine.h"
#include "records/windows/RecordsWindowNames.h"
#include "shell/framework/ListsWindowApi.h"
#include "shell/framework/WorkingWindow.h"

#include <array>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ketora {

// The Lists window "KETORA Zevuve Lists", the program's picker: the active families, their
// children, the employees and the families' sponsors on four tabs. Every family, child and
// employee window works on what is selected here. The user cannot close it; it closes when
// the program ends and while the activation windows work.
class CFiles : public WorkingWindow, public ListsWindowApi {
    Q_OBJECT

public:
    // What the window keeps from one opening to the next while the program runs.
    struct Memory {
        int tab = ClientsTab;
        ListFilter::Kind filter = ListFilter::Kind::All;
        int filterPosition = 0;   // the classroom's or program's place in Combo1
    };

    CFiles(Session &session, Prompter &prompter, WindowManager &windows,
           std::shared_ptr<Memory> memory, QWidget *parent = nullptr);

    int helpTopic() const override { return currentTab() == EmployeesTab ? 900 : 425; }

    int currentTab() const override;
    void setCurrentTab(int tab) override;
    QList<qint64> familyIds() const override;
    std::optional<qint64> selectedFamilyId() const override;
    void selectFamily(qint64 clientId) override;
    QList<qint64> childIds() const override;
    std::optional<qint64> selectedChildId() const override;
    void selectChild(qint64 childId) override;
    QList<qint64> employeeIds() const override;
    std::optional<qint64> selectedEmployeeId() const override;
    void restoreRememberedFilter() override;
    void addRecord() override;
    void rebuildLists() override;
    // The number the " Children: " label shows.
    int activeChildCount() const { return m_activeChildCount; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    enum ListIndex { ClientList = 0, ChildList = 1, EmployeeList = 2, SponsorList = 3 };
    enum Button {
        AddButton, EditButton, NotesButton, IncidentsButton, SchedulingButton, VacationsButton,
        WaitingOrTrainingButton, DeActivateButton, ActivateButton, OrientationButton, HelpButton,
        ButtonCount
    };

    void buildControls();
    // Employees on the employees tab, else children: what the tab stands for.
    Person listedPerson() const { return Person::of(currentTab() == EmployeesTab); }
    ListsEngine engine();
    ListFilter currentFilter() const;
    ListFilter::Kind chosenFilterKind() const;
    void buildFamilyLists();
    void buildEmployeeList();
    void showCounts();
    void adaptToTab();

    void chooseFilter(ListFilter::Kind kind);
    void applyFilter(ListFilter::Kind kind, int position);
    void rememberFilter();

    void familyChosen(int row);
    void childChosen(int row);
    void sponsorChosen(QListWidgetItem *item);
    void selectFamilyEntries(qint64 clientId, bool withFirstChild);
    void selectSponsorsOf(qint64 clientId);
    void openFamilyInWaitingList(QListWidgetItem *item);

    void editRecord();
    void openNotes();
    void openIncidentList(IncidentListUse use);
    void openScheduling();
    void openWaitingListOrTraining();
    void openActivation(ActivationMode mode);
    void openWaitingFamily(qint64 clientId);
    void openOrientationList();

    std::shared_ptr<Memory> m_memory;
    QTabWidget *m_tabs = nullptr;
    std::array<QListWidget *, 4> m_lists{};
    QLabel *m_countLabel = nullptr;
    QLabel *m_childCountLabel = nullptr;
    QGroupBox *m_filterFrame = nullptr;
    std::array<QRadioButton *, 3> m_filterOptions{};
    QComboBox *m_groups = nullptr;
    std::array<QPushButton *, ButtonCount> m_buttons{};
    int m_activeChildCount = 0;
    bool m_waitingList = false;
};

// Registers the Lists window under its name, `CFiles`.
void registerListsWindow(WindowManager &windows, Session &session, Prompter &prompter);

} // namespace ketora
