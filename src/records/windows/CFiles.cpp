/*
 * Shows the lists window: four tabbed lists of families, children, employees and sponsors, a
 * filter by classroom or program, and buttons that open other windows for whatever is selected.
 * Each list item carries its own id and its family's id, and the selection helpers use these to
 * keep a family, its first or chosen child and all its sponsors selected together, with the
 * session's current client kept in step. Family lists come from a ListsEngine built on the
 * session's data folder, under the current filter and in normal or waiting-list mode. The chosen
 * tab and filter are written to a shared Memory, which outlives each opening of the window.
 */
#include "records/windows/CFiles.h"

#include "employees/windows/EmployeesWindowNames.h"
#include "people/ListEntry.h"
#include "scheduling/windows/SchedulingWindowNames.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/WindowRequestText.h"
#include "shell/framework/WindowManager.h"
#include "store/StoreError.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace ketora {

namespace {

// Item data roles: each item's own id, and the id of the family it belongs to, which is what links
// children and sponsors to their family.
constexpr int idRole = Qt::UserRole;
constexpr int clientRole = Qt::UserRole + 1;

// Signals are blocked while the list is replaced, so clearing and refilling does not fire
// currentRowChanged into familyChosen or childChosen halfway through a rebuild.
void fill(QListWidget *list, const QList<ListEntry> &entries)
{
    const QSignalBlocker quiet(list);
    list->clear();
    for (const ListEntry &entry : entries) {
        auto *item = new QListWidgetItem(entry.text, list);
        item->setData(idRole, entry.id);
        item->setData(clientRole, entry.clientId);
    }
}

// Linear search by stored id; -1 when the id is not listed, which callers use both as a "not
// found" test and as the row that clears a selection.
int rowOf(const QListWidget *list, qint64 id)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(idRole).toLongLong() == id)
            return row;
    }
    return -1;
}

QList<qint64> idsOf(const QListWidget *list)
{
    QList<qint64> ids;
    for (int row = 0; row < list->count(); ++row)
        ids.append(list->item(row)->data(idRole).toLongLong());
    return ids;
}

// The selected entry of a list that allows one selection.
std::optional<qint64> selectedIdOf(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.first()->data(idRole).toLongLong();
}

// Selects with signals blocked, so moving the selection by code never re-enters the chosen-row
// handlers; a negative row leaves the list with nothing selected and no current row.
void selectRow(QListWidget *list, int row)
{
    const QSignalBlocker quiet(list);
    if (row < 0) {
        list->clearSelection();
        list->setCurrentRow(-1);
        return;
    }
    list->setCurrentRow(row);
    // A list not on screen yet has no size to scroll by; it is scrolled when it shows.
    if (list->isVisible())
        list->scrollToItem(list->item(row));
}

// A child entry's marks ("**CP**") are explained where the pointer rests on it.
void explainMarks(QListWidget *children)
{
    for (int row = 0; row < children->count(); ++row) {
        QListWidgetItem *item = children->item(row);
        item->setToolTip(listtext::childMarks(item->text()));
    }
}

// Centres the current item; called on tab changes and on showing, which is when a list first has a
// size to scroll by.
void scrollToCurrent(QListWidget *list)
{
    if (QListWidgetItem *item = list->currentItem())
        list->scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

} // namespace

// Both lists are filled before the first tab is set, so adaptToTab and showCounts read real
// counts.
CFiles::CFiles(Session &session, Prompter &prompter, WindowManager &windows,
               std::shared_ptr<Memory> memory, QWidget *parent)
    : WorkingWindow(QStringLiteral("CFiles"), session, prompter, windows, {}, parent),
      m_memory(std::move(memory))
{
    setWindowTitle(QStringLiteral("KETORA Zevuve Lists"));
    buildControls();

    buildEmployeeList();
    buildFamilyLists();
    // The employee tab when the program asked for employees, else the tab last used.
    const int tab = session.employeeMode ? EmployeesTab
                                         : (m_memory->tab == EmployeesTab ? ClientsTab : m_memory->tab);
    setCurrentTab(tab);
    adaptToTab();
}

