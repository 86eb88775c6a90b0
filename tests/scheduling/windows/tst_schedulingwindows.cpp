/*
 * Drives the classroom and program, drop/add reason, scheduling and copy-schedule windows
 * offscreen, then reads what they stored back through the classrooms, dropadd, ScheduleBook and
 * billing code. The nested Center fixture sets the center's opening hours and adds a family, an
 * hourly rate table and the child Amy; openScheduling opens the scheduling window on Amy as the
 * Lists window does. The static helpers click list rows and day boxes through the mouse and type
 * time blocks, so each window's own click handling runs. Changes in the scheduling window reach
 * the ScheduleBook only when a day is left, when the month changes or when SSCommand1 closes the
 * window.
 */
#include "base/TextRules.h"
#include "billing/BillingFixture.h"
#include "billing/windows/BillingWindowNames.h"
#include "billing/windows/CopySchedule.h"
#include "center/CenterSettings.h"
#include "scheduling/ScheduleEditor.h"
#include "scheduling/windows/DayView.h"
#include "scheduling/windows/Scheduling.h"
#include "scheduling/Classrooms.h"
#include "scheduling/DropAddReasons.h"
#include "scheduling/windows/Classrooms.h"
#include "scheduling/windows/SchedulingWindowNames.h"
#include "shell/StartupMessages.h"
#include "shell/windows/MdiWindowManager.h"
#include "support/WindowChecks.h"
#include "support/WindowTestFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>

using namespace ketora;
using namespace ketora::windowchecks;

// The classroom, program and reason windows driven offscreen as the office drives them;
// what they store is read back through the engines.
class SchedulingWindowsTest : public QObject {
    Q_OBJECT

private:
    using Answer = Prompter::Answer;

