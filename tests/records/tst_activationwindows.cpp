/*
 * Drives the records windows through the MDI window manager offscreen, the way a clerk would. Each
 * slot builds a fresh data folder, either with the Desk fixture or with the sample center. It
 * opens a window by activation, by name or with a WindowRequest, then clicks controls by object
 * name. It then checks the widgets, the prompter's recorded messages and the rows written to the
 * databases. Session fields such as windowRequest and report carry what one window hands to the
 * next, and the tests read them back; the last slot runs the command-line tool as a separate
 * process on the same folder.
 */
#include "billing/BillingChoices.h"
#include "center/CenterSettings.h"
#include "demo/SampleCenter.h"
#include "records/Activation.h"
#include "records/CheckLists.h"
#include "records/Incidents.h"
#include "records/GroupChanges.h"
#include "records/TimeclockNotes.h"
#include "records/windows/CFiles.h"
#include "records/windows/CheckListWindows.h"
#include "records/windows/ClientNotes.h"
#include "records/windows/IncidentDetails.h"
#include "records/windows/RecordsWindowNames.h"
#include "shell/windows/MdiWindowManager.h"
#include "support/WindowChecks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using namespace ketora;
using namespace ketora::windowchecks;

// The activation, waiting-list, group-change, notes, checklist and incident windows driven as
// a clerk drives them, offscreen.
class ActivationWindowsTest : public QObject {
    Q_OBJECT

private:
    // A WindowTestFixture holding handles on the client and child databases, so a test can seed
    // families and children and later read back what a window wrote to a child row.
    struct Desk : WindowTestFixture {
        Database clients = database(QStringLiteral("Clients.MDB"));
        Database children = database(QStringLiteral("Children.MDB"));

        // Inserts one family whose mother is Pat with the given last name and returns the new row
        // id. An inactive family is stored with Delete set to true, the same column the tests read
        // to see whether activation changed anything.
        qint64 family(const QString &last, bool active = true)
        {
            return clients.insert(QStringLiteral("Parents Information"),
                                  {{QStringLiteral("Mother Last Name"), last},
                                   {QStringLiteral("Mother First Name"), QStringLiteral("Pat")},
                                   {QStringLiteral("Delete"), !active}});
        }
        // Inserts a child of clientId with last name Kid and returns its id. The fixed columns
        // come first and `more` is appended after them, which is how tests add billing type, rate,
        // class or program columns.
        qint64 child(qint64 clientId, const QString &first, bool active = true, int order = 1,
                     const FieldValues &more = {})
        {
            return children.insert(QStringLiteral("Children Information"),
                                   FieldValues{{QStringLiteral("ClientID"), clientId},
                                               {QStringLiteral("ChildLastName"), QStringLiteral("Kid")},
                                               {QStringLiteral("ChildFirstName"), first},
                                               {QStringLiteral("ChildOrder"), order},
                                               {QStringLiteral("Delete"), !active}}
                                       + more);
        }
        // Returns the first column of the first row matching the child id. The column name is
        // placed in double quotes inside the statement, so names containing spaces also work;
        // callers only pass ids they inserted themselves.
        QVariant childField(qint64 childId, const QString &field)
        {
            return children.selectFirst(QStringLiteral("SELECT \"%1\" FROM \"Children Information\" WHERE ChildID = ?").arg(field),
                                        {childId})->value(0);
        }
        // Brings up the Lists window through the manager's activate call. The dynamic_cast yields
        // null if what comes back is not a CFiles.
        CFiles *lists() { return dynamic_cast<CFiles *>(windows().activate(window::CFiles)); }
        // Returns the open window registered under name; the tests use a null result to prove that
        // a window has closed.
        WorkingWindow *find(WindowName name) { return windows().find(name); }
        // Opens the named window with an explicit request, bypassing the Lists window that
        // normally builds one.
        WorkingWindow *openWith(WindowName name, const WindowRequest &request) { return windows().open(name, request); }
    };

    // Marks every row whose UserRole data equals id as selected, without clearing earlier
    // selections, so two calls leave two rows selected.
    static void selectIn(QListWidget *list, qint64 id)
    {
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->data(Qt::UserRole).toLongLong() == id)
                list->item(row)->setSelected(true);
        }
    }
    // Collects the text of every row in display order, so a whole list can be compared in one
    // QCOMPARE.
    static QStringList texts(const QListWidget *list)
    {
        QStringList result;
        for (int row = 0; row < list->count(); ++row)
            result.append(list->item(row)->text());
        return result;
    }
    // Moves the box to the item carrying `carried` and then emits activated by hand, because
    // setCurrentIndex alone never emits activated. If no item carries the value, findData gives
    // -1, the box ends up with no current item, and activated(-1) is emitted.
    static void choose(QComboBox *box, qint64 carried)
    {
        box->setCurrentIndex(box->findData(carried));
        Q_EMIT box->activated(box->currentIndex());
    }

