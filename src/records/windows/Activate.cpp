/*
 * Runs the window that activates or deactivates families, children or employees, or, in
 * waiting-list mode, activates a waiting child and sets its priority. The mode comes from the
 * window request. The radio buttons choose families or children, and fillList reloads the list
 * from Activation, storing each item's id in Qt::UserRole for selectedIds to read back. Opening
 * the window closes the Lists window, except when deactivating, and records its request text in
 * the session. Closing it brings the Lists window back and rebuilds it, unless another window has
 * taken over.
 */
#include "records/windows/Activate.h"

#include "records/windows/RecordsWindowNames.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/WindowRequestText.h"
#include "shell/framework/ListsWindowApi.h"
#include "shell/framework/WindowManager.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace ketora {

namespace {

QString requestTextOf(ActivationMode mode)
{
    switch (mode) {
    case ActivationMode::Activate: return requesttext::activate;
    case ActivationMode::Deactivate: return requesttext::deactivate;
    case ActivationMode::WaitingList: return requesttext::waitingList;
    }
    // Reached only for a value outside the enum.
    return {};
}

ListsWindowApi *openListsWindow(WindowManager &windows)
{
    return dynamic_cast<ListsWindowApi *>(windows.find(window::CFiles));
}

} // namespace

Activate::Activate(Session &session, Prompter &prompter, WindowManager &windows,
                   const WindowRequest &request, QWidget *parent)
    : WorkingWindow(QStringLiteral("Activate"), session, prompter, windows, request, parent),
      m_mode(request.useOr(ActivationMode::Activate))
{
    const bool waiting = m_mode == ActivationMode::WaitingList;
    const QString text = requestTextOf(m_mode);
    // The waiting list has its own title; the other modes use their request text as the title.
    setWindowTitle(waiting ? QStringLiteral("Waiting list") : text);
    // The Lists window lets itself be closed only while this window's work is under way.
    session.windowRequest = text;

    auto *options = new QGroupBox(this);
    auto *optionRow = new QHBoxLayout(options);
    m_clients = option(options, QStringLiteral("SSOption1_0"), QStringLiteral("Clients"));
    m_children = option(options, QStringLiteral("SSOption1_1"), QStringLiteral("Children"));
    optionRow->addWidget(m_clients);
    optionRow->addWidget(m_children);
    // The waiting list holds only children, and employees have no families, so the choice is
    // hidden in both cases.
    options->setVisible(!waiting && !request.servedPerson().isEmployee());

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("Label2"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List2"));
    m_list->setSelectionMode(waiting ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    m_list->setMinimumSize(320, 260);

    m_priority = new QComboBox(this);
    m_priority->setObjectName(QStringLiteral("Combo1"));
    m_priority->addItems(Activation::priorityNames());
    // No priority is shown until a waiting child is selected; showPriority fills it in.
    m_priority->setCurrentIndex(-1);
    m_edit = button(QStringLiteral("&Edit"), QStringLiteral("SSCommand1"));
    auto *priorityRow = new QHBoxLayout;
    priorityRow->addWidget(new QLabel(QStringLiteral("Priority:"), this));
    priorityRow->addWidget(m_priority, 1);
    priorityRow->addWidget(m_edit);
    for (QWidget *widget : {static_cast<QWidget *>(m_priority), static_cast<QWidget *>(m_edit)})
        widget->setVisible(waiting);
    // itemAt(0) is the "Priority:" label, hidden along with the combo box and the Edit button.
    priorityRow->itemAt(0)->widget()->setVisible(waiting);

    QPushButton *ok = button(waiting ? QStringLiteral("&Activate") : QStringLiteral("&Ok"), QStringLiteral("Command3D2"));
    QPushButton *cancel = button(waiting ? QStringLiteral("&Exit") : QStringLiteral("&Cancel"), QStringLiteral("Command3D1"));
    QPushButton *help = helpButton(QStringLiteral("SSCommand2"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(options);
    layout->addWidget(m_heading);
    layout->addWidget(m_list, 1);
    layout->addLayout(priorityRow);
    layout->addLayout(buttons);

    connect(m_clients, &QRadioButton::toggled, this, [this](bool on) { if (on) fillList(); });
    connect(m_children, &QRadioButton::toggled, this, [this](bool on) { if (on) fillList(); });
    // The same button activates the selected waiting child in waiting-list mode, and asks and
    // applies the change otherwise.
    connect(ok, &QPushButton::clicked, this, waiting ? &Activate::activateWaitingChild : &Activate::confirm);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_edit, &QPushButton::clicked, this, &Activate::editFamily);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &Activate::showPriority);
    connect(m_priority, &QComboBox::activated, this, &Activate::storePriority);

    // What the Lists window showed decides what is listed first; then it closes while this
    // window works (deactivating closes it from its own button).
    bool childrenTab = waiting;
    // childrenTab stays true for the waiting list, whatever the Lists window showed.
    if (ListsWindowApi *lists = openListsWindow(windows)) {
        childrenTab = childrenTab || lists->currentTab() == ListsWindowApi::ChildrenTab;
        if (m_mode != ActivationMode::Deactivate)
            windows.find(window::CFiles)->close();
    }
    // Checking a radio button fires the toggled handlers connected above, so this is what fills
    // the list first. Employees get the Clients button, but subject() lists employees regardless.
    if (childrenTab && !request.servedPerson().isEmployee())
        m_children->setChecked(true);
    else
        m_clients->setChecked(true);
}

int Activate::helpTopic() const
{
    switch (m_mode) {
    case ActivationMode::Activate: return 470;
    case ActivationMode::Deactivate: return 455;
    case ActivationMode::WaitingList: return 473;
    }
    return 0;
}

ActivationSubject Activate::subject() const
{
    if (request().servedPerson().isEmployee())
        return ActivationSubject::Employees;
    // The waiting list always lists children, whichever radio button is checked.
    return m_children->isChecked() || m_mode == ActivationMode::WaitingList ? ActivationSubject::Children
                                                                             : ActivationSubject::Families;
}

void Activate::fillList()
{
    const ActivationSubject listed = subject();
    m_heading->setText(listed == ActivationSubject::Employees ? QStringLiteral("Employees")
                       : listed == ActivationSubject::Children ? QStringLiteral("Children")
                                                               : QStringLiteral("Clients"));
    // Cleared before the guarded read, so a failing read leaves an empty list rather than the old
    // entries.
    m_list->clear();
    guarded([&] {
        const Activation activation(session().dataFolder);
        if (m_mode == ActivationMode::WaitingList) {
            for (const WaitingChild &child : activation.waitingChildren()) {
                // Each entry starts with its priority prefix, which storePriority later rewrites
                // in place.
                auto *item = new QListWidgetItem(Activation::priorityPrefix(child.priority) + child.entry.text, m_list);
                item->setData(Qt::UserRole, child.entry.id);
            }
            return;
        }
        for (const ListEntry &entry : activation.candidates(m_mode, listed)) {
            auto *item = new QListWidgetItem(entry.text, m_list);
            item->setData(Qt::UserRole, entry.id);
        }
    });
    m_priority->setCurrentIndex(-1);
}

QList<qint64> Activate::selectedIds() const
{
    QList<qint64> ids;
    // Ids come in list order, not in the order they were selected.
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->isSelected())
            ids.append(m_list->item(row)->data(Qt::UserRole).toLongLong());
    }
    return ids;
}

