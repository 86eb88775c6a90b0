/*
 * Runs the scheduling window: it lists families or people, shows one month's scheduled days for
 * the chosen child or employee, and edits the time blocks of the open day. ScheduleEditor holds
 * the person, the month and the open day; each handler first passes the user's choice to it and
 * then redraws the screen from the editor's state with showMonth and showOpenDay. Every handler
 * checks that m_editor exists, because m_editor stays null when building it fails in the
 * constructor. Refills of the lists run under signal blockers, so the row-change handlers that
 * choose a person fire only on the final selection.
 */
#include "scheduling/windows/Scheduling.h"

#include "base/TextRules.h"
#include "billing/windows/BillingWindowNames.h"
#include "records/ListsEngine.h"
#include "scheduling/ScheduleCopy.h"
#include "scheduling/windows/DayView.h"
#include "scheduling/windows/SchedulingWindowSupport.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/InputBoxes.h"
#include "shell/framework/WindowManager.h"
#include "shell/windows/ShellWindowNames.h"
#include "store/StoreError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace ketora {

using schedulingwindows::idRole;

namespace {

// Rebuilds the list from the entries and keeps each record's number in idRole. Each text is cut
// before its first " (", so "Ann (Lee)" shows as "Ann". A text with no " (" stays whole.
void fill(QListWidget *list, const QList<ListEntry> &entries)
{
    list->clear();
    for (const ListEntry &entry : entries) {
        // The family's name after a child's is for the Lists window; here the family is chosen.
        auto *item = new QListWidgetItem(entry.text.section(QStringLiteral(" ("), 0, 0), list);
        item->setData(idRole, entry.id);
    }
}

void select(QListWidget *list, std::optional<qint64> id)
{
    // The loop runs only when an id was given. On a match, that row becomes current and the
    // function returns.
    for (int row = 0; id && row < list->count(); ++row) {
        if (list->item(row)->data(idRole).toLongLong() == *id) {
            list->setCurrentRow(row);
            return;
        }
    }
    // When no row matched, or no id was given, the first row is chosen if the list has rows and
    // none is current yet.
    if (list->count() > 0 && list->currentRow() < 0)
        list->setCurrentRow(0);
}

} // namespace