private Q_SLOTS:
    // Each slot builds its own fixture, so no data or open window carries over from one slot to
    // the next.
    void familyDeactivatedOnTheSampleCenterLeavesTheListsAndComesBack();
    void activationRefusalsChangeNothing();
    void waitingListSetsPrioritiesAndTakesChildrenIn();
    void groupChangeAcrossBillingTypesGivesEachChildARateOfItsType();
    void groupChangeOfClassOnlyOpensTheClassList();
    void incidentIsAddedThenEditedInPlaceAndPrinted();
    void notesGoToEveryFamilyOfAProgram();
    void checklistDatesFollowTheTicks();
    void commandLineDeactivatesAndActivatesAFamily();
};

void ActivationWindowsTest::familyDeactivatedOnTheSampleCenterLeavesTheListsAndComesBack()
{
    // The fixture and the sample center are given the same day, so the generated records and the
    // windows' notion of today agree.
    const QDate today(2024, 3, 20);
    // The folder starts empty; makeSampleCenter below writes every database the windows read.
    WindowTestFixture desk(today, WindowTestFixture::Folder::Empty);
    makeSampleCenter(desk.folder, {8, 1, 3}, today);
    // Settings are loaded only after makeSampleCenter has run, so the session sees the center the
    // sample wrote rather than the empty folder's settings.
    desk.session.center = loadCenterSettings(desk.folder);
    auto *lists = dynamic_cast<CFiles *>(desk.windows().activate(window::CFiles));
    const QList<qint64> families = lists->familyIds();
    // The second listed family is used, so this test needs the sample center to list at least two
    // families.
    const qint64 chosen = families.at(1);
    // Both counts are taken before any change, so after reactivation the test can prove everything
    // came back exactly.
    const int childrenBefore = int(lists->childIds().size());
    const int billedBefore = int(billingFamilies(desk.folder).size());

    // De-Activate replaces the Lists window with the activation window, as the next checks
    // confirm.
    click(lists, QStringLiteral("DeActivateButton"));
    WorkingWindow *window = desk.windows().find(window::Activate);
    QCOMPARE(window->windowTitle(), QStringLiteral("De-Activate"));
    QVERIFY(!desk.windows().find(window::CFiles));
    QVERIFY(control<QWidget>(window, QStringLiteral("SSOption1_0"))->isVisibleTo(window));
    // SSOption1_0 switches the activation window to whole families; its label then reads Clients
    // and every listed family is offered.
    click(window, QStringLiteral("SSOption1_0"));
    QCOMPARE(control<QLabel>(window, QStringLiteral("Label2"))->text(), QStringLiteral("Clients"));
    auto *list = control<QListWidget>(window, QStringLiteral("List2"));
    QCOMPARE(list->count(), families.size());
    selectIn(list, chosen);
    // No answer is queued on the prompter, and the checks below show that deactivation goes ahead
    // after the Are you sure? question.
    click(window, QStringLiteral("Command3D2"));
    QCOMPARE(desk.prompter.messages.last().title, QStringLiteral("De-Activate"));
    QCOMPARE(desk.prompter.texts(), QStringList{QStringLiteral("Are you sure?")});

    // The Lists window is back, rebuilt without the family and its children.
    lists = dynamic_cast<CFiles *>(desk.windows().find(window::CFiles));
    QVERIFY(lists);
    QVERIFY(!desk.windows().find(window::Activate));
    QVERIFY(desk.session.windowRequest.isEmpty());
    QVERIFY(!lists->familyIds().contains(chosen));
    // Fewer children are listed afterwards, so deactivating a family also takes its children off
    // the Lists window.
    QVERIFY(lists->childIds().size() < childrenBefore);
    QCOMPARE(billingFamilies(desk.folder).size(), billedBefore - 1);

    // Reactivation follows the same route through the Activate button; the family deactivated
    // above now appears in the activate list, so exactly one row matches.
    click(lists, QStringLiteral("ActivateButton"));
    window = desk.windows().find(window::Activate);
    QVERIFY(!desk.windows().find(window::CFiles));
    click(window, QStringLiteral("SSOption1_0"));
    list = control<QListWidget>(window, QStringLiteral("List2"));
    selectIn(list, chosen);
    QCOMPARE(list->selectedItems().size(), 1);
    click(window, QStringLiteral("Command3D2"));
    lists = dynamic_cast<CFiles *>(desk.windows().find(window::CFiles));
    QVERIFY(lists->familyIds().contains(chosen));
    // The child count returns to its earlier value and billing lists the family again, so
    // reactivating a family brings its children back with it.
    QCOMPARE(lists->childIds().size(), childrenBefore);
    QCOMPARE(billingFamilies(desk.folder).size(), billedBefore);
}

