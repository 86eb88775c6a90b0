/*
 * Drives the roster and group windows offscreen against a seeded center and reads the results back
 * through the rosters engine, the clock events and the session's report fields. The
 * anonymous-namespace helpers read list texts, find entries by leading text, click entries the way
 * a user does and fetch windows that a click has opened. Each test builds its own fixture, opens a
 * window with a WindowRequest whose use field picks the mode, drives controls by object name and
 * checks prompter messages and stored data. Most tests use the Center fixture; the clocking test
 * starts from an empty folder and fills it with makeSampleCenter.
 */
#include "attendance/ClockEvents.h"
#include "attendance/RosterClocking.h"
#include "attendance/windows/AttendanceWindowNames.h"
#include "billing/windows/BillingWindowNames.h"
#include "demo/SampleCenter.h"
#include "reports/ReportEngine.h"
#include "reports/ReportWriters.h"
#include "reports/windows/CrystalReports.h"
#include "reports/windows/ReportsWindowNames.h"
#include "scheduling/Rosters.h"
#include "scheduling/windows/SchedulingWindowNames.h"
#include "shell/windows/MdiWindowManager.h"
#include "store/PeriodFiles.h"
#include "support/WindowChecks.h"
#include "support/WindowTestFixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <algorithm>

using namespace ketora;
using namespace ketora::windowchecks;
using rosters::Kind;

namespace {

// Returns item texts in row order; with selectedOnly true it keeps only selected rows, so a test
// can check what is shown and what is chosen in the same list.
QStringList texts(const QListWidget *list, bool selectedOnly = false)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row) {
        if (!selectedOnly || list->item(row)->isSelected())
            result.append(list->item(row)->text());
    }
    return result;
}

// Matches with Qt::MatchStartsWith and takes the first hit in list order, so a name that is the
// prefix of another entry may resolve to the wrong row. A missing entry ends the whole run through
// qFatal instead of returning null to the caller.
QListWidgetItem *itemNamed(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchStartsWith);
    if (found.isEmpty())
        qFatal("no entry %s", qPrintable(text));
    return found.first();
}