void CFiles::buildControls()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    const char *const captions[4] = {"Clients", "Children", "Employees", "Sponsors"};
    // Tabs are added in the order of the list indices, so tab index and list index are the same
    // number, and m_lists[tab] is the list on that tab.
    for (int index = 0; index < 4; ++index) {
        auto *list = new QListWidget(m_tabs);
        list->setObjectName(QStringLiteral("List1_%1").arg(index));
        // The sponsor list allows several selections because selectSponsorsOf marks every sponsor
        // of the chosen family at once.
        list->setSelectionMode(index == SponsorList ? QAbstractItemView::MultiSelection
                                                    : QAbstractItemView::SingleSelection);
        list->setMinimumSize(360, 320);
        m_tabs->addTab(list, QLatin1String(captions[index]));
        m_lists[index] = list;
        connect(list, &QListWidget::itemDoubleClicked, this, &CFiles::editRecord);
    }
    // Changing the client or child row selects the related entries in the other lists; a single
    // click on a family only does something in waiting-list mode (see openFamilyInWaitingList).
    connect(m_lists[ClientList], &QListWidget::currentRowChanged, this, &CFiles::familyChosen);
    connect(m_lists[ClientList], &QListWidget::itemClicked, this, &CFiles::openFamilyInWaitingList);
    connect(m_lists[ChildList], &QListWidget::currentRowChanged, this, &CFiles::childChosen);
    connect(m_lists[SponsorList], &QListWidget::itemClicked, this, &CFiles::sponsorChosen);
    // Each tab change updates the session's employee mode and the remembered tab before the
    // buttons and counts adapt to it.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        this->session().employeeMode = tab == EmployeesTab;
        m_memory->tab = tab;
        adaptToTab();
        scrollToCurrent(m_lists[tab]);
    });

    m_countLabel = new QLabel(this);
    m_countLabel->setObjectName(QStringLiteral("Label2"));
    m_childCountLabel = new QLabel(this);
    m_childCountLabel->setObjectName(QStringLiteral("Label3"));
    auto *counts = new QHBoxLayout;
    counts->addWidget(m_countLabel);
    counts->addWidget(m_childCountLabel);
    counts->addStretch();

    m_filterFrame = new QGroupBox(QStringLiteral("Filter by:"), this);
    m_filterFrame->setObjectName(QStringLiteral("Frame1"));
    auto *filterLayout = new QHBoxLayout(m_filterFrame);
    const char *const filterNames[3] = {"All", "Classrooms", "Programs"};
    // The radio buttons are kept in the same order as these kinds; applyFilter finds the button to
    // check from the kind's integer value, so the two orders have to agree.
    const ListFilter::Kind kinds[3] = {ListFilter::Kind::All, ListFilter::Kind::Classrooms,
                                       ListFilter::Kind::Programs};
    for (int option = 0; option < 3; ++option) {
        auto *button = new QRadioButton(QLatin1String(filterNames[option]), m_filterFrame);
        button->setObjectName(QStringLiteral("Option1_%1").arg(option));
        filterLayout->addWidget(button);
        const ListFilter::Kind kind = kinds[option];
        connect(button, &QRadioButton::clicked, this, [this, kind] { chooseFilter(kind); });
        m_filterOptions[option] = button;
    }
    // Starts unfiltered with the group box disabled, because no classrooms or programs have been
    // loaded yet.
    m_filterOptions[0]->setChecked(true);
    m_groups = new QComboBox(m_filterFrame);
    m_groups->setObjectName(QStringLiteral("Combo1"));
    m_groups->setMinimumWidth(140);
    m_groups->setEnabled(false);
    filterLayout->addWidget(m_groups, 1);
    // Fires only when the user picks a group: applyFilter fills this box with its signals blocked
    // and rebuilds the lists itself.
    connect(m_groups, &QComboBox::currentIndexChanged, this, [this] {
        rememberFilter();
        buildFamilyLists();
        showCounts();
    });

    struct ButtonSpec {
        const char *name;
        const char *caption;
    };
    const ButtonSpec specs[ButtonCount] = {
        {"AddButton", "&Add"},
        {"EditButton", "&Edit"},
        {"SSCommand1", "Timeclock &notes"},
        {"SSCommand4", "&Incidents"},
        {"SSCommand2", "&Scheduling"},
        {"SSCommand5", "&Vacations"},
        {"SSCommand3", "Waiting"},
        {"DeActivateButton", "De-Ac&tivate"},
        {"ActivateButton", "A&ctivate"},
        {"SSCommand7", "&Orientation List"},
        {"SSCommand6", "&Help"},
    };
    auto *buttons = new QVBoxLayout;
    for (int index = 0; index < ButtonCount; ++index) {
        auto *button = new QPushButton(QLatin1String(specs[index].caption), this);
        button->setObjectName(QLatin1String(specs[index].name));
        // A stretch before the help button pushes it to the bottom of the button column.
        if (index == HelpButton)
            buttons->addStretch();
        buttons->addWidget(button);
        m_buttons[index] = button;
    }
    connect(m_buttons[AddButton], &QPushButton::clicked, this, &CFiles::addRecord);
    connect(m_buttons[EditButton], &QPushButton::clicked, this, &CFiles::editRecord);
    connect(m_buttons[NotesButton], &QPushButton::clicked, this, &CFiles::openNotes);
    connect(m_buttons[IncidentsButton], &QPushButton::clicked, this,
            [this] { openIncidentList(IncidentListUse::Incidents); });
    connect(m_buttons[SchedulingButton], &QPushButton::clicked, this, &CFiles::openScheduling);
    connect(m_buttons[VacationsButton], &QPushButton::clicked, this,
            [this] { openIncidentList(IncidentListUse::Vacations); });
    connect(m_buttons[WaitingOrTrainingButton], &QPushButton::clicked, this,
            &CFiles::openWaitingListOrTraining);
    connect(m_buttons[DeActivateButton], &QPushButton::clicked, this,
            [this] { openActivation(ActivationMode::Deactivate); });
    connect(m_buttons[ActivateButton], &QPushButton::clicked, this,
            [this] { openActivation(ActivationMode::Activate); });
    connect(m_buttons[OrientationButton], &QPushButton::clicked, this, &CFiles::openOrientationList);
    connect(m_buttons[HelpButton], &QPushButton::clicked, this,
            [this] { this->windows().showHelp(helpTopic()); });

    auto *left = new QVBoxLayout;
    left->addWidget(m_tabs, 1);
    left->addLayout(counts);
    left->addWidget(m_filterFrame);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
}