Scheduling::Scheduling(Session &session, Prompter &prompter, WindowManager &windows,
                       const WindowRequest &request, QWidget *parent)
    : WorkingWindow(QStringLiteral("Scheduling"), session, prompter, windows, request, parent),
      m_person(request.person.value_or(session.listedPerson()))
{
    setWindowTitle(QStringLiteral("Schedule ") + m_person.pluralNoun());

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("MaskedEdit1"));
    m_search->setPlaceholderText(QStringLiteral("Type a name"));
    schedulingwindows::keepProperCase(m_search);
    m_people = new QListWidget(this);
    m_people->setObjectName(QStringLiteral("List1"));
    m_childFrame = new QGroupBox(QStringLiteral("Children"), this);
    m_childFrame->setObjectName(QStringLiteral("Frame3D3"));
    m_children = new QListWidget(m_childFrame);
    m_children->setObjectName(QStringLiteral("List2"));
    auto *childLayout = new QVBoxLayout(m_childFrame);
    childLayout->addWidget(m_children);
    m_childFrame->setVisible(m_person.hasFamily());

    m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("Combo1"));
    // Each month entry carries that month's width from YearDays as its item data.
    for (int month = 1; month <= 12; ++month)
        m_month->addItem(monthNames()[month - 1], YearDays::monthWidth(month));
    auto *days = new QGridLayout;
    days->setSpacing(2);
    for (int day = 1; day <= 31; ++day) {
        auto *box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("Check3D1_%1").arg(day - 1));
        auto *number = new QToolButton(this);
        number->setObjectName(QStringLiteral("Label1_%1").arg(day - 1));
        number->setText(QString::number(day));
        number->setAutoRaise(true);
        number->setToolTip(QStringLiteral("Open this day's time blocks"));
        connect(box, &QCheckBox::clicked, this, [this, day] { clickDay(day); });
        connect(number, &QToolButton::clicked, this, [this, day] { openDayByNumber(day); });
        m_dayBoxes[day - 1] = box;
        m_dayNumbers[day - 1] = number;
        // Days fill a seven-column grid: day 15 gives row 14/7 = 2, column 14%7 = 0. Box and
        // number names count from 0, so day 15 is "Check3D1_14".
        const int row = (day - 1) / 7;
        const int column = (day - 1) % 7;
        auto *cell = new QHBoxLayout;
        cell->setSpacing(0);
        cell->addWidget(box);
        cell->addWidget(number);
        cell->addStretch();
        days->addLayout(cell, row, column);
    }

    m_dayFrame = new QGroupBox(this);
    m_dayFrame->setObjectName(QStringLiteral("SSFrame1"));
    m_slot = new QComboBox(m_dayFrame);
    m_slot->setObjectName(QStringLiteral("slotLength"));
    for (int minutes : DayPlan::slotLengths())
        m_slot->addItem(QStringLiteral("%1 minutes").arg(minutes), minutes);
    // The slot choice starts at 30 minutes, found by its position in DayPlan::slotLengths().
    m_slot->setCurrentIndex(static_cast<int>(DayPlan::slotLengths().indexOf(30)));
    m_dayView = new DayView(m_dayFrame);
    m_dayView->setObjectName(QStringLiteral("SSDay1"));
    auto *scroll = new QScrollArea(m_dayFrame);
    scroll->setWidget(m_dayView);
    scroll->setWidgetResizable(true);
    scroll->setMinimumWidth(300);
    auto *slotRow = new QHBoxLayout;
    slotRow->addWidget(new QLabel(QStringLiteral("Slot:"), m_dayFrame));
    slotRow->addWidget(m_slot);
    slotRow->addStretch();
    auto *dayLayout = new QVBoxLayout(m_dayFrame);
    dayLayout->addLayout(slotRow);
    dayLayout->addWidget(scroll);

    auto *blockFrame = new QGroupBox(this);
    blockFrame->setObjectName(QStringLiteral("SSFrame2"));
    m_start = new TimeBox(blockFrame, QStringLiteral("MaskEdBox1"));
    m_end = new TimeBox(blockFrame, QStringLiteral("MaskEdBox2"));
    for (TimeBox *box : {m_start, m_end})
        box->setRequired(true);
    holdsField(m_start, QStringLiteral("BeginTime"));
    holdsField(m_end, QStringLiteral("EndTime"));
    QPushButton *add = button(QStringLiteral("&Add"), QStringLiteral("SSCommand2"));
    QPushButton *remove = button(QStringLiteral("&Delete"), QStringLiteral("SSCommand3"));
    m_copy = button(QStringLiteral("&Copy Schedule"), QStringLiteral("SSCommand4"));
    auto *blockLayout = new QGridLayout(blockFrame);
    blockLayout->addWidget(new QLabel(QStringLiteral("Start Time"), blockFrame), 0, 0);
    blockLayout->addWidget(m_start, 0, 1);
    blockLayout->addWidget(new QLabel(QStringLiteral("End Time"), blockFrame), 1, 0);
    blockLayout->addWidget(m_end, 1, 1);
    blockLayout->addWidget(add, 0, 2);
    blockLayout->addWidget(remove, 1, 2);
    blockLayout->addWidget(m_copy, 2, 0, 1, 3);

    QPushButton *reset = button(QStringLiteral("&Reset Schedule"), QStringLiteral("SSCommand5"));
    QPushButton *exit = button(QStringLiteral("&Exit"), QStringLiteral("SSCommand1"));

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(m_person.hasFamily() ? QStringLiteral("Families") : m_person.pluralNoun(), this));
    left->addWidget(m_search);
    left->addWidget(m_people, 2);
    left->addWidget(m_childFrame, 1);
    auto *middle = new QVBoxLayout;
    auto *monthRow = new QHBoxLayout;
    monthRow->addWidget(new QLabel(QStringLiteral("Month"), this));
    monthRow->addWidget(m_month);
    monthRow->addStretch();
    middle->addLayout(monthRow);
    middle->addLayout(days);
    middle->addWidget(blockFrame);
    middle->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(exit);
    buttons->addWidget(helpButton(QStringLiteral("SSCommand9")));
    middle->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(middle, 0);
    layout->addWidget(m_dayFrame, 1);
    resize(1080, 620);

    connect(m_search, &QLineEdit::textEdited, this, &Scheduling::searchPeople);
    // A family list opens that family's children first, and the person is then chosen from the
    // Children list. Otherwise the row's number is the person, and no current row means no person.
    connect(m_people, &QListWidget::currentRowChanged, this, [this] {
        if (m_person.hasFamily())
            showFamily();
        else
            choosePerson(m_people->currentItem() ? std::optional(m_people->currentItem()->data(idRole).toLongLong())
                                                 : std::nullopt);
    });
    connect(m_children, &QListWidget::currentRowChanged, this, [this] {
        choosePerson(m_children->currentItem() ? std::optional(m_children->currentItem()->data(idRole).toLongLong())
                                               : std::nullopt);
    });
    connect(m_month, &QComboBox::currentIndexChanged, this, &Scheduling::chooseMonth);
    connect(m_slot, &QComboBox::currentIndexChanged, this, [this] { m_dayView->setSlotMinutes(m_slot->currentData().toInt()); });
    connect(add, &QPushButton::clicked, this, &Scheduling::addBlock);
    connect(remove, &QPushButton::clicked, this, &Scheduling::deleteBlock);
    connect(m_copy, &QPushButton::clicked, this, &Scheduling::copySchedule);
    connect(reset, &QPushButton::clicked, this, &Scheduling::resetSchedule);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_dayView, &DayView::blockSelected, this, &Scheduling::showSelectedTimes);
    connect(m_dayView, &DayView::blocksChanged, this, [this] { m_copy->setEnabled(true); });
    connect(m_dayView, &DayView::freeSlotDoubleClicked, this, &Scheduling::addBlockAt);

    // If building the editor fails, guarded shows the failure and m_editor stays null, which
    // leaves the window inert.
    guarded([&] {
        m_editor = std::make_unique<ScheduleEditor>(session.dataFolder,
                                                    m_person,
                                                    session.center, session.clock.today().year());
    });
    {
        // The month is set while its signal is blocked, so chooseMonth does not run during
        // construction. The editor is told the month explicitly below, and only if it exists.
        const QSignalBlocker blocker(m_month);
        m_month->setCurrentIndex(session.clock.today().month() - 1);
    }
    if (m_editor)
        m_editor->chooseMonth(m_month->currentIndex() + 1);
    fillPeople();
    showMonth();
}