void ActivationWindowsTest::activationRefusalsChangeNothing()
{
    Desk desk;
    const qint64 smith = desk.family(QStringLiteral("Smith"));
    const qint64 ann = desk.child(smith, QStringLiteral("Ann"));

    // The window is opened with a request, so the mode comes from request.use rather than from a
    // Lists window button.
    WindowRequest request;
    request.use = ActivationMode::Activate;
    WorkingWindow *window = desk.openWith(window::Activate, request);
    // SSOption1_1 lists children. In Activate mode Ann is already active, so the list is empty and
    // acting is refused with nobodyMessage while the window stays open.
    click(window, QStringLiteral("SSOption1_1"));
    QCOMPARE(control<QListWidget>(window, QStringLiteral("List2"))->count(), 0);
    click(window, QStringLiteral("Command3D2"));
    QCOMPARE(desk.prompter.texts(), QStringList{Activation::nobodyMessage()});
    QVERIFY(desk.find(window::Activate));

    request.use = ActivationMode::Deactivate;
    window = desk.openWith(window::Activate, request);
    click(window, QStringLiteral("SSOption1_1"));
    selectIn(control<QListWidget>(window, QStringLiteral("List2")), ann);
    // The queued No answers the confirmation question, so nothing is written and the window stays
    // open.
    desk.prompter.answers.enqueue(Prompter::Answer::No);
    click(window, QStringLiteral("Command3D2"));
    QVERIFY(desk.find(window::Activate));
    QCOMPARE(desk.childField(ann, QStringLiteral("Delete")).toInt(), 0);
    // Cancel changes nothing either.
    click(window, QStringLiteral("Command3D1"));
    QVERIFY(!desk.find(window::Activate));
    QCOMPARE(desk.childField(ann, QStringLiteral("Delete")).toInt(), 0);
}

void ActivationWindowsTest::waitingListSetsPrioritiesAndTakesChildrenIn()
{
    Desk desk;
    // Ava belongs to an inactive family and Zoe to an active one. Both children are stored
    // deactivated with large ChildOrder values, and both appear on the waiting list.
    const qint64 family = desk.family(QStringLiteral("Wait"), false);
    const qint64 ava = desk.child(family, QStringLiteral("Ava"), false, 32002);
    const qint64 zed = desk.family(QStringLiteral("Zed"));
    desk.child(zed, QStringLiteral("Zoe"), false, 32001);
    CFiles *lists = desk.lists();
    // SSCommand3 on the Lists window opens the activation window in waiting-list mode. It is
    // titled Waiting list, its action button reads Activate, and the families/children option is
    // hidden.
    click(lists, QStringLiteral("SSCommand3"));
    WorkingWindow *window = desk.find(window::Activate);
    QCOMPARE(window->windowTitle(), QStringLiteral("Waiting list"));
    QCOMPARE(control<QPushButton>(window, QStringLiteral("Command3D2"))->text(), QStringLiteral("&Activate"));
    QVERIFY(!control<QWidget>(window, QStringLiteral("SSOption1_0"))->isVisibleTo(window));
    auto *list = control<QListWidget>(window, QStringLiteral("List2"));
    // Each entry shows the priority one above the stored value and right-aligned to two places
    // before the name; for example, priority 0 set below is shown as " 1".
    QCOMPARE(texts(list), (QStringList{QStringLiteral(" 4 Kid, Ava"), QStringLiteral(" 4 Kid, Zoe")}));

    auto *priority = control<QComboBox>(window, QStringLiteral("Combo1"));
    // Picking a priority with no child selected is refused, and the stored priority stays at the
    // default.
    Q_EMIT priority->activated(0);
    QCOMPARE(desk.prompter.texts(), QStringList{QStringLiteral("You must select a client before setting a priority.")});
    QVERIFY(Activation(desk.folder).waitingChildren().value(0).priority == Activation::defaultPriority);

    // Selecting a row moves the combo to that child's stored priority, since the combo index
    // equals the priority.
    list->setCurrentRow(0);
    QCOMPARE(priority->currentIndex(), Activation::defaultPriority);
    priority->setCurrentIndex(0);
    Q_EMIT priority->activated(0);
    QCOMPARE(Activation(desk.folder).priority(ava), 0);
    QCOMPARE(list->item(0)->text(), QStringLiteral(" 1 Kid, Ava"));

    // Activate takes Ava in: her ChildOrder becomes 2, Delete is cleared, and she leaves the list,
    // leaving Zoe as row 0.
    click(window, QStringLiteral("Command3D2"));
    QCOMPARE(desk.childField(ava, QStringLiteral("ChildOrder")).toInt(), 2);
    QCOMPARE(desk.childField(ava, QStringLiteral("Delete")).toInt(), 0);
    QCOMPARE(texts(list), QStringList{QStringLiteral(" 4 Kid, Zoe")});

    // Nothing selected: the window says so and takes nobody in.
    list->clearSelection();
    click(window, QStringLiteral("Command3D2"));
    QCOMPARE(Activation(desk.folder).waitingChildren().size(), 1);

    // "Edit" hands the waiting child's family to the family window.
    list->setCurrentRow(0);
    // The Edit button closes the waiting list and opens the family window for the selected child's
    // family. Row 0 is now Zoe, so the family is Zed's, and the session's windowRequest reads
    // Priority afterwards.
    click(window, QStringLiteral("SSCommand1"));
    QVERIFY(!desk.find(window::Activate));
    WorkingWindow *familyWindow = desk.find(window::AddNewClient);
    QVERIFY(familyWindow);
    QCOMPARE(familyWindow->windowTitle(), QStringLiteral("Edit Client File - Waiting Children"));
    QCOMPARE(familyWindow->request().clientId, std::optional<qint64>(zed));
    QCOMPARE(desk.session.windowRequest, QStringLiteral("Priority"));
}