// A fresh engine on each call, always built on the session's current data folder.
ListsEngine CFiles::engine()
{
    return ListsEngine(session().dataFolder);
}

int CFiles::currentTab() const
{
    return m_tabs->currentIndex();
}

void CFiles::setCurrentTab(int tab)
{
    // Out-of-range tabs are clamped to the four that exist, for example 7 becomes 3, and employee
    // mode follows the tab that ends up shown.
    m_tabs->setCurrentIndex(std::clamp(tab, 0, 3));
    session().employeeMode = currentTab() == EmployeesTab;
}

QList<qint64> CFiles::familyIds() const
{
    return idsOf(m_lists[ClientList]);
}

std::optional<qint64> CFiles::selectedFamilyId() const
{
    return selectedIdOf(m_lists[ClientList]);
}

QList<qint64> CFiles::childIds() const
{
    return idsOf(m_lists[ChildList]);
}

std::optional<qint64> CFiles::selectedChildId() const
{
    return selectedIdOf(m_lists[ChildList]);
}

QList<qint64> CFiles::employeeIds() const
{
    return idsOf(m_lists[EmployeeList]);
}

std::optional<qint64> CFiles::selectedEmployeeId() const
{
    return selectedIdOf(m_lists[EmployeeList]);
}

ListFilter::Kind CFiles::chosenFilterKind() const
{
    if (m_filterOptions[1]->isChecked())
        return ListFilter::Kind::Classrooms;
    if (m_filterOptions[2]->isChecked())
        return ListFilter::Kind::Programs;
    return ListFilter::Kind::All;
}

