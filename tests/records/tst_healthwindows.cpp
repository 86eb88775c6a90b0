/*
 * Drives the health windows offscreen as a clerk would: WindowTestFixture supplies the data
 * folder, the session, a window manager and a prompter with queued answers, and the windowchecks
 * helpers type into and click controls found by object name. Desk seeds one family with the child
 * Ann and opens windows for her with an edit request. Each test then reads the store through
 * HealthRecords or HealthSetup to check what the Ok button (Command3D1) saved and what Cancel
 * (Command3D2) left alone, and reads prompter.texts() to check every message shown. Dose date
 * fields are named by dose slot, so MaskedEdit1_7 holds doseIndex(2, 3).
 */
#include "records/ChildRecord.h"
#include "records/ClientRecord.h"
#include "records/HealthRecords.h"
#include "records/ImmunizationNotices.h"
#include "records/windows/Immunizations.h"
#include "records/windows/ImmunizationNotices.h"
#include "records/windows/RecordsWindowNames.h"
#include "reports/windows/ReportsWindowNames.h"
#include "shell/windows/MdiWindowManager.h"
#include "store/Database.h"
#include "support/AllWindowNames.h"
#include "support/WindowChecks.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace ketora;
using namespace ketora::windowchecks;

// The health windows driven as a clerk drives them, offscreen.
class HealthWindowsTest : public QObject {
    Q_OBJECT

private:
    // Holds the ids of the seeded family and child; every test builds its own Desk, so each starts
    // from a fresh store.
    struct Desk : WindowTestFixture {
        qint64 clientId = 0;
        qint64 ann = 0;

        Desk()
        {
            ClientRecord record;
            record.parent.lastName = QStringLiteral("Lee");
            record.parent.firstName = QStringLiteral("Pat");
            clientId = ClientRecords(folder).save(record, {}, session.clock.today()).clientId;
            ChildDetails child;
            child.clientId = clientId;
            child.lastName = QStringLiteral("Lee");
            child.firstName = QStringLiteral("Ann");
            child.birthday = QDate(2021, 5, 4);
            child.startDate = QDate(2024, 1, 2);
            // Ann's id matches the first employee's id in employeeRecordsFromTheEmployeeTab, which
            // that test depends on.
            ann = ChildRecords(folder).save(child, false);
        }
        // Opens a window for editing the given child of the seeded family and returns the window
        // the manager opened.
        WorkingWindow *openFor(WindowName name, qint64 childId)
        {
            WindowRequest request = WindowRequest::toEdit();
            request.clientId = clientId;
            request.childId = childId;
            return windows().open(name, request);
        }
        WorkingWindow *find(WindowName name) { return windows().find(name); }
        // Built anew on each call so every read goes to the store and shows only what a window's
        // Ok has saved.
        HealthRecords records() const { return HealthRecords(folder, PersonId{Person::child(), ann}); }
        // An all-empty set stands for no stored record, so tests compare whole sets in either
        // case.
        ImmunizationDates storedDates() const { return records().immunizations().value_or(ImmunizationDates{}); }
    };

    // displayText keeps the input mask's placeholders, so empty or partial masked fields read as
    // "(___) ___-____" or "__/__/____" rather than as bare text.
    static QString text(QWidget *window, const QString &name) { return control<QLineEdit>(window, name)->displayText(); }

private Q_SLOTS:
    void emergencyStoresTypedContacts();
    void windowWithoutOwnerCloses_data();
    void windowWithoutOwnerCloses();
    void medicalOpensTheHealthHistory();
    void invalidImmunizationDateLosesNothing();
    void clearingEveryDateRemovesTheRecord();
    void employeeRecordsFromTheEmployeeTab();
    void cancelAsksAboutNewDates();
    void logActionsFillTheNextEmptyDose();
    void immunizationSetupKeepsAgesAndNames();
    void noticesWindowRuns();
};