    // Returns the text of every row in list order, selected or not.
    static QStringList texts(const QListWidget *list)
    {
        QStringList result;
        for (int row = 0; row < list->count(); ++row)
            result.append(list->item(row)->text());
        return result;
    }
    // The click goes through the viewport like a user's. A failed check here returns only from
    // this helper; the failure is recorded and the calling test goes on.
    static void pick(QListWidget *list, int row)
    {
        QListWidgetItem *item = list->item(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        QVERIFY(item->isSelected());
    }
    // Finds a window opened by a click and stops the run with qFatal if it is missing, so callers
    // never get null.
    static WorkingWindow *modal(WindowTestFixture &desk, WindowName name)
    {
        WorkingWindow *window = desk.windows().find(name);
        if (!window)
            qFatal("window %s is not open", qPrintable(name.text()));
        return window;
    }

    // A center open Monday to Friday 07:00-18:00 with one family and its child Amy; today is
    // Tuesday 03/05/2024.
    struct Center : WindowTestFixture {
        Center()
        {
            FieldValues times;
            // Monday comes first; indices 0 to 4 open 07:00 to 18:00, while Saturday and Sunday
            // get the empty mask "__:__" and count as closed.
            static const char *const days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
            for (int day = 0; day < 7; ++day) {
                times.append({QLatin1String(days[day]) + QStringLiteral("Open"), day < 5 ? QStringLiteral("07:00") : QStringLiteral("__:__")});
                times.append({QLatin1String(days[day]) + QStringLiteral("Close"), day < 5 ? QStringLiteral("18:00") : QStringLiteral("__:__")});
            }
            // Existing center times are removed first, so only the row inserted next defines the
            // hours.
            database(QStringLiteral("Rateinfo.Mdb")).execute(QStringLiteral("DELETE FROM CenterTimes"));
            insert(QStringLiteral("Rateinfo.Mdb"), QStringLiteral("CenterTimes"), times);
            // Settings are reloaded after the insert so the session sees the new hours; loading
            // them earlier would keep the old ones.
            session.center = loadCenterSettings(folder);
            family = insert(QStringLiteral("Clients.MDB"), QStringLiteral("Parents Information"),
                            {{QStringLiteral("Mother Last Name"), QStringLiteral("Avery")},
                             {QStringLiteral("Mother First Name"), QStringLiteral("Pat")},
                             {QStringLiteral("Client Start Date"), QDate(2020, 1, 1)}});
            // A table at 4.00 an hour. Amy points at it through Rate with BillTypeRate 0, which
            // scheduledBlocksAreBilled relies on to reach 16.00 for four hours.
            rate = insert(QStringLiteral("Rateinfo.Mdb"), QStringLiteral("Hourly"),
                          {{QStringLiteral("Table name"), QStringLiteral("Hourly")}, {QStringLiteral("hourly rate"), 4.0}});
            amy = insert(QStringLiteral("Children.MDB"), QStringLiteral("Children Information"),
                         {{QStringLiteral("ClientID"), family}, {QStringLiteral("ChildFirstName"), QStringLiteral("Amy")},
                          {QStringLiteral("ChildLastName"), QStringLiteral("Avery")}, {QStringLiteral("ChildOrder"), 1},
                          {QStringLiteral("BillTypeRate"), 0}, {QStringLiteral("Rate"), rate}});
        }
        // The scheduling window as the Lists window opens it on Amy.
        WorkingWindow *openScheduling()
        {
            WindowRequest request;
            request.clientId = family;
            request.childId = amy;
            return windows().open(window::Scheduling, request);
        }
        // Each call builds a new ScheduleBook on the folder, so every check reads what is stored
        // at that moment.
        ScheduleBook book() const { return ScheduleBook(folder, Person::child()); }
        qint64 family = 0;
        qint64 rate = 0;
        qint64 amy = 0;
    };
    static QCheckBox *dayBox(QWidget *window, int day)
    {
        // Days count from 1 while the box names count from 0: day 4 is Check3D1_3.
        return control<QCheckBox>(window, QStringLiteral("Check3D1_%1").arg(day - 1));
    }
    static void clickDay(QWidget *window, int day)
    {
        QCheckBox *box = dayBox(window, day);
        // The click lands 6 pixels from the left edge at half height rather than at the widget's
        // centre.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    static void addBlock(QWidget *window, const QString &start, const QString &end)
    {
        // Fills the start and end boxes and presses SSCommand2 to add the block to the open day.
        type(window, QStringLiteral("MaskEdBox1"), start);
        type(window, QStringLiteral("MaskEdBox2"), end);
        click(window, QStringLiteral("SSCommand2"));
    }
    // A whole-hour block: block(8, 12) runs from 08:00 to 12:00.
    static TaskBlock block(int beginHour, int endHour) { return {QTime(beginHour, 0), QTime(endHour, 0)}; }

private Q_SLOTS:
    void scheduledYearRoundTripsWithShortMonths();
    void closedDaysAndUnscheduling();
    void blocksAreTypedDrawnMovedAndStoredOnLeaving();
    void copyingTheDayAndResettingTheMonth();
    void vacationDatesAreStored();
    void scheduledBlocksAreBilled();
    void classroomsAreAddedEditedAndDeleted();
    void classroomRefusalsKeepTheWindowOpen();
    void leavingClassroomsInTheWizardOpensTheRates();
    void reasonsAreAddedEditedAndDeleted();
};

void SchedulingWindowsTest::classroomsAreAddedEditedAndDeleted()
{
    WindowTestFixture desk;
    WorkingWindow *window = desk.open(window::Classrooms);
    auto *rooms = control<QListWidget>(window, QStringLiteral("List1_0"));
    auto *programs = control<QListWidget>(window, QStringLiteral("List1_1"));

    click(window, QStringLiteral("Command3D1"));
    WorkingWindow *entry = modal(desk, window::AddClassRoom);
    QCOMPARE(entry->windowTitle(), QStringLiteral("Add New Classroom"));
    // The name is typed in lowercase; the check below shows it stored with a capital.
    type(entry, QStringLiteral("Text1_0"), QStringLiteral("toddlers"));
    // Only the digits are kept, so "12x" becomes capacity 12.
    type(entry, QStringLiteral("Text1_1"), QStringLiteral("12x"));
    type(entry, QStringLiteral("Text1_2"), QStringLiteral("6"));
    QCOMPARE(control<QLineEdit>(entry, QStringLiteral("Text1_0"))->text(), QStringLiteral("Toddlers"));
    click(entry, QStringLiteral("Command3D1"));
    // The row pads the name into a fixed column and shows both numbers with two digits, so 6 shows
    // as 06.
    QCOMPARE(texts(rooms), QStringList{QStringLiteral("Toddlers           12     06")});

    click(window, QStringLiteral("Command3D1"));
    entry = modal(desk, window::AddClassRoom);
    type(entry, QStringLiteral("Text1_0"), QStringLiteral("Babies"));
    click(entry, QStringLiteral("Command3D1"));
    // Rooms are sorted by name, and a room added without numbers shows 00 for both.
    QCOMPARE(texts(rooms), (QStringList{QStringLiteral("Babies             00     00"),
                                        QStringLiteral("Toddlers           12     06")}));

    click(window, QStringLiteral("Command3D4"));
    entry = modal(desk, window::AddProgram);
    type(entry, QStringLiteral("MaskedEdit1"), QStringLiteral("after school"));
    click(entry, QStringLiteral("Command3D1"));
    // Program names get a capital on each word: "after school" becomes "After School".
    QCOMPARE(texts(programs), QStringList{QStringLiteral("After School")});

    // Edit works on the list clicked last; clicking one list clears the other.
    pick(programs, 0);
    // Picking a room clears the program selection, so Edit acts on the room.
    pick(rooms, 1);
    QVERIFY(programs->selectedItems().isEmpty());
    click(window, QStringLiteral("Command3D2"));
    entry = modal(desk, window::AddClassRoom);
    QCOMPARE(entry->windowTitle(), QStringLiteral("Edit Classroom"));
    QCOMPARE(control<QLineEdit>(entry, QStringLiteral("Text1_0"))->text(), QStringLiteral("Toddlers"));
    QCOMPARE(control<QLineEdit>(entry, QStringLiteral("Text1_1"))->text(), QStringLiteral("12"));
    type(entry, QStringLiteral("Text1_1"), QStringLiteral("14"));
    click(entry, QStringLiteral("Command3D1"));
    // Editing changed the Toddlers row in place: the room count is still two.
    QCOMPARE(classrooms::readClassrooms(desk.folder).last().capacity, 14);
    QCOMPARE(classrooms::readClassrooms(desk.folder).size(), 2);

    // Delete asks first; Cancel keeps the room.
    pick(rooms, 0);
    // The queued Cancel answers the delete question, so Babies stays.
    desk.prompter.answers.enqueue(Answer::Cancel);
    click(window, QStringLiteral("Command3D3"));
    QCOMPARE(desk.prompter.messages.last().text, QStringLiteral("Are you sure you want to delete\nBabies"));
    QCOMPARE(desk.prompter.messages.last().title, QStringLiteral("Delete Record?"));
    QCOMPARE(rooms->count(), 2);
    // The room is picked again before the second delete, which has no answer queued and goes
    // through.
    pick(rooms, 0);
    click(window, QStringLiteral("Command3D3"));
    QCOMPARE(texts(rooms), QStringList{QStringLiteral("Toddlers           14     06")});
    // With a program picked last, the same Delete button removes the program.
    pick(programs, 0);
    click(window, QStringLiteral("Command3D3"));
    QVERIFY(classrooms::readPrograms(desk.folder).isEmpty());
}

void SchedulingWindowsTest::classroomRefusalsKeepTheWindowOpen()
{
    WindowTestFixture desk;
    WorkingWindow *window = desk.open(window::Classrooms);
    // The same checks run for both entry windows: Command3D1 opens the classroom entry and
    // Command3D4 the program entry.
    for (const WindowName name : {window::AddClassRoom, window::AddProgram}) {
        click(window, name == window::AddClassRoom ? QStringLiteral("Command3D1") : QStringLiteral("Command3D4"));
        WorkingWindow *entry = modal(desk, name);
        const QString box = name == window::AddClassRoom ? QStringLiteral("Text1_0") : QStringLiteral("MaskedEdit1");
        type(entry, box, QStringLiteral("Kids' Room"));
        click(entry, QStringLiteral("Command3D1"));
        QCOMPARE(desk.prompter.texts().last(), quoteMarksMessage());
        // The refused entry window is still the open one of its name.
        QCOMPARE(desk.windows().find(name), entry);
        // Command3D2 closes the entry without storing anything.
        click(entry, QStringLiteral("Command3D2"));
    }
    // Nothing typed stores nothing; Edit and Delete with nothing chosen do nothing.
    click(window, QStringLiteral("Command3D1"));
    click(modal(desk, window::AddClassRoom), QStringLiteral("Command3D1"));
    click(window, QStringLiteral("Command3D2"));
    click(window, QStringLiteral("Command3D3"));
    QVERIFY(classrooms::readClassrooms(desk.folder).isEmpty());
    QVERIFY(classrooms::readPrograms(desk.folder).isEmpty());
    // Only the two apostrophe refusals produced messages; the empty add, Edit and Delete added
    // none.
    QCOMPARE(desk.prompter.messages.size(), 2);
    QVERIFY(!desk.windows().find(window::AddClassRoom));
}

void SchedulingWindowsTest::leavingClassroomsInTheWizardOpensTheRates()
{
    WindowTestFixture desk;
    WorkingWindow *window = desk.open(window::Classrooms);
    // Outside the wizard, Command3D5 leaves without any message.
    click(window, QStringLiteral("Command3D5"));
    QVERIFY(desk.prompter.messages.isEmpty());
    desk.session.wizardActive = true;
    window = desk.open(window::Classrooms);
    click(window, QStringLiteral("Command3D5"));
    // With the wizard active, leaving shows only the wizard's final text and then opens the parent
    // rates window.
    QCOMPARE(desk.prompter.texts(), QStringList{wizard::finalText});
    QVERIFY(desk.windows().find(window::ParentRates));
}

void SchedulingWindowsTest::reasonsAreAddedEditedAndDeleted()
{
    using dropadd::ReasonList;
    WindowTestFixture desk;
    WorkingWindow *window = desk.open(window::DropAdd);
    auto *adds = control<QListWidget>(window, QStringLiteral("List1_0"));
    auto *drops = control<QListWidget>(window, QStringLiteral("List1_1"));
    // Adds one reason through the entry window: Option3D1_1 puts it on the drop list, otherwise it
    // goes on the add list. The entry window is returned so a caller can check whether it stayed
    // open.
    const auto addReason = [&](const char *text, bool drop) {
        click(window, QStringLiteral("Command3D1"));
        WorkingWindow *entry = modal(desk, window::AddDropAddReason);
        if (drop)
            control<QRadioButton>(entry, QStringLiteral("Option3D1_1"))->setChecked(true);
        type(entry, QStringLiteral("MaskedEdit1"), QLatin1String(text));
        click(entry, QStringLiteral("Command3D1"));
        return entry;
    };
    addReason("moved away", true);
    addReason("referral", false);
    addReason("cost", true);
    QCOMPARE(texts(adds), QStringList{QStringLiteral("Referral")});
    // Drop reasons are capitalized and sorted, so Cost comes before Moved Away.
    QCOMPARE(texts(drops), (QStringList{QStringLiteral("Cost"), QStringLiteral("Moved Away")}));

    // The apostrophe is refused in the add window and in the edit window; nothing is stored.
    WorkingWindow *refused = addReason("won't say", true);
    QCOMPARE(desk.prompter.texts().last(), quoteMarksMessage());
    QCOMPARE(desk.windows().find(window::AddDropAddReason), refused);
    click(refused, QStringLiteral("Command3D2"));

    // Row 1 of the sorted drop list is Moved Away.
    pick(drops, 1);
    click(window, QStringLiteral("Command3D2"));
    WorkingWindow *edit = modal(desk, window::EditDropAddReason);
    QCOMPARE(edit->windowTitle(), QStringLiteral("Edit Reason"));
    QCOMPARE(control<QLineEdit>(edit, QStringLiteral("MaskedEdit1"))->text(), QStringLiteral("Moved Away"));
    type(edit, QStringLiteral("MaskedEdit1"), QStringLiteral("Family's move"));
    click(edit, QStringLiteral("Command3D1"));
    // The edit window refuses the apostrophe too and stays open for a new name.
    QCOMPARE(desk.windows().find(window::EditDropAddReason), edit);
    type(edit, QStringLiteral("MaskedEdit1"), QStringLiteral("relocated"));
    click(edit, QStringLiteral("Command3D1"));
    // The edited reason is stored capitalized, and the drop list keeps its order.
    QCOMPARE(dropadd::readReasons(desk.folder, ReasonList::Drops), (QStringList{"Cost", "Relocated"}));

    pick(adds, 0);
    click(window, QStringLiteral("Command3D3"));
    // No answer is queued, and the check below shows that the delete goes through.
    QCOMPARE(desk.prompter.messages.last().text, QStringLiteral("Are you sure you want to delete\nReferral"));
    QVERIFY(dropadd::readReasons(desk.folder, ReasonList::Adds).isEmpty());
    QCOMPARE(texts(drops), (QStringList{QStringLiteral("Cost"), QStringLiteral("Relocated")}));
    // With nothing selected Edit and Delete do nothing.
    const qsizetype shown = desk.prompter.messages.size();
    // The add list is already empty, so clearing the drop list leaves nothing selected anywhere.
    drops->clearSelection();
    click(window, QStringLiteral("Command3D2"));
    click(window, QStringLiteral("Command3D3"));
    QCOMPARE(desk.prompter.messages.size(), shown);
    QVERIFY(!desk.windows().find(window::EditDropAddReason));
}

void SchedulingWindowsTest::scheduledYearRoundTripsWithShortMonths()
{
    Center desk;
    // February empty, April two days long, November missing: the window keeps every later
    // month in its place and saves them back as they were.
    FieldValues values = {{QStringLiteral("ChildID"), desk.amy}};
    YearDays expected = YearDays::blank();
    for (int month = 1; month <= 12; ++month) {
        // Each month text is monthWidth zeros with a 1 on the day equal to the month number; for
        // March that is day 3.
        QString text = QString(YearDays::monthWidth(month), u'0');
        text[month - 1] = u'1';
        if (month == 2)
            text.clear();
        // April gets only two characters, far shorter than its 30 days.
        if (month == 4)
            text = QStringLiteral("01");
        if (month == 11)
            text.clear();
        // November is stored as a null field, not an empty string.
        values.append({monthNames()[month - 1], month == 11 ? QVariant() : QVariant(text)});
        // The expected year text splices each month's text into its slot, padded with spaces to
        // the month's width; an empty or null month becomes all spaces, and April's "01" is
        // followed by 28 spaces.
        expected = YearDays::fromYearText(expected.text().left(YearDays::monthStart(month) - 1)
                                          + text.leftJustified(YearDays::monthWidth(month), u' ')
                                          + expected.text().mid(YearDays::monthStart(month) - 1 + YearDays::monthWidth(month)));
    }
    desk.insert(QStringLiteral("Closed.MDB"), QStringLiteral("Scheduling"), values);

    WorkingWindow *window = desk.openScheduling();
    QCOMPARE(control<QListWidget>(window, QStringLiteral("List2"))->currentItem()->text(), QStringLiteral("Avery, Amy"));
    // The window opens on March, the month of the fixture's date.
    QCOMPARE(control<QComboBox>(window, QStringLiteral("Combo1"))->currentText(), QStringLiteral("March"));
    QVERIFY(dayBox(window, 3)->isChecked());
    QVERIFY(!dayBox(window, 4)->isChecked());
    auto *month = control<QComboBox>(window, QStringLiteral("Combo1"));
    month->setCurrentIndex(1);
    QVERIFY(dayBox(window, 29)->isVisible());
    // Index 1 is February; 2024 is a leap year, so box 29 shows and box 30 is hidden.
    QVERIFY(!dayBox(window, 30)->isVisible());
    month->setCurrentIndex(3);
    // April's second character is 1, so day 2 shows as checked despite the short text.
    QVERIFY(dayBox(window, 2)->isChecked());
    month->setCurrentIndex(11);
    QVERIFY(dayBox(window, 12)->isChecked());
    month->setCurrentIndex(2);
    clickDay(window, 4); // Monday
    expected.setMarked(3, 4, true);
    // SSCommand1 saves and closes; the whole year text, blank padding included, must come back
    // unchanged apart from March 4.
    click(window, QStringLiteral("SSCommand1"));
    QVERIFY(!desk.windows().find(window::Scheduling));
    QCOMPARE(desk.book().year(desk.amy).text(), expected.text());
    QVERIFY(desk.prompter.messages.isEmpty());
}

void SchedulingWindowsTest::closedDaysAndUnscheduling()
{
    Center desk;
    // The block is stored on March 6 before the window opens, so it must survive unscheduling
    // below.
    desk.book().replaceDay(desk.amy, QDate(2024, 3, 6), {block(8, 12)});
    WorkingWindow *window = desk.openScheduling();
    // March 3, 2024 is a Sunday, closed under the fixture's hours, so the click is refused and the
    // box stays clear.
    clickDay(window, 3); // a Sunday
    QCOMPARE(desk.prompter.texts(), QStringList{ScheduleEditor::closedDayMessage()});
    QVERIFY(!dayBox(window, 3)->isChecked());
    // Label1_2 is day 3's number label; opening the closed day by its number shows a second
    // message.
    click(window, QStringLiteral("Label1_2"));
    QCOMPARE(desk.prompter.messages.size(), 2);
    QVERIFY(!desk.book().hasYear(desk.amy));

    clickDay(window, 6);
    QVERIFY(dayBox(window, 6)->isChecked());
    // Checking a day opens it, and the frame title names the full date.
    QVERIFY(control<QGroupBox>(window, QStringLiteral("SSFrame1"))->title().contains(QStringLiteral("March 6, 2024")));
    clickDay(window, 6);
    QVERIFY(!dayBox(window, 6)->isChecked());
    // Unchecking clears day 6's mark, which sits at index 5, but the day's stored blocks stay.
    QCOMPARE(desk.book().year(desk.amy).month(3).at(5), u'0');
    QCOMPARE(desk.book().dayBlocks(desk.amy, QDate(2024, 3, 6)), QList<TaskBlock>{block(8, 12)});
    // The day's number opens the day without unscheduling it.
    click(window, QStringLiteral("Label1_5"));
    click(window, QStringLiteral("Label1_5"));
    QVERIFY(dayBox(window, 6)->isChecked());
    // SSCommand4 opens the copy window; it is enabled here because day 6 has a block, while on a
    // day without blocks it is disabled.
    QVERIFY(control<QPushButton>(window, QStringLiteral("SSCommand4"))->isEnabled());
}

void SchedulingWindowsTest::blocksAreTypedDrawnMovedAndStoredOnLeaving()
{
    Center desk;
    WorkingWindow *window = desk.openScheduling();
    clickDay(window, 5);
    QVERIFY(!control<QPushButton>(window, QStringLiteral("SSCommand4"))->isEnabled());
    // An accepted block shows no message and clears the start box back to its mask.
    addBlock(window, QStringLiteral("07:00"), QStringLiteral("09:00"));
    QVERIFY(desk.prompter.messages.isEmpty());
    QCOMPARE(control<QLineEdit>(window, QStringLiteral("MaskEdBox1"))->displayText(), QStringLiteral("__:__"));
    // A second block with the same start is refused with a warning.
    addBlock(window, QStringLiteral("07:00"), QStringLiteral("10:00"));
    QCOMPARE(desk.prompter.messages.last().text, DayPlan::startExistsMessage());
    QCOMPARE(desk.prompter.messages.last().icon, Prompter::Icon::Warning);
    // This block is refused with an error icon rather than a warning, and it is absent from the
    // expected blocks.
    addBlock(window, QStringLiteral("16:00"), QStringLiteral("19:00"));
    QCOMPARE(desk.prompter.messages.last().icon, Prompter::Icon::Error);
    // Until the day is left its rows are those it was opened with.
    QVERIFY(desk.book().dayBlocks(desk.amy, QDate(2024, 3, 5)).isEmpty());

    auto *view = control<DayView>(window, QStringLiteral("SSDay1"));
    // With 30-minute slots, yOf positions fall on slot boundaries for the drags below.
    view->setSlotMinutes(30);
    // Drawn: drag from 13:00 to 15:00.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(120, view->yOf(QTime(13, 0)) + 2));
    QTest::mouseMove(view, QPoint(120, view->yOf(QTime(15, 0))));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(120, view->yOf(QTime(15, 0))));
    // Moved: the first block dragged an hour later.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(120, view->yOf(QTime(8, 0))));
    QTest::mouseMove(view, QPoint(120, view->yOf(QTime(9, 0))));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(120, view->yOf(QTime(9, 0))));
    QCOMPARE(control<QLineEdit>(window, QStringLiteral("MaskEdBox1"))->text(), QStringLiteral("08:00"));
    // Stretched: the drawn block's bottom edge down to 16:30.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(120, view->yOf(QTime(15, 0)) - 1));
    QTest::mouseMove(view, QPoint(120, view->yOf(QTime(16, 30))));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(120, view->yOf(QTime(16, 30))));
    // A double click on a free slot adds one slot there.
    QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(120, view->yOf(QTime(17, 10))));

    const QList<TaskBlock> expected = {block(8, 10), {QTime(13, 0), QTime(16, 30)}, {QTime(17, 0), QTime(17, 30)}};
    // Switching to April leaves the day, which stores its blocks.
    control<QComboBox>(window, QStringLiteral("Combo1"))->setCurrentIndex(3);
    QCOMPARE(desk.book().dayBlocks(desk.amy, QDate(2024, 3, 5)), expected);

    // Deleting asks first; with no time typed the first block goes.
    control<QComboBox>(window, QStringLiteral("Combo1"))->setCurrentIndex(2);
    // Label1_4 reopens March 5 by its number.
    click(window, QStringLiteral("Label1_4"));
    desk.prompter.answers.enqueue(Answer::Cancel);
    click(window, QStringLiteral("SSCommand3"));
    QCOMPARE(desk.prompter.messages.last().text, Scheduling::deleteTaskQuestion());
    QCOMPARE(desk.prompter.messages.last().title, QStringLiteral("Delete Task"));
    // With no answer queued and no time typed, the first block, 08:00–10:00, is deleted.
    click(window, QStringLiteral("SSCommand3"));
    // Leaving through SSCommand1 stores the day without the deleted block.
    click(window, QStringLiteral("SSCommand1"));
    QCOMPARE(desk.book().dayBlocks(desk.amy, QDate(2024, 3, 5)), expected.mid(1));
}

