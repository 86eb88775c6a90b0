/*
 * Qt Test cases that drive the attendance windows the way a user would and check what they show
 * and store: the month grid of clock times, the details windows behind it, the staff-ratio table,
 * the attendance-period form, and billing after a departure is typed back in. Each test builds a
 * WindowTestFixture, sometimes on a fixed today, seeds its data folder and opens windows through
 * the fixture's window manager. It then reads results three ways: grid cell texts, the prompter's
 * recorded messages, and the clock events read straight from the folder. The helpers in the
 * anonymous namespace find grid rows by date, type into cells through the real editor and read
 * those results.
 */
#include "attendance/AttendancePeriods.h"
#include "base/ClockTime.h"
#include "attendance/TimesCenter.h"
#include "attendance/TimesReview.h"
#include "attendance/windows/AttendanceWindowNames.h"
#include "billing/BillingChoices.h"
#include "billing/BillingRun.h"
#include "demo/SampleCenter.h"
#include "shell/windows/MdiWindowManager.h"
#include "store/Database.h"
#include "shell/framework/WorkingWindow.h"
#include "support/WindowChecks.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using namespace ketora;
using namespace ketora::windowchecks;

namespace {

// A Monday in the same month as the fixtures' today of March 20, so it is always one of the listed
// rows.
const QDate monday(2024, 3, 4);
// Child 7 is the same id that childRequest asks for and that the tests pass to writeClockEvent.
const PersonId cal{Person::child(), 7};
// Matches the employeeId 30 that the employee test requests.
const PersonId eve{Person::employee(), 30};

QTableWidget *gridOf(QWidget *window)
{
    return control<QTableWidget>(window, QStringLiteral("SSDBGrid1"));
}

// Matches on the QDate kept in column 0's UserRole data, not on the displayed text, so the date
// format does not matter; returns -1 when no row holds that date.
int rowOf(QTableWidget *grid, QDate date)
{
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (grid->item(row, 0)->data(Qt::UserRole).toDate() == date)
            return row;
    }
    return -1;
}

// Types into a cell as a user does: the cell's editor opens, takes the keys and commits on
// Enter.
void typeInCell(QTableWidget *grid, int row, int column, const QString &text)
{
    grid->setCurrentCell(row, column);
    // editItem opens the cell's delegate editor inside the viewport, which is why findChild on the
    // viewport finds the QLineEdit.
    grid->editItem(grid->item(row, column));
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    // Offscreen windows are never active by themselves; the editor commits on Enter only
    // while it has the focus.
    QApplication::setActiveWindow(grid->window());
    editor->setFocus();
    // Selecting everything first makes the typed text replace the old time instead of being
    // appended to it.
    editor->selectAll();
    // An empty string sends Delete to the selected text, so passing QString() clears the cell.
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits, and the window stores the change, each on its next turn of events.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

QString lastMessage(const WindowTestFixture &desk)
{
    const QStringList texts = desk.prompter.texts();
    // Returns an empty string when nothing has been prompted, so comparisons fail cleanly instead
    // of touching an empty list.
    return texts.isEmpty() ? QString() : texts.last();
}

// Skips column 0 (the date) and drops trailing empty cells, so a row with only an 08:00 arrival
// equals {"08:00"}; blanks before a filled cell stay, as in {"", "11:45"}.
QStringList rowTexts(QTableWidget *grid, int row)
{
    QStringList texts;
    for (int column = 1; column < grid->columnCount(); ++column)
        texts.append(grid->item(row, column)->text());
    while (!texts.isEmpty() && texts.last().isEmpty())
        texts.removeLast();
    return texts;
}

QList<ClockEvent> storedEvents(const DataFolder &folder, const PersonId &person, QDate date)
{
    // Passing the same date as both bounds reads a single day.
    return readClockEvents(folder, person.kind, person.id, date, date);
}

WorkingWindow *openTimes(WindowTestFixture &desk, const WindowRequest &request)
{
    return desk.windows().open(window::TimesReviewEdit, request);
}

WindowRequest childRequest()
{
    WindowRequest request;
    request.clientId = 40;
    request.childId = 7;
    return request;
}

} // namespace

class AttendanceWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typedTimesAreStoredAndRefusalsStoreNothing();
    void clockTimesAreLockedForAssistants();
    void dayWithMoreThanEightPairsShowsThemAll();
    void employeesTimesAndClassroomDetails();
    void childBillingDetailsKeepTheSigner();
    void staffRatioWindowMarksExceededClassrooms();
    void attendancePeriodsAreSaved();
    void correctedDepartureIsBilled();
};

void AttendanceWindowsTest::typedTimesAreStoredAndRefusalsStoreNothing()
{
    // With today on March 20 the grid lists March 1 to 20, which gives the 20 rows checked below.
    WindowTestFixture desk(QDate(2024, 3, 20));
    seedTimesCenter(desk.folder);
    writeClockEvent(desk.folder, Person::child(), 7, monday, "08:00", true);
    WorkingWindow *window = openTimes(desk, childRequest());
    QCOMPARE(control<QListWidget>(window, QStringLiteral("List2"))->currentItem()->text(),
             QStringLiteral("Avery, Cal"));
    QTableWidget *grid = gridOf(window);
    // 17 columns are the date plus eight In/Out pairs; In n sits in column 2n-1 and Out n in
    // column 2n.
    QCOMPARE(grid->columnCount(), 17);
    QCOMPARE(grid->rowCount(), 20);   // March 1 to today
    const int row = rowOf(grid, monday);
    QCOMPARE(grid->item(row, 0)->text(), QStringLiteral("03/04/2024"));
    QCOMPARE(rowTexts(grid, row), QStringList{QStringLiteral("08:00")});

    // Column 2 is Out 1; "1145" typed without a colon is shown as 11:45.
    typeInCell(grid, row, 2, QStringLiteral("1145"));
    QCOMPARE(rowTexts(grid, row), (QStringList{QStringLiteral("08:00"), QStringLiteral("11:45")}));
    typeInCell(grid, row, 1, QStringLiteral("07:50"));
    QCOMPARE(rowTexts(grid, row), (QStringList{QStringLiteral("07:50"), QStringLiteral("11:45")}));
    // Both the original arrival and the typed departure are now stored, and no prompt was raised.
    QCOMPARE(storedEvents(desk.folder, cal, monday).size(), 2);
    QVERIFY(desk.prompter.texts().isEmpty());

    // Not a clock time: refused, the cell shows its time again, the store is unchanged.
    for (const QString &typed : {QStringLiteral("24:30"), QStringLiteral("2460"), QStringLiteral("730")}) {
        // Each of these inputs is refused with the same message, and the cell falls back to the
        // stored 11:45.
        typeInCell(grid, row, 2, typed);
        QCOMPARE(lastMessage(desk), invalidTimeMessage());
        QCOMPARE(grid->item(row, 2)->text(), QStringLiteral("11:45"));
    }
    // A departure earlier than its arrival is refused the same way.
    typeInCell(grid, row, 2, QStringLiteral("0730"));
    QCOMPARE(lastMessage(desk), departureBeforeArrivalMessage());
    QCOMPARE(grid->item(row, 2)->text(), QStringLiteral("11:45"));
    // March 5 has no times; the refused 9999 leaves its cell blank and stores nothing for that
    // day.
    typeInCell(grid, row + 1, 1, QStringLiteral("9999"));
    QCOMPARE(grid->item(row + 1, 1)->text(), QString());
    QCOMPARE(storedEvents(desk.folder, cal, monday.addDays(1)).size(), 0);

    // Clearing the arrival removes only that event; the departure stays, so one event remains.
    typeInCell(grid, row, 1, QString());
    QCOMPARE(rowTexts(grid, row), (QStringList{QString(), QStringLiteral("11:45")}));
    QCOMPARE(storedEvents(desk.folder, cal, monday).size(), 1);

    // The date column is not typed into.
    desk.prompter.messages.clear();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 0)).center());
    QCOMPARE(desk.prompter.texts(),
             QStringList{QStringLiteral("You MUST click on the TIME and then the BILLING INFO button to edit this the date.")});
}

