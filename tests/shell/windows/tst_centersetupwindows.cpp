/*
 * Tests four center set-up windows (center information, center times, closed days and preferences)
 * by opening them through the fixture's window manager and typing into and clicking their controls
 * by object name. Afterwards each test checks what reached the data folder, the session's center
 * settings, the prompter, the help handler and the settings-change counter. Desk gives each test a
 * fresh fixture and hooks the manager's help and settings callbacks into fields, so a test can
 * tell whether saving notified the program. A refusal is checked four ways: the prompter's
 * recorded text and icon, the window staying open, focus on the offending box, and no row being
 * stored.
 */
#include "center/CenterSettings.h"
#include "center/CenterSetup.h"
#include "shell/framework/EditingWindow.h"
#include "shell/windows/MdiWindowManager.h"
#include "shell/windows/PreferencesWindow.h"
#include "shell/framework/WorkingWindow.h"
#include "support/WindowChecks.h"
#include "support/WindowTestFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

using namespace ketora;
using namespace ketora::windowchecks;

// The four center set-up windows driven as a user drives them, offscreen, in the program's
// window manager.
class CenterSetupWindowsTest : public QObject {
    Q_OBJECT

private:
    // A fresh data folder, recording the help topics asked for and the settings changes the
    // frame is told of.
    struct Desk : WindowTestFixture {
        // Help topics in the order they were asked for.
        QList<int> helpTopics;
        // Counts centerSettingsHandler calls. A save is expected to make it 1, while a cancel or a
        // refusal leaves it at 0.
        int settingsChanges = 0;

        Desk()
        {
            // Both lambdas capture this, so they are valid only while this Desk lives. Each test
            // keeps its Desk on the stack for the whole test.
            windows().helpHandler = [this](int topic) { helpTopics.append(topic); };
            windows().centerSettingsHandler = [this] { ++settingsChanges; };
        }
        // The Rateinfo.Mdb database, from which the tests read back the CenterInfo, CenterTimes
        // and Preferences tables.
        Database rates() const { return database(QStringLiteral("Rateinfo.Mdb")); }
        // A single Classrooms row in Groups.Mdb. Whether it exists decides if leaving the center
        // times window opens Classrooms.
        void addClassroom()
        {
            insert(QStringLiteral("Groups.Mdb"), QStringLiteral("Classrooms"),
                   {{QStringLiteral("Classroom Name"), QStringLiteral("Toddlers")}});
        }
        bool isOpen(const QString &name) { return windows().find(name) != nullptr; }
    };


private Q_SLOTS:
    void centerInformationShowsAndSavesPhoneDigits();
    void refusedTimesKeepTheWindowOpen_data();
    void refusedTimesKeepTheWindowOpen();
    void savedTimesReachTheProgram();
    void cancelLeavesSemimonthlyAsStored();
    void closingTimesLeadsOnToClassroomsOnlyWithoutGroups();
    void februaryShowsTwentyNineBoxes();
    void preferencesFillEmptyBoxesAndRefuseLongFileNames();
    void preferencesRefuseWhatIsNotANumber_data();
    void preferencesRefuseWhatIsNotANumber();
};

