/*
 * Maintains the named lists of one kind, rosters or a group kind, that the request's heading
 * selects. MakeRosters lists the names and adds, renames and deletes them. Additions and renames
 * go through the modal AddRoster, and each close of it triggers a reload. Member editing opens
 * elsewhere: EditRosters in Children mode for a roster, EditGroupRosters for a group.
 * EditGroupRosters caps its selection at mostSelected, stores the chosen members as the group's
 * whole membership, and can pass them on to the automatic credit/debit run.
 */
#include "scheduling/windows/RosterWindows.h"

#include "base/TextRules.h"
#include "scheduling/windows/Classrooms.h"
#include "scheduling/windows/SchedulingWindowSupport.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/BusyCursor.h"
#include "shell/framework/WindowManager.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ketora {

using schedulingwindows::idRole;

namespace {

rosters::Kind kindOf(const WindowRequest &request)
{
    // An unknown or empty heading means plain rosters.
    return rosters::kindOfHeading(request.purpose).value_or(rosters::Kind::Rosters);
}

bool isGroup(rosters::Kind kind)
{
    // Every kind other than Rosters counts as a group.
    return kind != rosters::Kind::Rosters;
}

} // namespace

MakeRosters::MakeRosters(Session &session, Prompter &prompter, WindowManager &windows,
                         const WindowRequest &request, QWidget *parent)
    : WorkingWindow(QStringLiteral("MakeRosters"), session, prompter, windows, request, parent),
      m_kind(kindOf(request))
{
    const bool groups = isGroup(m_kind);
    setWindowTitle(request.title.isEmpty() ? (groups ? QStringLiteral("Setup Groups") : QStringLiteral("Setup Rosters"))
                                           : request.title);
    auto *heading = new QLabel(rosters::headingOf(m_kind), this);
    heading->setObjectName(QStringLiteral("Label2"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List2"));

    QPushButton *add = button(groups ? QStringLiteral("&Add group") : QStringLiteral("&Add rosters"), QStringLiteral("Command3D1"));
    QPushButton *edit = button(groups ? QStringLiteral("&Edit group") : QStringLiteral("&Edit rosters"), QStringLiteral("Command3D2"));
    QPushButton *remove = button(groups ? QStringLiteral("&Delete group") : QStringLiteral("&Delete roster"), QStringLiteral("Command3D3"));
    QPushButton *children = button(QStringLiteral("Add &children"), QStringLiteral("Command3D4"));
    QPushButton *exit = button(groups ? QStringLiteral("&Ok") : QStringLiteral("E&xit"), QStringLiteral("Command3D5"));
    // Groups have no separate Children button. Their Ok button and a double click open the members
    // instead, while rosters use a double click for renaming.
    children->setVisible(!groups);
    connect(add, &QPushButton::clicked, this, &MakeRosters::addName);
    connect(edit, &QPushButton::clicked, this, &MakeRosters::editName);
    connect(remove, &QPushButton::clicked, this, &MakeRosters::deleteName);
    connect(children, &QPushButton::clicked, this, &MakeRosters::openMembers);
    if (groups) {
        connect(exit, &QPushButton::clicked, this, &MakeRosters::openMembers);
        connect(m_list, &QListWidget::itemDoubleClicked, this, &MakeRosters::openMembers);
    } else {
        connect(exit, &QPushButton::clicked, this, &QWidget::close);
        connect(m_list, &QListWidget::itemDoubleClicked, this, &MakeRosters::editName);
    }

    auto *buttons = new QVBoxLayout;
    for (QPushButton *each : {add, edit, remove, children, exit})
        buttons->addWidget(each);
    buttons->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addWidget(m_list, 1);
    columns->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(columns);
    resize(420, 320);
    reload();
}

void MakeRosters::reload()
{
    // The selection is remembered by id before clearing and restored onto the reloaded entry with
    // the same id. If that entry is gone, nothing is selected.
    const std::optional<NamedList> before = selected();
    m_list->clear();
    guarded([&] {
        for (const NamedList &entry : rosters::readNames(session().dataFolder, m_kind)) {
            auto *item = new QListWidgetItem(entry.name, m_list);
            item->setData(idRole, entry.id);
            if (before && before->id == entry.id)
                m_list->setCurrentItem(item);
        }
    });
}

std::optional<NamedList> MakeRosters::selected() const
{
    const QListWidgetItem *item = m_list->currentItem();
    // The current item counts only while it is also selected.
    if (!item || !item->isSelected())
        return std::nullopt;
    return NamedList{item->data(idRole).toLongLong(), item->text()};
}

void MakeRosters::addName()
{
    WindowRequest request = WindowRequest::toAdd();
    // The heading is passed as the purpose, so the AddRoster window's kindOf() arrives at the same
    // kind as this window.
    request.purpose = rosters::headingOf(m_kind);
    connect(windows().openModal(QStringLiteral("AddRoster"), request), &WorkingWindow::windowClosed, this,
            &MakeRosters::reload);
}

void MakeRosters::editName()
{
    const std::optional<NamedList> entry = selected();
    if (!entry)
        return;
    WindowRequest request = WindowRequest::toEdit();
    request.purpose = rosters::headingOf(m_kind);
    request.recordId = entry->id;
    connect(windows().openModal(QStringLiteral("AddRoster"), request), &WorkingWindow::windowClosed, this,
            &MakeRosters::reload);
}

void MakeRosters::deleteName()
{
    const std::optional<NamedList> entry = selected();
    if (!entry)
        return;
    if (prompter().show(Prompter::Icon::Error, QStringLiteral("Delete Record?"), Classrooms::deleteQuestion(entry->name),
                        Prompter::Buttons::OkCancel)
        != Prompter::Answer::Ok)
        return;
    // Reloads whether or not the delete went through.
    guarded([&] { rosters::deleteList(session().dataFolder, m_kind, entry->id); });
    reload();
}

// A roster's children, or a group's members.
void MakeRosters::openMembers()
{
    const std::optional<NamedList> entry = selected();
    if (!entry)
        return;
    WindowRequest request;
    request.recordId = entry->id;
    // A roster's children are edited in EditRosters, whose "Children" purpose keeps children
    // already stored on the roster; groups go to EditGroupRosters with their heading as purpose.
    if (!isGroup(m_kind)) {
        request.purpose = QStringLiteral("Children");
        request.title = QStringLiteral("Add children to ") + entry->name;
        windows().open(QStringLiteral("EditRosters"), request);
        return;
    }
    request.purpose = rosters::headingOf(m_kind);
    request.title = (m_kind == rosters::Kind::ParentGroups ? QStringLiteral("Add parents to ")
                                                           : QStringLiteral("Add children to "))
                    + entry->name;
    windows().open(QStringLiteral("EditGroupRosters"), request);
}

AddRoster::AddRoster(Session &session, Prompter &prompter, WindowManager &windows,
                     const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("AddRoster"), session, prompter, windows, request, parent),
      m_kind(kindOf(request))
{
    setWindowTitle(QStringLiteral("Add Roster Names"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("MaskedEdit1"));
    m_name->setMaxLength(rosters::nameLength);
    // In edit mode the current name is looked up by id among the stored names; if no entry
    // matches, the field stays empty.
    if (!request.adds() && request.recordId) {
        guarded([&] {
            for (const NamedList &entry : rosters::readNames(session.dataFolder, m_kind)) {
                if (entry.id == *request.recordId)
                    m_name->setText(entry.name);
            }
        });
    }
    auto *form = new QFormLayout;
    // Only the label depends on the kind; the title reads "Add Roster Names" when renaming too.
    form->addRow(isGroup(m_kind) ? QStringLiteral("Group Name") : QStringLiteral("Roster Name"), m_name);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"), Help::None));
    okButton()->setText(QStringLiteral("&OK"));
    resize(340, sizeHint().height());
    m_name->setFocus();
}

bool AddRoster::save()
{
    const QString name = m_name->text().trimmed();
    // The names are bound as values; the rule stays so that names print and export as typed.
    if (hasQuoteMarks(name)) {
        refuse(m_name, quoteMarksMessage());
        return false;
    }
    // An empty name stores nothing but still returns true.
    if (name.isEmpty())
        return true;
    // Without a record id even an edit request adds a new name.
    if (request().adds() || !request().recordId)
        rosters::addName(session().dataFolder, m_kind, name);
    else
        rosters::renameList(session().dataFolder, m_kind, *request().recordId, name);
    return true;
}

EditGroupRosters::EditGroupRosters(Session &session, Prompter &prompter, WindowManager &windows,
                                   const WindowRequest &request, QWidget *parent)
    : WorkingWindow(QStringLiteral("EditGroupRosters"), session, prompter, windows, request, parent),
      m_kind(kindOf(request)), m_group(request.recordId.value_or(0))
{
    // A request without a group heading is treated as a parent group, so the heading reads
    // "Families".
    if (m_kind == rosters::Kind::Rosters)
        m_kind = rosters::Kind::ParentGroups;
    setWindowTitle(request.title.isEmpty() ? QStringLiteral("Select/Deselect Group Members") : request.title);
    auto *heading = new QLabel(m_kind == rosters::Kind::ParentGroups ? QStringLiteral("Families") : QStringLiteral("Children"), this);
    heading->setObjectName(QStringLiteral("Label2"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List2"));
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("Label3"));

    QPushButton *ok = button(QStringLiteral("&Ok"), QStringLiteral("Command3D1"));
    QPushButton *cancel = button(QStringLiteral("&Cancel"), QStringLiteral("Command3D2"));
    QPushButton *post = button(QStringLiteral("&Post"), QStringLiteral("Command3D3"));
    connect(ok, &QPushButton::clicked, this, [this] {
        if (storeMembers())
            close();
    });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(post, &QPushButton::clicked, this, [this] {
        // Post stores the members first and opens the run only if that store succeeded. This
        // window stays open.
        if (!storeMembers())
            return;
        // The automatic credit/debit run posts to the members chosen here.
        WindowRequest run;
        run.purpose = QStringLiteral("Post");
        run.recordId = m_group;
        run.recordIds = chosenMembers();
        this->windows().open(QStringLiteral("AutoCreditDebit"), run);
    });

    {
        // The candidates are loaded before limitSelection is connected, so their initial selection
        // does not run the check once per item.
        BusyCursor busy;
        guarded([&] {
            for (const ListedPerson &person : rosters::groupCandidates(session.dataFolder, m_kind, m_group)) {
                auto *item = new QListWidgetItem(person.name, m_list);
                item->setData(idRole, person.id);
                item->setSelected(person.chosen);
            }
        });
    }
    connect(m_list, &QListWidget::itemSelectionChanged, this, &EditGroupRosters::limitSelection);
    // One call sets the count label for the loaded selection and applies the limit to it.
    limitSelection();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_count);
    buttons->addStretch();
    for (QPushButton *each : {post, ok, cancel})
        buttons->addWidget(each);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(420, 460);
}

void EditGroupRosters::limitSelection()
{
    QList<QListWidgetItem *> chosen = m_list->selectedItems();
    // Only the current item is taken back, so a selection that is over the limit by more than one
    // stays over it.
    if (chosen.size() > mostSelected) {
        // The entry just chosen goes back; the others stay as they were.
        QListWidgetItem *last = m_list->currentItem();
        if (last && last->isSelected()) {
            // Signals are blocked while deselecting, so limitSelection is not re-entered by its
            // own change.
            const QSignalBlocker quiet(m_list);
            last->setSelected(false);
        }
        prompter().warning(QStringLiteral("You can only select 250 people at one time."));
        chosen = m_list->selectedItems();
    }
    m_count->setText(QStringLiteral("%1 selected").arg(chosen.size()));
}

QList<qint64> EditGroupRosters::chosenMembers() const
{
    QList<qint64> members;
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->isSelected())
            members.append(m_list->item(row)->data(idRole).toLongLong());
    }
    return members;
}

bool EditGroupRosters::storeMembers()
{
    // The whole chosen set is stored as the group's members; Ok closes only when guarded returns
    // true.
    return guarded([&] { rosters::saveGroupMembers(session().dataFolder, m_kind, m_group, chosenMembers()); });
}

} // namespace ketora
