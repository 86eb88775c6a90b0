#include "attendance/windows/AttendanceWindowNames.h"
#include "billing/windows/BillingWindowNames.h"
#include "center/Logins.h"
#include "ledger/windows/LedgerWindowNames.h"
#include "records/windows/RecordsWindowNames.h"
#include "shell/framework/WorkingWindow.h"
#include "shell/windows/AskPassword.h"
#include "shell/windows/Commands.h"
#include "shell/windows/KETORA1.h"
#include "shell/windows/MdiWindowManager.h"
#include "shell/windows/ShellWindowNames.h"
#include "support/AllWindowNames.h"
#include "support/WindowTestFixture.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace ketora;

Q_DECLARE_METATYPE(ketora::UserMode)

namespace {

const QString adminPassword = QStringLiteral("Owl-2024");
const QString assistantPassword = QStringLiteral("Sparrow");

// A center set up far enough that the start opens the Lists window, not the wizard.
void setUpCenter(WindowTestFixture &desk)
{
    desk.insert("Rateinfo.Mdb", "CenterInfo", {{"CenterName", "Little Acorns"}});
    desk.insert("Rateinfo.Mdb", "CenterTimes", {{"MondayOpen", "07:00"}, {"MondayClose", "18:00"}});
    desk.insert("Groups.Mdb", "Classrooms", {{"Classroom Name", "Toddlers"}});
    desk.insert("Groups.Mdb", "Programs", {{"Program name", "Full day"}});
    desk.insert("Rateinfo.Mdb", "hourly", {{"Table name", "Standard"}});
}

void setPasswords(WindowTestFixture &desk)
{
    setPassword(desk.folder, LoginRole::Administrator, adminPassword);
    setPassword(desk.folder, LoginRole::Assistant, assistantPassword);
}

WorkingWindow *loginWindow(WindowTestFixture &desk)
{
    return desk.frame().windowManager().find(window::AskPassword);
}

// Types into the login window and presses OK, as a user does.
void logIn(WindowTestFixture &desk, const QString &password)
{
    WorkingWindow *login = loginWindow(desk);
    QVERIFY(login);
    QVERIFY(WindowTestFixture::type(login, "Text1", password));
    QVERIFY(WindowTestFixture::click(login, "cmdOK"));
    QCoreApplication::processEvents(); // the start goes on once the login has closed
}

bool isEnabled(KETORA1 &frame, const QString &name)
{
    if (name.startsWith("ID_Tool"))
        return frame.tool(name.mid(7).toInt())->isEnabled();
    if (QMenu *menu = frame.menu(name))
        return menu->menuAction()->isEnabled();
    return frame.action(name)->isEnabled();
}

// Every menu entry, menu and tool the user modes limit.
const QStringList limited = {
    "mnuBilling", "mnuBillingFrontEnd", "mnuAutoPay", "ID_Tool4", "mnuTimeclock", "ID_Tool3",
    "mnuReviewEmpTimes", "mnuLateFee", "mnuAutoCreditDebit",
    "mnuFinancialReportsBillingStatement", "mnuFinancialReportsBillingSummary",
    "mnuFinancialReportsDepositReport", "mnuFinancialReportsFinancialStatement",
    "mnuFinancialReportsIncomeReport", "mnuFinancialReportsSubsidySummary",
    "mnuEmployeeInformationWageEstimates", "mnuClassrooms", "mnuParentRates", "mnuSubsidyRates",
    "mnuBillingRules", "mnuCenterInformation", "mnuPreferences", "mnuImmunizationsDue",
    "mnuChangeChildren", "mnuAutoPayReg", "mnuPasswords",
};

} // namespace

class LoginTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startAsksForTheLoginAndOpensInTheChosenMode_data();
    void startAsksForTheLoginAndOpensInTheChosenMode();
    void wrongPasswordsWaitLongerEachTimeAndNeverRemoveTheLogin();
    void aFolderWithALoginNeverOpensWithoutIt();
    void eachModeEnablesItsMenusAndTools_data();
    void eachModeEnablesItsMenusAndTools();
    void windowsTheModeKeepsClosedOpenByNoRoute_data();
    void windowsTheModeKeepsClosedOpenByNoRoute();
    void loginFromTheMenuChangesModeCaptionAndMenus();
    void captionTakesTheModeAfterItsFirstDash();
    void passwordsWindowSetsChangesAndRemovesTheLogin();
};

void LoginTest::startAsksForTheLoginAndOpensInTheChosenMode_data()
{
    QTest::addColumn<QString>("password"); // empty: the "Restricted Mode" button
    QTest::addColumn<UserMode>("mode");
    QTest::addColumn<QString>("caption");
    QTest::newRow("administrator") << adminPassword << UserMode::Unrestricted
                                   << "KETORA Zevuve - Unrestricted Mode";
    QTest::newRow("assistant") << assistantPassword << UserMode::Assistant << "KETORA Zevuve - Assistant Mode";
    QTest::newRow("restricted") << QString() << UserMode::Restricted << "KETORA Zevuve - Restricted Mode";
}

void LoginTest::startAsksForTheLoginAndOpensInTheChosenMode()
{
    QFETCH(QString, password);
    QFETCH(UserMode, mode);
    QFETCH(QString, caption);
    WindowTestFixture desk;
    setUpCenter(desk);
    setPasswords(desk);
    KETORA1 &frame = desk.frame();
    QCOMPARE(frame.start(), KETORA1::StartResult::Ready);

    // Nothing of the center shows before the login.
    WorkingWindow *login = loginWindow(desk);
    QVERIFY(login && login->isVisible() && login->isModal());
    QVERIFY(!frame.isVisible());
    QVERIFY(!frame.windowManager().find(window::CFiles));
    QCOMPARE(login->windowTitle(), "Start KETORA Zevuve");
    QCOMPARE(WindowTestFixture::control<QPushButton>(login, "cmdUserLogin")->text(), "Restricted Mode");
    QCOMPARE(WindowTestFixture::control<QGroupBox>(login, "Frame1")->title(), "Unrestricted Mode");
    auto *entry = WindowTestFixture::control<QLineEdit>(login, "Text1");
    QCOMPARE(entry->echoMode(), QLineEdit::Password);
    QCOMPARE(entry->maxLength(), 14);
    QVERIFY(login->findChild<QLabel *>()->text() == "Password: ");
    auto *ok = WindowTestFixture::control<QPushButton>(login, "cmdOK");
    QCOMPARE(ok->text(), "&OK");
    QVERIFY(ok->isDefault());
    // No close box, and neither Escape nor a close request closes it.
    QVERIFY(!(login->windowFlags() & Qt::WindowCloseButtonHint));
    QTest::keyClick(entry, Qt::Key_Escape);
    QVERIFY(!login->close());
    QVERIFY(login->isVisible());

    if (password.isEmpty()) {
        QVERIFY(WindowTestFixture::click(login, "cmdUserLogin"));
        QCoreApplication::processEvents();
    } else {
        logIn(desk, password);
    }
    QVERIFY(!loginWindow(desk));
    QCOMPARE(desk.session.userMode, mode);
    QVERIFY(frame.isVisible());
    QCOMPARE(frame.windowTitle(), caption);
    QVERIFY(frame.windowManager().find(window::CFiles));
    QVERIFY(frame.action("mnuLogin")->isEnabled());
    QCOMPARE(isEnabled(frame, "mnuBilling"), mode != UserMode::Restricted);
    QVERIFY(desk.prompter.texts().isEmpty());
}