// Clicks an entry as the user does; in a multiple-selection list a click turns it on or off.
void clickEntry(QListWidget *list, const QString &text)
{
    QListWidgetItem *item = itemNamed(list, text);
    // The list must be scrolled first; otherwise visualItemRect can lie outside the viewport and
    // the click would land on nothing.
    list->scrollToItem(item);
    // The click goes to the viewport at the item's centre in viewport coordinates, so selection
    // handling and any checks the window runs on a click take place as they would for a user.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Opens the window through the fixture's window manager, handing it the request that carries the
// mode, title and ids.
WorkingWindow *openWith(WindowTestFixture &desk, WindowName name, const WindowRequest &request)
{
    return desk.windows().open(name, request);
}

// Looks up a window that a button click should have opened. qFatal stops the run if it is not
// open, so later control lookups never get a null window.
WorkingWindow *openWindow(WindowTestFixture &desk, WindowName name)
{
    WorkingWindow *window = desk.windows().find(name);
    if (!window)
        qFatal("window %s is not open", qPrintable(name.text()));
    return window;
}

// Amy and Ben Avery and Cal Bell; classrooms Infants and Toddlers, the program Full Time.
struct Center : WindowTestFixture {
    // The inserts build on one another. Both families come first, then the classrooms and the
    // program, and the children last, because child() reads fullTime and takes a family and room
    // id.
    Center()
    {
        avery = insert(QStringLiteral("Clients.MDB"), QStringLiteral("Parents Information"),
                       {{QStringLiteral("Mother Last Name"), QStringLiteral("Avery")},
                        {QStringLiteral("Mother First Name"), QStringLiteral("Pat")}});
        // Bell's id is not stored. Tests refer to it as avery + 1, which holds only while this
        // insert directly follows Avery's and the ids it returns are consecutive.
        const qint64 bell = insert(QStringLiteral("Clients.MDB"), QStringLiteral("Parents Information"),
                                   {{QStringLiteral("Mother Last Name"), QStringLiteral("Bell")},
                                    {QStringLiteral("Mother First Name"), QStringLiteral("Jo")}});
        infants = insert(QStringLiteral("Groups.Mdb"), QStringLiteral("Classrooms"), {{QStringLiteral("Classroom Name"), QStringLiteral("Infants")}});
        toddlers = insert(QStringLiteral("Groups.Mdb"), QStringLiteral("Classrooms"), {{QStringLiteral("Classroom Name"), QStringLiteral("Toddlers")}});
        fullTime = insert(QStringLiteral("Groups.Mdb"), QStringLiteral("Programs"), {{QStringLiteral("Program name"), QStringLiteral("Full Time")}});
        // Amy is the only child in Infants; Ben and Cal share Toddlers. The birthday rows count on
        // this split.
        amy = child(avery, QStringLiteral("Avery"), QStringLiteral("Amy"), infants);
        ben = child(avery, QStringLiteral("Avery"), QStringLiteral("Ben"), toddlers);
        cal = child(bell, QStringLiteral("Bell"), QStringLiteral("Cal"), toddlers);
    }
    // Every child gets the same program and birthday, so only the family, names and classroom
    // differ between the three.
    qint64 child(qint64 family, const QString &last, const QString &first, qint64 room)
    {
        return insert(QStringLiteral("Children.MDB"), QStringLiteral("Children Information"),
                      {{QStringLiteral("ClientID"), family}, {QStringLiteral("ChildLastName"), last},
                       {QStringLiteral("ChildFirstName"), first}, {QStringLiteral("Class"), room},
                       {QStringLiteral("Program"), fullTime}, {QStringLiteral("ChildBirthday"), QDate(2020, 3, 20)}});
    }
    // The ids stay zero until the constructor fills them in.
    qint64 avery = 0, infants = 0, toddlers = 0, fullTime = 0, amy = 0, ben = 0, cal = 0;
};

} // namespace

// The roster and group windows offscreen: names kept, children put on rosters, the clocking of
// a roster on the sample center, and the report requests of the printing modes.
class RosterWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rosterNamesAreAddedEditedAndDeleted();
    void groupNamesOpenTheirMembers();
    void childrenArePutOnTheRosterButNotTakenOff();
    void aChildsOwnRostersAreChosenAndStored();
    void rosterIsClockedInAndOutOnTheSampleCenter();
    // Supplies one row per printing mode; each row runs printModesShowTheirReport once through
    // QFETCH.
    void printModesShowTheirReport_data();
    void printModesShowTheirReport();
};