ListFilter CFiles::currentFilter() const
{
    const ListFilter::Kind kind = chosenFilterKind();
    // No filter when All is chosen or when the group box has no current entry; otherwise the
    // filter carries the id stored with the chosen group.
    if (kind == ListFilter::Kind::All || m_groups->currentIndex() < 0)
        return {};
    return {kind, m_groups->currentData().toLongLong()};
}

void CFiles::buildFamilyLists()
{
    // Waiting-list mode is read again on each build, because other windows set the session's
    // request text.
    m_waitingList = session().windowRequest == requesttext::waitingList;
    FamilyLists lists;
    try {
        // On a store error the message is shown and the lists are emptied, since FamilyLists keeps
        // its default contents.
        lists = engine().familyLists(currentFilter(),
                                     m_waitingList ? ListMode::WaitingList : ListMode::Normal);
    } catch (const StoreError &error) {
        prompter().error(error.text());
    }
    fill(m_lists[ClientList], lists.clients);
    fill(m_lists[ChildList], lists.children);
    explainMarks(m_lists[ChildList]);
    fill(m_lists[SponsorList], lists.sponsors);
    // The child count comes from the engine, not from the number of rows in the child list.
    m_activeChildCount = lists.activeChildCount;

    // The family the program is working on stays selected where it is listed; otherwise the
    // first child (and so its family) is.
    if (rowOf(m_lists[ClientList], session().currentClientId) >= 0)
        selectFamilyEntries(session().currentClientId, true);
    else if (!lists.children.isEmpty())
        selectChild(lists.children.first().id);
    showCounts();
}

void CFiles::buildEmployeeList()
{
    QList<ListEntry> employees;
    try {
        employees = engine().employees();
    } catch (const StoreError &error) {
        prompter().error(error.text());
    }
    fill(m_lists[EmployeeList], employees);
}

void CFiles::rebuildLists()
{
    // The selected child and employee are read before the rebuild, which replaces every item, and
    // are put back afterwards only if they are still listed.
    const std::optional<qint64> child = selectedChildId();
    const std::optional<qint64> employee = selectedEmployeeId();
    buildEmployeeList();
    buildFamilyLists();
    if (child && rowOf(m_lists[ChildList], *child) >= 0)
        selectChild(*child);
    if (employee)
        selectRow(m_lists[EmployeeList], rowOf(m_lists[EmployeeList], *employee));
}

void CFiles::showCounts()
{
    if (currentTab() == EmployeesTab) {
        // On the employee tab, only the employee count is shown.
        m_countLabel->setText(QStringLiteral(" Employees: %1").arg(m_lists[EmployeeList]->count()));
        m_childCountLabel->hide();
        return;
    }
    m_countLabel->setText(QStringLiteral(" Clients: %1").arg(m_lists[ClientList]->count()));
    m_childCountLabel->setText(QStringLiteral(" Children: %1").arg(m_activeChildCount));
    // The child count is shown only when nothing is filtered, as it is a single number not tied to
    // the chosen group.
    m_childCountLabel->setVisible(chosenFilterKind() == ListFilter::Kind::All);
}

void CFiles::adaptToTab()
{
    const bool employees = currentTab() == EmployeesTab;
    // Adding is possible from the clients and employees tabs only; the waiting button becomes the
    // training button on the employee tab.
    m_buttons[AddButton]->setEnabled(currentTab() == ClientsTab || employees);
    m_buttons[WaitingOrTrainingButton]->setText(employees ? QStringLiteral("Training")
                                                          : QStringLiteral("Waiting"));
    m_buttons[OrientationButton]->setVisible(employees);
    m_filterFrame->setVisible(!employees);
    showCounts();
}