void Activate::confirm()
{
    if (m_list->count() == 0) {
        prompter().information(Activation::nobodyMessage());
        return;
    }
    const QList<qint64> ids = selectedIds();
    // With nothing selected, the window just closes without asking anything or changing anything.
    if (!ids.isEmpty()) {
        if (!prompter().askYesNo(QStringLiteral("Are you sure?"), requestTextOf(m_mode)))
            return;
        // The window stays open when guarded reports a failure, so the user can try again.
        if (!guarded([&] {
                Activation(session().dataFolder).setActive(subject(), ids, m_mode == ActivationMode::Activate);
            }))
            return;
    }
    close();
}

void Activate::activateWaitingChild()
{
    if (m_list->count() == 0) {
        prompter().information(Activation::nobodyMessage());
        return;
    }
    const QList<qint64> ids = selectedIds();
    if (ids.isEmpty()) {
        prompter().information(QStringLiteral("Please select the child to activate."));
        m_list->setFocus();
        return;
    }
    try {
        // The list allows a single selection here, so the first id is the only selected child.
        guarded([&] { Activation(session().dataFolder).activateWaiting(ids.first()); });
    } catch (const std::invalid_argument &) {
        // Taken in meanwhile at another desk: the list below no longer shows the child.
    }
    // Reloaded whether or not the activation went through, so the list matches what is stored.
    fillList();
}