void SchedulingWindowsTest::copyingTheDayAndResettingTheMonth()
{
    Center desk;
    const qint64 ben = desk.insert(QStringLiteral("Children.MDB"), QStringLiteral("Children Information"),
                                   {{QStringLiteral("ClientID"), desk.family}, {QStringLiteral("ChildFirstName"), QStringLiteral("Ben")},
                                    {QStringLiteral("ChildLastName"), QStringLiteral("Avery")}});
    // Ben gets his own mark and block so the reset checks can tell one child's reset from
    // everyone's.
    YearDays marked = YearDays::blank();
    marked.setMarked(3, 20, true);
    desk.book().saveYear(ben, marked);
    desk.book().replaceDay(ben, QDate(2024, 3, 20), {block(9, 10)});

    WorkingWindow *window = desk.openScheduling();
    clickDay(window, 4);
    addBlock(window, QStringLiteral("07:00"), QStringLiteral("12:00"));
    addBlock(window, QStringLiteral("13:00"), QStringLiteral("17:00"));
    click(window, QStringLiteral("SSCommand4"));
    auto *copy = qobject_cast<CopySchedule *>(desk.windows().find(window::CopySchedule));
    QVERIFY(copy);
    QCOMPARE(copy->windowTitle(), QStringLiteral("Copy Schedules"));
    auto *dates = control<QListWidget>(copy, QStringLiteral("List1"));
    // March 2024 has 21 weekdays; leaving out the 4th, the day being copied, gives 20.
    QCOMPARE(dates->count(), 20); // the open weekdays of March 2024 but the 4th
    QVERIFY(dates->findItems(QStringLiteral("03/04/2024"), Qt::MatchExactly).isEmpty());
    // The 9th is a Saturday, closed under the fixture's hours, so it is not offered.
    QVERIFY(dates->findItems(QStringLiteral("03/09/2024"), Qt::MatchExactly).isEmpty());
    for (const char *date : {"03/05/2024", "03/06/2024"})
        dates->findItems(QLatin1String(date), Qt::MatchExactly).first()->setSelected(true);
    click(copy, QStringLiteral("Command3D1"));
    // The first copy click asks the copy question.
    QCOMPARE(desk.prompter.messages.last().text, CopySchedule::copyScheduleQuestion());
    // Index 3 switches the date list to April so 04/01/2024 can be added to the selection.
    control<QComboBox>(copy, QStringLiteral("Combo1"))->setCurrentIndex(3);
    dates->findItems(QStringLiteral("04/01/2024"), Qt::MatchExactly).first()->setSelected(true);
    click(copy, QStringLiteral("Command3D1"));
    click(copy, QStringLiteral("Command3D1"));
    click(copy, QStringLiteral("Command3D2"));
    const QList<TaskBlock> day = {block(7, 12), block(13, 17)};
    // Both blocks of March 4 land on every chosen date, April 1 included.
    for (const QDate &date : {QDate(2024, 3, 5), QDate(2024, 3, 6), QDate(2024, 4, 1)})
        QCOMPARE(desk.book().dayBlocks(desk.amy, date), day);
    QVERIFY(dayBox(window, 5)->isChecked());
    QVERIFY(desk.book().year(desk.amy).isMarked(3, 6));
    // Copied March dates are marked in Amy's year, but April 1 is not.
    QVERIFY(!desk.book().year(desk.amy).isMarked(4, 1));

    // Reset: No for Amy alone, then Yes for everyone; the tasks stay.
    desk.prompter.answers.enqueue(Answer::No);
    desk.prompter.answers.enqueue(Answer::Yes);
    click(window, QStringLiteral("SSCommand5"));
    QCOMPARE(desk.prompter.messages.last().title, QStringLiteral("Reset Avery, Amy"));
    // Resetting Amy alone blanks her March to 31 spaces and leaves Ben's mark.
    QCOMPARE(desk.book().year(desk.amy).month(3), QString(31, u' '));
    QVERIFY(desk.book().year(ben).isMarked(3, 20));
    QVERIFY(!dayBox(window, 5)->isChecked());
    desk.prompter.answers.enqueue(Answer::Yes);
    desk.prompter.answers.enqueue(Answer::Yes);
    click(window, QStringLiteral("SSCommand5"));
    // The question before the final title names the month being reset.
    QCOMPARE(desk.prompter.messages.at(desk.prompter.messages.size() - 2).text, Scheduling::resetQuestion(QStringLiteral("March")));
    QCOMPARE(desk.prompter.messages.last().title, QStringLiteral("Reset All Children"));
    QVERIFY(!desk.book().year(ben).isMarked(3, 20));
    // The reset for everyone clears marks only; the stored blocks of both children stay.
    QCOMPARE(desk.book().dayBlocks(ben, QDate(2024, 3, 20)), QList<TaskBlock>{block(9, 10)});
    QCOMPARE(desk.book().dayBlocks(desk.amy, QDate(2024, 3, 5)), day);
}