void CFiles::chooseFilter(ListFilter::Kind kind)
{
    // Loads the groups first so the user is told when there are none, and the choice then falls
    // back to All; applyFilter loads them again to fill the box.
    if (kind != ListFilter::Kind::All) {
        QList<GroupEntry> groups;
        try {
            groups = kind == ListFilter::Kind::Classrooms ? engine().classrooms() : engine().programs();
        } catch (const StoreError &error) {
            prompter().error(error.text());
        }
        if (groups.isEmpty()) {
            prompter().information(kind == ListFilter::Kind::Classrooms
                                       ? ListsEngine::noClassroomsMessage()
                                       : ListsEngine::noProgramsMessage());
            kind = ListFilter::Kind::All;
        }
    }
    // A newly chosen kind always starts at its first group.
    applyFilter(kind, 0);
    rememberFilter();
}

// Fills the group box for the kind, selects the group at the given position and rebuilds the
// family lists once. If the groups cannot be loaded or there are none, the kind falls back to All.
// The position is clamped to the groups that exist, for example 7 with three groups selects the
// third.
void CFiles::applyFilter(ListFilter::Kind kind, int position)
{
    QList<GroupEntry> groups;
    if (kind != ListFilter::Kind::All) {
        try {
            groups = kind == ListFilter::Kind::Classrooms ? engine().classrooms() : engine().programs();
        } catch (const StoreError &error) {
            prompter().error(error.text());
        }
        if (groups.isEmpty())
            kind = ListFilter::Kind::All;
    }
    {
        // Signals are blocked so that clearing and refilling the box does not run its rebuild
        // handler for each change; the rebuild below runs once instead.
        const QSignalBlocker quiet(m_groups);
        m_groups->clear();
        for (const GroupEntry &group : std::as_const(groups))
            m_groups->addItem(group.name, group.id);
        m_groups->setCurrentIndex(groups.isEmpty() ? -1
                                                   : std::clamp(position, 0, int(groups.size()) - 1));
        m_groups->setEnabled(!groups.isEmpty());
    }
    // Checking the button by code does not emit clicked, so chooseFilter is not run again.
    m_filterOptions[static_cast<int>(kind)]->setChecked(true);
    buildFamilyLists();
}

void CFiles::rememberFilter()
{
    m_memory->filter = chosenFilterKind();
    // No group selected (-1) is stored as position 0.
    m_memory->filterPosition = std::max(0, m_groups->currentIndex());
}

void CFiles::restoreRememberedFilter()
{
    // Nothing is rebuilt when the shown filter already matches the remembered one; for All the
    // group position does not matter.
    if (m_memory->filter == chosenFilterKind()
        && (m_memory->filter == ListFilter::Kind::All
            || m_memory->filterPosition == m_groups->currentIndex())) {
        return;
    }
    applyFilter(m_memory->filter, m_memory->filterPosition);
}

void CFiles::familyChosen(int row)
{
    // A row of -1 means the list has no current row; there is no family to select.
    if (row >= 0)
        selectFamilyEntries(m_lists[ClientList]->item(row)->data(idRole).toLongLong(), true);
}

void CFiles::childChosen(int row)
{
    if (row >= 0)
        selectChild(m_lists[ChildList]->item(row)->data(idRole).toLongLong());
}

void CFiles::sponsorChosen(QListWidgetItem *item)
{
    // A sponsor stands for its family: clicking one selects the family, its child and all of its
    // sponsors, replacing the click's own selection.
    selectFamilyEntries(item->data(clientRole).toLongLong(), true);
}

void CFiles::selectFamily(qint64 clientId)
{
    selectFamilyEntries(clientId, true);
}