void ActivationWindowsTest::groupChangeAcrossBillingTypesGivesEachChildARateOfItsType()
{
    Desk desk;
    // One hourly table and two weekly tables. The weekly tables are inserted Half week first, yet
    // the new-rate box lists Full week first, so the box sorts by table name.
    Database rates = desk.database(QStringLiteral("Rateinfo.Mdb"));
    const qint64 hourly = rates.insert(QStringLiteral("Hourly"), {{QStringLiteral("Table name"), QStringLiteral("By hour")}});
    rates.insert(QStringLiteral("Weekly"), {{QStringLiteral("Table name"), QStringLiteral("Half week")}});
    const qint64 weekly = rates.insert(QStringLiteral("Weekly"), {{QStringLiteral("Table name"), QStringLiteral("Full week")}});
    const qint64 family = desk.family(QStringLiteral("Smith"));
    // Both children are billed by type 0 at the hourly table, so picking that type and table below
    // lists them both.
    const FieldValues byHour = {{QStringLiteral("BillTypeRate"), 0}, {QStringLiteral("Rate"), hourly}};
    const qint64 ann = desk.child(family, QStringLiteral("Ann"), true, 1, byHour);
    const qint64 bob = desk.child(family, QStringLiteral("Bob"), true, 2, byHour);

    WorkingWindow *window = desk.open(window::ChangeInfo);
    auto *currentRates = control<QComboBox>(window, QStringLiteral("Combo1_3"));
    auto *newRates = control<QComboBox>(window, QStringLiteral("Combo3_3"));
    // No rate table is offered before its billing type is known.
    QCOMPARE(currentRates->count(), 0);
    QCOMPARE(control<QComboBox>(window, QStringLiteral("Combo1_5"))->count(), 0);

    // Combo1_2 is the current billing type; once type 0 is chosen, the current-rate box offers the
    // one hourly table.
    choose(control<QComboBox>(window, QStringLiteral("Combo1_2")), 0);
    QCOMPARE(currentRates->count(), 1);
    // Choosing the current rate lists the children on that type and rate. The save button is still
    // disabled at this point.
    choose(currentRates, hourly);
    auto *children = control<QListWidget>(window, QStringLiteral("List1"));
    QCOMPARE(texts(children), (QStringList{QStringLiteral("Kid, Ann (Smith, Pat)"), QStringLiteral("Kid, Bob (Smith, Pat)")}));
    QVERIFY(!control<QPushButton>(window, QStringLiteral("Command3D1"))->isEnabled());

    // Combo3_2 is the new billing type; choosing type 2 fills the new-rate box with the two weekly
    // tables.
    choose(control<QComboBox>(window, QStringLiteral("Combo3_2")), 2);
    QCOMPARE(newRates->count(), 2);
    // The new rates are the weekly ones, whatever numbers the hourly table uses.
    QCOMPARE(newRates->itemText(0), QStringLiteral("Full week"));
    QCOMPARE(newRates->itemText(1), QStringLiteral("Half week"));
    children->selectAll();
    // A new type without its rate is refused and stores nothing.
    click(window, QStringLiteral("Command3D1"));
    QCOMPARE(desk.prompter.texts(), QStringList{GroupChanges::rateNeededMessage(Side::Parent)});
    QCOMPARE(desk.childField(ann, QStringLiteral("BillTypeRate")).toInt(), 0);

    choose(newRates, weekly);
    click(window, QStringLiteral("Command3D1"));
    // Both selected children now carry type 2 and the chosen weekly table's id.
    for (qint64 child : {ann, bob}) {
        QCOMPARE(desk.childField(child, QStringLiteral("BillTypeRate")).toInt(), 2);
        QCOMPARE(desk.childField(child, QStringLiteral("Rate")).toLongLong(), weekly);
    }
    // The list empties after the change, since no child is left on the old type and rate, and
    // saving is disabled again.
    QCOMPARE(children->count(), 0);
    QVERIFY(!control<QPushButton>(window, QStringLiteral("Command3D1"))->isEnabled());
}