void SchedulingWindowsTest::vacationDatesAreStored()
{
    Center desk;
    WindowRequest request;
    request.title = CopySchedule::vacationTitle();
    request.use = CopyUse::Vacation;
    request.childId = desk.amy;
    // Vacation mode opens the copy window as a modal window on Amy.
    WorkingWindow *window = desk.windows().openModal(window::CopySchedule, request);
    auto *dates = control<QListWidget>(window, QStringLiteral("List1"));
    // All 21 open weekdays of March 2024 are offered; no day is left out here.
    QCOMPARE(dates->count(), 21);
    dates->item(0)->setSelected(true);
    // Rows 0 and 2 are March 1 and March 5, the 4th lying between them.
    dates->item(2)->setSelected(true);
    desk.prompter.answers.enqueue(Answer::No);
    click(window, QStringLiteral("Command3D1"));
    // Answering No to the question stores no vacation dates.
    QVERIFY(desk.book().vacations(desk.amy).isEmpty());
    // No answer is queued for this second click; it stores the dates and closes the window.
    click(window, QStringLiteral("Command3D1"));
    QCOMPARE(desk.prompter.texts().last(), CopySchedule::vacationQuestion());
    QCOMPARE(desk.book().vacations(desk.amy), (QList<QDate>{QDate(2024, 3, 1), QDate(2024, 3, 5)}));
    QVERIFY(!desk.windows().find(window::CopySchedule));
}