void RosterWindowsTest::rosterNamesAreAddedEditedAndDeleted()
{
    Center desk;
    WindowRequest request;
    // Kind::Rosters puts MakeRosters in roster mode; groupNamesOpenTheirMembers opens the same
    // window with Kind::ParentGroups.
    request.use = Kind::Rosters;
    WorkingWindow *window = openWith(desk, window::MakeRosters, request);
    QCOMPARE(window->windowTitle(), QStringLiteral("Setup Rosters"));
    QCOMPARE(control<QLabel>(window, QStringLiteral("Label2"))->text(), QStringLiteral("Roster names"));
    auto *names = control<QListWidget>(window, QStringLiteral("List2"));

    // Command3D1 is Add; it opens AddRoster as a separate window, which openWindow then finds.
    click(window, QStringLiteral("Command3D1"));
    WorkingWindow *entry = openWindow(desk, window::AddRoster);
    QCOMPARE(entry->windowTitle(), QStringLiteral("Add Roster Names"));
    type(entry, QStringLiteral("MaskedEdit1"), QStringLiteral("Bob's Bus"));
    click(entry, QStringLiteral("Command3D1"));
    // The comparison is against the whole message list, so the apostrophe refusal must be the only
    // message shown so far.
    QCOMPARE(desk.messageTexts(), QStringList{QStringLiteral("Apostophes and Quote marks are not allowed here.")});
    // A refused name leaves the entry window open, so the second attempt types into the same box.
    QVERIFY(entry->isVisible());
    type(entry, QStringLiteral("MaskedEdit1"), QStringLiteral("Morning Bus"));
    click(entry, QStringLiteral("Command3D1"));
    QCOMPARE(texts(names), QStringList{QStringLiteral("Morning Bus")});

    // Edit works on the current row, so a row must be made current before Command3D2 is pressed.
    names->setCurrentRow(0);
    click(window, QStringLiteral("Command3D2"));
    entry = openWindow(desk, window::AddRoster);
    // In edit mode AddRoster opens with the current name already typed in.
    QCOMPARE(control<QLineEdit>(entry, QStringLiteral("MaskedEdit1"))->text(), QStringLiteral("Morning Bus"));
    type(entry, QStringLiteral("MaskedEdit1"), QStringLiteral("Early Bus"));
    click(entry, QStringLiteral("Command3D1"));
    QCOMPARE(texts(names), QStringList{QStringLiteral("Early Bus")});
    // Each list item keeps the roster's record id under Qt::UserRole; putOnRoster needs that id to
    // put Amy on the roster.
    const qint64 bus = names->item(0)->data(Qt::UserRole).toLongLong();
    rosters::putOnRoster(desk.folder, desk.amy, bus);

    // Cancelling the question keeps the roster; Ok deletes it and takes it off the children.
    names->setCurrentRow(0);
    // The queued Cancel answers the delete question that Command3D3 asks.
    desk.prompter.answers.enqueue(Prompter::Answer::Cancel);
    click(window, QStringLiteral("Command3D3"));
    QCOMPARE(desk.prompter.messages.last().title, QStringLiteral("Delete Record?"));
    QCOMPARE(desk.prompter.messages.last().text, QStringLiteral("Are you sure you want to delete\nEarly Bus"));
    QCOMPARE(texts(names).size(), 1);
    // No answer is queued for this second delete, and the checks below show that it goes through.
    click(window, QStringLiteral("Command3D3"));
    QVERIFY(texts(names).isEmpty());
    QVERIFY(rosters::rostersOfChild(desk.folder, desk.amy).isEmpty());
    // In roster mode Command3D5 reads Exit; in group mode the same button opens the members
    // window.
    QCOMPARE(control<QPushButton>(window, QStringLiteral("Command3D5"))->text(), QStringLiteral("E&xit"));
}

void RosterWindowsTest::groupNamesOpenTheirMembers()
{
    Center desk;
    // Group names go straight into the store, so the window must show a name it did not add
    // itself.
    const qint64 group = rosters::addName(desk.folder, Kind::ParentGroups, QStringLiteral("Late payers"));
    WindowRequest request;
    request.use = Kind::ParentGroups;
    request.title = QStringLiteral("Setup Groups");
    WorkingWindow *window = openWith(desk, window::MakeRosters, request);
    QCOMPARE(control<QPushButton>(window, QStringLiteral("Command3D1"))->text(), QStringLiteral("&Add group"));
    // Command3D4 opens a roster's children in roster mode; in group mode it stays hidden.
    QVERIFY(!control<QPushButton>(window, QStringLiteral("Command3D4"))->isVisible());
    auto *names = control<QListWidget>(window, QStringLiteral("List2"));
    QCOMPARE(texts(names), QStringList{QStringLiteral("Late payers")});
    names->setCurrentRow(0);
    // With a group name current, Command3D5 opens that group's members window instead of exiting.
    click(window, QStringLiteral("Command3D5"));

    WorkingWindow *members = openWindow(desk, window::EditGroupRosters);
    QCOMPARE(members->windowTitle(), QStringLiteral("Add parents to Late payers"));
    auto *people = control<QListWidget>(members, QStringLiteral("List2"));
    // Parents are listed as "Last, First" from the mother's name fields, in the order Avery, Bell.
    QCOMPARE(texts(people), (QStringList{QStringLiteral("Avery, Pat"), QStringLiteral("Bell, Jo")}));
    clickEntry(people, QStringLiteral("Bell, Jo"));
    // Command3D1 stores the selection and closes the members window without starting a run.
    click(members, QStringLiteral("Command3D1"));
    QVERIFY(!desk.windows().find(window::EditGroupRosters));
    // avery + 1 is Bell's family id, the only member chosen.
    QCOMPARE(rosters::groupMembers(desk.folder, Kind::ParentGroups, group), QList<qint64>{desk.avery + 1});

    // Posting stores the members and opens the credit/debit run for them.
    names->setCurrentRow(0);
    click(window, QStringLiteral("Command3D5"));
    members = openWindow(desk, window::EditGroupRosters);
    people = control<QListWidget>(members, QStringLiteral("List2"));
    // Reopening preselects the stored members, so only Bell starts out selected.
    QCOMPARE(texts(people, true), QStringList{QStringLiteral("Bell, Jo")});
    clickEntry(people, QStringLiteral("Avery, Pat"));
    // Command3D3 posts: it stores both members and then opens AutoCreditDebit.
    click(members, QStringLiteral("Command3D3"));
    QCOMPARE(rosters::groupMembers(desk.folder, Kind::ParentGroups, group), (QList<qint64>{desk.avery, desk.avery + 1}));
    WorkingWindow *run = openWindow(desk, window::AutoCreditDebit);
    // The run window's request carries the member ids in the same order as the stored members.
    QCOMPARE(run->request().recordIds, (QList<qint64>{desk.avery, desk.avery + 1}));
}