void ActivationWindowsTest::groupChangeOfClassOnlyOpensTheClassList()
{
    Desk desk;
    Database groups = desk.database(QStringLiteral("Groups.Mdb"));
    const qint64 toddlers = groups.insert(QStringLiteral("Classrooms"), {{QStringLiteral("Classroom Name"), QStringLiteral("Toddlers")}});
    const qint64 preschool = groups.insert(QStringLiteral("Classrooms"), {{QStringLiteral("Classroom Name"), QStringLiteral("Preschool")}});
    const qint64 ann = desk.child(desk.family(QStringLiteral("Smith")), QStringLiteral("Ann"), true, 1,
                                  {{QStringLiteral("Class"), toddlers}, {QStringLiteral("Program"), 4}});
    WorkingWindow *window = desk.open(window::ChangeInfo);
    // Combo1_0 is the current class. Choosing it enables only Combo3_0 among the groupSettingCount
    // new-value boxes, so only the class can be changed.
    choose(control<QComboBox>(window, QStringLiteral("Combo1_0")), toddlers);
    for (int row = 0; row < groupSettingCount; ++row)
        QCOMPARE(control<QComboBox>(window, QStringLiteral("Combo3_%1").arg(row))->isEnabled(), row == 0);
    choose(control<QComboBox>(window, QStringLiteral("Combo3_0")), preschool);
    control<QListWidget>(window, QStringLiteral("List1"))->selectAll();
    click(window, QStringLiteral("Command3D1"));
    QCOMPARE(desk.childField(ann, QStringLiteral("Class")).toLongLong(), preschool);
    // The program column keeps its value, so a class change writes only Class.
    QCOMPARE(desk.childField(ann, QStringLiteral("Program")).toInt(), 4);

    // Command1 resets the window: the current-class box has no selection and the new-class box is
    // disabled again.
    click(window, QStringLiteral("Command1"));
    QCOMPARE(control<QComboBox>(window, QStringLiteral("Combo1_0"))->currentIndex(), -1);
    QVERIFY(!control<QComboBox>(window, QStringLiteral("Combo3_0"))->isEnabled());
}