// Selects the family row, makes it the session's current client, and selects its sponsors. With
// withFirstChild, the family's first listed child is selected unless a child of this family is
// already selected, and the child selection is cleared when the family has no child listed. A
// family not in the list changes nothing, not even the current client.
void CFiles::selectFamilyEntries(qint64 clientId, bool withFirstChild)
{
    const int row = rowOf(m_lists[ClientList], clientId);
    if (row < 0)
        return;
    selectRow(m_lists[ClientList], row);
    session().currentClientId = clientId;
    // A child of the family that is already selected stays so: the program re-selects the
    // family of the child it is working on.
    const std::optional<qint64> child = selectedChildId();
    // The selected child is always listed, so rowOf finds a real row here.
    const bool childOfFamily = child
        && m_lists[ChildList]->item(rowOf(m_lists[ChildList], *child))->data(clientRole).toLongLong()
            == clientId;
    if (withFirstChild && !childOfFamily) {
        int childRow = -1;
        for (int candidate = 0; candidate < m_lists[ChildList]->count(); ++candidate) {
            if (m_lists[ChildList]->item(candidate)->data(clientRole).toLongLong() == clientId) {
                childRow = candidate;
                break;
            }
        }
        selectRow(m_lists[ChildList], childRow);
    }
    selectSponsorsOf(clientId);
}

void CFiles::selectChild(qint64 childId)
{
    const int row = rowOf(m_lists[ChildList], childId);
    if (row < 0)
        return;
    selectRow(m_lists[ChildList], row);
    // The child was selected just above, so the family's first child must not replace it.
    selectFamilyEntries(m_lists[ChildList]->item(row)->data(clientRole).toLongLong(), false);
}

void CFiles::selectSponsorsOf(qint64 clientId)
{
    QListWidget *sponsors = m_lists[SponsorList];
    const QSignalBlocker quiet(sponsors);
    // Clears first, so sponsors of a previously chosen family do not stay selected.
    sponsors->clearSelection();
    for (int row = 0; row < sponsors->count(); ++row) {
        QListWidgetItem *item = sponsors->item(row);
        if (item->data(clientRole).toLongLong() == clientId)
            item->setSelected(true);
    }
}

void CFiles::openFamilyInWaitingList(QListWidgetItem *item)
{
    // Outside waiting-list mode a single click only selects the family; double-click or Edit opens
    // it.
    if (!m_waitingList || !item)
        return;
    session().currentClientId = item->data(idRole).toLongLong();
    openWaitingFamily(session().currentClientId);
}

void CFiles::openWaitingFamily(qint64 clientId)
{
    WindowRequest request = WindowRequest::toEdit();
    request.clientId = clientId;
    request.title = QStringLiteral("Edit Client File - Waiting Children");
    request.use = ListMode::WaitingList;
    windows().open(window::AddNewClient, request);
}

void CFiles::addRecord()
{
    WindowRequest request = WindowRequest::toAdd();
    request.person = listedPerson();
    // listedPerson decides whether a new employee or a new family is added.
    windows().open(request.person->isEmployee() ? window::AddNewEmployee : window::AddNewClient, request);
}

void CFiles::editRecord()
{
    // Each tab edits its own kind of record; nothing happens when the tab's list has no selection.
    switch (currentTab()) {
    case EmployeesTab:
        if (selectedEmployeeId())
            windows().editSelectedFile();
        return;
    case ChildrenTab: {
        const std::optional<qint64> child = selectedChildId();
        if (!child)
            return;
        // The session's current child is set before the editors open, and the child editor
        // receives the current family with the child.
        session().currentChildId = *child;
        windows().editSelectedFile();
        WindowRequest request = WindowRequest::toEdit();
        request.clientId = session().currentClientId;
        request.childId = child;
        windows().open(window::AddChild, request);
        return;
    }
    default: {
        const std::optional<qint64> family = selectedFamilyId();
        if (!family)
            return;
        session().currentClientId = *family;
        // In waiting-list mode the family opens in the waiting-children editor instead of the
        // usual one.
        if (m_waitingList) {
            openWaitingFamily(*family);
            return;
        }
        windows().editSelectedFile();
        return;
    }
    }
}

