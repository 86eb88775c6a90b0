/*
 * Lists the reasons for enrolments and withdrawals side by side and lets the user add, edit and
 * delete them. DropAdd fills its two lists from the data folder and tracks which list was last
 * pressed in m_current. Edit and Delete act on that list. Adding and editing go through a modal
 * DropAddReason, opened by window name, and each close of that window triggers a reload.
 * DropAddReason writes the reason itself in save(). It edits only after editReason() has given it
 * the list and the old text; otherwise it adds to the list picked by its radio buttons.
 */
#include "scheduling/windows/DropAdd.h"

#include "base/TextRules.h"
#include "scheduling/windows/Classrooms.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/WindowManager.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ketora {

using dropadd::ReasonList;

DropAdd::DropAdd(Session &session, Prompter &prompter, WindowManager &windows,
                 const WindowRequest &request, QWidget *parent)
    : WorkingWindow(QStringLiteral("DropAdd"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Drops and Adds Reasons"));
    auto *lists = new QGridLayout;
    // The enum's integer value is used both as the index into the two-entry m_lists array and as
    // the grid column, so Adds and Drops must convert to 0 and 1.
    for (ReasonList list : {ReasonList::Adds, ReasonList::Drops}) {
        const int index = static_cast<int>(list);
        m_lists[index] = new QListWidget(this);
        m_lists[index]->setObjectName(QStringLiteral("List1_%1").arg(index));
        // A press marks this list as current and clears the other list's selection. Edit and
        // Delete therefore never see a selection in the list they do not act on.
        connect(m_lists[index], &QListWidget::itemPressed, this, [this, list] { choose(list); });
        connect(m_lists[index], &QListWidget::itemDoubleClicked, this, [this, list] {
            choose(list);
            editChosen();
        });
        lists->addWidget(new QLabel(list == ReasonList::Adds ? QStringLiteral("Adds") : QStringLiteral("Drops"), this), 0, index);
        lists->addWidget(m_lists[index], 1, index);
    }
    QPushButton *add = button(QStringLiteral("&Add"), QStringLiteral("Command3D1"));
    QPushButton *edit = button(QStringLiteral("&Edit"), QStringLiteral("Command3D2"));
    QPushButton *remove = button(QStringLiteral("&Delete"), QStringLiteral("Command3D3"));
    QPushButton *exit = button(QStringLiteral("E&xit"), QStringLiteral("Command3D4"));
    connect(add, &QPushButton::clicked, this, [this] {
        connect(this->windows().openModal(QStringLiteral("AddDropAddReason"), WindowRequest::toAdd()),
                &WorkingWindow::windowClosed, this, &DropAdd::reload);
    });
    connect(edit, &QPushButton::clicked, this, &DropAdd::editChosen);
    connect(remove, &QPushButton::clicked, this, &DropAdd::deleteChosen);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *each : {add, edit, remove, exit, helpButton(QStringLiteral("SSCommand9"))})
        buttons->addWidget(each);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    resize(520, 340);
    reload();
}

void DropAdd::reload()
{
    // On a read error the message is shown and the loop stops, so any list after the failing one
    // stays empty.
    for (ReasonList list : {ReasonList::Adds, ReasonList::Drops}) {
        QListWidget *shown = m_lists[static_cast<int>(list)];
        shown->clear();
        try {
            shown->addItems(dropadd::readReasons(session().dataFolder, list));
        } catch (const StoreError &error) {
            prompter().error(error.text());
            return;
        }
    }
}

void DropAdd::choose(ReasonList list)
{
    m_current = list;
    // 1 - index picks the other of the two lists: 0 gives 1 and 1 gives 0.
    m_lists[1 - static_cast<int>(list)]->clearSelection();
}

