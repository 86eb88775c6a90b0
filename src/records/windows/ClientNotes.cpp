/*
 * A window for adding, editing or clearing the notes kept for families or employees. The owner
 * options pick which kind is listed, and `engine()` builds a fresh `TimeclockNotes` for that kind
 * on every call. The name list is filled from it, and choosing classrooms or programs selects the
 * matching families in that list. In edit mode only one name may be selected. Moving the selection
 * offers to save the changed text first, then loads the next person's note into `m_text`, with
 * `m_editing` and `m_loaded` tracking that person. "&Ok" writes the text, or an empty note when
 * clearing, to every selected id. Closing sets the session's employee mode back to match the Lists
 * window.
 */
#include "records/windows/ClientNotes.h"

#include "records/ListsEngine.h"
#include "records/windows/RecordsWindowNames.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/ListsWindowApi.h"
#include "shell/framework/WindowManager.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ketora {

namespace {

// Item data role that holds the person or group id behind each list row.
constexpr int idRole = Qt::UserRole;

} // namespace

ClientNotes::ClientNotes(Session &session, Prompter &prompter, WindowManager &windows,
                         const WindowRequest &request, QWidget *parent)
    : WorkingWindow(QStringLiteral("ClientNotes"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Notes to Clients"));
    auto *ownerFrame = new QGroupBox(this);
    auto *ownerRow = new QHBoxLayout(ownerFrame);
    m_clients = option(ownerFrame, QStringLiteral("SSOption1_0"), QStringLiteral("Clients"));
    m_employees = option(ownerFrame, QStringLiteral("SSOption1_1"), QStringLiteral("Employees"));
    ownerRow->addWidget(m_clients);
    ownerRow->addWidget(m_employees);

    m_names = new QListWidget(this);
    m_names->setObjectName(QStringLiteral("List2"));
    m_names->setMinimumSize(240, 260);

    auto *groupFrame = new QGroupBox(this);
    auto *groupRow = new QHBoxLayout(groupFrame);
    m_classrooms = option(groupFrame, QStringLiteral("SSOption2_0"), QStringLiteral("Classrooms"));
    m_programs = option(groupFrame, QStringLiteral("SSOption2_1"), QStringLiteral("Programs"));
    groupRow->addWidget(m_classrooms);
    groupRow->addWidget(m_programs);
    m_groups = new QListWidget(this);
    m_groups->setObjectName(QStringLiteral("List1"));
    m_groups->setSelectionMode(QAbstractItemView::MultiSelection);
    // Stays hidden until a group kind is chosen; `chooseGroupKind` shows it.
    m_groups->hide();
    QPushButton *all = button(QStringLiteral("Select &all"), QStringLiteral("Command1"));
    QPushButton *none = button(QStringLiteral("Select &none"), QStringLiteral("Command2"));

    m_action = new QComboBox(this);
    m_action->setObjectName(QStringLiteral("Combo1"));
    m_action->addItems({QStringLiteral("Add new note"), QStringLiteral("Edit existing note"),
                        QStringLiteral("Clear existing note")});
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setMinimumHeight(90);
    QPushButton *restart = button(QStringLiteral("Clear note window"), QStringLiteral("SSCommand1"));
    QPushButton *ok = button(QStringLiteral("&Ok"), QStringLiteral("Command3D2"));
    QPushButton *cancel = button(QStringLiteral("&Cancel"), QStringLiteral("Command3D1"));
    QPushButton *help = helpButton(QStringLiteral("SSCommand9"));

    auto *left = new QVBoxLayout;
    left->addWidget(ownerFrame);
    left->addWidget(new QLabel(QStringLiteral("Send note to:"), this));
    left->addWidget(m_names, 1);
    auto *choose = new QHBoxLayout;
    choose->addWidget(all);
    choose->addWidget(none);
    left->addLayout(choose);
    auto *right = new QVBoxLayout;
    right->addWidget(groupFrame);
    right->addWidget(m_groups, 1);
    right->addWidget(m_action);
    right->addWidget(new QLabel(QStringLiteral("Notes:"), this));
    right->addWidget(m_text);
    right->addWidget(restart, 0, Qt::AlignLeft);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *each : {ok, cancel, help})
        buttons->addWidget(each);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // The blocker keeps the truncating `setPlainText` from re-entering this slot. `setPlainText`
    // moves the cursor to the start, so it is put back at the end. Pasting 300 characters keeps
    // the first `maxLength`.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        // The note holds at most 255 characters.
        if (m_text->toPlainText().size() > TimeclockNotes::maxLength) {
            const QSignalBlocker quiet(m_text);
            m_text->setPlainText(m_text->toPlainText().left(TimeclockNotes::maxLength));
            m_text->moveCursor(QTextCursor::End);
        }
    });
    connect(m_clients, &QRadioButton::toggled, this, [this](bool on) { if (on) chooseOwners(); });
    connect(m_employees, &QRadioButton::toggled, this, [this](bool on) { if (on) chooseOwners(); });
    connect(m_classrooms, &QRadioButton::toggled, this, [this](bool on) { if (on) chooseGroupKind(); });
    connect(m_programs, &QRadioButton::toggled, this, [this](bool on) { if (on) chooseGroupKind(); });
    connect(m_groups, &QListWidget::itemSelectionChanged, this, &ClientNotes::selectGroups);
    connect(m_action, &QComboBox::activated, this, &ClientNotes::chooseAction);
    connect(m_names, &QListWidget::itemSelectionChanged, this, &ClientNotes::nameSelectionChanged);
    connect(all, &QPushButton::clicked, this, &ClientNotes::selectAll);
    connect(none, &QPushButton::clicked, this, &ClientNotes::selectNone);
    connect(restart, &QPushButton::clicked, this, &ClientNotes::restartNote);
    connect(ok, &QPushButton::clicked, this, &ClientNotes::finish);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    const Person asked = request.servedPerson();
    (asked.isEmployee() ? m_employees : m_clients)->setChecked(true);
    // A person with a family is matched by `clientId`, any other by `employeeId`. With no id
    // requested, the loop does not run.
    const std::optional<qint64> wanted = asked.hasFamily() ? request.clientId : request.employeeId;
    for (int row = 0; wanted && row < m_names->count(); ++row) {
        // The action combo starts at "Add new note", so the `nameSelectionChanged` this triggers
        // returns without loading a note.
        if (m_names->item(row)->data(idRole).toLongLong() == *wanted)
            m_names->item(row)->setSelected(true);
    }
}