void ActivationWindowsTest::incidentIsAddedThenEditedInPlaceAndPrinted()
{
    Desk desk;
    const qint64 ann = desk.child(desk.family(QStringLiteral("Smith")), QStringLiteral("Ann"));
    const qint64 bob = desk.child(desk.family(QStringLiteral("Jones")), QStringLiteral("Bob"));
    WindowRequest request;
    // The request names the child and a title, so the incident list opens with Ann as its current
    // entry.
    request.title = QStringLiteral("Incident List");
    request.childId = ann;
    WorkingWindow *list = desk.openWith(window::IncidentList, request);
    QCOMPARE(control<QListWidget>(list, QStringLiteral("List2"))->currentItem()->text(), QStringLiteral("Kid, Ann"));

    // Command3D1 on the list window opens the details window in add mode for that child.
    click(list, QStringLiteral("Command3D1"));
    auto *window = qobject_cast<IncidentDetails *>(desk.find(window::IncidentDetails));
    QCOMPARE(window->windowTitle(), QStringLiteral("Add New Incident"));
    QCOMPARE(control<QLabel>(window, QStringLiteral("Label5"))->text(), QStringLiteral("Kid, Ann"));
    // Printing stays disabled until the incident has been saved and has a number.
    QVERIFY(!control<QPushButton>(window, QStringLiteral("SSCommand1"))->isEnabled());
    QCOMPARE(control<QComboBox>(window, QStringLiteral("Combo1"))->count(), 5);
    control<QComboBox>(window, QStringLiteral("Combo1"))->setCurrentText(QStringLiteral("Biting"));
    type(window, QStringLiteral("MaskedEdit5_0"), QStringLiteral("Bit a friend at lunch"));
    // The first save has a type and a description line but no initials, so it is refused and
    // nothing is stored.
    click(window, QStringLiteral("Command3D1"));
    QCOMPARE(desk.prompter.texts(), QStringList{Incidents::initialsNeededMessage()});
    QCOMPARE(Incidents(desk.folder, Person::child()).incidentsOf(ann).size(), 0);

    type(window, QStringLiteral("MaskedEdit4"), QStringLiteral("JD"));
    // With initials present, the save stores the incident and gives it a non-zero number. It
    // enables printing, shows 1 in Label7 and adds a row to the list window with the initials and
    // date separated by a tab.
    click(window, QStringLiteral("Command3D1"));
    const qint64 number = window->incidentNumber();
    QVERIFY(number != 0);
    QVERIFY(control<QPushButton>(window, QStringLiteral("SSCommand1"))->isEnabled());
    QCOMPARE(control<QLabel>(window, QStringLiteral("Label7"))->text(), QStringLiteral("1"));
    QCOMPARE(texts(control<QListWidget>(list, QStringLiteral("List1"))), QStringList{QStringLiteral("JD\t03/05/2024")});

    // Another child's incident written meanwhile is not the one the next save edits.
    Incident other;
    other.personId = bob;
    other.initials = QStringLiteral("XY");
    // Bob's incident is written straight to the store while Ann's window stays open; the next save
    // must still update Ann's incident by its number.
    Incidents(desk.folder, Person::child()).add(other);
    type(window, QStringLiteral("MaskedEdit5_6"), QStringLiteral("Talked with both"));
    click(window, QStringLiteral("Command3D1"));
    const QList<Incident> stored = Incidents(desk.folder, Person::child()).incidentsOf(ann);
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().number, number);
    QCOMPARE(stored.first().type, QStringLiteral("Biting"));
    QCOMPARE(stored.first().lines[6], QStringLiteral("Talked with both"));
    QCOMPARE(Incidents(desk.folder, Person::child()).incidentsOf(bob).value(0).lines[6], QString());

    // Printing fills the session report with the report file, a selection formula built from the
    // incident number, and the title.
    click(window, QStringLiteral("SSCommand1"));
    QCOMPARE(desk.session.report.reportFile, QStringLiteral("IncidentHistory.rpt"));
    QCOMPARE(desk.session.report.reportSelection, QStringLiteral("{Incident.IncidentNumber}=%1").arg(number));
    QCOMPARE(desk.session.report.reportTitle, QStringLiteral("Incident History"));

    // The incident is shown again from the list, and deleted there after asking.
    auto *entries = control<QListWidget>(list, QStringLiteral("List1"));
    entries->setCurrentRow(0);
    // itemActivated is emitted by hand, as a double-click would emit it, and reopens the incident
    // read-only under the Explore title.
    Q_EMIT entries->itemActivated(entries->item(0));
    window = qobject_cast<IncidentDetails *>(desk.find(window::IncidentDetails));
    QCOMPARE(window->windowTitle(), QStringLiteral("Explore Incident"));
    QCOMPARE(control<QLabel>(window, QStringLiteral("Label11"))->text(), QStringLiteral("JD"));
    QCOMPARE(control<QLineEdit>(window, QStringLiteral("MaskedEdit5_0"))->text(), QStringLiteral("Bit a friend at lunch"));
    desk.prompter.messages.clear();
    // No answer is queued, so the delete confirmation, which names the initials, the date and the
    // child, goes ahead and removes Ann's only incident.
    click(list, QStringLiteral("SSCommand1"));
    QCOMPARE(desk.prompter.messages.last().title, QStringLiteral("Delete Record?"));
    QCOMPARE(desk.prompter.texts().last(),
             QStringLiteral("Are you sure you want to delete\nIncident by JD on 03/05/2024 for\nKid, Ann"));
    QVERIFY(Incidents(desk.folder, Person::child()).incidentsOf(ann).isEmpty());
}