void LoginTest::wrongPasswordsWaitLongerEachTimeAndNeverRemoveTheLogin()
{
    WindowTestFixture desk(QDate(2024, 3, 5));
    setUpCenter(desk);
    setPasswords(desk);
    QList<qint64> delays;
    std::function<void()> pendingAnswer;
    desk.session.waitBeforeAnswer = [&](std::chrono::milliseconds delay, std::function<void()> answer) {
        delays.append(delay.count());
        pendingAnswer = std::move(answer);
    };
    QCOMPARE(desk.frame().start(), KETORA1::StartResult::Ready);
    WorkingWindow *login = loginWindow(desk);

    // A wrong password, the other role's with a typo, and an empty entry: one message for all,
    // given only once the delay is over, and the delay doubles each time.
    const QStringList wrong = {QStringLiteral("owl-2024"), QStringLiteral("Sparrow "), QString()};
    for (const QString &typed : wrong) {
        logIn(desk, typed);
        QVERIFY(loginWindow(desk));
        QVERIFY(!WindowTestFixture::control<QPushButton>(login, "cmdOK")->isEnabled());
        QVERIFY(desk.prompter.messages.isEmpty());
        pendingAnswer();
        QCOMPARE(desk.prompter.texts(), QStringList{AskPassword::wrongPasswordMessage()});
        desk.prompter.messages.clear();
        QVERIFY(WindowTestFixture::control<QPushButton>(login, "cmdOK")->isEnabled());
        QVERIFY(WindowTestFixture::control<QLineEdit>(login, "Text1")->text().isEmpty());
    }
    QCOMPARE(delays, (QList<qint64>{1000, 2000, 4000}));
    // The empty entry left the login as it was.
    QVERIFY(loginIsSet(desk.folder));
    QVERIFY(!desk.frame().isVisible());

    logIn(desk, adminPassword);
    QCOMPARE(desk.session.userMode, UserMode::Unrestricted);
    QCOMPARE(desk.session.loginThrottle.failures(), 0);
}

void LoginTest::aFolderWithALoginNeverOpensWithoutIt()
{
    WindowTestFixture desk;
    setUpCenter(desk);
    setPasswords(desk);
    // The file with the login gone: the folder is incomplete and does not open at all.
    QVERIFY(QFile::remove(*desk.folder.existingFile("Rateinfo.Mdb")));
    QCOMPARE(desk.frame().start(), KETORA1::StartResult::Failed);
    QVERIFY(!desk.frame().isVisible());
    QVERIFY(!desk.frame().windowManager().find(window::CFiles));
}

void LoginTest::eachModeEnablesItsMenusAndTools_data()
{
    QTest::addColumn<UserMode>("mode");
    QTest::addColumn<QStringList>("disabled");
    QTest::newRow("unrestricted") << UserMode::Unrestricted << QStringList();
    QStringList assistant = limited;
    for (const char *open : {"mnuBilling", "mnuBillingFrontEnd", "mnuAutoPay", "ID_Tool4", "mnuTimeclock",
                             "ID_Tool3", "mnuChangeChildren", "mnuAutoPayReg"})
        assistant.removeAll(QString::fromLatin1(open));
    QTest::newRow("assistant") << UserMode::Assistant << assistant;
    QTest::newRow("restricted") << UserMode::Restricted << limited;
}

void LoginTest::eachModeEnablesItsMenusAndTools()
{
    QFETCH(UserMode, mode);
    QFETCH(QStringList, disabled);
    WindowTestFixture desk;
    setUpCenter(desk);
    KETORA1 &frame = desk.frame();
    QCOMPARE(frame.start(), KETORA1::StartResult::Ready);
    desk.session.userMode = mode;
    frame.applyUserMode();
    for (const QString &name : limited)
        QVERIFY2(isEnabled(frame, name) == !disabled.contains(name), qPrintable(name));
    // What the modes leave alone stays open to all.
    for (const char *open : {"mnuClientFiles", "mnuCurrentTrans", "mnuDropAdd", "mnuChartofAccounts",
                             "mnuLedgerReportsCurrentBalances", "ID_Tool2", "ID_Tool12"})
        QVERIFY2(isEnabled(frame, QString::fromLatin1(open)), open);
    // A disabled tool run all the same (the tool's own route) opens nothing.
    if (mode == UserMode::Restricted) {
        frame.commands().runTool(4);
        QVERIFY(!frame.windowManager().find(window::BillingFrontEnd));
        QCOMPARE(desk.prompter.texts(), QStringList{userRightsMessage()});
    }
}