// Emergency contacts through the window: names and the state are recased, phone masks keep only
// their digits, untouched fields store empty, and Cancel neither saves nor asks.
void HealthWindowsTest::emergencyStoresTypedContacts()
{
    Desk desk;
    WorkingWindow *window = desk.openFor(window::Emergency, desk.ann);
    QCOMPARE(window->windowTitle(), QStringLiteral("Emergency Information for Ann Lee"));
    // Ok with nothing typed closes the window without creating a row.
    click(window, QStringLiteral("Command3D1"));
    QVERIFY(!desk.find(window::Emergency));
    QVERIFY(!desk.records().contacts(ContactTable::Emergency));   // nothing typed, no row

    window = desk.openFor(window::Emergency, desk.ann);
    type(window, QStringLiteral("MaskedEdit1_0"), QStringLiteral("mary ross"));
    type(window, QStringLiteral("MaskedEdit1_3"), QStringLiteral("oh"));
    // Focus leaves the state field before Ok, as tabbing away would; "oh" is then stored as OH.
    control<QLineEdit>(window, QStringLiteral("MaskedEdit1_3"))->clearFocus();
    type(window, QStringLiteral("MaskedEdit1_5"), QStringLiteral("5135550142"));
    type(window, QStringLiteral("MaskedEdit1_6"), QStringLiteral("513"));
    click(window, QStringLiteral("Command3D1"));
    QVERIFY(!desk.find(window::Emergency));
    const QStringList stored = *desk.records().contacts(ContactTable::Emergency);
    // "mary ross" is stored with each word capitalized.
    QCOMPARE(stored[0], QStringLiteral("Mary Ross"));
    QCOMPARE(stored[3], QStringLiteral("OH"));
    QCOMPARE(stored[5], QStringLiteral("5135550142"));
    QCOMPARE(stored[6], QStringLiteral("513"));
    QCOMPARE(stored[7], QString());

    window = desk.openFor(window::Emergency, desk.ann);
    // Stored digits are shown again through the phone mask; the field that stored only 513 shows
    // its area code with blank placeholders.
    QCOMPARE(text(window, QStringLiteral("MaskedEdit1_5")), QStringLiteral("(513) 555-0142"));
    QCOMPARE(text(window, QStringLiteral("MaskedEdit1_6")), QStringLiteral("(513) ___-____"));
    QCOMPARE(text(window, QStringLiteral("MaskedEdit1_7")), QStringLiteral("(___) ___-____"));
    // Cancel stores nothing.
    type(window, QStringLiteral("MaskedEdit1_0"), QStringLiteral("Someone Else"));
    click(window, QStringLiteral("Command3D2"));
    QCOMPARE(desk.records().contacts(ContactTable::Emergency)->at(0), QStringLiteral("Mary Ross"));
    // Cancel shows no message here, unlike the Immunizations window in cancelAsksAboutNewDates.
    QVERIFY(desk.prompter.texts().isEmpty());
}

// Four health windows times two owner kinds give eight rows, each expecting the message for its
// kind.
void HealthWindowsTest::windowWithoutOwnerCloses_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("employees");
    QTest::addColumn<QString>("message");
    const QString child = QStringLiteral("You must first select a child before using this option.");
    const QString employee = QStringLiteral("You must first select an employee before using this option.");
    for (const char *name : {"Emergency", "Medical", "Immunizations", "HealthHistory"}) {
        QTest::addRow("%s, child", name) << QString::fromLatin1(name) << false << child;
        QTest::addRow("%s, employee", name) << QString::fromLatin1(name) << true << employee;
    }
}

void HealthWindowsTest::windowWithoutOwnerCloses()
{
    QFETCH(QString, window);
    QFETCH(bool, employees);
    QFETCH(QString, message);
    Desk desk;
    WindowRequest request = WindowRequest::toEdit();
    // The request names only the owner kind and carries no ids, so the window has no owner to
    // show.
    request.person = Person::of(employees);
    desk.windows().open(windowNamed(window), request);
    QCOMPARE(desk.prompter.texts(), QStringList{message});
    // Polled, since the close need not have happened yet when open returns.
    QTRY_VERIFY(!desk.find(windowNamed(window)));
}