void SchedulingWindowsTest::scheduledBlocksAreBilled()
{
    Center desk;
    const QDate monday(2024, 3, 4);
    WorkingWindow *window = desk.openScheduling();
    // March 4 is a Monday; the 08:00–12:00 block is saved when SSCommand1 closes the window.
    clickDay(window, 4);
    addBlock(window, QStringLiteral("08:00"), QStringLiteral("12:00"));
    click(window, QStringLiteral("SSCommand1"));
    // The child time file for the period must exist before rows can be inserted into it.
    periodfiles::ensureChildTimeFile(desk.folder, monday);
    // Two time rows, at 09:00 and 11:00, are written with Amy's rate; the pair's flag goes into
    // the Out column.
    for (const auto &[time, in] : {std::pair{QTime(9, 0), true}, std::pair{QTime(11, 0), false}})
        desk.insert(periodfiles::childTimeFileName(monday), QStringLiteral("TimeTable"),
                    {{QStringLiteral("ChildID"), desk.amy}, {QStringLiteral("TheDate"), monday},
                     {QStringLiteral("Out"), in}, {QStringLiteral("Time"), time},
                     {QStringLiteral("BillTypeRate"), 0}, {QStringLiteral("Rate"), desk.rate},
                     {QStringLiteral("SignerType"), 0}});
    // Billing covers Monday through the following Sunday.
    const BillingResult result = runBilling(desk.folder, everyoneRequest(desk.folder, {monday, monday.addDays(6)}, monday.addDays(7)));
    // Amy is the only child, so exactly one child is billed.
    QCOMPARE(result.children.size(), 1);
    // Left at 11:00 of a day scheduled 08:00-12:00: the four scheduled hours at 4.00.
    QCOMPARE(result.children.first().days.first().care, dollars("16"));
    QCOMPARE(result.children.first().care, dollars("16"));
}

QTEST_MAIN(SchedulingWindowsTest)
#include "tst_schedulingwindows.moc"
