/*
 * Each test builds its own Center, a TestFolder with families and children written straight into
 * Clients.MDB and Children.MDB, and drives the rosters and rosterprinting functions against it.
 * Slot positions are checked by reading a child's row in the Rosters table directly rather than
 * through the API. ids turns listed people into their numbers, optionally keeping only those
 * marked chosen. Print requests and the day-of-year range check are driven by data rows that give
 * the choices and the expected results.
 */
#include "scheduling/RosterPrinting.h"
#include "scheduling/Rosters.h"
#include "store/Database.h"
#include "support/TestFolder.h"

#include <QtTest>

#include <stdexcept>

using namespace ketora;
using rosters::Kind;
using rosters::PutOutcome;

namespace {

// Two families: the Averys with Amy and Ben (Ben deactivated), and the deactivated Bells
// with Cal; classrooms 1 and 2 hold Amy and Ben.
struct Center : TestFolder {
    // Rows go in as families first, then Amy, Ben and Cal. In the fresh folder this makes Amy
    // child 1, which printSelections checks because its expected selections name ChildID 1.
    Center()
    {
        avery = insert(QStringLiteral("Clients.MDB"), QStringLiteral("Parents Information"),
                       {{QStringLiteral("Mother Last Name"), QStringLiteral("Avery")},
                        {QStringLiteral("Mother First Name"), QStringLiteral("Pat")}});
        bell = insert(QStringLiteral("Clients.MDB"), QStringLiteral("Parents Information"),
                      {{QStringLiteral("Mother Last Name"), QStringLiteral("Bell")},
                       {QStringLiteral("Mother First Name"), QStringLiteral("Jo")},
                       {QStringLiteral("Delete"), true}});
        amy = child(avery, QStringLiteral("Amy"), 1, QDate(2019, 12, 30), false);
        ben = child(avery, QStringLiteral("Ben"), 2, QDate(2020, 6, 15), true);
        cal = child(bell, QStringLiteral("Cal"), 1, QDate(2019, 1, 2), false);
    }
    // Opens the named file in the folder and returns the number of the inserted row.
    qint64 insert(const QString &file, const QString &table, const FieldValues &values)
    {
        return Database::open(data, file).insert(table, values);
    }
    // The last name follows the family (Avery for the Averys, otherwise Bell), the room is stored
    // as Class, and deleted marks the child deactivated.
    qint64 child(qint64 family, const QString &first, int room, QDate birthday, bool deleted)
    {
        return insert(QStringLiteral("Children.MDB"), QStringLiteral("Children Information"),
                      {{QStringLiteral("ClientID"), family},
                       {QStringLiteral("ChildFirstName"), first},
                       {QStringLiteral("ChildLastName"), family == avery ? QStringLiteral("Avery") : QStringLiteral("Bell")},
                       {QStringLiteral("Class"), room},
                       {QStringLiteral("ChildBirthday"), birthday},
                       {QStringLiteral("Delete"), deleted}});
    }
    // The child's stored slots 1..15, 0 for an empty one.
    QList<qint64> storedSlots(qint64 childId) const
    {
        // Columns 1 to 15 are read by position; a child with no Rosters row gives an empty list.
        const auto row = Database::open(data, QStringLiteral("Children.MDB"))
                             .selectFirst(QStringLiteral("SELECT * FROM Rosters WHERE ChildId = ?"), {childId});
        QList<qint64> result;
        for (int slot = 1; row && slot <= 15; ++slot)
            result.append(row->integer(slot));
        return result;
    }
    qint64 avery = 0, bell = 0, amy = 0, ben = 0, cal = 0;
};

// With chosenOnly, people not marked chosen are dropped; the order of the input is kept.
QList<qint64> ids(const QList<ListedPerson> &people, bool chosenOnly = false)
{
    QList<qint64> result;
    for (const ListedPerson &person : people) {
        if (!chosenOnly || person.chosen)
            result.append(person.id);
    }
    return result;
}

} // namespace

