/*
 * Tests the Lists window on a small hand-built center. The Desk fixture registers the window with
 * its manager and records help requests, and addCenter writes two families, their children and
 * sponsors, one classroom and one blank employee. Each slot opens the window through activate,
 * drives its tabs, filter radios, list entries and buttons, and reads back the window's id
 * accessors, labels, the session's current ids and flags, and which other windows the manager
 * holds. The last slot checks that the window closes only while session.windowRequest is set, and
 * what it restores when opened again.
 */
#include "records/windows/CFiles.h"
#include "records/windows/RecordsWindowNames.h"
#include "shell/windows/MdiWindowManager.h"
#include "support/WindowTestFixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace ketora;

// The Lists window driven as a user drives it, offscreen, on a small center.
class CFilesTest : public QObject {
    Q_OBJECT

private:
    // A fresh data folder and the program's window manager, recording the help topics asked
    // for.
    struct Desk : WindowTestFixture {
        // Help topics in the order they were asked for; filled by the handler installed in the
        // constructor.
        QList<int> helpTopics;
        // Row ids written by addCenter; they stay zero in a Desk whose addCenter was not called.
        qint64 smith = 0;
        qint64 adams = 0;
        qint64 tom = 0;
        qint64 ann = 0;
        qint64 zoe = 0;
        qint64 toddlers = 0;

        Desk()
        {
            // Registers the Lists window with this fixture's manager, session and prompter, and
            // replaces the help handler so each requested topic is recorded.
            registerListsWindow(windows(), session, prompter);
            windows().helpHandler = [this](int topic) { helpTopics.append(topic); };
        }

        // Two families: Smith with Ann and Tom (and a deactivated child) and two sponsors,
        // Adams with Zoe in the toddler room. Smith's stored count says 3.
        void addCenter()
        {
            Database clients = Database::open(folder, QStringLiteral("Clients.MDB"));
            Database children = Database::open(folder, QStringLiteral("Children.MDB"));
            Database groups = Database::open(folder, QStringLiteral("Groups.Mdb"));
            toddlers = groups.insert(QStringLiteral("Classrooms"),
                                     {{QStringLiteral("Classroom Name"), QStringLiteral("Toddlers")}});
            // Smith's stored children count is 3 while only two of Smith's children are active,
            // which lets the test see the window correct the count.
            const auto family = [&clients](const char *last, const char *first, int count) {
                return clients.insert(QStringLiteral("Parents Information"),
                                      {{QStringLiteral("Mother Last Name"), QLatin1String(last)},
                                       {QStringLiteral("Mother First Name"), QLatin1String(first)},
                                       {QStringLiteral("Number of Children"), count},
                                       {QStringLiteral("Delete"), false}});
            };
            // Smith's children get classroom 0, so only Zoe, in Toddlers, passes the classroom
            // filter.
            const auto child = [&children](qint64 clientId, const char *last, const char *first,
                                           qint64 classroom, bool deactivated, bool custodyPapers = false) {
                return children.insert(QStringLiteral("Children Information"),
                                       {{QStringLiteral("ClientID"), clientId},
                                        {QStringLiteral("ChildLastName"), QLatin1String(last)},
                                        {QStringLiteral("ChildFirstName"), QLatin1String(first)},
                                        {QStringLiteral("Class"), classroom},
                                        {QStringLiteral("Delete"), deactivated},
                                        {QStringLiteral("CustodyPapers"), custodyPapers}});
            };
            smith = family("Smith", "Anna", 3);
            adams = family("Adams", "Beth", 1);
            tom = child(smith, "Smith", "Tom", 0, false);
            ann = child(smith, "Smith", "Ann", 0, false, true);
            // Gone is stored deactivated and so never appears on the Lists window.
            child(smith, "Smith", "Gone", 0, true);
            zoe = child(adams, "Adams", "Zoe", toddlers, false);
            clients.insert(QStringLiteral("Sponsors"),
                           {{QStringLiteral("ClientID"), smith},
                            {QStringLiteral("LastName1"), QStringLiteral("Brown")},
                            {QStringLiteral("FirstName1"), QStringLiteral("Gran")},
                            {QStringLiteral("LastName2"), QStringLiteral("Smith")},
                            {QStringLiteral("FirstName2"), QStringLiteral("Uncle")}});
            clients.insert(QStringLiteral("Sponsors"),
                           {{QStringLiteral("ClientID"), adams},
                            {QStringLiteral("LastName1"), QStringLiteral("Carter")},
                            {QStringLiteral("FirstName1"), QStringLiteral("Aunt")}});
            // An employee with empty names, which the employee tab lists as "Blank Record, Please
            // Correct".
            Database::open(folder, QStringLiteral("Employee.MDB"))
                .insert(QStringLiteral("Employee Information"),
                        {{QStringLiteral("Emp Last Name"), QStringLiteral("")},
                         {QStringLiteral("Emp First Name"), QStringLiteral("")}});
        }