void ActivationWindowsTest::notesGoToEveryFamilyOfAProgram()
{
    Desk desk;
    Database groups = desk.database(QStringLiteral("Groups.Mdb"));
    // Ann and Cy are active children in the Full Time program; Bo is deactivated in it, so Baker's
    // family must not receive the note.
    const qint64 fullTime = groups.insert(QStringLiteral("Programs"), {{QStringLiteral("Program Name"), QStringLiteral("Full Time")}});
    const qint64 a = desk.family(QStringLiteral("Adams"));
    const qint64 b = desk.family(QStringLiteral("Baker"));
    const qint64 c = desk.family(QStringLiteral("Clark"));
    desk.child(a, QStringLiteral("Ann"), true, 1, {{QStringLiteral("Program"), fullTime}});
    desk.child(c, QStringLiteral("Cy"), true, 1, {{QStringLiteral("Program"), fullTime}});
    desk.child(b, QStringLiteral("Bo"), false, 1, {{QStringLiteral("Program"), fullTime}});

    WorkingWindow *window = desk.open(window::ClientNotes);
    // SSOption2_1 shows the program list. Selecting a program then selects its families, two here,
    // leaving Baker out.
    click(window, QStringLiteral("SSOption2_1"));
    auto *programs = control<QListWidget>(window, QStringLiteral("List1"));
    QVERIFY(programs->isVisibleTo(window));
    programs->item(0)->setSelected(true);
    auto *names = control<QListWidget>(window, QStringLiteral("List2"));
    QCOMPARE(names->selectedItems().size(), 2);
    control<QPlainTextEdit>(window, QStringLiteral("Text1"))->setPlainText(QStringLiteral("Pictures on Friday"));
    // Saving writes the same text to each selected family and shows a Save notes message; Baker's
    // note stays empty.
    click(window, QStringLiteral("Command3D2"));
    QCOMPARE(desk.prompter.messages.last().title, QStringLiteral("Save notes"));
    TimeclockNotes notes(desk.folder, Person::child());
    QCOMPARE(notes.note(a), QStringLiteral("Pictures on Friday"));
    QCOMPARE(notes.note(c), QStringLiteral("Pictures on Friday"));
    QCOMPARE(notes.note(b), QString());

    // Editing one family's note; a second selection is refused.
    window = desk.open(window::ClientNotes);
    auto *action = control<QComboBox>(window, QStringLiteral("Combo1"));
    // Action 1 is chosen through a hand-emitted activated signal, since setCurrentIndex alone does
    // not emit it; two family names are then listed.
    action->setCurrentIndex(1);
    Q_EMIT action->activated(1);
    names = control<QListWidget>(window, QStringLiteral("List2"));
    QCOMPARE(names->count(), 2);
    // Selecting a family loads its stored note into the text box, and saving replaces only that
    // family's note.
    names->item(0)->setSelected(true);
    auto *text = control<QPlainTextEdit>(window, QStringLiteral("Text1"));
    QCOMPARE(text->toPlainText(), QStringLiteral("Pictures on Friday"));
    text->setPlainText(QStringLiteral("Pay by Monday"));
    click(window, QStringLiteral("Command3D2"));
    QCOMPARE(notes.note(a), QStringLiteral("Pay by Monday"));
    QCOMPARE(notes.note(c), QStringLiteral("Pictures on Friday"));

    window = desk.open(window::ClientNotes);
    action = control<QComboBox>(window, QStringLiteral("Combo1"));
    action->setCurrentIndex(1);
    Q_EMIT action->activated(1);
    // In this mode Command1 is refused with onlyOneMessage, and the action box goes back to its
    // first entry.
    click(window, QStringLiteral("Command1"));
    QCOMPARE(desk.prompter.texts().last(), ClientNotes::onlyOneMessage());
    QCOMPARE(action->currentIndex(), 0);
}

