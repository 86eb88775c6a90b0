/*
 * Qt Test cases for the KETORA1 main frame. They cover startup on empty, partly set up and
 * unusable data folders, the setup wizard's parts, the menus and tools, exit confirmation, tool
 * preconditions, report commands, help and the stretched background picture. Each test builds a
 * WindowTestFixture and may seed its databases through setUpCenter. It may also swap in a
 * FakeListsWindow through useFakeLists before calling frame().start(). It then drives commands
 * with fixture.trigger and checks the prompter's recorded messages, the session's fields and the
 * window manager's open windows. Scripted prompter answers must be queued before the call that
 * asks for them.
 */
#include "employees/windows/EmployeesWindowNames.h"
#include "records/windows/RecordsWindowNames.h"
#include "reports/windows/ReportsWindowNames.h"
#include "shell/StartupMessages.h"
#include "shell/framework/HelpWindow.h"
#include "shell/windows/KETORA1.h"
#include "shell/windows/MdiWindowManager.h"
#include "shell/windows/NotBuiltWindow.h"
#include "shell/windows/PaperMdiArea.h"
#include "shell/framework/WorkingWindow.h"
#include "shell/windows/ShellWindowNames.h"
#include "support/AllWindowNames.h"
#include "support/FakeListsWindow.h"
#include "support/WindowTestFixture.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using namespace ketora;

namespace {

// Written to CenterInfo by setUpCenter. wizardStartsWhereTheSetupStops reads it back from
// session.center.centerName to show the startup loaded it.
const QString centerName = QStringLiteral("Little Acorns");

// What a center has set up before the program starts on it.
struct CenterSetup {
    // When false, no CenterInfo row is written at all.
    bool named = true;
    // When false, every weekday's open and close time is written as "__:__" instead of 07:00 and
    // 18:00.
    bool openDays = true;
    // Number of identical "Toddlers" rows written to Classrooms; 0 leaves the table empty.
    int classrooms = 1;
    // Number of identical "Full day" rows written to Programs; 0 leaves the table empty.
    int programs = 1;
    // Counts from the front of setUpCenter's rate table list. For example, 5 leaves hourly through
    // monthly empty and fills only "reg days weekdays"; 6 leaves all of them empty.
    int emptyRateTables = 0; // of the six the wizard checks
    // Written as DefaultPeriodLength. The menu test rows use 0 for weekly, 1 for biweekly and 2
    // for monthly.
    int periodLength = 0;
    // Written as UseSemiMonthly in Preferences. It switches the biweekly menu captions to
    // "Semimonthly".
    bool semimonthly = false;
};

// Writes rows into the fixture's Rateinfo.Mdb and Groups.Mdb so that start() finds a center in the
// state `setup` describes. The defaults give a named center open weekdays, one classroom, one
// program and all six rate tables filled, which is the state in which the wizard does not run.
void setUpCenter(WindowTestFixture &fixture, const CenterSetup &setup)
{
    if (setup.named)
        fixture.insert("Rateinfo.Mdb", "CenterInfo", {{"CenterName", centerName}});
    // All ten open and close times and the period length go into a single CenterTimes row.
    FieldValues times;
    const char *days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"};
    for (const char *day : days) {
        const QString name = QString::fromLatin1(day);
        times.append({name + "Open", setup.openDays ? "07:00" : "__:__"});
        times.append({name + "Close", setup.openDays ? "18:00" : "__:__"});
    }
    times.append({"DefaultPeriodLength", setup.periodLength});
    fixture.insert("Rateinfo.Mdb", "CenterTimes", times);
    fixture.insert("Rateinfo.Mdb", "Preferences", {{"UseSemiMonthly", setup.semimonthly}});
    for (int i = 0; i < setup.classrooms; ++i)
        fixture.insert("Groups.Mdb", "Classrooms", {{"Classroom Name", "Toddlers"}});
    for (int i = 0; i < setup.programs; ++i)
        fixture.insert("Groups.Mdb", "Programs", {{"Program name", "Full day"}});
    const QStringList rateTables = {"hourly", "daily", "weekly", "biweekly", "monthly",
                                    "reg days weekdays"};
    // mid() drops the first emptyRateTables names. A count of 6 or more yields an empty list, so
    // no rate table gets a row.
    for (const QString &table : rateTables.mid(setup.emptyRateTables))
        fixture.insert("Rateinfo.Mdb", table, {{"Table name", "Standard"}});
}

// Puts a Lists window the test controls in place of the real one; `lists` points to it once
// the frame has opened it.
void useFakeLists(WindowTestFixture &fixture, FakeListsWindow *&lists)
{
    // Must be called before start(), since start() is what opens CFiles through this factory. Both
    // captures are by reference, so the fixture and the caller's `lists` pointer must outlive the
    // frame. Each time the frame opens CFiles, `lists` is pointed at the new fake. This lets a
    // test keep using `lists` after the window was closed and reopened.
    fixture.frame().windowManager().registerWindow(window::CFiles, [&fixture, &lists](const WindowRequest &) {
        lists = new FakeListsWindow(fixture.session, fixture.prompter,
                                    fixture.frame().windowManager());
        return lists;
    });
}

// Sorted object names of the open windows, so that comparisons do not depend on the order in which
// windows were opened.
QStringList openWindowNames(WindowTestFixture &fixture)
{
    QStringList names;
    for (WorkingWindow *window : fixture.frame().windowManager().openWindows())
        names.append(window->objectName());
    names.sort();
    return names;
}

// Overwrites an existing database file with 4096 'x' bytes. Truncate ensures none of the old
// content survives, so the file can no longer be read as a database.
void damage(WindowTestFixture &fixture, const QString &fileName)
{
    QFile file(*fixture.folder.existingFile(fileName));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(4096, 'x'));
}

} // namespace