void RosterWindowsTest::childrenArePutOnTheRosterButNotTakenOff()
{
    Center desk;
    const qint64 bus = rosters::addName(desk.folder, Kind::Rosters, QStringLiteral("Bus"));
    // Amy is already on Bus, so she must show as preselected when the children list opens.
    rosters::putOnRoster(desk.folder, desk.amy, bus);
    // Cal is on fifteen rosters already.
    for (int i = 0; i < 15; ++i)
        rosters::putOnRoster(desk.folder, desk.cal, rosters::addName(desk.folder, Kind::Rosters, QStringLiteral("R%1").arg(i)));

    WindowRequest request;
    request.use = Kind::Rosters;
    WorkingWindow *names = openWith(desk, window::MakeRosters, request);
    auto *list = control<QListWidget>(names, QStringLiteral("List2"));
    // Besides Bus the list holds R0 to R14, so Bus is found by name instead of by row.
    list->setCurrentItem(itemNamed(list, QStringLiteral("Bus")));
    // Command3D4 opens the children list for the current roster.
    click(names, QStringLiteral("Command3D4"));

    WorkingWindow *window = openWindow(desk, window::EditRosters);
    QCOMPARE(control<QLabel>(window, QStringLiteral("Label2"))->text(), QStringLiteral("Children"));
    auto *children = control<QListWidget>(window, QStringLiteral("List2"));
    QCOMPARE(texts(children), (QStringList{QStringLiteral("Avery, Amy"), QStringLiteral("Avery, Ben"), QStringLiteral("Bell, Cal")}));
    // Only children already on Bus start out selected.
    QCOMPARE(texts(children, true), QStringList{QStringLiteral("Avery, Amy")});

    // In this mode a click cannot drop a saved child: Amy stays selected and a warning is shown
    // instead.
    clickEntry(children, QStringLiteral("Avery, Amy"));
    QVERIFY(itemNamed(children, QStringLiteral("Avery, Amy"))->isSelected());
    QCOMPARE(desk.prompter.messages.last().icon, Prompter::Icon::Warning);
    QCOMPARE(desk.prompter.messages.last().text,
             QStringLiteral("This option is for adding children to the roster only.\nPreviously saved selections may only be "
                            "deselect\nwhile editing the client's file."));
    // A child chosen by mistake can be let go again before saving.
    clickEntry(children, QStringLiteral("Avery, Ben"));
    // The second click turns Ben off again. He was not saved, so no warning stops the deselect.
    clickEntry(children, QStringLiteral("Avery, Ben"));
    QVERIFY(!itemNamed(children, QStringLiteral("Avery, Ben"))->isSelected());
    clickEntry(children, QStringLiteral("Avery, Ben"));
    clickEntry(children, QStringLiteral("Bell, Cal"));
    // The message count is taken before saving, so the next check can show that saving adds
    // exactly one message.
    const int messages = desk.prompter.messages.size();
    click(window, QStringLiteral("Command3D1"));

    // The one new message is Cal's refusal; Ben's addition adds nothing.
    QCOMPARE(desk.prompter.messages.size(), messages + 1);
    QVERIFY(desk.prompter.messages.last().text.startsWith(QStringLiteral("Bell, Cal\n\nA child can be on at most 15 rosters")));
    // The window closes even though one child was refused.
    QVERIFY(!desk.windows().find(window::EditRosters));
    QCOMPARE(rosters::rostersOfChild(desk.folder, desk.ben), QList<qint64>{bus});
    // Cal already has fifteen rosters, the limit the message names, so Bus is not added to his
    // list.
    QVERIFY(!rosters::rostersOfChild(desk.folder, desk.cal).contains(bus));
}

