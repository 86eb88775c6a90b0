/*
 * Qt Test cases that drive the program's windows inside a WindowTestFixture, which holds the area,
 * the window manager, the session, a data folder and a prompter that takes queued answers. Each
 * test builds its own fixture and activates the area first. It then opens windows by their name
 * constants and presses buttons and keys through the windowchecks helpers. It checks which frame
 * is both active and topmost, the sizes of frames, what was stored and what the prompter was asked
 * to show. The helpers in the anonymous namespace find the frame around a window, name the front
 * window and add a family row.
 */
#include "attendance/TimesCenter.h"
#include "attendance/windows/AttendanceWindowNames.h"
#include "ledger/windows/LedgerWindowNames.h"
#include "records/windows/RecordsWindowNames.h"
#include "reports/windows/ReportsWindowNames.h"
#include "shell/framework/HelpWindow.h"
#include "shell/framework/WorkingWindow.h"
#include "shell/windows/MdiWindowManager.h"
#include "shell/windows/ShellWindowNames.h"
#include "support/WindowChecks.h"
#include "support/WindowTestFixture.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace ketora;
using namespace ketora::windowchecks;

namespace {

// Returns the QMdiSubWindow that frames a window widget. It gives null for a null widget, and
// qobject_cast also gives null when the parent is not a subwindow.
QMdiSubWindow *frameOf(const QWidget *window)
{
    return window ? qobject_cast<QMdiSubWindow *>(window->parentWidget()) : nullptr;
}

// The window in front of the area: the active one, which must also be on top.
QString frontWindow(WindowTestFixture &desk)
{
    QMdiSubWindow *active = desk.area().activeSubWindow();
    const QList<QMdiSubWindow *> stacked = desk.area().subWindowList(QMdiArea::StackingOrder);
    // An active frame that is not last in the stacking order, or no active frame at all, yields
    // this placeholder text, so a failing QCOMPARE shows a readable mismatch instead of
    // dereferencing null.
    if (!active || stacked.isEmpty() || stacked.last() != active)
        return QStringLiteral("(none on top and active)");
    return active->widget()->objectName();
}

// Inserts one Parents Information row into Clients.MDB and returns its new id, which the tests use
// as the clientId of later requests.
qint64 addFamily(WindowTestFixture &desk, const QString &last, const QString &first)
{
    return desk.insert(QStringLiteral("Clients.MDB"), QStringLiteral("Parents Information"),
                       {{QStringLiteral("Mother Last Name"), last},
                        {QStringLiteral("Mother First Name"), first}});
}

void showArea(WindowTestFixture &desk)
{
    // The area's own window must be active before any subwindow can become the active one that
    // frontWindow reports.
    desk.area().activateWindow();
    // A failed QVERIFY in this void helper records the failure but returns only from the helper,
    // so the calling test goes on.
    QVERIFY(QTest::qWaitForWindowActive(&desk.area()));
}

} // namespace

// How the window manager and the window framework treat every window: the size a window
// opens at, which window is in front after another opens or closes, and the keys every
// window answers. Offscreen, through the program's windows.
class WindowManagerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowOpensAtItsOwnSizeAfterAMaximizedOne();
    void closedWindowHandsTheFrontBackToItsOpener();
    void reportAskedForAfterAnEntryComesToTheFront();
    void escapeCancelsAndEnterPressesTheDefaultButton();
    void escapeClosesAWindowWithAnExitButton();
    // Supplies the rows for the next slot, which Qt Test runs once per row with the columns
    // fetched by name.
    void deleteClearsATimeAsTypingDoes_data();
    void deleteClearsATimeAsTypingDoes();
};

void WindowManagerTest::windowOpensAtItsOwnSizeAfterAMaximizedOne()
{
    WindowTestFixture desk;
    showArea(desk);
    // Records the size CenterInfo opens at when no maximized frame exists, as the baseline for the
    // later comparison.
    const QSize own = frameOf(desk.open(window::CenterInfo))->size();
    desk.windows().close(desk.windows().find(window::CenterInfo));

    // The report fields must be set before showReport, which opens the CrystalReports viewer
    // maximized.
    desk.session.report.reportFile = QStringLiteral("Receipt.rpt");
    desk.session.report.reportTitle = QStringLiteral("Client Receipt");
    desk.windows().showReport();
    QMdiSubWindow *viewer = frameOf(desk.windows().find(window::CrystalReports));
    QVERIFY(viewer && viewer->isMaximized());

    // Opened while the viewer is maximized, CenterInfo must keep its own size and must not
    // maximize the viewer's neighbours or unmaximize the viewer.
    QMdiSubWindow *centerInfo = frameOf(desk.open(window::CenterInfo));
    QVERIFY(!centerInfo->isMaximized());
    QCOMPARE(centerInfo->size(), own);
    QVERIFY(viewer->isMaximized());
}