// Qt Test runs each private slot as a test case. A slot ending in _data supplies the rows that the
// slot of the same name reads through QFETCH.
class FrameTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyFolderOffersANewDataFolder();
    void newDataFolderRunsWizardPart1ThenPart2();
    void wizardStartsWhereTheSetupStops_data();
    void wizardStartsWhereTheSetupStops();
    void startEndsOnAnUnusableFolder_data();
    void startEndsOnAnUnusableFolder();

    void builtWindowsAreNotListedAsNotBuilt();
    void menusAndToolsArePresentAndEnabled();
    void periodLengthAndSemimonthlyAdjustTheMenus_data();
    void periodLengthAndSemimonthlyAdjustTheMenus();
    void exitAsksFirst();
    void exitDuringTheWizardGoesNoFurther();

    void toolPreconditions_data();
    void toolPreconditions();
    void selectChildToolTakesTheChildsFamily();
    void closeAllWindowsKeepsTheListsWindowAndItsCompanions();
    void reportCommandsFillTheReportRequest();
    void editSelectedFileKeepsFamilyAndChild();
    void helpAndAbout();
    void backgroundPictureIsStretched();
};

// On a folder with no databases, start() asks once whether to create a new data folder. Answering
// No ends startup as Declined without creating anything or showing the frame.
void FrameTest::emptyFolderOffersANewDataFolder()
{
    WindowTestFixture fixture(QDate(2024, 3, 5), WindowTestFixture::Folder::Empty);
    // Queued before start(), because the Yes/No question is asked inside start().
    fixture.prompter.answers.enqueue(Prompter::Answer::No);

    QCOMPARE(fixture.frame().start(), KETORA1::StartResult::Declined);

    QCOMPARE(fixture.prompter.messages.size(), 1);
    const ScriptedPrompter::Message question = fixture.prompter.messages.first();
    QCOMPARE(question.buttons, Prompter::Buttons::YesNo);
    // The question names the folder in the platform's path form, so the user can see which folder
    // is empty.
    QVERIFY(question.text.contains(QDir::toNativeSeparators(fixture.folder.path())));
    QVERIFY(fixture.folder.databaseFiles().isEmpty());
    QVERIFY(!fixture.frame().isVisible());
}

// With the same empty folder and no No answer queued, start() creates the databases and begins the
// wizard. Part 1 shows CenterInfo, and closing it moves on to part 2 with CenterTimes.
void FrameTest::newDataFolderRunsWizardPart1ThenPart2()
{
    WindowTestFixture fixture(QDate(2024, 3, 5), WindowTestFixture::Folder::Empty);
    KETORA1 &frame = fixture.frame();
    MdiWindowManager &windows = frame.windowManager();

    QCOMPARE(frame.start(), KETORA1::StartResult::Ready);

    // Two of the files the new folder must now hold.
    QVERIFY(fixture.folder.exists("Clients.MDB"));
    QVERIFY(fixture.folder.exists("Ledger24.MDB"));
    QVERIFY(fixture.session.wizardActive);
    QCOMPARE(fixture.messageTitles().last(), wizard::part1Title);
    QCOMPARE(fixture.messageTexts().last(), wizard::part1Text);
    WorkingWindow *centerInfo = windows.find(window::CenterInfo);
    QVERIFY(centerInfo);
    // The wizard's windows are modal, and the Lists window stays closed while the wizard runs.
    QVERIFY(centerInfo->isModal());
    QVERIFY(!windows.find(window::CFiles));

    QVERIFY(windows.close(centerInfo));

    // QTRY_VERIFY spins the event loop until CenterTimes appears, since the next wizard part opens
    // only after the close has been processed.
    QTRY_VERIFY(windows.find(window::CenterTimes));
    QCOMPARE(fixture.messageTitles().last(), wizard::part2Title);
    QCOMPARE(fixture.messageTexts().last(), wizard::part2Text);
    QVERIFY(!windows.find(window::CFiles));
}

// Each row describes how far the center is set up and names the wizard window and message title
// that start() should stop on. An empty window means no wizard runs and the Lists window opens.
// For example, the row "one program, five rate tables empty" leaves only "reg days weekdays"
// filled, and that together with one program is enough to skip the wizard.
void FrameTest::wizardStartsWhereTheSetupStops_data()
{
    QTest::addColumn<bool>("openDays");
    QTest::addColumn<int>("classrooms");
    QTest::addColumn<int>("programs");
    QTest::addColumn<int>("emptyRateTables");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");

    QTest::newRow("named, no open day") << false << 1 << 1 << 0 << "CenterTimes"
                                        << wizard::part2Title;
    QTest::newRow("no classrooms and no programs") << true << 0 << 0 << 6 << "Classrooms"
                                                   << wizard::part3Title;
    QTest::newRow("one classroom, no program, no rates") << true << 1 << 0 << 6 << "ParentRates"
                                                         << wizard::finalTitle;
    QTest::newRow("one program, five rate tables empty") << true << 0 << 1 << 5 << QString()
                                                         << QString();
    QTest::newRow("all set up") << true << 1 << 1 << 0 << QString() << QString();
}