void CenterSetupWindowsTest::centerInformationShowsAndSavesPhoneDigits()
{
    Desk desk;
    desk.rates().insert(QStringLiteral("CenterInfo"),
                        {{QStringLiteral("CenterName"), QStringLiteral("Old Name")},
                         {QStringLiteral("Phone"), QStringLiteral("555-1234")}});
    WorkingWindow *window = desk.open(QStringLiteral("CenterInfo"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Center Information"));
    // The stored "555-1234" shows with a blank area code, and saving keeps only the digits,
    // "5551234".
    QCOMPARE(control<QLineEdit>(window, QStringLiteral("MaskedEdit1_7"))->displayText(),
             QStringLiteral("(___) 555-1234"));

    type(window, QStringLiteral("MaskedEdit1_0"), QStringLiteral("little oaks mcdonald"));
    // Typed words come back capitalised as names, so "mcdonald" becomes "McDonald".
    QCOMPARE(control<QLineEdit>(window, QStringLiteral("MaskedEdit1_0"))->text(),
             QStringLiteral("Little Oaks McDonald"));
    click(window, QStringLiteral("SSCommand1"));
    // SSCommand1 asks for help topic 140, which reaches helpHandler.
    QCOMPARE(desk.helpTopics, QList<int>{140});
    // Command3D1 saves and closes the window. The checks after it see the stored phone, the
    // session's center name and one settings change.
    click(window, QStringLiteral("Command3D1"));

    QVERIFY(!desk.isOpen(QStringLiteral("CenterInfo")));
    QCOMPARE(readCenterInfo(desk.folder).phone, QStringLiteral("5551234"));
    QCOMPARE(desk.session.center.centerName, QStringLiteral("Little Oaks McDonald"));
    QCOMPARE(desk.settingsChanges, 1);
}

void CenterSetupWindowsTest::refusedTimesKeepTheWindowOpen_data()
{
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    // A 07:00 to 07:30 day is refused with the closing-time message, and focus goes to the closing
    // box.
    QTest::newRow("07:00 to 07:30")
        << "0700" << "0730" << "Incorrect closing time, please use 24 hour time format."
        << "MaskedEdit2_0";
    // An opening time of 24:00 is refused, with focus on the opening box.
    QTest::newRow("opening 24:00")
        << "2400" << "1800" << "Incorrect opening time, please correct." << "MaskedEdit1_0";
}

void CenterSetupWindowsTest::refusedTimesKeepTheWindowOpen()
{
    QFETCH(QString, opening);
    QFETCH(QString, closing);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    Desk desk;
    desk.addClassroom();
    // A copy taken before the window opens, to show afterwards that the open-day count did not
    // move.
    const CenterSettings before = desk.session.center;
    WorkingWindow *window = desk.open(QStringLiteral("CenterTimes"));
    type(window, QStringLiteral("MaskedEdit1_0"), opening);
    type(window, QStringLiteral("MaskedEdit2_0"), closing);
    // Check1 ticks semimonthly. Since useSemiMonthly is still false after the refusal, nothing
    // from the refused save was applied.
    click(window, QStringLiteral("Check1"));
    click(window, QStringLiteral("Command3D1"));

    QCOMPARE(desk.prompter.texts(), QStringList{message});
    QCOMPARE(desk.prompter.messages.first().icon, Prompter::Icon::Error);
    QVERIFY(desk.isOpen(QStringLiteral("CenterTimes")));
    QCOMPARE(window->focusWidget()->objectName(), focus);
    // No CenterTimes row was written.
    QVERIFY(!desk.rates().selectFirst(QStringLiteral("SELECT * FROM CenterTimes")));
    QCOMPARE(desk.session.center.openDayCount, before.openDayCount);
    QVERIFY(!desk.session.center.useSemiMonthly);
    QCOMPARE(desk.settingsChanges, 0);
}

void CenterSetupWindowsTest::savedTimesReachTheProgram()
{
    Desk desk;
    desk.addClassroom();
    WorkingWindow *window = desk.open(QStringLiteral("CenterTimes"));
    // Monday left blank ("__:__"), Tuesday open from 07:00 to 18:00.
    QCOMPARE(control<QLineEdit>(window, QStringLiteral("MaskedEdit1_0"))->displayText(),
             QStringLiteral("__:__"));
    // Monday is left blank and Tuesday runs 07:00 to 18:00. Monday is then stored as 00:00 to
    // 00:01 and counted closed, which leaves an open-day count of 1.
    type(window, QStringLiteral("MaskedEdit1_1"), QStringLiteral("0700"));
    type(window, QStringLiteral("MaskedEdit2_1"), QStringLiteral("1800"));
    // Option1_1 is what the defaultPeriodLength of 1 below comes from, and it shows checked again
    // on reopening.
    click(window, QStringLiteral("Option1_1"));
    click(window, QStringLiteral("Command3D1"));

    QVERIFY(desk.prompter.messages.isEmpty());
    QVERIFY(!desk.isOpen(QStringLiteral("CenterTimes")));
    const CenterSettings &center = desk.session.center;
    QCOMPARE(center.openingTimes[0], QTime(0, 0));
    QCOMPARE(center.closingTimes[0], QTime(0, 1));
    QVERIFY(!center.openDays[0]);
    QCOMPARE(center.openingTimes[1], QTime(7, 0));
    QCOMPARE(center.openDayCount, 1);
    QCOMPARE(center.defaultPeriodLength, 1);
    QCOMPARE(desk.settingsChanges, 1);

    // Opened again, it shows what was stored.
    window = desk.open(QStringLiteral("CenterTimes"));
    QCOMPARE(control<QLineEdit>(window, QStringLiteral("MaskedEdit2_1"))->displayText(),
             QStringLiteral("18:00"));
    // Monday's stored 00:00 to 00:01 is shown blank again, not as times.
    QCOMPARE(control<QLineEdit>(window, QStringLiteral("MaskedEdit2_0"))->displayText(),
             QStringLiteral("__:__"));
    QVERIFY(control<QAbstractButton>(window, QStringLiteral("Option1_1"))->isChecked());
}

void CenterSetupWindowsTest::cancelLeavesSemimonthlyAsStored()
{
    Desk desk;
    desk.addClassroom();
    // Loads the settings from the folder so the session matches the store before the window opens.
    desk.session.center = loadCenterSettings(desk.folder);
    WorkingWindow *window = desk.open(QStringLiteral("CenterTimes"));
    QVERIFY(!control<QCheckBox>(window, QStringLiteral("Check1"))->isChecked());
    click(window, QStringLiteral("Check1"));
    type(window, QStringLiteral("MaskedEdit1_2"), QStringLiteral("0600"));
    // Command3D2 closes without saving, so the semimonthly tick and Wednesday's 06:00 opening are
    // both dropped.
    click(window, QStringLiteral("Command3D2"));

    QVERIFY(!desk.isOpen(QStringLiteral("CenterTimes")));
    // Neither the setting the program uses (and the menu captions follow) nor the store moved.
    QVERIFY(!desk.session.center.useSemiMonthly);
    QCOMPARE(desk.settingsChanges, 0);
    QVERIFY(!readCenterTimes(desk.folder).useSemiMonthly);
    QCOMPARE(readCenterTimes(desk.folder).opening[2], QStringLiteral("__:__"));
}

void CenterSetupWindowsTest::closingTimesLeadsOnToClassroomsOnlyWithoutGroups()
{
    Desk desk;
    WorkingWindow *window = desk.open(QStringLiteral("CenterTimes"));
    // With no classroom yet, leaving by Command3D2 opens Classrooms and shows the wizard's part 3
    // information message.
    click(window, QStringLiteral("Command3D2"));
    QVERIFY(desk.isOpen(QStringLiteral("Classrooms")));
    QCOMPARE(desk.prompter.texts(),
             QStringList{QStringLiteral("Enter the center's programs and classrooms. Click EXIT to "
                                        "proceed to the Final part of the KETORA Zevuve Setup "
                                        "Wizard.")});
    QCOMPARE(desk.messageTitles(), QStringList{QStringLiteral("KETORA Zevuve Setup Wizard - Part 3")});
    QCOMPARE(desk.prompter.messages.first().icon, Prompter::Icon::Information);

    // The prompter is not reset here, so the single message counted below is the one from before.
    desk.windows().closeEverything();
    desk.addClassroom();
    window = desk.open(QStringLiteral("CenterTimes"));
    // Once a classroom exists, saving does not open Classrooms and adds no message.
    click(window, QStringLiteral("Command3D1"));
    QVERIFY(!desk.isOpen(QStringLiteral("Classrooms")));
    QCOMPARE(desk.prompter.messages.size(), 1);
}

void CenterSetupWindowsTest::februaryShowsTwentyNineBoxes()
{
    Desk desk;
    WorkingWindow *window = desk.open(QStringLiteral("Closed"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Set Center Closed"));
    auto *months = control<QListWidget>(window, QStringLiteral("List1"));
    QCOMPARE(months->currentRow(), 2);   // the current month, March
    QVERIFY(control<QAbstractButton>(window, QStringLiteral("Option1_0"))->isChecked());

    // Row 1 is February, which shows boxes 1 to 29, while boxes 30 and 31 are hidden.
    months->setCurrentRow(1);
    for (int day = 1; day <= 31; ++day) {
        const bool shown = !control<QCheckBox>(window, QStringLiteral("Check1_%1").arg(day))->isHidden();
        QCOMPARE(shown, day <= 29);
    }
    // Day 29 is ticked under Option1_0, which the stored data below shows to be CenterClosed.
    click(window, QStringLiteral("Check1_29"));
    click(window, QStringLiteral("Option1_1"));   // special situations: its own days
    QVERIFY(!control<QCheckBox>(window, QStringLiteral("Check1_29"))->isChecked());
    // Day 1 is ticked while February is still selected, so it lands on the Option1_1 days, which
    // the stored data shows to be SchoolClosed.
    click(window, QStringLiteral("Check1_1"));
    months->setCurrentRow(3);                      // April has 30 days
    QVERIFY(!control<QCheckBox>(window, QStringLiteral("Check1_30"))->isHidden());
    QVERIFY(control<QCheckBox>(window, QStringLiteral("Check1_31"))->isHidden());
    click(window, QStringLiteral("Command3D1"));

    const ClosedDays stored = readClosedDays(desk.folder);
    // The year text holds one character per day, and February 29 is day 60 (31 + 29), at index 59.
    QCOMPARE(stored.year(ClosedDays::CenterClosed).text().at(60 - 1), QLatin1Char('1'));
    QVERIFY(!stored.year(ClosedDays::CenterClosed).isMarked(2, 1));
    QVERIFY(stored.year(ClosedDays::SchoolClosed).isMarked(2, 1));
    QVERIFY(!stored.year(ClosedDays::SchoolClosed).isMarked(2, 29));

    // Reopened, February 29th shows ticked; a cancelled change is dropped.
    window = desk.open(QStringLiteral("Closed"));
    control<QListWidget>(window, QStringLiteral("List1"))->setCurrentRow(1);
    QVERIFY(control<QCheckBox>(window, QStringLiteral("Check1_29"))->isChecked());
    click(window, QStringLiteral("Check1_29"));
    // The day is unticked, then Command3D2 closes without saving, so the store still holds
    // February 29.
    click(window, QStringLiteral("Command3D2"));
    QVERIFY(readClosedDays(desk.folder).year(ClosedDays::CenterClosed).isMarked(2, 29));
}

void CenterSetupWindowsTest::preferencesFillEmptyBoxesAndRefuseLongFileNames()
{
    Desk desk;
    auto *window = qobject_cast<PreferencesWindow *>(desk.open(QStringLiteral("Preferences")));
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Preferences"));
    // Text1_0 starts empty and stays empty. It is stored as account 1, just as the empty
    // hours-for-FTE box is stored as 0.0.
    QVERIFY(control<QLineEdit>(window, QStringLiteral("Text1_0"))->text().isEmpty());
    type(window, QStringLiteral("Text1_1"), QStringLiteral("25.50"));
    click(window, QStringLiteral("Option1_1"));

    QString answer = QStringLiteral("/srv/payroll/files/of/the/center/pay1.dxi");
    // The length is pinned so the refusal rests on the path being 41 characters long. The
    // 20-character path is then accepted.
    QCOMPARE(answer.size(), 41);
    // The lambda holds answer by reference, so reassigning answer changes what the next click on
    // Command1 picks.
    window->chooseFile = [&answer] { return answer; };
    click(window, QStringLiteral("Command1"));
    QCOMPARE(desk.prompter.texts(), QStringList{payWindowFileTooLongMessage()});
    QCOMPARE(desk.prompter.messages.first().icon, Prompter::Icon::Error);
    answer = QStringLiteral("/srv/payroll/pay.dxi");
    click(window, QStringLiteral("Command1"));
    click(window, QStringLiteral("Command3D1"));

    QVERIFY(!desk.isOpen(QStringLiteral("Preferences")));
    // Only the too-long refusal was shown: the second choice and the save added no message.
    QCOMPARE(desk.prompter.messages.size(), 1);
    const PreferencesRecord stored = readPreferences(desk.folder);
    QCOMPARE(stored.registrationAccount, std::optional<qint64>(1));
    // "25.50" is stored as 2550 cents.
    QCOMPARE(stored.registrationAmount, std::optional<Money>(Money::fromCents(2550)));
    QVERIFY(stored.hideTimeclockBalances);
    QCOMPARE(stored.payWindowFile, QStringLiteral("/srv/payroll/pay.dxi"));
    QCOMPARE(stored.fteHours, std::optional<double>(0.0));
}

void CenterSetupWindowsTest::preferencesRefuseWhatIsNotANumber_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("registration amount") << QStringLiteral("Text1_1");
    QTest::newRow("hours for FTE") << QStringLiteral("Text1_2");
    QTest::newRow("max. regular hours") << QStringLiteral("Text1_3");
}

// A box holding a lone point is not "nothing given": it is refused, the window stays open with
// the focus there, and nothing is stored.
void CenterSetupWindowsTest::preferencesRefuseWhatIsNotANumber()
{
    QFETCH(QString, box);
    Desk desk;
    WorkingWindow *window = desk.open(QStringLiteral("Preferences"));
    // Text1_0 gets a valid "4" so that the box named by the row is the only one refused.
    type(window, QStringLiteral("Text1_0"), QStringLiteral("4"));
    type(window, box, QStringLiteral("."));
    click(window, QStringLiteral("Command3D1"));

    QCOMPARE(desk.prompter.texts(), QStringList{EditingWindow::invalidNumberMessage()});
    QVERIFY(desk.isOpen(QStringLiteral("Preferences")));
    QCOMPARE(window->focusWidget(), control<QLineEdit>(window, box));
    // A refused save writes no Preferences row.
    QVERIFY(!desk.rates().selectFirst(QStringLiteral("SELECT * FROM Preferences")));
}

QTEST_MAIN(CenterSetupWindowsTest)
#include "tst_centersetupwindows.moc"