// Allergies are stored as typed while the doctor's name is capitalized; SSCommand1 opens the
// health history of the same child, which saves on its own Ok before Medical is saved.
void HealthWindowsTest::medicalOpensTheHealthHistory()
{
    Desk desk;
    // A three-entry list whose slot 1 is blank, which the history window shows as ten spaces.
    HealthSetup(desk.folder).saveHealthNames(Person::child(), {QStringLiteral("Asthma"), QString(), QStringLiteral("Diabetes")});
    WorkingWindow *medical = desk.openFor(window::Medical, desk.ann);
    QCOMPARE(medical->windowTitle(), QStringLiteral("Medical Information for Ann Lee"));
    type(medical, QStringLiteral("MaskedEdit1_0"), QStringLiteral("penicillin"));   // allergies keep their case
    type(medical, QStringLiteral("MaskedEdit1_4"), QStringLiteral("dr. jones"));
    click(medical, QStringLiteral("SSCommand1"));
    WorkingWindow *history = desk.find(window::HealthHistory);
    QVERIFY(history);
    QCOMPARE(history->windowTitle(), QStringLiteral("Health History for Ann Lee whose birthday is 05/04/2021"));
    QCOMPARE(control<QLabel>(history, QStringLiteral("Label8_0"))->text(), QStringLiteral("Asthma"));
    QCOMPARE(control<QLabel>(history, QStringLiteral("Label8_1"))->text(), QString(10, QLatin1Char(' ')));

    control<QCheckBox>(history, QStringLiteral("Check1_2"))->setChecked(true);
    // 13/45/24 is no date, so Ok shows the message and leaves the window open.
    type(history, QStringLiteral("MaskEdBox1"), QStringLiteral("13/45/24"));
    click(history, QStringLiteral("Command3D1"));
    QCOMPARE(desk.prompter.texts(), QStringList{QStringLiteral("Not a valid Date, please correct.")});
    QVERIFY(desk.find(window::HealthHistory));
    // A valid date with a two-digit year is stored exactly as typed, 02/15/24.
    type(history, QStringLiteral("MaskEdBox1"), QStringLiteral("02/15/24"));
    type(history, QStringLiteral("Text1"), QStringLiteral("Inhaler"));
    click(history, QStringLiteral("Command3D1"));
    QVERIFY(!desk.find(window::HealthHistory));
    const HealthHistoryRecord stored = desk.records().healthHistory();
    QVERIFY(stored.conditions[2]);
    QCOMPARE(stored.examDate, QStringLiteral("02/15/24"));
    QCOMPARE(stored.medications, QStringLiteral("Inhaler"));

    // Medical is still open; its Ok stores its own fields only now.
    click(medical, QStringLiteral("Command3D1"));
    const QStringList info = *desk.records().contacts(ContactTable::Medical);
    QCOMPARE(info[0], QStringLiteral("penicillin"));
    QCOMPARE(info[4], QStringLiteral("Dr. Jones"));
}

// A bad date anywhere blocks the whole save: the stored set must be unchanged after the refused
// Ok, and the later good save keeps the 1950 date as 1950.
void HealthWindowsTest::invalidImmunizationDateLosesNothing()
{
    Desk desk;
    ImmunizationDates dates{};
    dates[doseIndex(1, 1)] = QDate(2021, 7, 1);
    // Slots run five per vaccine, (vaccine − 1) × 5 + (dose − 1), so dose (2, 3) is slot 7 and
    // shows in MaskedEdit1_7.
    dates[doseIndex(2, 3)] = QDate(1950, 1, 1);
    desk.records().saveImmunizations(dates);

    WorkingWindow *window = desk.openFor(window::Immunizations, desk.ann);
    QCOMPARE(window->windowTitle(), QStringLiteral("Immunizations for Ann Lee whose birthday is 05/04/2021"));
    QCOMPARE(text(window, QStringLiteral("MaskedEdit1_0")), QStringLiteral("07/01/2021"));
    QCOMPARE(text(window, QStringLiteral("MaskedEdit1_7")), QStringLiteral("01/01/1950"));
    // Two-digit year; saved below as 2021-09-01.
    type(window, QStringLiteral("MaskedEdit1_1"), QStringLiteral("09/01/21"));
    // Field 49 is dose (10, 5); February 30 does not exist, so Ok must be refused.
    type(window, QStringLiteral("MaskedEdit1_49"), QStringLiteral("02/30/24"));
    click(window, QStringLiteral("Command3D1"));
    QCOMPARE(desk.prompter.texts(), QStringList{QStringLiteral("Not a valid Date, please correct.")});
    QVERIFY(desk.find(window::Immunizations));
    QCOMPARE(desk.storedDates(), dates);   // nothing lost, nothing half-saved

    // 2024 is a leap year, so February 29 is accepted.
    type(window, QStringLiteral("MaskedEdit1_49"), QStringLiteral("02/29/24"));
    click(window, QStringLiteral("Command3D1"));
    QVERIFY(!desk.find(window::Immunizations));
    dates[doseIndex(1, 2)] = QDate(2021, 9, 1);
    dates[doseIndex(10, 5)] = QDate(2024, 2, 29);
    QCOMPARE(desk.storedDates(), dates);   // 1950 kept its century
}