// The family window opens its addresses; Ok there brings the family back to the front, not
// the Lists window the area would pick.
void WindowManagerTest::closedWindowHandsTheFrontBackToItsOpener()
{
    WindowTestFixture desk;
    showArea(desk);
    const qint64 family = addFamily(desk, QStringLiteral("Ortega"), QStringLiteral("Lucia"));
    desk.open(window::CFiles);
    // An edit request carrying the family's id opens AddNewClient on that existing record.
    WindowRequest edit = WindowRequest::toEdit();
    edit.clientId = family;
    desk.windows().open(window::AddNewClient, edit);
    QCOMPARE(frontWindow(desk), QStringLiteral("AddNewClient"));

    click(desk.windows().find(window::AddNewClient), QStringLiteral("ClientAddress"));
    WorkingWindow *address = desk.windows().find(window::Addresses);
    QVERIFY(address);
    QCOMPARE(frontWindow(desk), QStringLiteral("Addresses"));
    type(address, QStringLiteral("MaskedEdit1_0"), QStringLiteral("12 Elm Street"));
    // Command3D1 closes Addresses, as the next check shows. Focus must then return to AddNewClient
    // rather than the CFiles window opened earlier.
    click(address, QStringLiteral("Command3D1"));
    QVERIFY(!desk.windows().find(window::Addresses));
    QCOMPARE(frontWindow(desk), QStringLiteral("AddNewClient"));
    QTest::qWait(0); // the closed frame is deleted later; the front stays
    QCOMPARE(frontWindow(desk), QStringLiteral("AddNewClient"));
}

// "Print this receipt now?" answered Yes after a payment: the receipt is in front of the
// ledger window.
void WindowManagerTest::reportAskedForAfterAnEntryComesToTheFront()
{
    WindowTestFixture desk;
    showArea(desk);
    const qint64 family = addFamily(desk, QStringLiteral("Adams"), QStringLiteral("Ann"));
    // The ledger window opens on the family held in the session.
    desk.session.currentClientId = family;
    WorkingWindow *ledger = desk.open(window::LedgerReviewEdit);
    click(ledger, QStringLiteral("Command3D1"));
    WorkingWindow *entry = desk.windows().find(window::Addtrans);
    QVERIFY(entry);
    type(entry, QStringLiteral("MaskedEdit1_1"), QStringLiteral("Check 1001"));
    type(entry, QStringLiteral("MaskedEdit1_2"), QStringLiteral("40"));
    // Answers are used in the order the prompts come: first the note question, then the print
    // question. Swapping them would print nothing.
    desk.prompter.answers.enqueue(Prompter::Answer::No);  // no note
    desk.prompter.answers.enqueue(Prompter::Answer::Yes); // print it now
    click(entry, QStringLiteral("Command3D1"));
    QCOMPARE(desk.prompter.texts().last(), QStringLiteral("Print this receipt now?"));
    QCOMPARE(frontWindow(desk), QStringLiteral("CrystalReports"));
    // Letting queued events run checks that no deferred activation takes the front from the
    // viewer.
    QTest::qWait(0);
    QCOMPARE(frontWindow(desk), QStringLiteral("CrystalReports"));
}

void WindowManagerTest::escapeCancelsAndEnterPressesTheDefaultButton()
{
    WindowTestFixture desk;
    showArea(desk);
    WorkingWindow *centerInfo = desk.open(window::CenterInfo);
    auto *name = control<QLineEdit>(centerInfo, QStringLiteral("MaskedEdit1_0"));
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Little Acorns"));
    // Escape closes the window without storing the typed name; only the Return case below changes
    // centerName.
    QTest::keyClick(name, Qt::Key_Escape);
    QVERIFY(!desk.windows().find(window::CenterInfo));

    centerInfo = desk.open(window::CenterInfo);
    name = control<QLineEdit>(centerInfo, QStringLiteral("MaskedEdit1_0"));
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Little Acorns"));
    // Return triggers the default button, which stores the name in the session and closes the
    // window.
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(!desk.windows().find(window::CenterInfo));
    QCOMPARE(desk.session.center.centerName, QStringLiteral("Little Acorns"));

    // A modal window of its own answers the keys as well: the receipt note's Enter is its Ok.
    WorkingWindow *modal = desk.windows().openModal(window::CenterInfo);
    name = control<QLineEdit>(modal, QStringLiteral("MaskedEdit1_0"));
    QTest::keyClick(name, Qt::Key_Escape);
    QVERIFY(!desk.windows().find(window::CenterInfo));

    // The help window stands outside the area. Escape sent to its text widget must hide the whole
    // window.
    HelpWindow help;
    help.showTopic(140);
    QVERIFY(help.isVisible());
    QTest::keyClick(control<QWidget>(&help, QStringLiteral("helpText")), Qt::Key_Escape);
    QVERIFY(!help.isVisible());
}