void FrameTest::wizardStartsWhereTheSetupStops()
{
    QFETCH(bool, openDays);
    QFETCH(int, classrooms);
    QFETCH(int, programs);
    QFETCH(int, emptyRateTables);
    QFETCH(QString, window);
    QFETCH(QString, title);

    // A default fixture, unlike the Folder::Empty ones above. The center is always named here, so
    // part 1 of the wizard must never appear.
    WindowTestFixture fixture;
    CenterSetup setup;
    setup.openDays = openDays;
    setup.classrooms = classrooms;
    setup.programs = programs;
    setup.emptyRateTables = emptyRateTables;
    setUpCenter(fixture, setup);
    MdiWindowManager &windows = fixture.frame().windowManager();

    QCOMPARE(fixture.frame().start(), KETORA1::StartResult::Ready);

    QCOMPARE(fixture.session.center.centerName, centerName);
    QVERIFY(!fixture.messageTitles().contains(wizard::part1Title));
    // The wizard runs exactly when the row names a window to start on.
    QCOMPARE(fixture.session.wizardActive, !window.isEmpty());
    if (window.isEmpty()) {
        QVERIFY(windows.find(window::CFiles));
        for (const QString &wizardTitle :
             {wizard::part2Title, wizard::part3Title, wizard::finalTitle})
            QVERIFY(!fixture.messageTitles().contains(wizardTitle));
    } else {
        QVERIFY(windows.find(windowNamed(window)));
        // CenterTimes opens with focus on Monday's opening-time field, MaskedEdit1_0.
        if (window == window::CenterTimes) // the user starts on Monday's opening time
            QCOMPARE(windows.find(window::CenterTimes)->focusWidget()->objectName(), "MaskedEdit1_0");
        QVERIFY(fixture.messageTitles().contains(title));
        QVERIFY(!windows.find(window::CFiles));
    }
}

// Each fault is a verb followed by a file name, which the test splits at the first space. The
// message column is the text the final error must contain.
void FrameTest::startEndsOnAnUnusableFolder_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");

    QTest::newRow("a subject file missing")
        << "remove Groups.Mdb" << startup::missingFilesMessage({"Groups.Mdb"});
    QTest::newRow("older data without AutoPay")
        << "drop AutoPay" << startup::incompatibleDataMessage("13.5.8");
    QTest::newRow("damaged file") << "damage Children.MDB" << startup::repairMessage("Children.MDB");
    // For a newer file version, the expected error text is checked as this literal string.
    QTest::newRow("file of a newer version")
        << "newer Employee.MDB" << QStringLiteral("MSRD2X40.DLL MSRD3X40.DLL MSJTES40.DLL");
    QTest::newRow("damaged file the wizard reads")
        << "damage Groups.Mdb" << startup::repairMessage("Groups.Mdb");
}

void FrameTest::startEndsOnAnUnusableFolder()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);

    WindowTestFixture fixture;
    CenterSetup setup;
    // Leaves classrooms and programs empty, while the center is named and open on weekdays.
    setup.classrooms = 0;
    setup.programs = 0;
    setUpCenter(fixture, setup);
    // Takes the word after the first space, e.g. "Groups.Mdb" from "remove Groups.Mdb". For "drop
    // AutoPay" the result is not used.
    const QString fileName = fault.section(' ', 1);
    if (fault.startsWith("remove")) {
        QVERIFY(QFile::remove(*fixture.folder.existingFile(fileName)));
    } else if (fault.startsWith("drop")) {
        fixture.database("Clients.MDB").execute("DROP TABLE AutoPay");
    } else if (fault.startsWith("damage")) {
        damage(fixture, fileName);
    } else {
        // The remaining verb, "newer", raises the SQLite user_version of the named file so that it
        // reads as written by a newer version.
        fixture.database(fileName).execute("PRAGMA user_version = 999");
    }

    QCOMPARE(fixture.frame().start(), KETORA1::StartResult::Failed);

    const ScriptedPrompter::Message last = fixture.prompter.messages.last();
    QCOMPARE(last.icon, Prompter::Icon::Error);
    // QVERIFY2 prints the actual message text when the check fails.
    QVERIFY2(last.text.contains(message), qPrintable(last.text));
    // A fatal message ends the program without asking whether to exit.
    QVERIFY(!fixture.messageTexts().contains(startup::exitQuestion));
    // A failed start leaves the frame hidden.
    QVERIFY(!fixture.frame().isVisible());
}