void RosterWindowsTest::aChildsOwnRostersAreChosenAndStored()
{
    Center desk;
    const qint64 bus = rosters::addName(desk.folder, Kind::Rosters, QStringLiteral("Bus"));
    const qint64 van = rosters::addName(desk.folder, Kind::Rosters, QStringLiteral("Van"));
    rosters::putOnRoster(desk.folder, desk.amy, bus);

    // A toEdit request opens the window on one child's own rosters, with ChildRosters as the mode
    // and childId naming the child.
    WindowRequest request = WindowRequest::toEdit();
    request.use = RosterChoice::ChildRosters;
    request.childId = desk.amy;
    WorkingWindow *window = openWith(desk, window::EditRosters, request);
    // In this mode the list holds roster names rather than children, hence the heading.
    QCOMPARE(control<QLabel>(window, QStringLiteral("Label2"))->text(), QStringLiteral("Rosters"));
    auto *list = control<QListWidget>(window, QStringLiteral("List2"));
    QCOMPARE(texts(list, true), QStringList{QStringLiteral("Bus")});
    // Unlike the add-only mode, a saved roster can be deselected here. The empty message list
    // checked next shows that no warning comes.
    clickEntry(list, QStringLiteral("Bus"));
    clickEntry(list, QStringLiteral("Van"));
    QVERIFY(desk.messageTexts().isEmpty());
    click(window, QStringLiteral("Command3D1"));
    // Saving replaces the child's rosters with the selection, so Bus is gone and only Van remains.
    QCOMPARE(rosters::rostersOfChild(desk.folder, desk.amy), QList<qint64>{van});
}