void Activate::showPriority()
{
    const QList<qint64> ids = selectedIds();
    // Outside waiting-list mode the combo box is hidden, so selection changes are ignored.
    if (m_mode != ActivationMode::WaitingList || ids.isEmpty())
        return;
    guarded([&] { m_priority->setCurrentIndex(Activation(session().dataFolder).priority(ids.first())); });
}

void Activate::storePriority(int index)
{
    const QList<qint64> ids = selectedIds();
    if (ids.isEmpty()) {
        prompter().information(QStringLiteral("You must select a client before setting a priority."));
        m_priority->setCurrentIndex(-1);
        m_list->setFocus();
        return;
    }
    // The entry's text changes only after the priority was stored.
    if (!guarded([&] { Activation(session().dataFolder).setPriority(ids.first(), index); }))
        return;
    QListWidgetItem *item = m_list->selectedItems().constFirst();
    // The entry's leading " n " is its priority.
    item->setText(Activation::priorityPrefix(index) + item->text().mid(item->text().indexOf(QLatin1Char(' '), 1) + 1));
}

void Activate::editFamily()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        prompter().information(QStringLiteral("You must select a child before editing its family."));
        m_list->setFocus();
        return;
    }
    std::optional<qint64> family;
    const qint64 childId = selected.first()->data(Qt::UserRole).toLongLong();
    // The child's family is found by reading the waiting list again; a child no longer waiting
    // leaves family unset, and nothing happens.
    guarded([&] {
        for (const WaitingChild &child : Activation(session().dataFolder).waitingChildren()) {
            if (child.entry.id == childId)
                family = child.entry.clientId;
        }
    });
    if (!family)
        return;
    // The family window works on the waiting children and opens this window again when it
    // closes.
    session().currentClientId = *family;
    // Set before close(), so showListsWindow, reached from closeEvent, sees the hand-over and does
    // not bring the Lists window back over the family window.
    m_handedOver = true;
    close();
    WindowRequest edit = WindowRequest::toEdit();
    edit.clientId = family;
    edit.title = QStringLiteral("Edit Client File - Waiting Children");
    edit.use = ListMode::WaitingList;
    windows().open(window::AddNewClient, edit);
}

void Activate::showListsWindow()
{
    // The program is ending, or another window is taking over.
    if (session().windowRequest == requesttext::programEnding || m_handedOver)
        return;
    // Clears the request only while it is still this window's own, so a request set by another
    // window is left alone.
    if (session().windowRequest == requestTextOf(m_mode))
        session().windowRequest.clear();
    // Rebuilding makes the Lists window show the new active state of whatever was changed here.
    if (auto *lists = dynamic_cast<ListsWindowApi *>(windows().activate(window::CFiles)))
        lists->rebuildLists();
}

void Activate::closeEvent(QCloseEvent *event)
{
    WorkingWindow::closeEvent(event);
    // A refused close leaves the Lists window as it is.
    if (event->isAccepted())
        showListsWindow();
}

} // namespace ketora