// Rosters and groups kept by their numbers, children put on rosters through their fifteen
// slots, and the report requests of the roster window's printing modes.
class RostersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namesAreAddedRenamedAndDeletedByNumber();
    void childrenTakeTheFirstFreeOrStaleSlot();
    void aChildOnFifteenRostersGetsNoSixteenth();
    void deletingARosterClearsItsSlotsTogether();
    void rosterListsHoldActiveChildrenOnly();
    void groupMembersFillTheSlotsInOrder();
    void printSelections_data();
    void printSelections();
    void daysOfTheYearWrapAtTheYearsEnd_data();
    void daysOfTheYearWrapAtTheYearsEnd();
};

// Each of the three kinds keeps its names apart by number: an add returns a new number, and rename
// and delete go by that number.
void RostersTest::namesAreAddedRenamedAndDeletedByNumber()
{
    Center center;
    for (Kind kind : {Kind::Rosters, Kind::ParentGroups, Kind::ChildGroups}) {
        // A name with SQL in it is only ever a value.
        const qint64 odd = rosters::addName(center.data, kind, QStringLiteral("x') OR 1=1 --"));
        const qint64 bus = rosters::addName(center.data, kind, QStringLiteral("bus"));
        QVERIFY(odd != bus);
        // readNames sorts by name: "bus" before "x') OR 1=1 --".
        QCOMPARE(rosters::readNames(center.data, kind),
                 (QList<NamedList>{{bus, QStringLiteral("bus")}, {odd, QStringLiteral("x') OR 1=1 --")}}));
        QVERIFY(rosters::renameList(center.data, kind, bus, QStringLiteral("Van")));
        rosters::deleteList(center.data, kind, odd);
        QCOMPARE(rosters::readNames(center.data, kind), (QList<NamedList>{{bus, QStringLiteral("Van")}}));
        // Renaming a number that was deleted returns false.
        QVERIFY(!rosters::renameList(center.data, kind, odd, QStringLiteral("gone")));
    }
    // A heading text maps to its kind; a heading that names no kind gives an empty optional.
    QCOMPARE(rosters::kindOfHeading(QStringLiteral("Parent Group names")), std::optional(Kind::ParentGroups));
    QVERIFY(!rosters::kindOfHeading(QStringLiteral("Children")));
}

void RostersTest::childrenTakeTheFirstFreeOrStaleSlot()
{
    Center center;
    const qint64 bus = rosters::addName(center.data, Kind::Rosters, QStringLiteral("Bus"));
    const qint64 van = rosters::addName(center.data, Kind::Rosters, QStringLiteral("Van"));
    const qint64 walk = rosters::addName(center.data, Kind::Rosters, QStringLiteral("Walk"));

    // The first two free slots are taken in order, and a repeat add reports AlreadyOn without
    // using slot 3.
    QCOMPARE(rosters::putOnRoster(center.data, center.amy, bus), PutOutcome::Added);
    QCOMPARE(rosters::putOnRoster(center.data, center.amy, van), PutOutcome::Added);
    QCOMPARE(rosters::putOnRoster(center.data, center.amy, bus), PutOutcome::AlreadyOn);
    QCOMPARE(center.storedSlots(center.amy).mid(0, 3), (QList<qint64>{bus, van, 0}));

    // A slot naming a roster that is gone (written by an older program) is taken again.
    Database::open(center.data, QStringLiteral("Rosters.MDB"))
        .execute(QStringLiteral("DELETE FROM Rosters WHERE RosterNo = ?"), {bus});
    // rostersOfChild skips a slot whose roster number no longer exists.
    QCOMPARE(rosters::rostersOfChild(center.data, center.amy), QList<qint64>{van});
    // The stale slot 1 is reused before the empty slot 3.
    QCOMPARE(rosters::putOnRoster(center.data, center.amy, walk), PutOutcome::Added);
    QCOMPARE(center.storedSlots(center.amy).mid(0, 3), (QList<qint64>{walk, van, 0}));

    rosters::takeOffRoster(center.data, center.amy, van);
    QCOMPARE(rosters::rostersOfChild(center.data, center.amy), QList<qint64>{walk});
}

// With all fifteen slots holding live rosters, there is no slot left.
void RostersTest::aChildOnFifteenRostersGetsNoSixteenth()
{
    Center center;
    QList<qint64> fifteen;
    for (int i = 1; i <= 15; ++i) {
        fifteen.append(rosters::addName(center.data, Kind::Rosters, QStringLiteral("Roster %1").arg(i)));
        QCOMPARE(rosters::putOnRoster(center.data, center.amy, fifteen.last()), PutOutcome::Added);
    }
    const qint64 sixteenth = rosters::addName(center.data, Kind::Rosters, QStringLiteral("Sixteenth"));
    // NoFreeSlot leaves every stored slot as it was.
    QCOMPARE(rosters::putOnRoster(center.data, center.amy, sixteenth), PutOutcome::NoFreeSlot);
    QCOMPARE(center.storedSlots(center.amy), fifteen);
}