        CFiles *open() { return dynamic_cast<CFiles *>(windows().activate(window::CFiles)); }
        WorkingWindow *find(WindowName name) { return windows().find(name); }
    };

    // Wraps the fixture lookup and aborts the run with qFatal when no widget has that name, so a
    // renamed control fails with its name rather than on a null pointer.
    template <typename T> static T *control(QWidget *window, const QString &name)
    {
        T *widget = WindowTestFixture::control<T>(window, name);
        if (!widget)
            qFatal("control %s not found", qPrintable(name));
        return widget;
    }
    // Returns the list on the tab with this index: in these tests 0 is families, 1 children, 2
    // employees and 3 sponsors.
    static QListWidget *list(QWidget *window, int index)
    {
        return control<QListWidget>(window, QStringLiteral("List1_%1").arg(index));
    }
    // Texts of the selected rows, in display order.
    static QStringList selectedTexts(QListWidget *list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->isSelected())
                texts.append(list->item(row)->text());
        }
        return texts;
    }
    // Clicks the centre of the row's rectangle on the list's viewport, so the list's own mouse
    // handling selects the row and emits its signals.
    static void clickEntry(QListWidget *list, int row)
    {
        const QRect place = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    }
    // Sends a real left click to the named button, so its clicked handlers run.
    static void click(QWidget *window, const QString &name)
    {
        QTest::mouseClick(control<QAbstractButton>(window, name), Qt::LeftButton);
    }

private Q_SLOTS:
    void listsAndCounts();
    void selectionFollowsBetweenTabs();
    void classroomFilter();
    void filterWithoutClassroomsReturnsToAll();
    void employeeTab();
    void buttonsOpenTheirWindows();
    void closesOnlyOnRequestAndRemembers();
};

void CFilesTest::listsAndCounts()
{
    Desk desk;
    desk.addCenter();
    CFiles *window = desk.open();
    QCOMPARE(window->windowTitle(), QStringLiteral("KETORA Zevuve Lists"));
    QCOMPARE(control<QTabWidget>(window, QStringLiteral("SSTab1"))->tabText(3),
             QStringLiteral("Sponsors"));
    // Families are sorted by last name, so Adams precedes Smith. Children are sorted by last and
    // then first name, giving Zoe, then Ann and Tom.
    QCOMPARE(list(window, 0)->item(0)->text(), QStringLiteral("Adams, Beth"));
    QCOMPARE(window->familyIds(), (QList<qint64>{desk.adams, desk.smith}));
    QCOMPARE(window->childIds(), (QList<qint64>{desk.zoe, desk.ann, desk.tom}));
    // The parent's whole name; a mark is explained on its entry.
    QCOMPARE(list(window, 1)->item(0)->text(), QStringLiteral("Adams, Zoe (Adams, Beth)"));
    QCOMPARE(list(window, 1)->item(0)->toolTip(), QString());
    // Ann is stored with CustodyPapers set, so her entry carries the **CP** mark and a tooltip
    // explaining it; Zoe has neither.
    QCOMPARE(list(window, 1)->item(1)->text(), QStringLiteral("Smith, Ann **CP** (Smith, Anna)"));
    QCOMPARE(list(window, 1)->item(1)->toolTip(),
             QStringLiteral("**CP**: custody papers are on file for this child."));
    // Smith's stored three children are corrected to the two listed, Adams adds one.
    QCOMPARE(control<QLabel>(window, QStringLiteral("Label2"))->text(), QStringLiteral(" Clients: 2"));
    QCOMPARE(control<QLabel>(window, QStringLiteral("Label3"))->text(), QStringLiteral(" Children: 3"));
    // Three active children in total; Gone is excluded.
    QCOMPARE(window->activeChildCount(), 3);
    // The first child and its family are selected.
    QCOMPARE(window->selectedChildId(), std::optional<qint64>(desk.zoe));
    QCOMPARE(window->selectedFamilyId(), std::optional<qint64>(desk.adams));
    // The session's current client follows the selected family.
    QCOMPARE(desk.session.currentClientId, desk.adams);
}