void ActivationWindowsTest::checklistDatesFollowTheTicks()
{
    Desk desk;
    const qint64 employee = desk.database(QStringLiteral("Employee.MDB"))
                                .insert(QStringLiteral("Employee Information"),
                                        {{QStringLiteral("Emp Last Name"), QStringLiteral("Lee")},
                                         {QStringLiteral("Emp First Name"), QStringLiteral("Kim")},
                                         {QStringLiteral("Delete"), false}});
    // Only the first two checklist names are set. The third checkbox is therefore disabled, which
    // the next check shows.
    CheckListNames names;
    names[0] = QStringLiteral("Fire exits");
    names[1] = QStringLiteral("First aid kit");
    CheckLists(desk.folder, Person::employee()).saveNames(names);
    WindowRequest request;
    request.person = Person::employee();
    request.employeeId = employee;
    WorkingWindow *window = desk.openWith(window::CheckList, request);
    QCOMPARE(window->windowTitle(), QStringLiteral("Checklist for Lee, Kim"));
    QVERIFY(!control<QCheckBox>(window, QStringLiteral("Check1_2"))->isEnabled());

    // Ticking the first box fills its date field with the fixture's day.
    click(window, QStringLiteral("Check1_0"));
    QCOMPARE(control<QLineEdit>(window, QStringLiteral("MaskEdBox1_0"))->text(), QStringLiteral("03/05/2024"));
    // Typing a date ticks the matching box and clearing the date unticks it, so the ticks follow
    // the dates both ways.
    type(window, QStringLiteral("MaskEdBox1_1"), QStringLiteral("03012024"));
    QVERIFY(control<QCheckBox>(window, QStringLiteral("Check1_1"))->isChecked());
    type(window, QStringLiteral("MaskEdBox1_1"), QString());
    QVERIFY(!control<QCheckBox>(window, QStringLiteral("Check1_1"))->isChecked());
    // Read as month, day and year, this entry has month 13 and day 45, so the save is refused with
    // invalidDateMessage and no items are stored.
    type(window, QStringLiteral("MaskEdBox1_1"), QStringLiteral("13452024"));
    click(window, QStringLiteral("Command3D1"));
    QCOMPARE(desk.prompter.texts(), QStringList{CheckList::invalidDateMessage()});
    QCOMPARE(CheckLists(desk.folder, Person::employee()).items(employee), CheckListItems{});

    // With the bad date cleared, row 1 is unticked. The save then stores row 0 ticked with its
    // date and row 1 as a default item.
    type(window, QStringLiteral("MaskEdBox1_1"), QString());
    click(window, QStringLiteral("Command3D1"));
    const CheckListItems items = CheckLists(desk.folder, Person::employee()).items(employee);
    QCOMPARE(items[0], (CheckListItem{true, QDate(2024, 3, 5)}));
    QCOMPARE(items[1], CheckListItem{});
}

void ActivationWindowsTest::commandLineDeactivatesAndActivatesAFamily()
{
    Desk desk;
    const qint64 smith = desk.family(QStringLiteral("Smith"));
    desk.child(smith, QStringLiteral("Ann"));
    // Runs the command-line tool with the test's data folder appended and waits up to sixty
    // seconds. It returns the exit code and whatever the tool wrote to standard error.
    const auto cli = [&](const QStringList &arguments) {
        QProcess process;
        process.start(QStringLiteral(KETORA_CLI), arguments + QStringList{QStringLiteral("--data"), desk.folder.path()});
        process.waitForFinished(60000);
        return std::pair(process.exitCode(), QString::fromUtf8(process.readAllStandardError()));
    };
    const QString id = QString::number(smith);
    // A successful deactivate exits with 0 and leaves no family for billing.
    QCOMPARE(cli({QStringLiteral("deactivate"), QStringLiteral("--family"), id}).first, 0);
    QVERIFY(billingFamilies(desk.folder).isEmpty());
    // Already deactivated: refused with a message.
    const auto [again, message] = cli({QStringLiteral("deactivate"), QStringLiteral("--family"), id});
    QCOMPARE(again, 1);
    QVERIFY(message.contains(QStringLiteral("Family %1").arg(smith)));
    // Reactivation exits with 0 and the family is billed again.
    QCOMPARE(cli({QStringLiteral("activate"), QStringLiteral("--family"), id}).first, 0);
    QCOMPARE(billingFamilies(desk.folder).size(), 1);
    // Naming both a family and a child exits with code 2, and a child id that does not exist exits
    // with code 1.
    QCOMPARE(cli({QStringLiteral("activate"), QStringLiteral("--family"), id, QStringLiteral("--child"), id}).first, 2);
    QCOMPARE(cli({QStringLiteral("deactivate"), QStringLiteral("--child"), QStringLiteral("999")}).first, 1);
}

QTEST_MAIN(ActivationWindowsTest)
#include "tst_activationwindows.moc"
