/*
 * Runs the window for setting up classrooms and programs, and the two small entry windows it
 * opens. Classrooms shows both lists, filled from the data folder. Pressing an item makes its list
 * the current one for Edit and Delete. Add and Edit open AddClassRoom or AddProgram modally and
 * reload both lists when that window closes. An entry window in edit mode fills its boxes from the
 * record whose id matches the request. On save it turns down names with quote marks and writes
 * only when something was typed.
 */
#include "scheduling/windows/Classrooms.h"

#include "base/TextRules.h"
#include "billing/windows/BillingWindowNames.h"
#include "scheduling/Classrooms.h"
#include "scheduling/windows/SchedulingWindowNames.h"
#include "scheduling/windows/SchedulingWindowSupport.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/StartupMessages.h"
#include "shell/framework/WindowManager.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ketora {

using schedulingwindows::idRole;

Classrooms::Classrooms(Session &session, Prompter &prompter, WindowManager &windows,
                       const WindowRequest &request, QWidget *parent)
    : WorkingWindow(QStringLiteral("Classrooms"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Setup Programs/Classrooms"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Both lists are set up the same way; each lambda captures its own list index so a click
    // reports which list it came from.
    for (int list : {ClassroomList, ProgramList}) {
        m_lists[list] = new QListWidget(this);
        // This gives the object names List1_0 and List1_1, matching the enum values 0 and 1.
        m_lists[list]->setObjectName(QStringLiteral("List1_%1").arg(list));
        connect(m_lists[list], &QListWidget::itemPressed, this, [this, list] { choose(List(list)); });
        connect(m_lists[list], &QListWidget::itemDoubleClicked, this, [this, list] { openEntry(List(list), true); });
    }
    // A fixed-pitch font keeps the classroom entries lined up under the heading, which uses the
    // same font.
    m_lists[ClassroomList]->setFont(fixed);
    auto *heading = new QLabel(classrooms::listHeading(), this);
    heading->setIndent(4);
    heading->setFont(fixed);
    // Wide enough for 34 of the widest letter in that font.
    m_lists[ClassroomList]->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(34, u'M')));

    QPushButton *addProgram = button(QStringLiteral("Add program"), QStringLiteral("Command3D4"));
    QPushButton *addClassroom = button(QStringLiteral("Add classroom"), QStringLiteral("Command3D1"));
    QPushButton *edit = button(QStringLiteral("&Edit"), QStringLiteral("Command3D2"));
    QPushButton *remove = button(QStringLiteral("&Delete"), QStringLiteral("Command3D3"));
    QPushButton *exit = button(QStringLiteral("E&xit"), QStringLiteral("Command3D5"));
    connect(addProgram, &QPushButton::clicked, this, [this] { openEntry(ProgramList, false); });
    connect(addClassroom, &QPushButton::clicked, this, [this] { openEntry(ClassroomList, false); });
    connect(edit, &QPushButton::clicked, this, [this] { openEntry(m_current, true); });
    connect(remove, &QPushButton::clicked, this, &Classrooms::deleteChosen);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Program"), this), 0, 0);
    lists->addWidget(heading, 0, 1);
    lists->addWidget(m_lists[ProgramList], 1, 0);
    lists->addWidget(m_lists[ClassroomList], 1, 1);
    // The classroom column gets twice the extra width of the program column.
    lists->setColumnStretch(1, 2);
    lists->setColumnStretch(0, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *each : {addProgram, addClassroom, edit, remove, exit, helpButton(QStringLiteral("SSCommand9"))})
        buttons->addWidget(each);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    resize(760, 360);
    // The lists are filled only after both widgets exist, since reload clears and fills each of
    // them.
    reload();
}

QString Classrooms::deleteQuestion(const QString &item)
{
    return QStringLiteral("Are you sure you want to delete\n") + item;
}