void FrameTest::builtWindowsAreNotListedAsNotBuilt()
{
    WindowTestFixture fixture;
    MdiWindowManager &windows = fixture.windows();
    for (const WindowName name : NotBuiltWindow::plannedNames())
        QVERIFY2(!windows.isRegistered(name), qPrintable(name.text()));
    // What stands in for a window that is not built yet says so under the window's caption.
    WorkingWindow *payWindow = fixture.open(window::PayWindowTimes);
    QCOMPARE(payWindow->windowTitle(), "PayWindow Times");
    QVERIFY(fixture.control<QLabel>(payWindow, "notBuiltMessage")->text().contains("not built yet"));
    // So does a window that only another window's button opens, under the caption it is asked for.
    WindowRequest request;
    request.title = "Training Details for Dana Park";
    WorkingWindow *training = fixture.windows().openModal(window::TrainingDetails, request);
    QCOMPARE(training->windowTitle(), request.title);
    QVERIFY(fixture.control<QLabel>(training, "notBuiltMessage")->text().contains("TrainingDetails"));
}

// After a normal start, the frame title, every leaf menu entry and tools 0 to 20 are checked. Each
// entry must have a unique "mnu" object name, and every entry except Login must be enabled.
void FrameTest::menusAndToolsArePresentAndEnabled()
{
    WindowTestFixture fixture;
    setUpCenter(fixture, CenterSetup{});
    KETORA1 &frame = fixture.frame();
    QCOMPARE(frame.start(), KETORA1::StartResult::Ready);

    QCOMPARE(frame.windowTitle(), QStringLiteral("KETORA Zevuve"));
    QStringList names;
    for (const QMenu *menu : frame.menuBar()->findChildren<QMenu *>())
        names.append(menu->objectName());
    const QList<QAction *> entries = frame.menuBar()->findChildren<QAction *>();
    for (const QAction *entry : entries) {
        // Actions that only open a submenu and separators carry no command of their own, so they
        // are skipped.
        if (entry->menu() || entry->isSeparator())
            continue;
        names.append(entry->objectName());
        QVERIFY2(entry->objectName().startsWith("mnu"), qPrintable(entry->text()));
        // Without a password file nobody logs in; everything else is open to use.
        QCOMPARE(entry->isEnabled(), entry->objectName() != QLatin1String("mnuLogin"));
    }
    // A set built from the names is as large as the list only if no object name repeats, whether
    // among menus or entries.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());

    const QStringList named = {
        "mnuTimeclock", "mnuClockBusRosters", "mnuReviewEmpTimes", "mnuStaffRatioHistory",
        "mnuCurrentTrans", "mnuArchivedTrans", "mnuClientFiles", "mnuEmployeeFiles", "mnuBackup",
        "mnuLogin", "mnuExitKetora", "mnuBillingFrontEnd", "mnuLateFee", "mnuAutoPay",
        "mnuAutoCreditDebit", "mnuClassrooms", "mnuParentRates", "mnuSubsidyRates",
        "mnuPastClosing", "mnuGenericDisc", "mnuBillingStatement", "mnuFamilyAbsent",
        "mnuSubOption", "mnuMiscOptions", "mnuCenterTimes", "mnuCenterAddress",
        "mnuCenterSchedule", "mnuDropAdd", "mnuChartofAccounts", "mnuBusRosters",
        "mnuHealthNames", "mnuStaffCheckListNames", "mnuImmunizationsDue", "mnuChangeChildren",
        "mnuPreferences", "mnuAutoPayReg", "mnuPayWindowTimes", "mnuBiWeeklyRates",
        "mnuBiWeeklySub", "mnuMonthlyIncomeSummary", "mnuYearlyIncomeSummary",
        "mnuMonthlyFinSum", "mnuMonthlyIncome", "mnuYearlyIncome",
        "mnuLedgerReportsCurrentBalances", "mnuTimeReportsCurrentlyInReport", "mnuWhatsNew",
    };
    for (const QString &name : named)
        QVERIFY2(frame.action(name), qPrintable(name));
    QCOMPARE(frame.action("mnuLedgerReportsCurrentBalances")->text(), "Current Balances");
    // The trailing space belongs to the caption and is compared as shown.
    QCOMPARE(frame.action("mnuPastClosing")->text(), "Past Closing ");
    // Yearly Income sits inside a submenu rather than directly in a top menu.
    QCOMPARE(frame.action("mnuYearlyIncome")->parent()->objectName(),
             "mnuFinancialReportsIncomeReportYearlyDateRange");

    // Twenty-one tools, ids 0 to 20, must all exist.
    for (int id = 0; id <= 20; ++id)
        QVERIFY2(frame.tool(id), qPrintable(QString::number(id)));
    QCOMPARE(frame.tool(0)->toolTip(), "Exit KETORA Zevuve");
    QCOMPARE(frame.tool(10)->toolTip(), "Select Child");
    QCOMPARE(frame.tool(16)->toolTip(), "Employee Options");
}

// The disabled column lists which of the five income and summary entries a period length switches
// off. Weekly (0) disables none, biweekly (1) disables the two summaries, and monthly (2) disables
// all five.
void FrameTest::periodLengthAndSemimonthlyAdjustTheMenus_data()
{
    QTest::addColumn<int>("periodLength");
    QTest::addColumn<bool>("semimonthly");
    QTest::addColumn<QStringList>("disabled");

    const QStringList summaries = {"mnuMonthlyIncomeSummary", "mnuYearlyIncomeSummary"};
    QTest::newRow("weekly") << 0 << false << QStringList();
    QTest::newRow("biweekly") << 1 << false << summaries;
    QTest::newRow("monthly, semimonthly rates")
        << 2 << true
        << summaries + QStringList{"mnuMonthlyFinSum", "mnuMonthlyIncome", "mnuYearlyIncome"};
}