void RosterWindowsTest::rosterIsClockedInAndOutOnTheSampleCenter()
{
    // The fixed date makes today 2024-03-05 and the report title in the print test predictable;
    // the empty folder is filled by makeSampleCenter below.
    WindowTestFixture desk(QDate(2024, 3, 5), WindowTestFixture::Folder::Empty);
    const QDate today = desk.session.clock.today();
    makeSampleCenter(desk.folder, SampleCenterOptions{30, 1, 7}, today);
    // A quiet morning: nobody has come yet but the one child already in.
    periodfiles::ensureChildTimeFile(desk.folder, today);
    // The sample center's rows for today and later are deleted, so only the in time written below
    // exists when the window clocks.
    desk.database(Person::child().timeFileName(today))
        .execute(QStringLiteral("DELETE FROM TimeTable WHERE TheDate >= ?"), {today});
    const QList<NamedList> rosterNames = rosters::readNames(desk.folder, Kind::Rosters);
    // The School Bus roster is looked up by name among the sample center's rosters.
    const NamedList bus = *std::find_if(rosterNames.cbegin(), rosterNames.cend(),
                                        [](const NamedList &r) { return r.name == QLatin1String("School Bus"); });
    const QList<rosterclocking::Entry> onBus = rosterclocking::clockingList(desk.folder, {bus});
    // At least three children are needed: entry 1 is clocked in early and the rest still give
    // ordinary entries around it.
    QVERIFY(onBus.size() >= 3);
    const rosterclocking::Entry early = onBus[1];
    // The engine clocks this child in at 07:10 directly; an empty refused list means it was
    // accepted.
    QVERIFY(rosterclocking::clock(desk.folder, {early}, Direction::In, QTime(7, 10), today).refused.isEmpty());

    WindowRequest request;
    request.title = QStringLiteral("Use Clocking/Bus Rosters");
    request.use = RosterChoice::Clocking;
    WorkingWindow *window = openWith(desk, window::EditRosters, request);
    QCOMPARE(window->windowTitle(), QStringLiteral("Use Clocking/Bus Rosters"));
    QCOMPARE(control<QLabel>(window, QStringLiteral("Label2"))->text(), QStringLiteral("Rosters to clock"));
    // Command3D1 with no roster chosen only shows the message and leaves the window open.
    click(window, QStringLiteral("Command3D1"));
    QCOMPARE(desk.messageTexts(), QStringList{QStringLiteral("You must select at least one Roster before proceeding")});
    clickEntry(control<QListWidget>(window, QStringLiteral("List2")), QStringLiteral("School Bus"));
    click(window, QStringLiteral("Command3D1"));
    // Choosing a roster and pressing Command3D1 closes the chooser and opens ClockRosters.
    QVERIFY(!desk.windows().find(window::EditRosters));

    WorkingWindow *clocking = openWindow(desk, window::ClockRosters);
    QCOMPARE(clocking->windowTitle(), QStringLiteral("Select/Deselect Children"));
    // The children heading is padded with 30 spaces in front.
    QCOMPARE(control<QLabel>(clocking, QStringLiteral("Label2"))->text(), QString(30, QLatin1Char(' ')) + QStringLiteral("Children"));
    auto *children = control<QListWidget>(clocking, QStringLiteral("List2"));
    QCOMPARE(children->count(), onBus.size());
    // Every child on the roster is listed and all start out selected.
    QCOMPARE(texts(children, true).size(), onBus.size());
    // Option3D1_0 is the in direction and is checked by default; the afternoon pass switches to
    // Option3D1_1.
    QVERIFY(control<QRadioButton>(clocking, QStringLiteral("Option3D1_0"))->isChecked());

    // Typed as hhmm, 2500 would mean 25 hours; it is refused and, as the next check shows, nothing
    // is written.
    type(clocking, QStringLiteral("MaskedEdit2"), QStringLiteral("2500"));
    click(clocking, QStringLiteral("Command3D2"));
    QCOMPARE(desk.messageTexts().last(), QStringLiteral("There cannot be more than 24 hours in a day"));
    QCOMPARE(readClockEvents(desk.folder, Person::child(), onBus[0].childId, today, today).size(), 0);

    type(clocking, QStringLiteral("MaskedEdit2"), QStringLiteral("0745"));
    // A valid time clocks the selection and closes the window.
    click(clocking, QStringLiteral("Command3D2"));
    QVERIFY(!desk.windows().find(window::ClockRosters));
    for (const rosterclocking::Entry &entry : onBus) {
        const QList<ClockEvent> events = readClockEvents(desk.folder, Person::child(), entry.childId, today, today);
        QCOMPARE(events.size(), 1);
        // The child already in keeps a single 07:10 event; no second in is written for it, and
        // every other child gets 07:45.
        QCOMPARE(events.first().time, entry.childId == early.childId ? QTime(7, 10) : QTime(7, 45));
    }
    // The viewer shows the error report, which lists the child that was in already.
    auto *viewer = qobject_cast<CrystalReports *>(desk.windows().find(window::CrystalReports));
    QVERIFY(viewer && viewer->hasReport());
    // Children who cannot be clocked go to the RosterErrors report, whose title joins the time
    // with the direction.
    QCOMPARE(desk.session.report.reportFile, QStringLiteral("RosterErrors.rpt"));
    QCOMPARE(desk.session.report.reportTitle, QStringLiteral("07:45 in"));
    LoadedReport report = loadReport(desk.folder, {desk.session.report.reportFile, QString(), QString(), QString()}, today);
    // Names read "Last, First", so the section after ", " is the first name used in the reason
    // text.
    const QString firstName = early.childName.section(QStringLiteral(", "), 1);
    // The CSV uses CRLF line ends and quotes the child column because the name holds a comma.
    QCOMPARE(QString::fromUtf8(csvText(report.layout, report.content, report.texts)),
             QStringLiteral("Roster,Child,Reason\r\nSchool Bus,\"%1\",%2 is NOT clocked OUT.\r\n").arg(early.childName, firstName));

    // Out in the afternoon: every child goes, nobody is refused.
    window = openWith(desk, window::EditRosters, request);
    clickEntry(control<QListWidget>(window, QStringLiteral("List2")), QStringLiteral("School Bus"));
    click(window, QStringLiteral("Command3D1"));
    clocking = openWindow(desk, window::ClockRosters);
    QTest::mouseClick(control<QRadioButton>(clocking, QStringLiteral("Option3D1_1")), Qt::LeftButton);
    type(clocking, QStringLiteral("MaskedEdit2"), QStringLiteral("1630"));
    click(clocking, QStringLiteral("Command3D2"));
    for (const rosterclocking::Entry &entry : onBus) {
        const QList<ClockEvent> events = readClockEvents(desk.folder, Person::child(), entry.childId, today, today);
        // Each child now has two events, the morning in and this out at 16:30.
        QCOMPARE(events.size(), 2);
        QVERIFY(!events.last().in);
        QCOMPARE(events.last().time, QTime(16, 30));
    }
    QCOMPARE(desk.session.report.reportTitle, QStringLiteral("16:30 out"));
    report = loadReport(desk.folder, {desk.session.report.reportFile, QString(), QString(), QString()}, today);
    // No child was refused, so the error report has no rows.
    QVERIFY(report.content.rows.isEmpty());
}