void CFilesTest::selectionFollowsBetweenTabs()
{
    Desk desk;
    desk.addCenter();
    CFiles *window = desk.open();
    // The window is shown because this test clicks entries at their on-screen positions.
    window->show();

    // Clicking Smith selects Smith's first listed child, Ann, and marks both of Smith's sponsors.
    clickEntry(list(window, 0), 1);   // Smith
    QCOMPARE(desk.session.currentClientId, desk.smith);
    QCOMPARE(window->selectedChildId(), std::optional<qint64>(desk.ann));
    QCOMPARE(selectedTexts(list(window, 3)),
             (QStringList{QStringLiteral("Brown, Gran (Smith, Anna)"),
                          QStringLiteral("Smith, Uncle (Smith, Anna)")}));

    control<QTabWidget>(window, QStringLiteral("SSTab1"))->setCurrentIndex(1);
    // Clicking a child on the children tab moves the family selection and the session's current
    // client to that child's family.
    clickEntry(list(window, 1), 0);   // Zoe
    QCOMPARE(window->selectedFamilyId(), std::optional<qint64>(desk.adams));
    QCOMPARE(desk.session.currentClientId, desk.adams);
    QCOMPARE(selectedTexts(list(window, 3)), QStringList{QStringLiteral("Carter, Aunt (Adams, Beth)")});

    // A sponsor picks its family, and the sponsor selection is reduced to that family's.
    control<QTabWidget>(window, QStringLiteral("SSTab1"))->setCurrentIndex(3);
    clickEntry(list(window, 3), 0);   // Brown, Gran
    QCOMPARE(window->selectedFamilyId(), std::optional<qint64>(desk.smith));
    QCOMPARE(selectedTexts(list(window, 3)).size(), 2);
    QVERIFY(!selectedTexts(list(window, 3)).contains(QStringLiteral("Carter, Aunt (Adams, Beth)")));

    // Selecting a child by id also moves the family selection to its parent.
    window->selectChild(desk.tom);
    QCOMPARE(window->selectedChildId(), std::optional<qint64>(desk.tom));
    QCOMPARE(window->selectedFamilyId(), std::optional<qint64>(desk.smith));
    window->selectFamily(424242);   // not listed: nothing moves
    QCOMPARE(window->selectedFamilyId(), std::optional<qint64>(desk.smith));
}

void CFilesTest::classroomFilter()
{
    Desk desk;
    desk.addCenter();
    CFiles *window = desk.open();
    // Option1_1 filters by classroom. The box fills with the one classroom and picks it, leaving
    // only Adams, Zoe and one sponsor, and the child count label is hidden.
    click(window, QStringLiteral("Option1_1"));
    auto *groups = control<QComboBox>(window, QStringLiteral("Combo1"));
    QCOMPARE(groups->count(), 1);
    QCOMPARE(groups->currentText(), QStringLiteral("Toddlers"));
    QCOMPARE(window->familyIds(), QList<qint64>{desk.adams});
    QCOMPARE(window->childIds(), QList<qint64>{desk.zoe});
    QCOMPARE(list(window, 3)->count(), 1);
    QVERIFY(control<QLabel>(window, QStringLiteral("Label3"))->isHidden());
    QCOMPARE(control<QLabel>(window, QStringLiteral("Label2"))->text(), QStringLiteral(" Clients: 1"));

    // Back on Option1_0 every family is listed again, the child count returns, and no message was
    // shown at any point.
    click(window, QStringLiteral("Option1_0"));
    QCOMPARE(window->familyIds().size(), 2);
    QVERIFY(!control<QLabel>(window, QStringLiteral("Label3"))->isHidden());
    QVERIFY(desk.prompter.messages.isEmpty());
}