void DropAdd::editChosen()
{
    const QString reason = schedulingwindows::selectedText(m_lists[static_cast<int>(m_current)]);
    // With no selection in the current list the selected text is empty and nothing opens.
    if (reason.isEmpty())
        return;
    WorkingWindow *window = windows().openModal(QStringLiteral("EditDropAddReason"), WindowRequest::toEdit());
    // The reason and its list are handed over only if the opened window implements
    // ReasonEditorApi; otherwise the editor has no old reason and save() would add instead.
    if (auto *editor = dynamic_cast<ReasonEditorApi *>(window))
        editor->editReason(m_current, reason);
    connect(window, &WorkingWindow::windowClosed, this, &DropAdd::reload);
}

void DropAdd::deleteChosen()
{
    const QString reason = schedulingwindows::selectedText(m_lists[static_cast<int>(m_current)]);
    if (reason.isEmpty())
        return;
    if (prompter().show(Prompter::Icon::Error, QStringLiteral("Delete Record?"), Classrooms::deleteQuestion(reason),
                        Prompter::Buttons::OkCancel)
        != Prompter::Answer::Ok)
        return;
    try {
        dropadd::deleteReason(session().dataFolder, m_current, reason);
    } catch (const StoreError &error) {
        prompter().error(error.text());
    }
    // Runs after a failed delete as well, so the lists always show what the store holds.
    reload();
}

DropAddReason::DropAddReason(const QString &name, Session &session, Prompter &prompter, WindowManager &windows,
                             const WindowRequest &request, QWidget *parent)
    : EditingWindow(name, session, prompter, windows, request, parent)
{
    // The window name alone decides the mode. Only the adding window gets the Add/Drop radio
    // buttons; in edit mode m_options stays null.
    const bool adding = name == QLatin1String("AddDropAddReason");
    setWindowTitle(adding ? QStringLiteral("Add Reason") : QStringLiteral("Edit Reason"));
    auto *layout = new QVBoxLayout(this);
    if (adding) {
        m_options[0] = option(this, QStringLiteral("Option3D1_0"), QStringLiteral("&Add"));
        m_options[1] = option(this, QStringLiteral("Option3D1_1"), QStringLiteral("Drop"));
        m_options[0]->setChecked(true);
        auto *choices = new QHBoxLayout;
        choices->addWidget(m_options[0]);
        choices->addWidget(m_options[1]);
        choices->addStretch();
        layout->addLayout(choices);
    }
    m_reason = new QLineEdit(this);
    m_reason->setObjectName(QStringLiteral("MaskedEdit1"));
    m_reason->setMaxLength(50);
    schedulingwindows::keepProperCase(m_reason);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Reason:"), m_reason);
    layout->addLayout(form);
    layout->addLayout(dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"), Help::None));
    okButton()->setText(QStringLiteral("&OK"));
    resize(360, sizeHint().height());
    m_reason->setFocus();
}

void DropAddReason::editReason(ReasonList list, const QString &reason)
{
    m_list = list;
    m_editing = reason;
    m_reason->setText(reason);
}

bool DropAddReason::save()
{
    const QString reason = m_reason->text().trimmed();
    // A reason with quote marks is refused and focus returns to the field; returning false keeps
    // the dialog open for correction.
    if (hasQuoteMarks(reason)) {
        prompter().information(quoteMarksMessage());
        m_reason->setFocus();
        return false;
    }
    // An empty reason stores nothing, yet returns true as if saved.
    if (reason.isEmpty())
        return true;
    // m_editing is set only by editReason(), so an edit window that was never told its reason adds
    // a new one instead of renaming.
    if (m_editing) {
        dropadd::changeReason(session().dataFolder, m_list, *m_editing, reason);
    } else {
        // The null check covers edit mode, where no radio buttons exist; without a checked Drop
        // button the reason goes to Adds.
        const ReasonList list = m_options[1] && m_options[1]->isChecked() ? ReasonList::Drops : ReasonList::Adds;
        dropadd::addReason(session().dataFolder, list, reason);
    }
    return true;
}

} // namespace ketora