Person ClientNotes::shownKind() const
{
    // Read from the option each call, so every `engine()` follows whichever owner option is
    // checked at that moment.
    return Person::of(m_employees->isChecked());
}

ClientNotes::Action ClientNotes::action() const
{
    // Relies on the combo's item order matching the enum: 0 add, 1 edit, 2 clear.
    return static_cast<Action>(m_action->currentIndex());
}

// Ids of the selected rows, in list order, read from the id role.
QList<qint64> ClientNotes::selectedIds() const
{
    QList<qint64> ids;
    for (int row = 0; row < m_names->count(); ++row) {
        if (m_names->item(row)->isSelected())
            ids.append(m_names->item(row)->data(idRole).toLongLong());
    }
    return ids;
}

void ClientNotes::chooseOwners()
{
    // The notes window serves whom the Lists window would while it is open.
    session().employeeMode = shownKind().isEmployee();
    // Families are found by their children's classrooms and programs.
    m_classrooms->setEnabled(shownKind().hasFamily());
    m_programs->setEnabled(shownKind().hasFamily());
    // A group selection made for the previous owner kind no longer applies to the new list.
    m_groups->hide();
    const QSignalBlocker quiet(m_text);
    m_text->clear();
    fillNames();
}

// Rebuilds the name list for the current owner kind and action. Signals are blocked so that
// clearing the list does not run `nameSelectionChanged`. `m_editing` is dropped with the rows, so
// no save is offered for them.
void ClientNotes::fillNames()
{
    const QSignalBlocker quiet(m_names);
    m_names->clear();
    m_editing.reset();
    // Edit mode works on one person, so the list allows only one selection there.
    m_names->setSelectionMode(action() == EditNote ? QAbstractItemView::SingleSelection
                                                   : QAbstractItemView::MultiSelection);
    // If the engine fails inside `guarded`, the list stays empty.
    guarded([&] {
        for (const ListEntry &entry : engine().people(action() == EditNote)) {
            auto *item = new QListWidgetItem(entry.text, m_names);
            item->setData(idRole, entry.id);
        }
    });
}

// Runs only on a user choice (`activated`). Switching to edit while several names are selected
// warns, then resets the combo to "Add new note" whatever the earlier choice was. It returns
// without refilling, so the selection survives. `setCurrentIndex` does not emit `activated`, so
// this does not recurse.
void ClientNotes::chooseAction()
{
    if (action() == EditNote && selectedIds().size() > 1) {
        prompter().information(onlyOneMessage());
        m_action->setCurrentIndex(AddNote);
        return;
    }
    fillNames();
}

void ClientNotes::chooseGroupKind()
{
    // The name selection is cleared quietly, because a new group kind starts a new group-based
    // selection.
    const QSignalBlocker quietNames(m_names);
    m_names->clearSelection();
    const QSignalBlocker quietGroups(m_groups);
    m_groups->clear();
    guarded([&] {
        // A `ListsEngine` is built per call from the session's data folder.
        const ListsEngine lists(session().dataFolder);
        for (const GroupEntry &group : m_classrooms->isChecked() ? lists.classrooms() : lists.programs()) {
            auto *item = new QListWidgetItem(group.name, m_groups);
            item->setData(idRole, group.id);
        }
    });
    m_groups->show();
}