void Classrooms::reload()
{
    // Both lists are emptied first, so a store error leaves them empty or partly filled rather
    // than holding stale items.
    for (QListWidget *list : m_lists)
        list->clear();
    try {
        for (const Classroom &room : classrooms::readClassrooms(session().dataFolder)) {
            auto *item = new QListWidgetItem(classrooms::entryText(room), m_lists[ClassroomList]);
            // The record id is kept on the item under idRole; edit and delete read it back from
            // there instead of parsing the text.
            item->setData(idRole, room.id);
        }
        for (const Program &program : classrooms::readPrograms(session().dataFolder)) {
            auto *item = new QListWidgetItem(program.name, m_lists[ProgramList]);
            item->setData(idRole, program.id);
        }
    } catch (const StoreError &error) {
        prompter().error(error.text());
    }
}

void Classrooms::choose(List list)
{
    m_current = list;
    // With the enum values 0 and 1, 1 - list is the other list; clearing its selection leaves one
    // selected item in the window.
    m_lists[1 - list]->clearSelection();
}

void Classrooms::openEntry(List list, bool edit)
{
    WindowRequest request;
    if (edit) {
        const QList<QListWidgetItem *> chosen = m_lists[list]->selectedItems();
        // Edit with nothing selected does nothing.
        if (chosen.isEmpty())
            return;
        request = WindowRequest::toEdit();
        request.recordId = chosen.first()->data(idRole).toLongLong();
        request.title = list == ClassroomList ? QStringLiteral("Edit Classroom") : QStringLiteral("Edit Program");
    } else {
        request = WindowRequest::toAdd();
    }
    // Add opens with an empty request. Either way the list decides which entry window opens.
    WorkingWindow *entry =
        windows().openModal(list == ClassroomList ? window::AddClassRoom : window::AddProgram, request);
    // Reloading after the entry window closes shows what it saved, or nothing new if it was
    // cancelled.
    connect(entry, &WorkingWindow::windowClosed, this, &Classrooms::reload);
}

void Classrooms::deleteChosen()
{
    const QList<QListWidgetItem *> chosen = m_lists[m_current]->selectedItems();
    if (chosen.isEmpty())
        return;
    // Only the first nameLength characters, trimmed, are shown in the question; for a classroom
    // that is its name without the columns after it.
    const QString item = chosen.first()->text().left(classrooms::nameLength).trimmed();
    // Anything other than OK, including closing the prompt, leaves the record in place.
    if (prompter().show(Prompter::Icon::Error, QStringLiteral("Delete Record?"), deleteQuestion(item),
                        Prompter::Buttons::OkCancel)
        != Prompter::Answer::Ok)
        return;
    const qint64 id = chosen.first()->data(idRole).toLongLong();
    try {
        if (m_current == ClassroomList)
            classrooms::deleteClassroom(session().dataFolder, id);
        else
            classrooms::deleteProgram(session().dataFolder, id);
    } catch (const StoreError &error) {
        prompter().error(error.text());
    }
    // Reloads even after a store error, so the lists show what the data folder now holds.
    reload();
}

void Classrooms::closeEvent(QCloseEvent *event)
{
    // The base class decides whether the close goes ahead; the wizard message follows only an
    // accepted close.
    WorkingWindow::closeEvent(event);
    // The final message shows only while the wizard is running and only when opening the rates
    // window succeeds.
    if (!event->isAccepted() || !session().wizardActive || !windows().open(window::ParentRates))
        return;
    prompter().information(wizard::finalText, wizard::finalTitle);
}

namespace {

// A name box of at most `length` characters.
QLineEdit *entryBox(QWidget *parent, const QString &objectName, int length)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setMaxLength(length);
    schedulingwindows::keepProperCase(box);
    return box;
}

bool refuseQuoteMarks(Prompter &prompter, QLineEdit *box)
{
    // Returns true after telling the user and putting focus back in the box, so the caller's save
    // returns false.
    if (!hasQuoteMarks(box->text()))
        return false;
    prompter.information(quoteMarksMessage());
    box->setFocus();
    return true;
}

} // namespace