void CFilesTest::filterWithoutClassroomsReturnsToAll()
{
    Desk desk;
    desk.addCenter();
    // Removing every classroom before opening makes the classroom filter impossible.
    Database::open(desk.folder, QStringLiteral("Groups.Mdb")).execute(QStringLiteral("DELETE FROM Classrooms"));
    CFiles *window = desk.open();
    // The refusal explains where classrooms are added and puts the radio back on all families,
    // leaving the listing unchanged.
    click(window, QStringLiteral("Option1_1"));
    QCOMPARE(desk.prompter.texts(),
             QStringList{QStringLiteral("There are no classrooms yet. Click on Setup and then "
                                        "Programs/Classes to add classrooms.")});
    QVERIFY(control<QRadioButton>(window, QStringLiteral("Option1_0"))->isChecked());
    QCOMPARE(window->familyIds().size(), 2);

    // addCenter writes no programs, so the program filter is refused the same way.
    click(window, QStringLiteral("Option1_2"));
    QCOMPARE(desk.prompter.texts().last(),
             QStringLiteral("There are no programs yet. Click on Setup and then Programs/Classes "
                            "to add programs."));
    QVERIFY(control<QRadioButton>(window, QStringLiteral("Option1_0"))->isChecked());
}

void CFilesTest::employeeTab()
{
    Desk desk;
    desk.addCenter();
    CFiles *window = desk.open();
    QCOMPARE(window->helpTopic(), 425);
    QCOMPARE(control<QPushButton>(window, QStringLiteral("SSCommand3"))->text(), QStringLiteral("Waiting"));
    QVERIFY(control<QPushButton>(window, QStringLiteral("SSCommand7"))->isHidden());

    // Switching to the employees tab sets the session's employee mode, hides the child count and
    // Frame1, relabels SSCommand3 as Training and shows SSCommand7.
    window->setCurrentTab(ListsWindowApi::EmployeesTab);
    QVERIFY(desk.session.employeeMode);
    QCOMPARE(list(window, 2)->item(0)->text(), QStringLiteral("Blank Record, Please Correct"));
    QCOMPARE(control<QLabel>(window, QStringLiteral("Label2"))->text(), QStringLiteral(" Employees: 1"));
    QVERIFY(control<QLabel>(window, QStringLiteral("Label3"))->isHidden());
    QVERIFY(control<QGroupBox>(window, QStringLiteral("Frame1"))->isHidden());
    QCOMPARE(control<QPushButton>(window, QStringLiteral("SSCommand3"))->text(), QStringLiteral("Training"));
    QVERIFY(!control<QPushButton>(window, QStringLiteral("SSCommand7"))->isHidden());
    // SSCommand6 asks for help; the installed handler records the topic.
    click(window, QStringLiteral("SSCommand6"));
    QCOMPARE(desk.helpTopics, QList<int>{900});

    // Orientation needs a selected employee.
    click(window, QStringLiteral("SSCommand7"));
    QCOMPARE(desk.prompter.texts(),
             QStringList{QStringLiteral("You must first select an employee before using this option.")});
    QVERIFY(!desk.find(window::CheckList));
    list(window, 2)->setCurrentRow(0);
    click(window, QStringLiteral("SSCommand7"));
    // With an employee selected, the orientation checklist opens as a modal window.
    QVERIFY(desk.find(window::CheckList)->isModal());

    // Leaving the employees tab clears the session's employee mode.
    window->setCurrentTab(ListsWindowApi::SponsorsTab);
    QVERIFY(!desk.session.employeeMode);
}