void AttendanceWindowsTest::clockTimesAreLockedForAssistants()
{
    WindowTestFixture desk(QDate(2024, 3, 20));
    seedTimesCenter(desk.folder);
    // The arrival is written with signer type 1 and the departure with 0; the assistant is refused
    // removing the first but allowed to change the second.
    writeClockEvent(desk.folder, Person::child(), 7, monday, "08:00", true, 1);
    writeClockEvent(desk.folder, Person::child(), 7, monday, "12:00", false, 0);
    // Set before the window opens, so the window is built in assistant mode.
    desk.session.userMode = UserMode::Assistant;
    WorkingWindow *window = openTimes(desk, childRequest());
    auto *employees = control<QRadioButton>(window, QStringLiteral("Option1_1"));
    QVERIFY(!employees->isEnabled());
    QTableWidget *grid = gridOf(window);
    const int row = rowOf(grid, monday);
    typeInCell(grid, row, 1, QString());
    QCOMPARE(lastMessage(desk),
             QStringLiteral("You do not have the correct user rights to remove this time."));
    QCOMPARE(grid->item(row, 1)->text(), QStringLiteral("08:00"));
    // The departure was entered here: the assistant may correct it.
    typeInCell(grid, row, 2, QStringLiteral("12:30"));
    QCOMPARE(rowTexts(grid, row), (QStringList{QStringLiteral("08:00"), QStringLiteral("12:30")}));
    // Changing the departure leaves the arrival's signer type of 1 in place.
    QCOMPARE(storedEvents(desk.folder, cal, monday).first().signerType, 1);
    // Checked by whatever route, the employees' times stay closed to the assistant.
    employees->setChecked(true);
    QVERIFY(!employees->isChecked());
    QCOMPARE(lastMessage(desk), userRightsMessage());
}

void AttendanceWindowsTest::dayWithMoreThanEightPairsShowsThemAll()
{
    WindowTestFixture desk(QDate(2024, 3, 20));
    seedTimesCenter(desk.folder);
    // Hours 7 to 15 give nine pairs, from 07:00/07:30 up to 15:00/15:30.
    for (int hour = 7; hour < 16; ++hour) {
        const QByteArray in = QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')).toLatin1();
        const QByteArray out = QStringLiteral("%1:30").arg(hour, 2, 10, QLatin1Char('0')).toLatin1();
        writeClockEvent(desk.folder, Person::child(), 7, monday, in.constData(), true);
        writeClockEvent(desk.folder, Person::child(), 7, monday, out.constData(), false);
    }
    WorkingWindow *window = openTimes(desk, childRequest());
    QTableWidget *grid = gridOf(window);
    // Nine pairs and one free pair to type a tenth into.
    QCOMPARE(grid->columnCount(), 21);
    QCOMPARE(grid->horizontalHeaderItem(18)->text(), QStringLiteral("Out 9"));
    QVERIFY(control<QLabel>(window, QStringLiteral("MorePairs"))->isVisibleTo(window));
    const int row = rowOf(grid, monday);
    // Column 18 is Out 9, which holds the last departure, 15:30.
    QCOMPARE(grid->item(row, 18)->text(), QStringLiteral("15:30"));
    // The ninth pair is editable like the others.
    typeInCell(grid, row, 18, QStringLiteral("15:40"));
    // The ninth departure is the last stored event, so the edit reached the store.
    QCOMPARE(clockText(storedEvents(desk.folder, cal, monday).last().time), QStringLiteral("15:40"));
    QCOMPARE(grid->item(row, 18)->text(), QStringLiteral("15:40"));
}