void RostersTest::deletingARosterClearsItsSlotsTogether()
{
    Center center;
    const qint64 bus = rosters::addName(center.data, Kind::Rosters, QStringLiteral("Bus"));
    const qint64 van = rosters::addName(center.data, Kind::Rosters, QStringLiteral("Van"));
    rosters::putOnRoster(center.data, center.amy, bus);
    rosters::putOnRoster(center.data, center.amy, van);
    rosters::putOnRoster(center.data, center.cal, bus);

    // Deleting the roster zeroes its slot in every child's row, including Cal's although his
    // family is deactivated.
    rosters::deleteList(center.data, Kind::Rosters, bus);
    QCOMPARE(center.storedSlots(center.amy).mid(0, 2), (QList<qint64>{0, van}));
    QCOMPARE(center.storedSlots(center.cal).first(), 0);
    // The next roster given takes the deleted roster's slot.
    const qint64 walk = rosters::addName(center.data, Kind::Rosters, QStringLiteral("Walk"));
    rosters::putOnRoster(center.data, center.amy, walk);
    // The zeroed slot 1 is the first free one, so the next roster takes it.
    QCOMPARE(center.storedSlots(center.amy).mid(0, 2), (QList<qint64>{walk, van}));
}

void RostersTest::rosterListsHoldActiveChildrenOnly()
{
    Center center;
    const qint64 bus = rosters::addName(center.data, Kind::Rosters, QStringLiteral("Bus"));
    const qint64 van = rosters::addName(center.data, Kind::Rosters, QStringLiteral("Van"));
    // Ann is a second active Avery child in room 1, put on Van before Bus so she appears under two
    // rosters.
    const qint64 amy2 = center.child(center.avery, QStringLiteral("Ann"), 1, QDate(2021, 1, 1), false);
    for (qint64 child : {center.amy, center.ben, center.cal})
        rosters::putOnRoster(center.data, child, bus);
    rosters::putOnRoster(center.data, amy2, van);
    rosters::putOnRoster(center.data, amy2, bus);

    // Ben is deactivated and Cal's family is: neither is listed.
    const QList<ListedPerson> forBus = rosters::childrenForRoster(center.data, bus);
    // Ben is deactivated and Cal's family is, so only Amy and Ann are listed for Bus, and both are
    // marked chosen.
    QCOMPARE(ids(forBus), (QList<qint64>{center.amy, amy2}));
    QCOMPARE(ids(forBus, true), (QList<qint64>{center.amy, amy2}));
    QCOMPARE(forBus.first().name, QStringLiteral("Avery, Amy"));
    // For Van, Ann is the only child marked chosen.
    QCOMPARE(ids(rosters::childrenForRoster(center.data, van), true), QList<qint64>{amy2});

    // Each child once, under the first roster chosen that holds it.
    const QList<rosters::RosterChild> listed = rosters::childrenOnRosters(
        center.data, {{van, QStringLiteral("Van")}, {bus, QStringLiteral("Bus")}});
    QCOMPARE(listed.size(), 2);
    QCOMPARE(listed[0].childId, amy2);
    QCOMPARE(listed[0].rosterNo, van);
    QCOMPARE(listed[1].childId, center.amy);
    QCOMPARE(listed[1].rosterName, QStringLiteral("Bus"));
}