Scheduling::~Scheduling() = default;

// Both question texts are static, so they can be built without a window.
QString Scheduling::deleteTaskQuestion()
{
    return QStringLiteral("You are about to delete the Task:\n\n%1\n\nChoose OK to delete the task or Cancel to exit.\n\n")
        .arg(DayView::blockLabel());
}

QString Scheduling::resetQuestion(const QString &monthName)
{
    return QStringLiteral("Reset EVERYONE for %1?").arg(monthName);
}

void Scheduling::fillPeople()
{
    if (!m_editor)
        return;
    // The list is refilled and cleared with signals blocked, so the filling itself chooses no one.
    guarded([&] {
        const QSignalBlocker blocker(m_people);
        const ListsEngine lists(session().dataFolder);
        fill(m_people, lists.families(m_person));
        m_people->setCurrentRow(-1);
    });
    if (!m_person.hasFamily()) {
        // Without an employee id, select still picks the first row and fires the row handler.
        // Resetting to -1 then leaves no employee chosen. A family list chooses a row only when
        // the request names a client.
        select(m_people, request().employeeId);
        if (!request().employeeId)
            m_people->setCurrentRow(-1);
    } else if (request().clientId) {
        select(m_people, request().clientId);
    }
}

void Scheduling::showFamily()
{
    // A family number of 0 means no family row is current, and then the Children list stays empty.
    const qint64 family = m_people->currentItem() ? m_people->currentItem()->data(idRole).toLongLong() : 0;
    {
        const QSignalBlocker blocker(m_children);
        m_children->clear();
        if (family) {
            guarded([&] {
                QList<ListEntry> children;
                // Children are kept when their clientId equals the selected family's number.
                for (const ListEntry &child : ListsEngine(session().dataFolder).familyLists().children) {
                    if (child.clientId == family)
                        children.append(child);
                }
                fill(m_children, children);
            });
        }
        m_children->setCurrentRow(-1);
    }
    // This runs outside the blocker, so choosing the requested child, or else the first one, fires
    // the Children handler and chooses that person.
    select(m_children, request().childId);
    // An empty Children list sends no row change, so the previous person is cleared here
    // explicitly.
    if (m_children->count() == 0)
        choosePerson(std::nullopt);
}