void RosterWindowsTest::printModesShowTheirReport_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("pick");
    // %1 is filled with the id from the picked entry's Qt::UserRole data.
    QTest::addColumn<QString>("selection");   // %1: the picked entry's number
    QTest::addColumn<QString>("dateLabel");   // empty: no dates shown

    // Each mode's selection starts with these filters on the two Delete flags.
    const QString active = QStringLiteral("{Parents Information.Delete}=false and {Children Information.Delete}=False and ");
    // The bus roster selection also lets RosterNo 0 through alongside the picked roster.
    QTest::newRow("bus roster") << "Rosters.rpt" << "Print Clocking/Bus Rosters" << "Rosters to print" << "Van"
                                << active + "({Rosters.RosterNo}=0 or {Rosters.RosterNo}=%1)" << "Date to include";
    QTest::newRow("program roster") << "Programs.rpt" << "Print Program Roster" << "Programs to Print" << "Full Time"
                                    << active + "({Children Information.Program}=%1)" << "";
    QTest::newRow("diaper log") << "DiaperLog.rpt" << "Print Diaper Log" << "Classes to Print" << "Toddlers"
                                << active + "({Children Information.Class}=%1)" << "";
    QTest::newRow("sign-in sheets") << "Sign.rpt" << "Print Sign In/Out Sheets" << "Classes to Print" << "Toddlers"
                                    << active + "({Children Information.Class}=%1)" << "Date to include";
    // Everyone's birthday lies between January 1 and December 31; Amy is in the Infants.
    QTest::newRow("birthdays") << "Birthday.rpt" << "Print Birthday Lists" << "Classes to Print" << "Infants"
                               << active + "({Children Information.Class}=%1) and ({Children Information.ChildID}=0 or "
                                           "{Children Information.ChildID}=1)"
                               << "From";
}