void FrameTest::periodLengthAndSemimonthlyAdjustTheMenus()
{
    QFETCH(int, periodLength);
    QFETCH(bool, semimonthly);
    QFETCH(QStringList, disabled);

    WindowTestFixture fixture;
    CenterSetup setup;
    setup.periodLength = periodLength;
    setup.semimonthly = semimonthly;
    setUpCenter(fixture, setup);
    KETORA1 &frame = fixture.frame();
    QCOMPARE(frame.start(), KETORA1::StartResult::Ready);

    // Each of the five entries is enabled exactly when its row does not list it.
    for (const char *name : {"mnuMonthlyIncomeSummary", "mnuYearlyIncomeSummary",
                             "mnuMonthlyFinSum", "mnuMonthlyIncome", "mnuYearlyIncome"})
        QCOMPARE(frame.action(name)->isEnabled(), !disabled.contains(QLatin1String(name)));
    // Both biweekly entries share one caption, chosen by the semimonthly flag.
    const QString biweekly = semimonthly ? "Semimonthly" : "Biweekly";
    QCOMPARE(frame.action("mnuBiWeeklyRates")->text(), biweekly);
    QCOMPARE(frame.action("mnuBiWeeklySub")->text(), biweekly);

    // A settings window that saves other settings brings the menus along.
    fixture.session.center.useSemiMonthly = !semimonthly;
    fixture.session.center.defaultPeriodLength = 0;
    frame.windowManager().centerSettingsChanged();
    QCOMPARE(frame.action("mnuBiWeeklyRates")->text(), semimonthly ? "Biweekly" : "Semimonthly");
    QVERIFY(frame.action("mnuYearlyIncome")->isEnabled());
}

// With Billing open, a No answer to the exit question must leave the frame and its windows as they
// were. A Yes through the Exit menu then hides the frame, closes every window and sets the
// session's window request to "Exit".
void FrameTest::exitAsksFirst()
{
    WindowTestFixture fixture;
    setUpCenter(fixture, CenterSetup{});
    KETORA1 &frame = fixture.frame();
    QCOMPARE(frame.start(), KETORA1::StartResult::Ready);
    QVERIFY(fixture.trigger("mnuBillingFrontEnd"));
    const QStringList before = openWindowNames(fixture);
    QCOMPARE(before, (QStringList{"BillingFrontEnd", "CFiles"}));

    fixture.prompter.answers.enqueue(Prompter::Answer::No);
    // close() returns false because the user declined.
    QVERIFY(!frame.close());
    const ScriptedPrompter::Message question = fixture.prompter.messages.last();
    QCOMPARE(question.title, startup::exitTitle);
    QCOMPARE(question.text, startup::exitQuestion);
    QCOMPARE(question.icon, Prompter::Icon::Question);
    QCOMPARE(question.buttons, Prompter::Buttons::YesNo);
    QCOMPARE(openWindowNames(fixture), before);
    QVERIFY(frame.isVisible());

    fixture.prompter.answers.enqueue(Prompter::Answer::Yes);
    // The second exit goes through the menu command rather than close(), and it consumes the
    // queued Yes.
    QVERIFY(fixture.trigger("mnuExitKetora"));
    QVERIFY(!frame.isVisible());
    QCOMPARE(openWindowNames(fixture), QStringList());
    QCOMPARE(fixture.session.windowRequest, "Exit");
}

// Exit answered Yes while the wizard's center times are open: the program closes without
// opening the wizard's next parts on the way.
void FrameTest::exitDuringTheWizardGoesNoFurther()
{
    // The setup starts the wizard on CenterTimes, as the "named, no open day" row does. With
    // classrooms and rate tables also empty, later wizard parts would follow if the exit let them.
    WindowTestFixture fixture;
    CenterSetup setup;
    setup.openDays = false;
    setup.classrooms = 0;
    setup.programs = 0;
    setup.emptyRateTables = 6;
    setUpCenter(fixture, setup);
    KETORA1 &frame = fixture.frame();
    QCOMPARE(frame.start(), KETORA1::StartResult::Ready);
    QVERIFY(frame.windowManager().find(window::CenterTimes));

    fixture.prompter.answers.enqueue(Prompter::Answer::Yes);
    QVERIFY(fixture.trigger("mnuExitKetora"));
    // Runs any queued events so that a wizard step queued by the closing window would show its
    // message before the checks below.
    QCoreApplication::processEvents();
    QVERIFY(!frame.isVisible());
    QCOMPARE(openWindowNames(fixture), QStringList());
    // The exit question is the last message, so no later wizard message was shown.
    QCOMPARE(fixture.messageTitles().last(), startup::exitTitle);
    for (const QString &later : {wizard::part3Title, wizard::finalTitle})
        QVERIFY(!fixture.messageTitles().contains(later));
}