void LoginTest::windowsTheModeKeepsClosedOpenByNoRoute_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("employees");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<UserMode>("mode");
    QTest::addColumn<bool>("opens");
    // The route of every button, double-click and Lists window command: the window manager.
    const auto row = [](const char *tag, WindowName name, bool employees, bool edit, UserMode mode, bool opens) {
        QTest::newRow(tag) << name.text() << employees << edit << mode << opens;
    };
    row("billing, restricted", window::BillingFrontEnd, false, false, UserMode::Restricted, false);
    row("billing, assistant", window::BillingFrontEnd, false, false, UserMode::Assistant, true);
    row("client times, restricted", window::TimesReviewEdit, false, false, UserMode::Restricted, false);
    row("client times, assistant", window::TimesReviewEdit, false, false, UserMode::Assistant, true);
    row("employee times, assistant", window::TimesReviewEdit, true, false, UserMode::Assistant, false);
    row("late fee, assistant", window::LateFee, false, false, UserMode::Assistant, false);
    row("group credit/debit from the rosters, assistant", window::AutoCreditDebit, false, false, UserMode::Assistant, false);
    row("center times, assistant", window::CenterTimes, false, false, UserMode::Assistant, false);
    row("rates from the classrooms window, assistant", window::ParentRates, false, false, UserMode::Assistant, false);
    row("immunizations due, restricted", window::ImmunizationSetup, false, false, UserMode::Restricted, false);
    row("group children changes, restricted", window::ChangeInfo, false, false, UserMode::Restricted, false);
    row("group children changes, assistant", window::ChangeInfo, false, false, UserMode::Assistant, true);
    row("ledger row edit, restricted", window::Addtrans, false, true, UserMode::Restricted, false);
    row("ledger row add, restricted", window::Addtrans, false, false, UserMode::Restricted, true);
    row("passwords, assistant", window::Passwords, false, false, UserMode::Assistant, false);
    row("passwords, unrestricted", window::Passwords, false, false, UserMode::Unrestricted, true);
}

void LoginTest::windowsTheModeKeepsClosedOpenByNoRoute()
{
    QFETCH(QString, name);
    QFETCH(bool, employees);
    QFETCH(bool, edit);
    QFETCH(UserMode, mode);
    QFETCH(bool, opens);
    WindowTestFixture desk;
    setUpCenter(desk);
    desk.session.userMode = mode;
    WindowRequest request = edit ? WindowRequest::toEdit() : WindowRequest();
    request.person = Person::of(employees);
    if (edit)
        request.recordId = 1;
    const WindowName windowName = windowNamed(name);
    WorkingWindow *window = desk.windows().openModal(windowName, request);
    QCOMPARE(window != nullptr, opens);
    QCOMPARE(desk.windows().find(windowName) != nullptr, opens);
    if (!opens)
        QCOMPARE(desk.prompter.texts(), QStringList{userRightsMessage()});
}

void LoginTest::loginFromTheMenuChangesModeCaptionAndMenus()
{
    WindowTestFixture desk;
    setUpCenter(desk);
    setPasswords(desk);
    KETORA1 &frame = desk.frame();
    QCOMPARE(frame.start(), KETORA1::StartResult::Ready);
    QVERIFY(WindowTestFixture::click(loginWindow(desk), "cmdUserLogin"));
    QCoreApplication::processEvents();
    QCOMPARE(frame.windowTitle(), "KETORA Zevuve - Restricted Mode");
    QVERIFY(desk.trigger("mnuCurrentTrans"));
    QVERIFY(frame.windowManager().find(window::LedgerReviewEdit));

    // The working windows close first; the Lists window stays.
    QVERIFY(desk.trigger("mnuLogin"));
    QVERIFY(loginWindow(desk));
    QVERIFY(!frame.windowManager().find(window::LedgerReviewEdit));
    logIn(desk, assistantPassword);
    QCOMPARE(frame.windowTitle(), "KETORA Zevuve - Assistant Mode");
    QVERIFY(isEnabled(frame, "mnuBillingFrontEnd"));
    QVERIFY(!isEnabled(frame, "mnuLateFee"));
    QVERIFY(frame.windowManager().find(window::CFiles));

    QVERIFY(desk.trigger("mnuLogin"));
    logIn(desk, adminPassword);
    QCOMPARE(frame.windowTitle(), "KETORA Zevuve - Unrestricted Mode");
    for (const QString &name : limited)
        QVERIFY2(isEnabled(frame, name), qPrintable(name));
}