void AttendanceWindowsTest::employeesTimesAndClassroomDetails()
{
    WindowTestFixture desk(QDate(2024, 3, 20));
    seedTimesCenter(desk.folder);
    WindowRequest request;
    request.person = Person::employee();
    request.employeeId = 30;
    WorkingWindow *window = openTimes(desk, request);
    // The child list is hidden when the window shows an employee.
    QVERIFY(!control<QListWidget>(window, QStringLiteral("List2"))->isVisibleTo(window));
    QCOMPARE(control<QPushButton>(window, QStringLiteral("SSCommand2"))->text(), QStringLiteral("Classroom Info"));
    QTableWidget *grid = gridOf(window);
    const int row = rowOf(grid, monday);
    typeInCell(grid, row, 1, QStringLiteral("06:55"));
    // The typed arrival gets classroom 2 in Class1, which the details window shows as Toddlers.
    QCOMPARE(storedEvents(desk.folder, eve, monday).first().row.integer("Class1"), 2);

    // Details without a time selected.
    grid->setCurrentCell(row, 3);
    click(window, QStringLiteral("SSCommand2"));
    QCOMPARE(lastMessage(desk), QStringLiteral("You MUST click on a TIME to edit the information."));

    grid->setCurrentCell(row, 1);
    click(window, QStringLiteral("SSCommand2"));
    WorkingWindow *details = desk.windows().find(window::TimeEmpInfo);
    QVERIFY(details);
    QCOMPARE(control<QLabel>(details, QStringLiteral("Label2"))->text(), QStringLiteral("Entered by Edit Times"));
    QCOMPARE(control<QComboBox>(details, QStringLiteral("Combo1_0"))->currentText(), QStringLiteral("Toddlers"));
    // Index 0 is saved as classroom 1 in Class3, as checked after the save.
    control<QComboBox>(details, QStringLiteral("Combo1_2"))->setCurrentIndex(0);   // Infants
    type(details, QStringLiteral("MaskedEdit2"), QStringLiteral("0650"));
    click(details, QStringLiteral("Command3D1"));
    // Saving with Command3D1 closes the details window.
    QVERIFY(!desk.windows().find(window::TimeEmpInfo));
    const ClockEvent event = storedEvents(desk.folder, eve, monday).first();
    QCOMPARE(event.row.integer("Class3"), 1);
    QCOMPARE(clockText(event.time), QStringLiteral("06:50"));
    // The times window lists the month again when the details close.
    QCOMPARE(grid->item(row, 1)->text(), QStringLiteral("06:50"));
}

void AttendanceWindowsTest::childBillingDetailsKeepTheSigner()
{
    WindowTestFixture desk(QDate(2024, 3, 20));
    seedTimesCenter(desk.folder);
    // Signer type 1 and these fields make the details window show "Entered by Parent" and the rate
    // "Weekly".
    writeClockEvent(desk.folder, Person::child(), 7, monday, "08:00", true, 1,
                    {{QStringLiteral("SignerID"), 40}, {QStringLiteral("Class"), 2},
                     {QStringLiteral("BillTypeRate"), 2}});
    WorkingWindow *window = openTimes(desk, childRequest());
    QTableWidget *grid = gridOf(window);
    grid->setCurrentCell(rowOf(grid, monday), 1);
    click(window, QStringLiteral("SSCommand2"));
    WorkingWindow *details = desk.windows().find(window::TimeInfo);
    QVERIFY(details);
    QCOMPARE(control<QLabel>(details, QStringLiteral("Label2"))->text(), QStringLiteral("Entered by Parent"));
    // The time box is disabled for this parent-entered event, so only the classroom can change
    // here.
    QVERIFY(!control<QLineEdit>(details, QStringLiteral("MaskedEdit2"))->isEnabled());
    QCOMPARE(control<QComboBox>(details, QStringLiteral("Combo1_2"))->currentText(), QStringLiteral("Weekly"));
    control<QComboBox>(details, QStringLiteral("Combo1_0"))->setCurrentIndex(0);   // Infants
    click(details, QStringLiteral("Command3D1"));
    const ClockEvent event = storedEvents(desk.folder, cal, monday).first();
    QCOMPARE(event.row.integer("Class"), 1);
    // Saving a new classroom keeps the signer type and the time.
    QCOMPARE(event.signerType, 1);
    QCOMPARE(clockText(event.time), QStringLiteral("08:00"));
}