// Turns the selected groups into the set of families in them and selects those families' names. In
// edit mode, groups covering more than one family are refused and the group selection is cleared,
// leaving the names as they were. If the engine fails, the set is empty and every name ends up
// unselected.
void ClientNotes::selectGroups()
{
    QList<qint64> groups;
    for (const QListWidgetItem *item : m_groups->selectedItems())
        groups.append(item->data(idRole).toLongLong());
    QSet<qint64> families;
    guarded([&] {
        families = engine().familiesInGroups(m_classrooms->isChecked() ? ListFilter::Kind::Classrooms
                                                                       : ListFilter::Kind::Programs,
                                             groups);
    });
    if (action() == EditNote && families.size() > 1) {
        prompter().information(onlyOneMessage());
        const QSignalBlocker quiet(m_groups);
        m_groups->clearSelection();
        return;
    }
    // Not blocked, so this and each `setSelected` below reach `nameSelectionChanged`. In edit mode
    // that offers to save the note being left.
    m_names->clearSelection();
    for (int row = 0; row < m_names->count(); ++row) {
        if (families.contains(m_names->item(row)->data(idRole).toLongLong()))
            m_names->item(row)->setSelected(true);
    }
}

// In edit mode the window first switches to "Add new note" and refills. `fillNames` then sets
// multi-selection, which `selectAll` needs.
void ClientNotes::selectAll()
{
    m_groups->hide();
    if (action() == EditNote) {
        prompter().information(onlyOneMessage());
        m_action->setCurrentIndex(AddNote);
        fillNames();
    }
    m_names->selectAll();
}

void ClientNotes::selectNone()
{
    m_groups->hide();
    // Refilling drops the selection and the edited person. `fillNames` blocks the list's signals,
    // so no save is offered here.
    fillNames();
}

void ClientNotes::nameSelectionChanged()
{
    // Add and clear modes load no note; the text is what will be sent.
    if (action() != EditNote)
        return;
    // Leaving a person whose note was changed offers to keep the change first.
    if (m_editing)
        saveEditedNote(QStringLiteral("Save note"));
    const QList<qint64> ids = selectedIds();
    // At most one id exists here, since edit mode is single-selection. No selection leaves
    // `m_editing` empty.
    m_editing = ids.isEmpty() ? std::nullopt : std::optional<qint64>(ids.first());
    // Cleared first, so a failed load shows an empty note.
    m_loaded.clear();
    if (m_editing)
        guarded([&] { m_loaded = engine().note(*m_editing); });
    const QSignalBlocker quiet(m_text);
    m_text->setPlainText(m_loaded);
}

// Offers to store the text for `m_editing`, doing nothing when no one is being edited or the text
// still equals what was loaded.
void ClientNotes::saveEditedNote(const QString &title)
{
    if (!m_editing || m_text->toPlainText() == m_loaded)
        return;
    if (prompter().askYesNo(QStringLiteral("Are you sure?"), title))
        guarded([&] { engine().setNotes({*m_editing}, m_text->toPlainText()); });
    // Updated whether or not the user agreed, so the same change is not offered twice, for example
    // by "&Ok" after a selection change.
    m_loaded = m_text->toPlainText();
}

void ClientNotes::restartNote()
{
    if (prompter().askYesNo(QStringLiteral("Are you sure?"), QStringLiteral("Restart note")))
        m_text->clear();
}

// An empty list keeps the window open with a message. In edit mode the save is offered and the
// window closes whatever the answer. In the other modes, selected ids are confirmed and written,
// and a "No" or a failed write keeps the window open. With nothing selected, the window simply
// closes.
void ClientNotes::finish()
{
    if (m_names->count() == 0) {
        prompter().information(QStringLiteral("There is nobody to send a note to."));
        return;
    }
    if (action() == EditNote) {
        saveEditedNote(QStringLiteral("Save note"));
    } else if (const QList<qint64> ids = selectedIds(); !ids.isEmpty()) {
        if (!prompter().askYesNo(QStringLiteral("Are you sure?"), QStringLiteral("Save notes")))
            return;
        // "Clear existing note" writes an empty string to each selected id.
        const QString text = action() == AddNote ? m_text->toPlainText() : QString();
        if (!guarded([&] { engine().setNotes(ids, text); }))
            return;
    }
    close();
}

// `chooseOwners` pointed the session's employee mode at this window's owner kind. Once the close
// is accepted, it is set back from the Lists window's current tab, if that window is open.
void ClientNotes::closeEvent(QCloseEvent *event)
{
    WorkingWindow::closeEvent(event);
    if (event->isAccepted()) {
        if (auto *lists = dynamic_cast<ListsWindowApi *>(windows().find(window::CFiles)))
            session().employeeMode = lists->currentTab() == ListsWindowApi::EmployeesTab;
    }
}

TimeclockNotes ClientNotes::engine() const
{
    // Built per call, so it always uses the owner kind checked at that moment.
    return TimeclockNotes(session().dataFolder, shownKind());
}

} // namespace ketora