AddClassRoom::AddClassRoom(Session &session, Prompter &prompter, WindowManager &windows,
                           const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("AddClassRoom"), session, prompter, windows, request, parent)
{
    setWindowTitle(request.recordId ? QStringLiteral("Edit Classroom") : QStringLiteral("Add New Classroom"));
    m_boxes[0] = entryBox(this, QStringLiteral("Text1_0"), classrooms::nameLength);
    // Capacity and ratio take whole numbers only, up to numberLength characters.
    m_boxes[1] = new WholeNumberBox(this, QStringLiteral("Text1_1"), classrooms::numberLength, 60);
    m_boxes[2] = new WholeNumberBox(this, QStringLiteral("Text1_2"), classrooms::numberLength, 60);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Class Name"), m_boxes[0]);
    form->addRow(QStringLiteral("Capacity"), m_boxes[1]);
    form->addRow(QStringLiteral("Ratio"), m_boxes[2]);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"), Help::None));
    okButton()->setText(QStringLiteral("&OK"));
    if (request.recordId) {
        guarded([&] {
            // Every classroom is read, and the one whose id matches fills the boxes.
            for (const Classroom &room : classrooms::readClassrooms(session.dataFolder)) {
                if (room.id != *request.recordId)
                    continue;
                m_boxes[0]->setText(room.name.left(classrooms::nameLength).trimmed());
                // A capacity or ratio of zero or less shows as an empty box.
                m_boxes[1]->setText(room.capacity > 0 ? QString::number(room.capacity) : QString());
                m_boxes[2]->setText(room.ratio > 0 ? QString::number(room.ratio) : QString());
            }
        });
    }
    m_boxes[0]->setFocus();
}

bool AddClassRoom::save()
{
    // Only the name is checked for quote marks; the number boxes accept digits only.
    if (refuseQuoteMarks(prompter(), m_boxes[0]))
        return false;
    // If every box is blank, nothing is written but the save still counts as done.
    const bool anyFilled = std::any_of(std::begin(m_boxes), std::end(m_boxes),
                                       [](const QLineEdit *box) { return !box->text().trimmed().isEmpty(); });
    if (anyFilled) {
        // An empty number box saves as 0. A name left blank still saves when capacity or ratio is
        // filled, for example a blank name with capacity 20.
        const auto number = [this](int box) { return int(static_cast<WholeNumberBox *>(m_boxes[box])->number().value_or(0)); };
        // recordId 0 marks a new classroom; when editing, the request's id names the row to
        // overwrite.
        Classroom room{request().recordId.value_or(0), m_boxes[0]->text().trimmed(), number(1), number(2)};
        classrooms::saveClassroom(session().dataFolder, room);
    }
    return true;
}

AddProgram::AddProgram(Session &session, Prompter &prompter, WindowManager &windows,
                       const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("AddProgram"), session, prompter, windows, request, parent)
{
    setWindowTitle(request.recordId ? QStringLiteral("Edit Program") : QStringLiteral("Add New Program"));
    m_name = entryBox(this, QStringLiteral("MaskedEdit1"), 50);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Program Name"), m_name);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"), Help::None));
    okButton()->setText(QStringLiteral("&OK"));
    if (request.recordId) {
        guarded([&] {
            for (const Program &program : classrooms::readPrograms(session.dataFolder)) {
                if (program.id == *request.recordId)
                    m_name->setText(program.name);
            }
        });
    }
    m_name->setFocus();
}

bool AddProgram::save()
{
    if (refuseQuoteMarks(prompter(), m_name))
        return false;
    // A blank name writes nothing and still ends the save as done.
    if (!m_name->text().trimmed().isEmpty())
        classrooms::saveProgram(session().dataFolder, {request().recordId.value_or(0), m_name->text().trimmed()});
    return true;
}

} // namespace ketora