void RosterWindowsTest::printModesShowTheirReport()
{
    QFETCH(QString, layout);
    QFETCH(QString, caption);
    QFETCH(QString, heading);
    QFETCH(QString, pick);
    QFETCH(QString, selection);
    QFETCH(QString, dateLabel);
    Center desk;
    // Van is added before Bus, and Amy is put on Van.
    const qint64 van = rosters::addName(desk.folder, Kind::Rosters, QStringLiteral("Van"));
    rosters::addName(desk.folder, Kind::Rosters, QStringLiteral("Bus"));
    rosters::putOnRoster(desk.folder, desk.amy, van);

    // A center open seven days a week prints the seven-day sheets. As the Reports menu opens it:
    desk.session.center.openDayCount = 7;
    // The session's report file and caption are set before the window opens, the way the Reports
    // menu sets them.
    desk.session.report.reportFile = layout;
    desk.session.report.reportCaption = caption;
    WindowRequest request;
    request.title = caption;
    request.use = RosterChoice::Printing;
    WorkingWindow *window = openWith(desk, window::EditRosters, request);
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(control<QLabel>(window, QStringLiteral("Label2"))->text(), heading);
    // This lookup is checked for null, so modes without Label3 give an empty text, which matches
    // rows whose dateLabel is empty.
    auto *dates = WindowTestFixture::control<QLabel>(window, QStringLiteral("Label3"));
    QCOMPARE(dates ? dates->text() : QString(), dateLabel);
    // Single-date modes show only DTPicker1 set to today; the second picker and the checkbox stay
    // hidden.
    if (dateLabel == QLatin1String("Date to include")) {
        QCOMPARE(control<QDateEdit>(window, QStringLiteral("DTPicker1"))->date(), desk.session.clock.today());
        QVERIFY(control<QDateEdit>(window, QStringLiteral("DTPicker2"))->isHidden());
        QVERIFY(control<QCheckBox>(window, QStringLiteral("Check1"))->isHidden());
    } else if (!dateLabel.isEmpty()) {
        // The range modes open on the whole of the current year, 2024-01-01 to 2024-12-31.
        QCOMPARE(control<QDateEdit>(window, QStringLiteral("DTPicker1"))->date(), QDate(2024, 1, 1));
        QCOMPARE(control<QDateEdit>(window, QStringLiteral("DTPicker2"))->date(), QDate(2024, 12, 31));
    }

    click(window, QStringLiteral("Command3D1"));
    // With nothing picked, the message starts with "You must select at least one " and no viewer
    // opens.
    QVERIFY(desk.messageTexts().last().startsWith(QStringLiteral("You must select at least one ")));
    QVERIFY(!desk.windows().find(window::CrystalReports));

    auto *list = control<QListWidget>(window, QStringLiteral("List2"));
    // The id is read before the click so the expected selection can be built from it.
    const qint64 picked = itemNamed(list, pick)->data(Qt::UserRole).toLongLong();
    clickEntry(list, pick);
    click(window, QStringLiteral("Command3D1"));
    QCOMPARE(desk.session.report.reportFile, layout);
    QCOMPARE(desk.session.report.reportCaption, caption);
    QCOMPARE(desk.session.report.reportSelection, selection.arg(picked));
    if (dateLabel == QLatin1String("Date to include"))
        QCOMPARE(desk.session.report.reportTitle, QStringLiteral("03/05/2024"));
    // The viewer was asked to show it; the program's roster sheet it shows at once.
    auto *viewer = qobject_cast<CrystalReports *>(desk.windows().find(window::CrystalReports));
    QVERIFY(viewer);
    // Only the bus-roster layout is checked for a loaded one-page report; for the other layouts
    // the test checks only that a viewer was asked for.
    if (layout == QLatin1String("Rosters.rpt"))
        QVERIFY(viewer->hasReport() && viewer->pageCount() == 1);
    // The chooser stays open after printing, so another report can be printed from it.
    QVERIFY(window->isVisible());
}

QTEST_MAIN(RosterWindowsTest)
#include "tst_rosterwindows.moc"