// Emptying the only stored date and pressing Ok removes the child's immunization record entirely,
// as saving an all-empty set does.
void HealthWindowsTest::clearingEveryDateRemovesTheRecord()
{
    Desk desk;
    ImmunizationDates dates{};
    dates[doseIndex(1, 1)] = QDate(2021, 7, 1);
    desk.records().saveImmunizations(dates);
    WorkingWindow *window = desk.openFor(window::Immunizations, desk.ann);
    type(window, QStringLiteral("MaskedEdit1_0"), QString());
    click(window, QStringLiteral("Command3D1"));
    QVERIFY(!desk.find(window::Immunizations));
    QVERIFY(!desk.records().immunizations());
}

// An employee opened from an employee request gets the employee's name, birthday and booster
// names, and dates are saved under the employee's id.
void HealthWindowsTest::employeeRecordsFromTheEmployeeTab()
{
    Desk desk;
    // A fresh Employee.MDB, so this id equals Ann's.
    const qint64 employee = desk.insert(QStringLiteral("Employee.MDB"), QStringLiteral("Employee Information"),
                                        {{QStringLiteral("Emp Last Name"), QStringLiteral("Park")},
                                         {QStringLiteral("Emp First Name"), QStringLiteral("Dana")},
                                         {QStringLiteral("Emp Middle Initial"), QStringLiteral("J")},
                                         {QStringLiteral("EmployeeBirthday"), QStringLiteral("02/03/1990")}});
    // Booster slot 0 of the employee list, shown on the first label.
    HealthSetup(desk.folder).setBoosterName(Person::employee(), 0, QStringLiteral("Tdap"));
    WindowRequest request = WindowRequest::toEdit();
    request.person = Person::employee();
    request.employeeId = employee;
    WorkingWindow *window = desk.windows().open(window::Immunizations, request);
    QCOMPARE(window->windowTitle(), QStringLiteral("Immunizations for Dana J Park whose birthday is 02/03/1990"));
    QCOMPARE(control<QLabel>(window, QStringLiteral("Label8_0"))->text(), QStringLiteral("Tdap"));
    // 10/02/18 is saved as 2018-10-02.
    type(window, QStringLiteral("MaskedEdit1_0"), QStringLiteral("10/02/18"));
    click(window, QStringLiteral("Command3D1"));
    QVERIFY(!desk.find(window::Immunizations));
    QCOMPARE(HealthRecords(desk.folder, PersonId{Person::employee(), employee}).immunizations()->at(0), QDate(2018, 10, 2));
    QVERIFY(!desk.records().immunizations());   // the child of the same number has none
}

// Cancel asks only when a date was typed; the prompter takes queued answers in order, and No keeps
// the window and its typed date.
void HealthWindowsTest::cancelAsksAboutNewDates()
{
    Desk desk;
    WorkingWindow *window = desk.openFor(window::Immunizations, desk.ann);
    click(window, QStringLiteral("Command3D2"));   // nothing typed: no question
    QVERIFY(!desk.find(window::Immunizations));
    QVERIFY(desk.prompter.texts().isEmpty());

    window = desk.openFor(window::Immunizations, desk.ann);
    type(window, QStringLiteral("MaskedEdit1_0"), QStringLiteral("07/01/21"));
    desk.prompter.answers.enqueue(Prompter::Answer::No);
    click(window, QStringLiteral("Command3D2"));
    QCOMPARE(desk.prompter.texts(), QStringList{Immunizations::cancelQuestion()});
    QVERIFY(desk.find(window::Immunizations));
    click(window, QStringLiteral("Command3D2"));   // Yes
    QVERIFY(!desk.find(window::Immunizations));
    // The typed date was never saved.
    QVERIFY(!desk.records().immunizations());
}