// Each row sets the Lists window's tab, how many employees and children it lists and whether one
// of each is selected. It then names the tool to press and the expected refusal message, or the
// file window and companion window that should open. Tools 6 and 9 check employees on the employee
// tab and children on the client tab.
void FrameTest::toolPreconditions_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("employees");
    QTest::addColumn<bool>("employeeSelected");
    QTest::addColumn<int>("children");
    QTest::addColumn<bool>("childSelected");
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fileWindow");
    QTest::addColumn<QString>("opened");

    // Short aliases for the two Lists window tabs used in the rows.
    const int clients = ListsWindowApi::ClientsTab;
    const int staff = ListsWindowApi::EmployeesTab;
    QTest::newRow("employees tab, nobody listed")
        << staff << 0 << false << 2 << true << 6
        << "You must first add an employee before using this option." << "" << "";
    QTest::newRow("employees tab, nobody selected")
        << staff << 3 << false << 2 << true << 6
        << "You must first select an employee before using this option." << "" << "";
    QTest::newRow("no child listed") << clients << 3 << true << 0 << false << 9
                                     << "You must first add a child before using this option."
                                     << "" << "";
    QTest::newRow("no child selected")
        << clients << 0 << false << 2 << false << 7
        << "You must first select a child before using this option." << "" << "";
    QTest::newRow("child selected") << clients << 0 << false << 2 << true << 6 << ""
                                    << "AddNewClient" << "Emergency";
    QTest::newRow("employee selected") << staff << 3 << true << 0 << false << 9 << ""
                                       << "AddNewEmployee" << "Medical";
}