void AttendanceWindowsTest::staffRatioWindowMarksExceededClassrooms()
{
    WindowTestFixture desk(QDate(2024, 3, 20));
    seedTimesCenter(desk.folder);
    const FieldValues toddlers{{QStringLiteral("Class"), 2}};
    // Five toddlers (ids 100 to 104) arrive at 08:00, and one employee assigned to classroom 2
    // arrives at 07:00.
    for (qint64 child = 100; child < 105; ++child)
        writeClockEvent(desk.folder, Person::child(), child, monday, "08:00", true, 0, toddlers);
    writeClockEvent(desk.folder, Person::employee(), 30, monday, "07:00", true, 0,
                    {{QStringLiteral("Class1"), 2}});
    WorkingWindow *window = desk.open(window::StaffRatio);
    control<QDateEdit>(window, QStringLiteral("SSDateCombo1"))->setDate(monday);
    // The table counts who is clocked in at 09:00 on the chosen day.
    control<QComboBox>(window, QStringLiteral("Combo2"))->setCurrentText(QStringLiteral("09:00"));
    auto *table = control<QTableWidget>(window, QStringLiteral("SSDBGrid1"));
    // One row for each of the two classrooms plus a TOTAL row.
    QCOMPARE(table->rowCount(), 3);
    const auto cells = [&](int row) {
        QStringList texts;
        for (int column = 0; column < 5; ++column)
            texts.append(table->item(row, column)->text());
        return texts;
    };
    QCOMPARE(cells(0), (QStringList{"Infants", "0", "0", "3.0", "0.0"}));
    QCOMPARE(cells(1), (QStringList{"Toddlers", "1", "5", "4.0", "5.0"}));
    QCOMPARE(cells(2), (QStringList{"TOTAL", "1", "5", "", ""}));
    // Toddlers gets a filled background in its last column, where 5.0 is above the 4.0 beside it;
    // Infants, at 0.0 against 3.0, keeps no brush.
    QVERIFY(table->item(1, 4)->background().style() != Qt::NoBrush);
    QVERIFY(table->item(0, 4)->background().style() == Qt::NoBrush);

    // A month without children's times shows nothing.
    control<QDateEdit>(window, QStringLiteral("SSDateCombo1"))->setDate(QDate(2023, 6, 1));
    QCOMPARE(table->rowCount(), 0);
}

void AttendanceWindowsTest::attendancePeriodsAreSaved()
{
    WindowTestFixture desk;
    WorkingWindow *window = desk.open(window::AttendInfo);
    type(window, QStringLiteral("MaskEdBox1_0"), QStringLiteral("0700"));
    // 2500 is not a clock time.
    type(window, QStringLiteral("MaskEdBox1_1"), QStringLiteral("2500"));
    click(window, QStringLiteral("Command3D1"));
    // The save is refused as a whole: the window stays open and even the valid first period is not
    // stored.
    QVERIFY(desk.windows().find(window::AttendInfo));
    QVERIFY(readAttendancePeriods(desk.folder)[0] == std::nullopt);
    // With both times valid the save goes through and the window closes.
    type(window, QStringLiteral("MaskEdBox1_1"), QStringLiteral("0930"));
    click(window, QStringLiteral("Command3D1"));
    QVERIFY(!desk.windows().find(window::AttendInfo));
    const AttendancePeriods periods = readAttendancePeriods(desk.folder);
    QCOMPARE(periods[0], std::optional<QTime>(QTime(7, 0)));
    QCOMPARE(periods[1], std::optional<QTime>(QTime(9, 30)));
}