void RostersTest::groupMembersFillTheSlotsInOrder()
{
    Center center;
    // Older Groups files may lack the group tables: they are made on first use.
    Database::open(center.data, QStringLiteral("Groups.Mdb")).execute(QStringLiteral("DROP TABLE ParentGroups"));
    const qint64 group = rosters::addName(center.data, Kind::ParentGroups, QStringLiteral("Late payers"));
    // The deactivated Bells are no candidates; the Averys are.
    QCOMPARE(ids(rosters::groupCandidates(center.data, Kind::ParentGroups, group)), QList<qint64>{center.avery});

    // A member number that is not a known family (77) is still stored, and members come back in
    // the order given.
    rosters::saveGroupMembers(center.data, Kind::ParentGroups, group, {center.avery, 77});
    QCOMPARE(rosters::groupMembers(center.data, Kind::ParentGroups, group), (QList<qint64>{center.avery, 77}));
    QCOMPARE(ids(rosters::groupCandidates(center.data, Kind::ParentGroups, group), true), QList<qint64>{center.avery});
    // Saving replaces the whole member list, so the Averys are removed.
    rosters::saveGroupMembers(center.data, Kind::ParentGroups, group, {77});
    QCOMPARE(rosters::groupMembers(center.data, Kind::ParentGroups, group), QList<qint64>{77});

    const qint64 children = rosters::addName(center.data, Kind::ChildGroups, QStringLiteral("Infants"));
    // Only Amy is a candidate for a child group: Ben is deactivated and Cal's family is.
    QCOMPARE(ids(rosters::groupCandidates(center.data, Kind::ChildGroups, children)), QList<qint64>{center.amy});

    // One more member than groupSlots makes saveGroupMembers throw std::invalid_argument and
    // leaves the stored list unchanged; exactly groupSlots members are accepted.
    QList<qint64> tooMany;
    for (int i = 1; i <= rosters::groupSlots + 1; ++i)
        tooMany.append(i);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             rosters::saveGroupMembers(center.data, Kind::ParentGroups, group, tooMany));
    QCOMPARE(rosters::groupMembers(center.data, Kind::ParentGroups, group), QList<qint64>{77});
    tooMany.removeLast();
    rosters::saveGroupMembers(center.data, Kind::ParentGroups, group, tooMany);
    QCOMPARE(rosters::groupMembers(center.data, Kind::ParentGroups, group), tooMany);
}

void RostersTest::printSelections_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QList<qint64>>("chosen");
    QTest::addColumn<bool>("includeYear");
    QTest::addColumn<int>("openDays");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("title");

    // Every expected selection begins with this filter on active families and children.
    const QString active = QStringLiteral("{Parents Information.Delete}=false and {Children Information.Delete}=False");
    // Roster selections always include RosterNo 0 ahead of the chosen numbers; layouts with dates
    // take the start date as MM/dd/yyyy for their title, and the others have an empty title.
    QTest::newRow("rosters") << "Rosters.rpt" << QList<qint64>{4, 9} << false << 5 << "Rosters.rpt"
                             << active + " and ({Rosters.RosterNo}=0 or {Rosters.RosterNo}=4 or {Rosters.RosterNo}=9)"
                             << "03/05/2024";
    QTest::newRow("multiple-run rosters") << "RostersMulti.rpt" << QList<qint64>{4} << false << 7 << "RostersMulti.rpt"
                                          << active + " and ({Rosters.RosterNo}=0 or {Rosters.RosterNo}=4)" << "03/05/2024";
    QTest::newRow("programs") << "Programs.rpt" << QList<qint64>{2, 3} << false << 7 << "Programs.rpt"
                              << active + " and ({Children Information.Program}=2 or {Children Information.Program}=3)"
                              << "";
    QTest::newRow("mailing labels by program") << "AMailbyProgram.rpt" << QList<qint64>{3} << false << 7
                                               << "AMailbyProgram.rpt"
                                               << active + " and ({Children Information.Program}=3)" << "";
    // No child without a classroom (Class 0) is on a classroom's list.
    QTest::newRow("classroom information") << "ClassInfoRoster.rpt" << QList<qint64>{1} << false << 7
                                           << "ClassInfoRoster.rpt"
                                           << active + " and ({Children Information.Class}=1)" << "";
    // A five-day center switches some layouts to a five-day file: Classes.rpt becomes
    // Classes5Day.rpt and Sign.rpt becomes Sign5Day.rpt, while Rosters.rpt keeps its file.
    QTest::newRow("check list, five-day center") << "Classes.rpt" << QList<qint64>{1, 2} << false << 5
                                                 << "Classes5Day.rpt"
                                                 << active + " and ({Children Information.Class}=1 or {Children Information.Class}=2)"
                                                 << "03/05/2024";
    QTest::newRow("sign-in sheets, seven days") << "Sign.rpt" << QList<qint64>{2} << false << 7 << "Sign.rpt"
                                                << active + " and ({Children Information.Class}=2)" << "03/05/2024";
    QTest::newRow("sign-in sheets, five days") << "Sign.rpt" << QList<qint64>{2} << false << 5 << "Sign5Day.rpt"
                                               << active + " and ({Children Information.Class}=2)" << "03/05/2024";
    // December 1 to January 31 without the year: Amy's December 30 is in it; Ben is
    // deactivated and Cal's family is.
    QTest::newRow("birthdays across the new year") << "Birthday.rpt" << QList<qint64>{1, 2} << false << 7
                                                   << "Birthday.rpt"
                                                   << active + " and ({Children Information.Class}=1 or {Children Information.Class}=2)"
                                                          " and ({Children Information.ChildID}=0 or {Children Information.ChildID}=1)"
                                                   << "12/01/2024 - 01/31/2025";
    // With the year, the birth dates must fall in December 2024 to January 2025 themselves; Amy's
    // 2019 birthday does not, so only ChildID 0 is left.
    QTest::newRow("birthdays with their year") << "Birthday.rpt" << QList<qint64>{1} << true << 7 << "Birthday.rpt"
                                               << active + " and ({Children Information.Class}=1)"
                                                      " and ({Children Information.ChildID}=0)"
                                               << "12/01/2024 - 01/31/2025";
}