void Scheduling::choosePerson(std::optional<qint64> person)
{
    if (m_editor)
        guarded([&] { m_editor->choosePerson(person); });
    showMonth();
}

void Scheduling::chooseMonth(int index)
{
    // Combo indexes count from 0 and the editor's months from 1, so index 0 is month 1.
    if (m_editor)
        guarded([&] { m_editor->chooseMonth(index + 1); });
    showMonth();
}

// Redraws the day boxes of the current month from the editor's marked days. Days past the month's
// width are hidden and unchecked; with a width of 30, box 31 disappears. Boxes and day numbers are
// enabled only while the editor has a person.
void Scheduling::showMonth()
{
    const int month = m_month->currentIndex() + 1;
    const int width = YearDays::monthWidth(month);
    for (int day = 1; day <= 31; ++day) {
        const bool shown = day <= width;
        m_dayBoxes[day - 1]->setVisible(shown);
        m_dayNumbers[day - 1]->setVisible(shown);
        m_dayBoxes[day - 1]->setChecked(shown && m_editor && m_editor->days().isMarked(month, day));
        m_dayBoxes[day - 1]->setEnabled(m_editor && m_editor->person());
        m_dayNumbers[day - 1]->setEnabled(m_editor && m_editor->person());
    }
    showOpenDay();
}

void Scheduling::clickDay(int day)
{
    if (!m_editor)
        return;
    // The result stays value-initialized when the editor step fails, so no message or focus change
    // follows from a failed click.
    ScheduleEditor::DayResult result{};
    guarded([&] { result = m_editor->clickDay(day); });
    // A Closed result tells the user why the day was not opened. An Opened result moves focus to
    // Start Time so a block can be typed at once.
    if (result == ScheduleEditor::DayResult::Closed)
        prompter().information(ScheduleEditor::closedDayMessage());
    showMonth();
    if (result == ScheduleEditor::DayResult::Opened)
        m_start->setFocus();
}

void Scheduling::openDayByNumber(int day)
{
    if (!m_editor)
        return;
    ScheduleEditor::DayResult result{};
    guarded([&] { result = m_editor->openDayByNumber(day); });
    if (result == ScheduleEditor::DayResult::Closed)
        prompter().information(ScheduleEditor::closedDayMessage());
    showMonth();
    if (result == ScheduleEditor::DayResult::Opened)
        m_start->setFocus();
}