void CFiles::openNotes()
{
    // Empty ids go through as they are, so the notes window gets whichever of family and employee
    // are selected.
    WindowRequest request;
    request.person = listedPerson();
    request.clientId = selectedFamilyId();
    request.employeeId = selectedEmployeeId();
    windows().open(window::ClientNotes, request);
}

void CFiles::openIncidentList(IncidentListUse use)
{
    const Person person = listedPerson();
    // Stops with a message when the listed person needs a selection that is missing; only then is
    // the selected child dereferenced below.
    if (const std::optional<QString> problem = missingSelectionMessage(*this, person)) {
        prompter().information(*problem);
        return;
    }
    WindowRequest request;
    request.use = use;
    request.person = person;
    request.employeeId = selectedEmployeeId();
    request.childId = selectedChildId();
    if (person.isChild())
        session().currentChildId = *request.childId;
    windows().open(window::IncidentList, request);
}

void CFiles::openScheduling()
{
    WindowRequest request;
    request.person = listedPerson();
    request.clientId = selectedFamilyId();
    request.childId = selectedChildId();
    request.employeeId = selectedEmployeeId();
    // Only the ids that are selected are copied into the session; the others keep their values.
    if (request.clientId)
        session().currentClientId = *request.clientId;
    if (request.childId)
        session().currentChildId = *request.childId;
    windows().open(window::Scheduling, request);
}

void CFiles::openWaitingListOrTraining()
{
    // On the employee tab this button opens the training list; elsewhere it puts the session into
    // waiting-list mode before opening the activation window.
    if (currentTab() == EmployeesTab) {
        openIncidentList(IncidentListUse::Training);
        return;
    }
    session().windowRequest = requesttext::waitingList;
    WindowRequest request;
    request.title = QStringLiteral("Waiting list");
    request.use = ActivationMode::WaitingList;
    windows().open(window::Activate, request);
}

void CFiles::openActivation(ActivationMode mode)
{
    // The same text serves as the session's request, which buildFamilyLists and closeEvent read,
    // and as the activation window's title.
    const QString text = mode == ActivationMode::Deactivate ? requesttext::deactivate : requesttext::activate;
    session().windowRequest = text;
    WindowRequest request;
    request.title = text;
    request.use = mode;
    request.person = listedPerson();
    windows().open(window::Activate, request);
    // The activation window rebuilds this window's lists; deactivating works without it.
    if (mode == ActivationMode::Deactivate)
        close();
}

void CFiles::openOrientationList()
{
    // Checked first, since the selected employee's id is dereferenced when the request is built.
    if (!selectedEmployeeId()) {
        prompter().information(QStringLiteral("You must first select an employee before using this option."));
        return;
    }
    WindowRequest request;
    request.setPerson({Person::employee(), *selectedEmployeeId()});
    windows().openModal(window::CheckList, request);
}

void CFiles::showEvent(QShowEvent *event)
{
    WorkingWindow::showEvent(event);
    // The current item is scrolled to now that the list is on screen, which selectRow cannot do
    // for a hidden list.
    scrollToCurrent(m_lists[currentTab()]);
}

void CFiles::closeEvent(QCloseEvent *event)
{
    // The session's request text can keep this window open; when it does, nothing is remembered.
    if (!requesttext::listsWindowMayClose(session().windowRequest)) {
        event->ignore();
        return;
    }
    m_memory->tab = currentTab();
    // The filter is remembered only when the filter frame would be shown, that is, not from the
    // employee tab.
    if (m_filterFrame->isVisibleTo(this))
        rememberFilter();
    WorkingWindow::closeEvent(event);
}

void registerListsWindow(WindowManager &windows, Session &session, Prompter &prompter)
{
    // One memory for the whole run: what the window remembers outlives each opening.
    auto memory = std::make_shared<CFiles::Memory>();
    // The factory holds the window manager, session and prompter by reference, so these must
    // outlive the registration; the memory is shared by every window it creates.
    windows.registerWindow(window::CFiles,
                           [&windows, &session, &prompter, memory](const WindowRequest &) {
                               return new CFiles(session, prompter, windows, memory);
                           });
}

} // namespace ketora