// A window without a Cancel button closes on Escape through its own "Exit".
void WindowManagerTest::escapeClosesAWindowWithAnExitButton()
{
    WindowTestFixture desk;
    showArea(desk);
    WorkingWindow *times = desk.open(window::TimesReviewEdit);
    bool exitPressed = false;
    connect(control<QPushButton>(times, QStringLiteral("Command3D2")), &QPushButton::clicked,
            this, [&exitPressed] { exitPressed = true; });
    // Escape goes to the grid, not the button, so the window itself must route the key to its Exit
    // button.
    QTest::keyClick(control<QWidget>(times, QStringLiteral("SSDBGrid1")), Qt::Key_Escape);
    QVERIFY(exitPressed);
    QVERIFY(!desk.windows().find(window::TimesReviewEdit));
}

void WindowManagerTest::deleteClearsATimeAsTypingDoes_data()
{
    QTest::addColumn<bool>("assistant");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("messages");
    // An unrestricted user: Delete empties the first time cell, keeps 12:00, leaves one stored
    // event and shows no message.
    QTest::newRow("cleared and removed") << false << QStringList{QString(), QStringLiteral("12:00")} << 1
                                         << QStringList();
    // The time clock's arrival is locked for an assistant, by Delete as by typing.
    QTest::newRow("refused, kept") << true << QStringList{QStringLiteral("08:00"), QStringLiteral("12:00")} << 2
                                   << QStringList{QStringLiteral("You do not have the correct user rights to remove this time.")};
}

void WindowManagerTest::deleteClearsATimeAsTypingDoes()
{
    QFETCH(bool, assistant);
    QFETCH(QStringList, shown);
    QFETCH(int, stored);
    QFETCH(QStringList, messages);
    const QDate monday(2024, 3, 4);
    WindowTestFixture desk(QDate(2024, 3, 20));
    showArea(desk);
    // Seeds the center and two clock events for child 7 on the same Monday, 08:00 and 12:00.
    seedTimesCenter(desk.folder);
    writeClockEvent(desk.folder, Person::child(), 7, monday, "08:00", true, 1);
    writeClockEvent(desk.folder, Person::child(), 7, monday, "12:00", false);
    desk.session.userMode = assistant ? UserMode::Assistant : UserMode::Unrestricted;
    WindowRequest request;
    request.clientId = 40;
    request.childId = 7;
    WorkingWindow *times = desk.windows().open(window::TimesReviewEdit, request);
    auto *grid = control<QTableWidget>(times, QStringLiteral("SSDBGrid1"));
    // The test takes the grid row as the day of the month minus one. For example, 4 March gives
    // row 3.
    const int row = monday.day() - 1;
    // Column 1 holds the cell Delete clears; columns 1 and 2 are the two times compared below.
    grid->setCurrentCell(row, 1);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Delete);
    for (int turn = 0; turn < 3; ++turn) // the window stores on its next turn of events
        QCoreApplication::processEvents();

    QCOMPARE((QStringList{grid->item(row, 1)->text(), grid->item(row, 2)->text()}), shown);
    // Counts the events stored for that one day: 1 after a removal, 2 when the removal is refused.
    QCOMPARE(readClockEvents(desk.folder, Person::child(), 7, monday, monday).size(), stored);
    QCOMPARE(desk.prompter.texts(), messages);
    // The window stays open whether the delete was taken or refused.
    QVERIFY(desk.windows().find(window::TimesReviewEdit));
}

// Creates the application object and runs every private slot of the class in order of declaration.
QTEST_MAIN(WindowManagerTest)
#include "tst_windowmanager.moc"