// Starts with a fake Lists window, fills its families, employees and children from the row, then
// presses the tool. It checks either that only the row's refusal message appeared, or that the
// file window opened under the caption matching the tab.
void FrameTest::toolPreconditions()
{
    QFETCH(int, tab);
    QFETCH(int, employees);
    QFETCH(bool, employeeSelected);
    QFETCH(int, children);
    QFETCH(bool, childSelected);
    QFETCH(int, tool);
    QFETCH(QString, message);
    QFETCH(QString, fileWindow);
    QFETCH(QString, opened);

    WindowTestFixture fixture;
    setUpCenter(fixture, CenterSetup{});
    FakeListsWindow *lists = nullptr;
    useFakeLists(fixture, lists);
    QCOMPARE(fixture.frame().start(), KETORA1::StartResult::Ready);
    // start() must have opened the Lists window through the factory that useFakeLists registered.
    QVERIFY(lists);
    lists->setCurrentTab(tab);
    lists->families = {41, 42};
    // Family 42 is selected throughout. In the client rows, it is the family the opened file must
    // belong to.
    lists->selectedFamily = 42;
    // The family file a tool opens is one the folder holds.
    for (qint64 clientId : lists->families)
        fixture.insert("Clients.MDB", "Parents Information",
                       {{"ClientID", clientId}, {"Mother Last Name", "Smith"}, {"Mother First Name", "Ann"}});
    for (int i = 0; i < employees; ++i)
        lists->employees.append(500 + i);
    if (employeeSelected)
        lists->selectedEmployee = 500;
    for (int i = 0; i < children; ++i)
        lists->children.append(700 + i);
    if (childSelected)
        lists->selectedChildEntry = 701;
    // Drops messages from startup so that only the tool's own message is compared.
    fixture.prompter.messages.clear();

    QVERIFY(fixture.trigger(QStringLiteral("ID_Tool%1").arg(tool)));

    QCOMPARE(fixture.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    MdiWindowManager &windows = fixture.frame().windowManager();
    if (opened.isEmpty()) {
        // A refused tool opens nothing, so the Lists window is still the only window.
        QCOMPARE(openWindowNames(fixture), QStringList{"CFiles"});
        return;
    }
    QVERIFY(windows.find(windowNamed(opened)));
    QCOMPARE(windows.find(windowNamed(fileWindow))->windowTitle(),
             tab == ListsWindowApi::EmployeesTab ? "Edit Employee File" : "Edit Client File");
    if (tab == ListsWindowApi::ClientsTab) {
        // On the client tab, the opened file is the selected family's, and the child selection
        // survives the tool.
        QCOMPARE(fixture.session.currentClientId, 42);
        QCOMPARE(lists->selectedChildEntry, std::optional<qint64>(701));
    }
}

// Tool 10 makes the selected child's family current. Here the child belongs to the second family
// while the first is selected, so currentClientId must end up as the second, with no message
// shown.
void FrameTest::selectChildToolTakesTheChildsFamily()
{
    WindowTestFixture fixture;
    setUpCenter(fixture, CenterSetup{});
    // Empty rows. The ids insert() returns link the children below to their families.
    const qint64 first = fixture.insert("Clients.MDB", "Parents Information", {});
    const qint64 second = fixture.insert("Clients.MDB", "Parents Information", {});
    fixture.insert("Children.MDB", "Children Information", {{"ClientID", first}});
    const qint64 child = fixture.insert("Children.MDB", "Children Information", {{"ClientID", second}});
    FakeListsWindow *lists = nullptr;
    useFakeLists(fixture, lists);
    QCOMPARE(fixture.frame().start(), KETORA1::StartResult::Ready);
    lists->families = {first, second};
    lists->selectedFamily = first;
    lists->children = {child};
    lists->selectedChildEntry = child;

    QVERIFY(fixture.trigger("ID_Tool10"));

    QCOMPARE(fixture.session.currentClientId, second);
    QCOMPARE(fixture.messageTexts(), QStringList());
}

// Opening commands close windows that do not belong with the new one while keeping the Lists
// window. A closed Lists window is reopened by the file commands, whose tab sets the session's
// employee mode.
void FrameTest::closeAllWindowsKeepsTheListsWindowAndItsCompanions()
{
    WindowTestFixture fixture;
    setUpCenter(fixture, CenterSetup{});
    FakeListsWindow *lists = nullptr;
    useFakeLists(fixture, lists);
    QCOMPARE(fixture.frame().start(), KETORA1::StartResult::Ready);

    QVERIFY(fixture.trigger("mnuBillingFrontEnd"));
    QVERIFY(fixture.trigger("mnuLateFee"));
    QCOMPARE(openWindowNames(fixture), (QStringList{"BillingFrontEnd", "CFiles", "LateFee"}));

    QVERIFY(fixture.trigger("mnuAutoPay"));
    QVERIFY(fixture.trigger("mnuClassrooms"));
    // After AutoPay and Classrooms, Billing and Late Fee are gone, leaving these three.
    QCOMPARE(openWindowNames(fixture), (QStringList{"CFiles", "Classrooms", "ReviewLedgers"}));

    // A command brings the Lists window back when it was closed, and its tab sets the mode.
    lists->closable = true;
    QVERIFY(fixture.frame().windowManager().close(lists));
    // Reopening creates a new fake through the factory, which repoints `lists` before the tab is
    // read.
    QVERIFY(fixture.trigger("mnuEmployeeFiles"));
    QVERIFY(fixture.frame().windowManager().find(window::CFiles));
    QCOMPARE(lists->currentTab(), int(ListsWindowApi::EmployeesTab));
    QVERIFY(fixture.session.employeeMode);
    QVERIFY(fixture.trigger("mnuDropAdd"));
    // Drop/Add leaves the employee mode set by the previous command unchanged.
    QVERIFY(fixture.session.employeeMode);
    QVERIFY(fixture.trigger("mnuClientFiles"));
    QCOMPARE(lists->currentTab(), int(ListsWindowApi::ClientsTab));
    QVERIFY(!fixture.session.employeeMode);
}

// Each report command fills session.report. Depending on the report, it then opens an options
// window, says that the report's layout is not built, opens the viewer maximized, or says that a
// needed computation is not built.
void FrameTest::reportCommandsFillTheReportRequest()
{
    WindowTestFixture fixture;
    setUpCenter(fixture, CenterSetup{});
    FakeListsWindow *lists = nullptr;
    useFakeLists(fixture, lists);
    QCOMPARE(fixture.frame().start(), KETORA1::StartResult::Ready);
    // A reference, so each read below sees the request as the latest command left it.
    const ReportRequest &report = fixture.session.report;

    MdiWindowManager &windows = fixture.frame().windowManager();
    lists->setCurrentTab(ListsWindowApi::EmployeesTab);
    QVERIFY(fixture.trigger("mnuEmployeeInformationMasterList"));
    QCOMPARE(report.reportFile, "Employ1.rpt");
    QCOMPARE(lists->currentTab(), int(ListsWindowApi::EmployeesTab));
    // Its records are chosen in the report options dialog, which says it is not built yet.
    QVERIFY(windows.find(window::ReportOptions));
    QCOMPARE(windows.find(window::ReportOptions)->windowTitle(), "Employee Information Report - Report Options");

    // A report about families takes the Lists window off its employee tab.
    QVERIFY(fixture.trigger("mnuLedgerReportsCurrentBalances"));
    QCOMPARE(report.reportFile, "Current.rpt");
    QCOMPARE(report.reportCaption, "Current Parent Balances Report");
    QCOMPARE(lists->currentTab(), int(ListsWindowApi::ClientsTab));
    QVERIFY(!fixture.session.employeeMode);

    QVERIFY(fixture.trigger("mnuTimeReportsClassroomTotalsByDateForActive"));
    QCOMPARE(report.reportFile, "ClassCountbyDate.rpt");
    // This command also sets the session's window request to "A".
    QCOMPARE(fixture.session.windowRequest, "A");
    QVERIFY(windows.find(window::ByClientReportOptions));

    // A report the viewer opens at once, whose layout is not built yet, says so by name and
    // is not shown.
    const int messagesBefore = int(fixture.prompter.messages.size());

    QVERIFY(fixture.trigger("mnuBiWeeklySub"));
    QCOMPARE(report.reportFile, "ratesubbiweekly.rpt");
    // The center is not semimonthly here, so the title is "Biweekly".
    QCOMPARE(report.reportTitle, "Biweekly");
    // The message arrives after the command returns, hence QTRY, which waits through the event
    // loop.
    QTRY_COMPARE(fixture.prompter.messages.size(), messagesBefore + 1);
    QCOMPARE(fixture.messageTitles().last(), "KETORA Zevuve Report Viewer");
    QVERIFY(fixture.messageTexts().last().contains("ratesubbiweekly.rpt is not built yet"));
    QTRY_VERIFY(!windows.find(window::CrystalReports));
    // Changed straight in the session without centerSettingsChanged(), yet the next report title
    // follows it. The title is therefore read when the command runs.
    fixture.session.center.useSemiMonthly = true;
    QVERIFY(fixture.trigger("mnuBiWeeklyRates"));
    QCOMPARE(report.reportFile, "ratebiweekly.rpt");
    QCOMPARE(report.reportTitle, "Semimonthly");
    QVERIFY(fixture.trigger("ID_Tool14"));
    QCOMPARE(report.reportFile, "CurrTime.rpt");
    // Tool 14 reports with no title, clearing the one the previous command set.
    QCOMPARE(report.reportTitle, QString());

    // One whose layout comes with the program opens in the viewer, maximized.
    QVERIFY(fixture.trigger("mnuClientInformationSponsor"));
    QCOMPARE(report.reportCaption, "Sponsor List");
    WorkingWindow *viewer = windows.find(window::CrystalReports);
    QVERIFY(viewer);
    // The viewer's parent widget, the frame around the viewer, is the one maximized.
    QVERIFY(viewer->parentWidget()->isMaximized());
    // Opening a report whose layout exists adds no message.
    QCOMPARE(fixture.prompter.messages.size(), messagesBefore + 1);

    // The aged receivables are computed first, which is not built yet.
    QVERIFY(fixture.trigger("mnuFinancialReportsAgedReceivables"));
    QCOMPARE(fixture.messageTexts().last(), "The Aged Receivables Report is computed before it is shown, and that "
                                            "computation is not built yet.");
}

// Tool 12 opens the selected family's file for editing. The family and child selections stay as
// they were, the Lists window's filter is restored once, and the session's window request ends up
// empty.
void FrameTest::editSelectedFileKeepsFamilyAndChild()
{
    WindowTestFixture fixture;
    setUpCenter(fixture, CenterSetup{});
    FakeListsWindow *lists = nullptr;
    useFakeLists(fixture, lists);
    QCOMPARE(fixture.frame().start(), KETORA1::StartResult::Ready);
    lists->families = {41, 42};
    lists->children = {700, 701, 702};
    lists->selectedFamily = 42;
    lists->selectedChildEntry = 702;

    QVERIFY(fixture.trigger("ID_Tool12"));

    WorkingWindow *family = fixture.frame().windowManager().find(window::AddNewClient);
    QVERIFY(family);
    QCOMPARE(family->windowTitle(), "Edit Client File");
    QCOMPARE(fixture.session.currentClientId, 42);
    QCOMPARE(lists->selectedFamily, std::optional<qint64>(42));
    QCOMPARE(lists->selectedChildEntry, std::optional<qint64>(702));
    QCOMPARE(lists->restoreFilterCalls, 1);
    QCOMPARE(fixture.session.windowRequest, QString());
}

// Help opens on topic numbers. What's New is topic 109 and Center Times is 155, and an unknown
// number reports topic -1 with a message naming the number. About shows the program name and the
// same version string that startup::incompatibleDataMessage was given.
void FrameTest::helpAndAbout()
{
    WindowTestFixture fixture;
    setUpCenter(fixture, CenterSetup{});
    KETORA1 &frame = fixture.frame();
    QCOMPARE(frame.start(), KETORA1::StartResult::Ready);

    QVERIFY(fixture.trigger("mnuWhatsNew"));
    QVERIFY(frame.help().isVisible());
    QCOMPARE(frame.help().shownTopic(), 109);
    QVERIFY(frame.help().shownText().contains("What's New"));

    frame.windowManager().showHelp(155);
    QVERIFY(frame.help().shownText().contains("Center Times"));
    frame.windowManager().showHelp(4242);
    QCOMPARE(frame.help().shownTopic(), -1);
    QVERIFY(frame.help().shownText().contains("no page for topic 4242"));

    // The index lists the pages every part of the program carries, the billing window's too.
    frame.help().showIndex();
    QVERIFY(frame.help().shownText().contains("Center Times"));
    QVERIFY(frame.help().shownText().contains("600"));

    QVERIFY(fixture.trigger("mnuAboutKETORA"));
    QCOMPARE(fixture.messageTitles().last(), "About KETORA");
    QVERIFY(fixture.messageTexts().last().contains("KETORA Zevuve"));
    QVERIFY(fixture.messageTexts().last().contains("13.5.8"));
}

// A small KETPAPER.BMP saved in the data directory before start() becomes the MDI area's
// background. After a resize, its texture must match the viewport's size, so the picture is
// stretched rather than tiled.
void FrameTest::backgroundPictureIsStretched()
{
    WindowTestFixture fixture;
    setUpCenter(fixture, CenterSetup{});
    QImage paper(8, 8, QImage::Format_RGB32);
    paper.fill(Qt::darkGreen);
    QVERIFY(paper.save(fixture.directory.filePath("KETPAPER.BMP"), "BMP"));
    KETORA1 &frame = fixture.frame();
    QCOMPARE(frame.start(), KETORA1::StartResult::Ready);
    frame.resize(900, 700);
    // Lets the resize and any relayout it causes take effect before sizes are compared.
    QCoreApplication::processEvents();

    QVERIFY(frame.area().hasPaper());
    QCOMPARE(frame.area().background().texture().size(), frame.area().viewport()->size());
}

// Supplies main(), which creates the application and runs every FrameTest slot. The .moc include
// is needed because FrameTest's Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(FrameTest)
#include "tst_frame.moc"