// The log window fills, for each ticked vaccine, the next empty dose; DTaP (vaccine 1) has doses 1
// and 2 dated and Polio (vaccine 2) all five.
void HealthWindowsTest::logActionsFillTheNextEmptyDose()
{
    Desk desk;
    HealthSetup setup(desk.folder);
    setup.setBoosterName(Person::child(), 0, QStringLiteral("DTaP"));
    setup.setBoosterName(Person::child(), 1, QStringLiteral("Polio"));
    ImmunizationDates dates{};
    dates[doseIndex(1, 1)] = QDate(2021, 7, 1);
    dates[doseIndex(1, 2)] = QDate(2021, 9, 1);
    for (int dose = 1; dose <= 5; ++dose)
        dates[doseIndex(2, dose)] = QDate(2022, dose, 1);
    desk.records().saveImmunizations(dates);

    WorkingWindow *window = desk.openFor(window::Immunizations, desk.ann);
    // SSCommand1 opens ImmuSelect, with a visible checkbox only for vaccines that have a booster
    // name.
    click(window, QStringLiteral("SSCommand1"));
    WorkingWindow *select = desk.find(window::ImmuSelect);
    QVERIFY(select);
    QVERIFY(!control<QCheckBox>(select, QStringLiteral("SSCheck1_0"))->isHidden());
    QCOMPARE(control<QCheckBox>(select, QStringLiteral("SSCheck1_0"))->text(), QStringLiteral("DTaP"));
    QVERIFY(control<QCheckBox>(select, QStringLiteral("SSCheck1_2"))->isHidden());   // unnamed

    // A vaccine cannot be ticked before the date is typed.
    click(select, QStringLiteral("SSCheck1_0"));
    QVERIFY(!control<QCheckBox>(select, QStringLiteral("SSCheck1_0"))->isChecked());
    QCOMPARE(desk.prompter.texts(), QStringList{QStringLiteral("You must first enter a date.")});

    type(select, QStringLiteral("MaskEdBox1"), QStringLiteral("03/01/24"));
    click(select, QStringLiteral("SSCheck1_0"));
    click(select, QStringLiteral("SSCheck1_1"));
    click(select, QStringLiteral("SSCommand1"));
    QVERIFY(!desk.find(window::ImmuSelect));
    QCOMPARE(text(window, QStringLiteral("MaskedEdit1_2")), QStringLiteral("03/01/2024"));   // DTaP third
    // DTaP's fourth dose stays empty: one log fills one dose per vaccine.
    QCOMPARE(text(window, QStringLiteral("MaskedEdit1_3")), QStringLiteral("__/__/____"));
    QCOMPARE(text(window, QStringLiteral("MaskedEdit1_9")), QStringLiteral("05/01/2022"));   // Polio full
    QCOMPARE(desk.storedDates(), dates);   // saved only by the window's Ok
    click(window, QStringLiteral("Command3D1"));
    // After Ok only DTaP's third dose is new; Polio, being full, gained nothing.
    dates[doseIndex(1, 3)] = QDate(2024, 3, 1);
    QCOMPARE(desk.storedDates(), dates);
}