void AttendanceWindowsTest::correctedDepartureIsBilled()
{
    // An hourly child of the sample center forgets to clock out one day: the day is charged
    // nothing until the office types the departure in the times window.
    const QDate today(2024, 3, 20);
    // Starts from an empty folder so the sample center below is the only data.
    WindowTestFixture desk(today, WindowTestFixture::Folder::Empty);
    makeSampleCenter(desk.folder, SampleCenterOptions{20, 1, 7}, today);
    const dates::Period week{QDate(2024, 3, 11), QDate(2024, 3, 17)};
    std::optional<ChosenChild> hourly;
    qint64 family = 0;
    QDate day;
    const QList<Row> hourlyChildren = Database::open(desk.folder, QStringLiteral("Children.MDB"))
        .select(QStringLiteral("SELECT ChildID, ClientID FROM \"Children Information\" WHERE BillTypeRate = 0"));
    for (const Row &row : hourlyChildren) {
        // Tries March 11 to 15 and stops trying once a child is found; a day is kept only if its
        // last event is a departure, and the child must appear in billingChildren for its family.
        for (QDate date = week.first; !hourly && date < week.last.addDays(-1); date = date.addDays(1)) {
            const QList<ClockEvent> events = storedEvents(desk.folder, {Person::child(), row.integer(0)}, date);
            if (events.isEmpty() || events.last().in)
                continue;
            for (const ChosenChild &child : billingChildren(desk.folder, row.integer(1))) {
                if (child.childId == row.integer(0)) {
                    hourly = child;
                    family = row.integer(1);
                    day = date;
                }
            }
        }
    }
    QVERIFY(hourly);
    const PersonId child{Person::child(), hourly->childId};
    // The day's last event is the departure that the test removes and then types back in.
    const ClockEvent departure = storedEvents(desk.folder, child, day).last();
    const QString departureText = clockText(departure.time);

    // Bills the week for just this family and child and returns the chosen day's care plus
    // subsidy, or zero when that day is not billed.
    const auto charged = [&] {
        BillingRequest request;
        request.period = week;
        request.today = today;
        request.families = {family};
        request.children.insert(hourly->childId, *hourly);
        const BillingResult result = runBilling(desk.folder, request);
        for (const ChildBill &bill : result.children) {
            if (bill.childId != hourly->childId)
                continue;
            for (const DayBill &billed : bill.days) {
                if (billed.date == day)
                    return billed.care + billed.subsidy;
            }
        }
        return Money();
    };
    const Money asClocked = charged();
    QVERIFY(asClocked > Money());
    // An empty new text removes the departure, and billing then charges nothing for the day.
    QCOMPARE(applyTimeEdit(desk.folder, TimeEdit{child, day, Direction::Out, departureText, QString()}).outcome,
             TimeEditResult::Outcome::Removed);
    QCOMPARE(charged(), Money());

    WindowRequest request;
    request.clientId = family;
    request.childId = hourly->childId;
    WorkingWindow *window = openTimes(desk, request);
    auto *month = control<QComboBox>(window, QStringLiteral("Combo1"));
    QCOMPARE(month->currentText(), QStringLiteral("March"));
    QTableWidget *grid = gridOf(window);
    const int row = rowOf(grid, day);
    // Starts at Out 1 and steps through departure columns to the first empty departure whose
    // arrival is filled, the pair the removal left open.
    int column = 2;
    while (!grid->item(row, column)->text().isEmpty() || grid->item(row, column - 1)->text().isEmpty())
        column += 2;
    typeInCell(grid, row, column, departureText);
    // On failure the message lists every prompt that was raised.
    QVERIFY2(desk.prompter.texts().isEmpty(), qPrintable(desk.prompter.texts().join(QLatin1Char('\n'))));
    // Typing the same departure back in restores the charge as first clocked.
    QCOMPARE(charged(), asClocked);
}

QTEST_MAIN(AttendanceWindowsTest)
#include "tst_attendancewindows.moc"