void RostersTest::printSelections()
{
    QFETCH(QString, layout);
    QFETCH(QList<qint64>, chosen);
    QFETCH(bool, includeYear);
    QFETCH(int, openDays);
    Center center;
    // The expected selections name ChildID 1 for Amy, so the fixture's numbering must hold.
    QCOMPARE(center.amy, 1);

    rosterprinting::PrintChoice choice;
    choice.layout = layout;
    choice.chosen = chosen;
    // Only layouts whose mode uses days of the year start on December 1; the rest start on March
    // 5, the date their titles show.
    const bool range = rosterprinting::modeOf(layout).dates == rosterprinting::Dates::DaysOfYear;
    choice.from = range ? QDate(2024, 12, 1) : QDate(2024, 3, 5);
    choice.to = QDate(2025, 1, 31);
    choice.includeYear = includeYear;
    choice.openDayCount = openDays;
    const rosterprinting::PrintRequest request = rosterprinting::printRequest(center.data, choice);
    QTEST(request.file, "file");
    QTEST(request.selection, "selection");
    QTEST(request.title, "title");
}

// The range is compared by month and day: the birth year plays no part, and a range running past
// December 31 continues from January 1.
void RostersTest::daysOfTheYearWrapAtTheYearsEnd_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("inside");
    QTest::newRow("inside, other year") << QDate(1990, 6, 15) << QDate(2024, 6, 1) << QDate(2024, 6, 30) << true;
    QTest::newRow("last day") << QDate(2010, 6, 30) << QDate(2024, 6, 1) << QDate(2024, 6, 30) << true;
    QTest::newRow("day after") << QDate(2010, 7, 1) << QDate(2024, 6, 1) << QDate(2024, 6, 30) << false;
    // From December 1 to January 31 crosses the year's end, so December 30 and January 2 are
    // inside and March 2 is not.
    QTest::newRow("wrapped, December") << QDate(2019, 12, 30) << QDate(2024, 12, 1) << QDate(2025, 1, 31) << true;
    QTest::newRow("wrapped, January") << QDate(2019, 1, 2) << QDate(2024, 12, 1) << QDate(2025, 1, 31) << true;
    QTest::newRow("wrapped, outside") << QDate(2019, 3, 2) << QDate(2024, 12, 1) << QDate(2025, 1, 31) << false;
    // February 29 of a leap year counts as inside February 1 to 28 of 2025, a year without that
    // day.
    QTest::newRow("leap day") << QDate(2020, 2, 29) << QDate(2025, 2, 1) << QDate(2025, 2, 28) << true;
}

void RostersTest::daysOfTheYearWrapAtTheYearsEnd()
{
    QFETCH(QDate, date);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QTEST(rosterprinting::inDaysOfYear(date, from, to), "inside");
}

QTEST_GUILESS_MAIN(RostersTest)
#include "tst_rosters.moc"