void LoginTest::captionTakesTheModeAfterItsFirstDash()
{
    QCOMPARE(KETORA1::captionWithMode("KETORA Zevuve - Assistant Mode", UserMode::Unrestricted),
             "KETORA Zevuve - Unrestricted Mode");
    QCOMPARE(KETORA1::captionWithMode("KETORA - Zevuve - Restricted Mode", UserMode::Assistant),
             "KETORA - Assistant Mode");
    // A caption without a mode yet (the login was set while the program ran).
    QCOMPARE(KETORA1::captionWithMode("KETORA Zevuve", UserMode::Restricted), "KETORA Zevuve - Restricted Mode");
}

void LoginTest::passwordsWindowSetsChangesAndRemovesTheLogin()
{
    WindowTestFixture desk;
    setUpCenter(desk);
    KETORA1 &frame = desk.frame();
    QCOMPARE(frame.start(), KETORA1::StartResult::Ready);
    QVERIFY(!frame.action("mnuLogin")->isEnabled());
    QVERIFY(desk.trigger("mnuPasswords"));
    WorkingWindow *passwords = frame.windowManager().find(window::Passwords);
    QVERIFY(passwords);
    const auto set = [&](const QString &prefix, const QString &password, const QString &repeat) {
        QVERIFY(WindowTestFixture::type(passwords, prefix + "Password", password));
        QVERIFY(WindowTestFixture::type(passwords, prefix + "Repeat", repeat));
        QVERIFY(WindowTestFixture::click(passwords, "Set" + prefix));
    };
    QVERIFY(!WindowTestFixture::control<QPushButton>(passwords, "RemoveAdmin")->isEnabled());

    set("Admin", adminPassword, "Owl-2025");
    QVERIFY(desk.prompter.texts().last().startsWith("The two passwords are not the same."));
    QVERIFY(!loginIsSet(desk.folder));
    set("Assistant", assistantPassword, assistantPassword);
    QVERIFY(desk.prompter.texts().last().startsWith("Set the administrator password first"));

    set("Admin", adminPassword, adminPassword);
    QCOMPARE(checkPassword(desk.folder, adminPassword), UserMode::Unrestricted);
    QVERIFY(frame.action("mnuLogin")->isEnabled());
    set("Assistant", assistantPassword, assistantPassword);
    QCOMPARE(checkPassword(desk.folder, assistantPassword), UserMode::Assistant);
    QCOMPARE(WindowTestFixture::control<QLabel>(passwords, "AssistantState")->text(), "A password is set.");
    QVERIFY(WindowTestFixture::control<QLineEdit>(passwords, "AdminPassword")->text().isEmpty());

    // Removing the administrator password asks first, then turns the login off.
    desk.prompter.answers.enqueue(Prompter::Answer::No);
    QVERIFY(WindowTestFixture::click(passwords, "RemoveAdmin"));
    QVERIFY(loginIsSet(desk.folder));
    QVERIFY(WindowTestFixture::click(passwords, "RemoveAdmin"));
    QVERIFY(!loginIsSet(desk.folder));
    QVERIFY(!hasPassword(desk.folder, LoginRole::Assistant));
    QVERIFY(!frame.action("mnuLogin")->isEnabled());
}

QTEST_MAIN(LoginTest)
#include "tst_login.moc"