void CFilesTest::buttonsOpenTheirWindows()
{
    Desk desk;
    desk.addCenter();
    CFiles *window = desk.open();

    click(window, QStringLiteral("AddButton"));
    QVERIFY(desk.find(window::AddNewClient));
    // AddButton opens the client window with a request that adds a new client.
    QVERIFY(desk.find(window::AddNewClient)->request().adds());

    window->setCurrentTab(ListsWindowApi::ChildrenTab);
    QVERIFY(!control<QPushButton>(window, QStringLiteral("AddButton"))->isEnabled());
    window->selectChild(desk.tom);
    // Edit with Tom selected opens the client window and the child window for Tom, and sets the
    // session's current child and client.
    click(window, QStringLiteral("EditButton"));
    QCOMPARE(desk.find(window::AddNewClient)->windowTitle(), QStringLiteral("Edit Client File"));
    QCOMPARE(desk.session.currentChildId, desk.tom);
    QCOMPARE(desk.session.currentClientId, desk.smith);
    QCOMPARE(desk.find(window::AddChild)->request().childId, std::optional<qint64>(desk.tom));
    // The Lists window still shows the child being edited.
    QCOMPARE(window->selectedChildId(), std::optional<qint64>(desk.tom));

    // SSCommand5 opens the incident list window under the Vacation Status title.
    click(window, QStringLiteral("SSCommand5"));
    QCOMPARE(desk.find(window::IncidentList)->windowTitle(),
             QStringLiteral("Vacation Status"));

    // Cleared so the next check sees only what the waiting-list button sets.
    desk.session.windowRequest.clear();
    click(window, QStringLiteral("SSCommand3"));
    QCOMPARE(desk.session.windowRequest, QStringLiteral("Priority"));
    QCOMPARE(desk.find(window::Activate)->windowTitle(), QStringLiteral("Waiting list"));
    // useOr returns its argument only when the request carries no use, so getting WaitingList back
    // shows that the request names that mode.
    QCOMPARE(desk.find(window::Activate)->request().useOr(ActivationMode::Activate), ActivationMode::WaitingList);
    // The waiting list works without the Lists window and shows it again when it closes.
    QVERIFY(!desk.find(window::CFiles));
    // Cancelling the waiting list clears windowRequest and brings the Lists window back.
    click(desk.find(window::Activate), QStringLiteral("Command3D1"));
    QVERIFY(desk.session.windowRequest.isEmpty());
    window = dynamic_cast<CFiles *>(desk.find(window::CFiles));
    QVERIFY(window);

    // Deactivating closes the Lists window while the activation window works.
    click(window, QStringLiteral("DeActivateButton"));
    QCOMPARE(desk.session.windowRequest, QStringLiteral("De-Activate"));
    QCOMPARE(desk.find(window::Activate)->windowTitle(), QStringLiteral("De-Activate"));
    QVERIFY(!desk.find(window::CFiles));
}

void CFilesTest::closesOnlyOnRequestAndRemembers()
{
    Desk desk;
    desk.addCenter();
    CFiles *window = desk.open();
    click(window, QStringLiteral("Option1_1"));
    window->setCurrentTab(ListsWindowApi::SponsorsTab);

    // With windowRequest empty the close is refused and the manager still holds the same window.
    QVERIFY(!desk.windows().close(window));
    QCOMPARE(desk.find(window::CFiles), window);
    desk.session.windowRequest = QStringLiteral("Activate");
    // With windowRequest set to Activate the close goes through.
    QVERIFY(desk.windows().close(window));

    // Opened again: the tab last used; the filter only when asked for it.
    desk.session.windowRequest.clear();
    window = desk.open();
    // The sponsors tab chosen before closing is current again, but the classroom filter is not
    // reapplied: both families are listed.
    QCOMPARE(window->currentTab(), int(ListsWindowApi::SponsorsTab));
    QVERIFY(control<QRadioButton>(window, QStringLiteral("Option1_0"))->isChecked());
    QCOMPARE(window->familyIds().size(), 2);
    // restoreRememberedFilter reapplies the classroom filter chosen before closing, leaving only
    // Adams.
    window->restoreRememberedFilter();
    QVERIFY(control<QRadioButton>(window, QStringLiteral("Option1_1"))->isChecked());
    QCOMPARE(window->familyIds(), QList<qint64>{desk.adams});

    // The program asking for employees opens the employee tab.
    desk.session.windowRequest = QStringLiteral("Exit");
    QVERIFY(desk.windows().close(window));
    // Employee mode set in the session before opening makes the window open on the employees tab.
    desk.session.employeeMode = true;
    window = desk.open();
    QCOMPARE(window->currentTab(), int(ListsWindowApi::EmployeesTab));
}

QTEST_MAIN(CFilesTest)
#include "tst_cfiles.moc"