// Due ages are typed per dose field, booster names are changed through ChangeBooster and cut to 10
// characters, and switching to the employee list disables due ages; Ok saves all of it.
void HealthWindowsTest::immunizationSetupKeepsAgesAndNames()
{
    Desk desk;
    WorkingWindow *setup = desk.windows().open(window::ImmunizationSetup);
    // Field 0 is dose (1, 1) and field 7 dose (2, 3), both in months.
    type(setup, QStringLiteral("MaskedEdit1_0"), QStringLiteral("2"));
    type(setup, QStringLiteral("MaskedEdit1_7"), QStringLiteral("15"));

    // Booster labels are buttons; pressing one opens ChangeBooster for that slot.
    click(setup, QStringLiteral("Label8_2"));
    WorkingWindow *change = desk.find(window::ChangeBooster);
    QVERIFY(change);
    QCOMPARE(change->windowTitle(), QStringLiteral("Change Booster Name"));
    type(change, QStringLiteral("MaskedEdit1"), QStringLiteral("Hepatitis B"));
    click(change, QStringLiteral("Command3D1"));
    // Cut to its first 10 characters, trailing space kept.
    QCOMPARE(control<QPushButton>(setup, QStringLiteral("Label8_2"))->text(), QStringLiteral("Hepatitis "));

    // The employees' names are their own, and their doses have no due ages.
    click(setup, QStringLiteral("Option1_1"));
    QVERIFY(!control<QLineEdit>(setup, QStringLiteral("MaskedEdit1_0"))->isEnabled());
    // Employee slot 2 has no name and shows ten spaces.
    QCOMPARE(control<QPushButton>(setup, QStringLiteral("Label8_2"))->text(), QString(10, QLatin1Char(' ')));
    click(setup, QStringLiteral("Label8_0"));
    type(desk.find(window::ChangeBooster), QStringLiteral("MaskedEdit1"), QStringLiteral("Flu"));
    click(desk.find(window::ChangeBooster), QStringLiteral("Command3D1"));

    click(setup, QStringLiteral("Command3D1"));
    QVERIFY(!desk.find(window::ImmunizationSetup));
    const std::array<int, 50> ages = HealthSetup(desk.folder).dueAges();
    QCOMPARE(ages[doseIndex(1, 1)], 2);
    QCOMPARE(ages[doseIndex(2, 3)], 15);
    // An untouched age field saves 0, meaning no due age.
    QCOMPARE(ages[doseIndex(2, 4)], 0);
    QCOMPARE(HealthSetup(desk.folder).boosterNames(Person::child()).at(2), QStringLiteral("Hepatitis "));
    QCOMPARE(HealthSetup(desk.folder).boosterNames(Person::employee()).at(0), QStringLiteral("Flu"));
    // Flu went to the employee list only.
    QCOMPARE(HealthSetup(desk.folder).boosterNames(Person::child()).at(0), QString());
}

// With no action ticked the window shows noActionMessage and stays open; ticking SSCheck1_0 writes
// the notice into Ann's family note and ends with Finished; ticking SSCheck1_1 opens the
// due-notice letters in the report viewer.
void HealthWindowsTest::noticesWindowRuns()
{
    Desk desk;
    std::array<int, 50> ages{};
    // Only dose (1, 1) has a due age, 2 months, and Ann has no dates stored, so that dose is the
    // one found due.
    ages[doseIndex(1, 1)] = 2;
    HealthSetup(desk.folder).saveDueAges(ages);

    WorkingWindow *window = desk.windows().open(window::ImmunizationNotices);
    click(window, QStringLiteral("SSCommand1"));
    QCOMPARE(desk.prompter.texts(), QStringList{ImmunizationNotices::noActionMessage()});
    QVERIFY(desk.find(window::ImmunizationNotices));

    click(window, QStringLiteral("SSCheck1_0"));
    click(window, QStringLiteral("SSCommand1"));
    QCOMPARE(desk.prompter.texts().last(), QStringLiteral("Finished"));
    QVERIFY(!desk.find(window::ImmunizationNotices));
    const std::optional<Row> note = desk.database(QStringLiteral("Notes.MDB"))
                                        .selectFirst(QStringLiteral("SELECT Note FROM Clients WHERE ClientID = ?"),
                                                     {desk.clientId});
    QVERIFY(note);
    QCOMPARE(note->text(0), immunizationNoticeText());

    // Letters: the due notices open in the report viewer.
    window = desk.windows().open(window::ImmunizationNotices);
    click(window, QStringLiteral("SSCheck1_1"));
    type(window, QStringLiteral("MaskEdBox1"), QStringLiteral("3"));
    click(window, QStringLiteral("SSCommand1"));
    QVERIFY(desk.find(window::CrystalReports));
    QCOMPARE(desk.session.report.reportFile, QStringLiteral("DueNotice.rpt"));
    QCOMPARE(desk.session.report.reportTitle, QStringLiteral("Immunizations Due Notice"));
    // The two messages are the earlier noActionMessage and Finished; the letters run added none.
    QCOMPARE(desk.prompter.texts().size(), 2);   // no error from the viewer
}

// QTEST_MAIN creates a full application object, which the widgets need even when drawn offscreen.
QTEST_MAIN(HealthWindowsTest)
#include "tst_healthwindows.moc"