// Shows the editor's open day, or empties and disables the day frame when no day is open. The
// title is formatted with an English locale as weekday, month name, day number and four-digit
// year. Copy is enabled only when the day has blocks.
void Scheduling::showOpenDay()
{
    DayPlan *day = m_editor ? m_editor->editDay() : nullptr;
    m_dayFrame->setTitle(day ? QLocale(QLocale::English).toString(day->date(), QStringLiteral("dddd, MMMM d, yyyy"))
                             : QString());
    m_dayFrame->setEnabled(day != nullptr);
    m_dayView->showDay(day);
    m_copy->setEnabled(day && !day->isEmpty());
    for (QWidget *box : {static_cast<QWidget *>(m_start), static_cast<QWidget *>(m_end)})
        box->setEnabled(day != nullptr);
    clearTimes();
}

void Scheduling::clearTimes()
{
    m_start->clear();
    m_end->clear();
}

void Scheduling::showSelectedTimes(int index)
{
    const DayPlan *day = m_editor ? m_editor->editDay() : nullptr;
    // Indexes outside the open day's blocks, such as -1 for no selection, leave the typed times as
    // they are.
    if (!day || index < 0 || index >= day->blocks().size())
        return;
    m_start->setTime(day->blocks()[index].begin);
    m_end->setTime(day->blocks()[index].end);
}

void Scheduling::addBlock()
{
    DayPlan *day = m_editor ? m_editor->editDay() : nullptr;
    if (!day)
        return;
    // Start is checked before End. The first box with a problem reports it and takes focus, so a
    // block is added only when both times are valid.
    for (TimeBox *box : {m_start, m_end}) {
        if (const auto problem = box->problem()) {
            prompter().error(*problem);
            box->setFocus();
            return;
        }
    }
    // When the day rejects the block, the typed times remain so the user can correct them.
    if (!guarded([&] { day->add({*m_start->time(), *m_end->time()}); }))
        return;
    m_dayView->showDay(day);
    m_copy->setEnabled(true);
    clearTimes();
    m_start->setFocus();
}

void Scheduling::addBlockAt(QTime start)
{
    DayPlan *day = m_editor ? m_editor->editDay() : nullptr;
    // The new block spans one slot from the double-clicked time: with 30-minute slots, 09:00 gives
    // 09:00 to 09:30. Index -1 marks it as a new block for fitted and replace.
    const int slot = m_dayView->slotMinutes();
    if (!day)
        return;
    if (const auto block = day->fitted(-1, {start, start.addSecs(slot * 60)}, DayPlan::Drag::Stretch, slot)) {
        day->replace(-1, *block);
        m_dayView->showDay(day);
        // The fitted block's position is looked up by value in the day's blocks before it is
        // selected, and its times are then shown in the boxes.
        m_dayView->selectBlock(static_cast<int>(day->blocks().indexOf(*block)));
        showSelectedTimes(m_dayView->selectedBlock());
        m_copy->setEnabled(true);
    }
}

void Scheduling::deleteBlock()
{
    DayPlan *day = m_editor ? m_editor->editDay() : nullptr;
    if (!day || day->isEmpty())
        return;
    if (prompter().show(Prompter::Icon::Question, QStringLiteral("Delete Task"), deleteTaskQuestion(),
                        Prompter::Buttons::OkCancel)
        != Prompter::Answer::Ok)
        return;
    // When both time boxes are blank, the first block (index 0) is deleted. Otherwise the block
    // selected in the view is used, or else the block found at the typed start time. A negative
    // result from blockAt is raised to 0.
    const bool typed = !m_start->isBlank() || !m_end->isBlank();
    int index = 0;
    if (typed) {
        index = m_dayView->selectedBlock();
        if (index < 0)
            index = std::max(0, day->blockAt(m_start->time().value_or(QTime())));
    }
    day->remove(index);
    m_dayView->showDay(day);
    clearTimes();
    m_copy->setEnabled(!day->isEmpty());
}

void Scheduling::copySchedule()
{
    const DayPlan *day = m_editor ? m_editor->editDay() : nullptr;
    if (!day || !m_editor->person())
        return;
    const ScheduleCopySource source{m_editor->book().owner(), *m_editor->person(), day->date(),
                                    m_month->currentIndex() + 1, day->blocks()};
    // The copy window must implement ScheduleCopyApi; if it does not, nothing is offered.
    auto *copy = dynamic_cast<ScheduleCopyApi *>(windows().openModal(window::CopySchedule));
    if (!copy)
        return;
    // The callback runs with the dates the schedule was copied to. It marks them in the editor and
    // re-checks only the boxes of the month shown. setChecked emits no clicked, so clickDay does
    // not run here.
    copy->offerScheduleCopy(source, [this](const QList<QDate> &dates) {
        guarded([&] { m_editor->markScheduled(dates); });
        const QSignalBlocker keepDay(m_dayView);
        const int month = m_month->currentIndex() + 1;
        for (int dayNumber = 1; dayNumber <= YearDays::monthWidth(month); ++dayNumber)
            m_dayBoxes[dayNumber - 1]->setChecked(m_editor->days().isMarked(month, dayNumber));
    });
}

void Scheduling::resetSchedule()
{
    if (!m_editor)
        return;
    const QString monthName = m_month->currentText();
    // Yes resets everyone for the month, No resets only the current person, and Cancel stops here.
    const Prompter::Answer who = prompter().show(Prompter::Icon::Question, Prompter::defaultTitle(),
                                                 resetQuestion(monthName), Prompter::Buttons::YesNoCancel);
    if (who == Prompter::Answer::Cancel)
        return;
    const bool everyone = who == Prompter::Answer::Yes;
    QString title;
    if (everyone) {
        title = QStringLiteral("Reset All ") + m_person.pluralNoun();
    } else {
        bool hasRow = false;
        // A single reset needs a chosen person who has a row for the year. Without one, the method
        // returns without asking anything.
        guarded([&] { hasRow = m_editor->person() && m_editor->book().hasYear(*m_editor->person()); });
        if (!hasRow)
            return;
        // The title names the selected child in a family window, or the selected person otherwise.
        const QListWidget *list = m_person.hasFamily() ? m_children : m_people;
        title = QStringLiteral("Reset ") + (list->currentItem() ? list->currentItem()->text() : QString());
    }
    if (!prompter().askYesNo(QStringLiteral("Are you sure?"), title))
        return;
    guarded([&] {
        // The open day is left before the month is reset.
        m_editor->leaveDay();
        m_editor->resetMonth(everyone);
    });
    showMonth();
}

// Leaving the open day first means a search never keeps a day open for someone else. The first
// name that starts with the typed text, ignoring case, becomes current ("sm" finds "Smith"). That
// fires the row handler as a click would, and no match leaves the selection unchanged.
void Scheduling::searchPeople()
{
    if (m_editor)
        guarded([&] { m_editor->leaveDay(); });
    showOpenDay();
    const QString typed = m_search->text();
    if (typed.isEmpty())
        return;
    for (int row = 0; row < m_people->count(); ++row) {
        if (m_people->item(row)->text().startsWith(typed, Qt::CaseInsensitive)) {
            m_people->setCurrentRow(row);
            return;
        }
    }
}

void Scheduling::closeEvent(QCloseEvent *event)
{
    // If the open day cannot be left, the close is refused and the window stays open.
    if (m_editor && !guarded([&] { m_editor->leaveDay(); })) {
        event->ignore();
        return;
    }
    WorkingWindow::closeEvent(event);
    // Once the close is accepted, any open window registered as window::Closed is closed too.
    if (event->isAccepted()) {
        if (WorkingWindow *closed = windows().find(window::Closed))
            closed->close();
    }
}

} // namespace ketora
