/*
 * Tests activation, the waiting list, priorities, group changes, incidents, training, vacations,
 * timeclock notes and checklists against real database files in a temporary folder. The Center
 * fixture opens Clients.MDB and Children.MDB and inserts families and children with only the
 * fields each test needs. Each test then drives one engine and reads the stored rows back through
 * the fixture to check what was written. Tests share no state: each builds its own Center, so each
 * starts with fresh files.
 */
#include "billing/BillingChoices.h"
#include "records/Activation.h"
#include "records/CheckLists.h"
#include "records/GroupChanges.h"
#include "records/Incidents.h"
#include "records/ListsEngine.h"
#include "records/TimeclockNotes.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "support/TestFolder.h"

#include <QtTest>

using namespace ketora;

// Activation, the waiting list, group changes, notes, checklists and incidents, without a
// screen.
class ActivationTest : public QObject {
    Q_OBJECT

private:
    // The TestFolder base is built before these members, so its data folder already exists when
    // both databases are opened on it.
    struct Center : TestFolder {
        Database clients = Database::open(data, QStringLiteral("Clients.MDB"));
        Database children = Database::open(data, QStringLiteral("Children.MDB"));

        // Inserts a family and returns its new ClientID. Activity is stored inverted, as Delete =
        // !active. Leaving numberOfChildren as a null QVariant stores an empty count, which tests
        // use as a drifted value.
        qint64 family(const QString &last, bool active = true, QVariant numberOfChildren = QVariant())
        {
            return clients.insert(QStringLiteral("Parents Information"),
                                  {{QStringLiteral("Mother Last Name"), last},
                                   {QStringLiteral("Mother First Name"), QStringLiteral("Pat")},
                                   {QStringLiteral("Number of Children"), numberOfChildren},
                                   {QStringLiteral("Delete"), !active}});
        }
        // Inserts a child under clientId and returns its ChildID. The defaults come first and the
        // caller's extra fields in more are appended to them. The order argument becomes
        // ChildOrder, which the tests also use to mark waiting children.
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
        // The field name is quoted into the SQL, so names containing spaces work. The result of
        // selectFirst is dereferenced, so childId must name an existing row.
        QVariant childField(qint64 childId, const QString &field)
        {
            return children.selectFirst(QStringLiteral("SELECT \"%1\" FROM \"Children Information\" WHERE ChildID = ?").arg(field),
                                        {childId})->value(0);
        }
        // A child counts as active only when its Delete flag reads 0.
        bool childActive(qint64 childId) { return childField(childId, QStringLiteral("Delete")).toInt() == 0; }
        bool familyActive(qint64 clientId)
        {
            return clients.selectFirst(QStringLiteral("SELECT \"Delete\" FROM \"Parents Information\" WHERE ClientID = ?"),
                                       {clientId})->integer(0) == 0;
        }
        // Returns the raw stored value, so a test can tell an empty count from a zero.
        QVariant storedCount(qint64 clientId)
        {
            return clients.selectFirst(QStringLiteral("SELECT \"Number of Children\" FROM \"Parents Information\" "
                                                      "WHERE ClientID = ?"), {clientId})->value(0);
        }
        // Opens Rateinfo.Mdb on each call and adds a rate to the named billing type table. It
        // returns the row number that children store as their Rate.
        qint64 rate(const QString &table, const QString &name)
        {
            return Database::open(data, QStringLiteral("Rateinfo.Mdb"))
                .insert(table, {{QStringLiteral("Table name"), name}});
        }
    };

    // Keeps the entries' order, so comparisons also check the order in which the engines list
    // them.
    static QList<qint64> ids(const QList<ListEntry> &entries)
    {
        QList<qint64> result;
        for (const ListEntry &entry : entries)
            result.append(entry.id);
        return result;
    }

private Q_SLOTS:
    void deactivatingAFamilyHidesItsChildrenAndActivatingBringsThemBack();
    void childActivationRecountsTheFamily();
    void candidatesOfEachMode();
    void aChangeThatNamesAMissingRecordChangesNothing();
    void waitingChildIsTakenInWithItsFamily();
    void prioritiesDefaultToFourAndAreStored();

    void groupChangeMovesOnlyTheChosenSetting();
    void groupChangeKeepsEachRateInItsBillingTypesTable();

    void incidentsAreNumberedByTheirInsertAndEditedByNumber();
    void firstIncidentMakesTheTable();
    void trainingTotalsAndVacationsOfThisYear();

    void notesAreSentReplacedAndCleared();
    void checklistRoundTrip();
};

// Deactivating a family sets only its own flag. The family still drops out of the family lists,
// the billing families and the child deactivation candidates, so its children are hidden by the
// family's flag alone. Reactivating it shows all three children again.
void ActivationTest::deactivatingAFamilyHidesItsChildrenAndActivatingBringsThemBack()
{
    Center center;
    const qint64 smith = center.family(QStringLiteral("Smith"), true, 2);
    const qint64 ann = center.child(smith, QStringLiteral("Ann"));
    center.child(smith, QStringLiteral("Bob"), true, 2);
    const qint64 jones = center.family(QStringLiteral("Jones"), true, 1);
    center.child(jones, QStringLiteral("Cy"));

    Activation activation(center.data);
    activation.setActive(ActivationSubject::Families, {smith}, false);
    QVERIFY(!center.familyActive(smith));
    // Only the family's flag: its children keep theirs, and its count.
    QVERIFY(center.childActive(ann));
    QCOMPARE(center.storedCount(smith).toInt(), 2);
    const FamilyLists lists = ListsEngine(center.data).familyLists();
    QCOMPARE(ids(lists.clients), QList<qint64>{jones});
    QCOMPARE(lists.children.size(), 1);
    QCOMPARE(billingFamilies(center.data).size(), 1);
    QVERIFY(!ids(activation.candidates(ActivationMode::Deactivate, ActivationSubject::Children)).contains(ann));
    QCOMPARE(ids(activation.candidates(ActivationMode::Activate, ActivationSubject::Families)), QList<qint64>{smith});

    activation.setActive(ActivationSubject::Families, {smith}, true);
    QCOMPARE(ListsEngine(center.data).familyLists().children.size(), 3);
    QCOMPARE(billingFamilies(center.data).size(), 2);
}

// After each change the stored count is rewritten from the family's active children, whatever it
// held before. Smith starts at 0 with two active children: it becomes 1 after Ann leaves, 0 after
// Bob, and 2 when both return. Jones starts empty and becomes 1 when Cy is activated.
void ActivationTest::childActivationRecountsTheFamily()
{
    Center center;
    // Stored counts that drifted: 0 with two active children, empty with one.
    const qint64 smith = center.family(QStringLiteral("Smith"), true, 0);
    const qint64 ann = center.child(smith, QStringLiteral("Ann"));
    const qint64 bob = center.child(smith, QStringLiteral("Bob"), true, 2);
    const qint64 jones = center.family(QStringLiteral("Jones"));
    const qint64 cy = center.child(jones, QStringLiteral("Cy"), false);

    Activation activation(center.data);
    activation.setActive(ActivationSubject::Children, {ann}, false);
    QCOMPARE(center.storedCount(smith).toInt(), 1);
    activation.setActive(ActivationSubject::Children, {bob}, false);
    QCOMPARE(center.storedCount(smith).toInt(), 0);
    activation.setActive(ActivationSubject::Children, {ann, bob}, true);
    QCOMPARE(center.storedCount(smith).toInt(), 2);
    activation.setActive(ActivationSubject::Children, {cy}, true);
    QVERIFY(center.childActive(cy));
    QCOMPARE(center.storedCount(jones).toInt(), 1);
}

// Each mode lists a different set of records. Activate lists inactive records and Deactivate lists
// active ones. A child stored inactive with ChildOrder 32003 appears only under WaitingList. The
// active child of the inactive Baker family appears in no child list.
void ActivationTest::candidatesOfEachMode()
{
    Center center;
    const qint64 active = center.family(QStringLiteral("Adams"));
    const qint64 gone = center.family(QStringLiteral("Baker"), false);
    const qint64 listed = center.child(active, QStringLiteral("Listed"));
    const qint64 dropped = center.child(active, QStringLiteral("Dropped"), false, 2);
    const qint64 waiting = center.child(active, QStringLiteral("Waiting"), false, 32003);
    const qint64 ofGoneFamily = center.child(gone, QStringLiteral("Orphan"));

    const Activation activation(center.data);
    QCOMPARE(ids(activation.candidates(ActivationMode::Activate, ActivationSubject::Families)), QList<qint64>{gone});
    QCOMPARE(ids(activation.candidates(ActivationMode::Deactivate, ActivationSubject::Families)), QList<qint64>{active});
    // Waiting children are taken in from the waiting list only.
    QCOMPARE(ids(activation.candidates(ActivationMode::Activate, ActivationSubject::Children)), QList<qint64>{dropped});
    QCOMPARE(ids(activation.candidates(ActivationMode::Deactivate, ActivationSubject::Children)), QList<qint64>{listed});
    QCOMPARE(ids(activation.candidates(ActivationMode::WaitingList, ActivationSubject::Children)), QList<qint64>{waiting});
    Q_UNUSED(ofGoneFamily);

    const qint64 employee = Database::open(center.data, QStringLiteral("Employee.MDB"))
                                .insert(QStringLiteral("Employee Information"),
                                        {{QStringLiteral("Emp Last Name"), QStringLiteral("Lee")},
                                         {QStringLiteral("Emp First Name"), QStringLiteral("Kim")},
                                         {QStringLiteral("Delete"), false}});
    // A second Activation deactivates the employee, yet the first one sees it. Candidates are
    // therefore read from the store on each call. Their text is "Last, First".
    Activation(center.data).setActive(ActivationSubject::Employees, {employee}, false);
    QCOMPARE(activation.candidates(ActivationMode::Activate, ActivationSubject::Employees).value(0).text,
             QStringLiteral("Lee, Kim"));
}

// An id with no row, 999 here, throws StoreError. The change is all or nothing: Ann stays active,
// Smith's count stays 1, and the family is not deactivated either.
void ActivationTest::aChangeThatNamesAMissingRecordChangesNothing()
{
    Center center;
    const qint64 smith = center.family(QStringLiteral("Smith"), true, 1);
    const qint64 ann = center.child(smith, QStringLiteral("Ann"));
    Activation activation(center.data);
    QVERIFY_THROWS_EXCEPTION(StoreError, activation.setActive(ActivationSubject::Children, {ann, 999}, false));
    QVERIFY(center.childActive(ann));
    QCOMPARE(center.storedCount(smith).toInt(), 1);
    QVERIFY_THROWS_EXCEPTION(StoreError, activation.setActive(ActivationSubject::Families, {smith, 999}, false));
    QVERIFY(center.familyActive(smith));
}

// The family starts inactive with a count of 0. Taking in the waiting child, stored with
// ChildOrder 32002, gives it ChildOrder 2 and makes both the child and its family active. The
// count becomes 1 and the priority of 0 set earlier is kept. Eli stays on the waiting list.
void ActivationTest::waitingChildIsTakenInWithItsFamily()
{
    Center center;
    const qint64 family = center.family(QStringLiteral("Wait"), false, 0);
    const qint64 child = center.child(family, QStringLiteral("Ava"), false, 32002);
    const qint64 other = center.child(family, QStringLiteral("Eli"), false, 32003);
    Activation activation(center.data);
    activation.setPriority(child, 0);

    activation.activateWaiting(child);
    QCOMPARE(center.childField(child, QStringLiteral("ChildOrder")).toInt(), 2);
    QVERIFY(center.childActive(child));
    QVERIFY(center.familyActive(family));
    QCOMPARE(center.storedCount(family).toInt(), 1);
    QCOMPARE(activation.priority(child), 0);
    QCOMPARE(ids(activation.candidates(ActivationMode::WaitingList, ActivationSubject::Children)), QList<qint64>{other});
    // A child that is not waiting is refused, changing nothing.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, activation.activateWaiting(child));
    QCOMPARE(center.childField(child, QStringLiteral("ChildOrder")).toInt(), 2);
}

void ActivationTest::prioritiesDefaultToFourAndAreStored()
{
    Center center;
    const qint64 family = center.family(QStringLiteral("Wait"));
    const qint64 child = center.child(family, QStringLiteral("Ava"), false, 32001);
    Activation activation(center.data);
    // A waiting child with no stored priority reports the default of 4, and its list prefix pads
    // the number with spaces on both sides.
    QCOMPARE(activation.waitingChildren().value(0).priority, Activation::defaultPriority);
    QCOMPARE(Activation::priorityPrefix(Activation::defaultPriority), QStringLiteral(" 4 "));
    // Setting the priority twice leaves one Priority.mdb row holding the latest value, 1. A value
    // of 9 is rejected, while 8 here and 0 in the waiting-list test are accepted.
    activation.setPriority(child, 8);
    activation.setPriority(child, 1);
    QCOMPARE(Database::open(center.data, QStringLiteral("Priority.mdb"))
                 .select(QStringLiteral("SELECT Priority FROM Priority WHERE ChildID = ?"), {child}).size(),
             1);
    QCOMPARE(activation.waitingChildren().value(0).priority, 1);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, activation.setPriority(child, 9));
}

void ActivationTest::groupChangeMovesOnlyTheChosenSetting()
{
    Center center;
    Database groups = Database::open(center.data, QStringLiteral("Groups.Mdb"));
    const qint64 toddlers = groups.insert(QStringLiteral("Classrooms"), {{QStringLiteral("Classroom Name"), QStringLiteral("Toddlers")}});
    const qint64 preschool = groups.insert(QStringLiteral("Classrooms"), {{QStringLiteral("Classroom Name"), QStringLiteral("Preschool")}});
    const qint64 family = center.family(QStringLiteral("Smith"));
    // These settings are shared by every child below, so the only difference between them is
    // activity, family activity or class.
    const FieldValues toddler = {{QStringLiteral("Class"), toddlers}, {QStringLiteral("Program"), 7},
                                 {QStringLiteral("BillTypeRate"), 2}, {QStringLiteral("Rate"), 3}};
    const qint64 ann = center.child(family, QStringLiteral("Ann"), true, 1, toddler);
    const qint64 bob = center.child(family, QStringLiteral("Bob"), true, 2, toddler);
    center.child(family, QStringLiteral("Gone"), false, 3, toddler);
    center.child(center.family(QStringLiteral("Away"), false), QStringLiteral("Hid"), true, 1, toddler);
    center.child(family, QStringLiteral("Elsewhere"), true, 4, {{QStringLiteral("Class"), preschool}});

    GroupChanges changes(center.data);
    GroupSettings current;
    current[GroupSetting::Class] = toddlers;
    // Only Ann and Bob are listed. Gone is inactive, Hid's family is inactive, and Elsewhere is in
    // another class. Each entry reads as the child's last and first name, then the mother's in
    // brackets.
    const QList<ListEntry> listed = changes.children(current);
    QCOMPARE(ids(listed), (QList<qint64>{ann, bob}));
    QCOMPARE(listed.first().text, QStringLiteral("Kid, Ann (Smith, Pat)"));

    GroupSettings moved;
    moved[GroupSetting::Class] = preschool;
    // transfer returns the number of children changed. It writes only the settings given, so Ann's
    // Program and Rate keep their values and Bob keeps his class.
    QCOMPARE(changes.transfer({ann}, moved), 1);
    QCOMPARE(center.childField(ann, QStringLiteral("Class")).toLongLong(), preschool);
    QCOMPARE(center.childField(ann, QStringLiteral("Program")).toInt(), 7);
    QCOMPARE(center.childField(ann, QStringLiteral("Rate")).toInt(), 3);
    QCOMPARE(center.childField(bob, QStringLiteral("Class")).toLongLong(), toddlers);
    QCOMPARE(ids(changes.children(current)), QList<qint64>{bob});
}

void ActivationTest::groupChangeKeepsEachRateInItsBillingTypesTable()
{
    Center center;
    // Each Rate is a row number within its billing type's own table. The Filler row shifts
    // Weekly's numbering, so the Full week rate cannot share Hourly's number by chance.
    const qint64 hourly = center.rate(QStringLiteral("Hourly"), QStringLiteral("By hour"));
    center.rate(QStringLiteral("Weekly"), QStringLiteral("Filler"));
    const qint64 weekly = center.rate(QStringLiteral("Weekly"), QStringLiteral("Full week"));
    // The first rows of both tables would share a number; the weekly rate here does not.
    QVERIFY(hourly != weekly);
    const qint64 family = center.family(QStringLiteral("Smith"));
    const qint64 ann = center.child(family, QStringLiteral("Ann"), true, 1,
                                    {{QStringLiteral("BillTypeRate"), 0}, {QStringLiteral("Rate"), hourly}});
    GroupChanges changes(center.data);

    // A new billing type without a rate of it would leave the hourly number under Weekly.
    GroupSettings typeOnly;
    typeOnly[GroupSetting::ParentBillingType] = 2;
    // Billing type 2 is the one the comments call Weekly. Changing to it without a rate is refused
    // as Refusal, because Ann's hourly rate number would then be read from the Weekly table.
    QVERIFY_THROWS_EXCEPTION(Refusal, changes.transfer({ann}, typeOnly));
    // A rate number the type's table does not hold is refused too.
    GroupSettings wrongRate = typeOnly;
    wrongRate[GroupSetting::ParentRate] = weekly + 100;
    QVERIFY_THROWS_EXCEPTION(Refusal, changes.transfer({ann}, wrongRate));
    // Both refusals left the child untouched, so it still has billing type 0.
    QCOMPARE(center.childField(ann, QStringLiteral("BillTypeRate")).toInt(), 0);

    GroupSettings toWeekly = typeOnly;
    toWeekly[GroupSetting::ParentRate] = weekly;
    // The type and the rate change together once the rate exists in the new type's table.
    QCOMPARE(changes.transfer({ann}, toWeekly), 1);
    QCOMPARE(center.childField(ann, QStringLiteral("BillTypeRate")).toInt(), 2);
    QCOMPARE(center.childField(ann, QStringLiteral("Rate")).toLongLong(), weekly);
    // A new rate alone must be one of the child's own type, now Weekly.
    center.rate(QStringLiteral("Hourly"), QStringLiteral("Half day"));
    // Two more Hourly rows put Evening's number past the two rows the Weekly table holds. A
    // rate-only change is checked against the child's current type, now Weekly, so Evening is
    // refused.
    const qint64 evening = center.rate(QStringLiteral("Hourly"), QStringLiteral("Evening"));
    GroupSettings rateOnly;
    rateOnly[GroupSetting::ParentRate] = evening;
    QVERIFY_THROWS_EXCEPTION(Refusal, changes.transfer({ann}, rateOnly));
    rateOnly[GroupSetting::ParentRate] = hourly;   // a number the weekly table holds too
    // The old hourly number is accepted now only because the Weekly table also holds a row with
    // that number. Ann's billing type stays 2.
    QCOMPARE(changes.transfer({ann}, rateOnly), 1);
    QCOMPARE(center.childField(ann, QStringLiteral("BillTypeRate")).toInt(), 2);
}

void ActivationTest::incidentsAreNumberedByTheirInsertAndEditedByNumber()
{
    Center center;
    Incidents incidents(center.data, Person::child());
    Incident first;
    first.personId = 11;
    first.initials = QStringLiteral("jd");
    first.type = QStringLiteral("Biting");
    first.date = QDate(2024, 3, 4);
    first.time = QTime(9, 30);
    first.lines[0] = QStringLiteral("Bit a friend");
    first.lines[6] = QStringLiteral("Talked it over");
    // add returns the new incident's number, and that number is then the key for update, read and
    // remove. Two adds give two different numbers, even when the incidents are otherwise
    // identical.
    first.number = incidents.add(first);
    Incident other = first;
    other.personId = 12;
    other.number = incidents.add(other);
    QVERIFY(other.number != first.number);

    // Editing the first after another person's was written changes the first only.
    first.type = QStringLiteral("Behavior");
    // Update finds the row by number. Only the changed type differs: the time and text lines read
    // back as written, and the other person's incident keeps "Biting".
    incidents.update(first);
    const std::optional<Incident> read = incidents.read(first.number);
    QVERIFY(read);
    QCOMPARE(read->type, QStringLiteral("Behavior"));
    QCOMPARE(read->time, QTime(9, 30));
    QCOMPARE(read->lines[6], QStringLiteral("Talked it over"));
    QCOMPARE(incidents.read(other.number)->type, QStringLiteral("Biting"));
    // An entry reads as the initials, a tab, then the date as MM/dd/yyyy, so 4 March 2024 becomes
    // 03/04/2024.
    QCOMPARE(Incidents::entryText(*read), QStringLiteral("jd\t03/04/2024"));
    QCOMPARE(incidents.incidentsOf(11).size(), 1);

    Incident unsigned_ = first;
    // Initials of spaces only count as missing, so add throws Refusal.
    unsigned_.initials = QStringLiteral("  ");
    QVERIFY_THROWS_EXCEPTION(Refusal, incidents.add(unsigned_));
    // Removing by number takes only person 11's incident. Person 12's copy stays.
    incidents.remove(first.number);
    QVERIFY(incidents.incidentsOf(11).isEmpty());
    QCOMPARE(incidents.incidentsOf(12).size(), 1);
}

void ActivationTest::firstIncidentMakesTheTable()
{
    Center center;
    Database employees = Database::open(center.data, QStringLiteral("Employee.MDB"));
    // With the Incident table dropped, listing incidents still gives an empty list rather than
    // failing. The first add then creates the table.
    employees.execute(QStringLiteral("DROP TABLE Incident"));
    Incidents incidents(center.data, Person::employee());
    QVERIFY(incidents.incidentsOf(5).isEmpty());
    Incident incident;
    incident.personId = 5;
    incident.initials = QStringLiteral("AB");
    incident.date = QDate(2024, 3, 5);
    incident.number = incidents.add(incident);
    QVERIFY(employees.hasTable(QStringLiteral("Incident")));
    QCOMPARE(incidents.incidentsOf(5).value(0).number, incident.number);
}

void ActivationTest::trainingTotalsAndVacationsOfThisYear()
{
    Center center;
    const QDate today(2024, 3, 5);
    Database employees = Database::open(center.data, QStringLiteral("Employee.MDB"));
    // Three courses: 1.5 CEU expiring today, 2.0 that expired yesterday and 0.25 expiring next
    // year.
    for (const auto &[ceu, expires] : {std::pair{1.5, today}, std::pair{2.0, today.addDays(-1)}, std::pair{0.25, today.addYears(1)}})
        employees.insert(QStringLiteral("Training"), {{QStringLiteral("EmployeeID"), 4}, {QStringLiteral("Date"), QDate(2023, 6, 1)},
                                                      {QStringLiteral("CEU"), ceu}, {QStringLiteral("Expiration"), expires}});
    Incidents staff(center.data, Person::employee());
    const QList<TrainingCourse> courses = staff.coursesOf(4);
    QCOMPARE(courses.size(), 3);
    // A course expiring on the day itself still counts, so the total is 1.5 + 0.25 = 1.75. The 2.0
    // course is left out.
    QCOMPARE(Incidents::currentCeuTotal(courses, today), 1.75);

    Database closed = Database::open(center.data, QStringLiteral("Closed.MDB"));
    for (QDate day : {QDate(2023, 12, 31), QDate(2024, 1, 1), QDate(2024, 7, 4)})
        closed.insert(QStringLiteral("Vacations"), {{QStringLiteral("ChildID"), 9}, {QStringLiteral("VacationDate"), day}});
    Incidents children(center.data, Person::child());
    // Only the vacations in today's year, 2024, are returned: 31 December 2023 is left out. The
    // dates come back in order.
    QCOMPARE(children.vacationsOf(9, today), (QList<QDate>{QDate(2024, 1, 1), QDate(2024, 7, 4)}));
    // The first removal finds the date and returns true. The second finds nothing and returns
    // false.
    QVERIFY(children.removeVacation(9, QDate(2024, 7, 4)));
    QVERIFY(!children.removeVacation(9, QDate(2024, 7, 4)));
}

void ActivationTest::notesAreSentReplacedAndCleared()
{
    Center center;
    const qint64 a = center.family(QStringLiteral("Adams"));
    const qint64 b = center.family(QStringLiteral("Baker"));
    const qint64 c = center.family(QStringLiteral("Clark"));
    center.family(QStringLiteral("Gone"), false);
    Database::open(center.data, QStringLiteral("Notes.MDB"))
        .insert(QStringLiteral("Clients"), {{QStringLiteral("ClientID"), a}, {QStringLiteral("Note"), QStringLiteral("Old note   ")}});
    TimeclockNotes notes(center.data, Person::child());
    // Trailing spaces are trimmed from a stored note when it is read.
    QCOMPARE(notes.note(a), QStringLiteral("Old note"));
    // people(false) lists every active family and leaves out Gone. people(true) lists only
    // families with a note.
    QCOMPARE(ids(notes.people(false)), (QList<qint64>{a, b, c}));
    QCOMPARE(ids(notes.people(true)), QList<qint64>{a});

    // One call gives every listed family the same note.
    notes.setNotes({a, b, c}, QStringLiteral("Closed Monday"));
    for (qint64 family : {a, b, c})
        QCOMPARE(notes.note(family), QStringLiteral("Closed Monday"));
    // Saving an empty note clears it, so only Baker is still listed as having one.
    notes.setNotes({a, c}, QString());
    QCOMPARE(ids(notes.people(true)), QList<qint64>{b});

    const qint64 inProgram = center.child(b, QStringLiteral("Ann"), true, 1, {{QStringLiteral("Program"), 3}});
    center.child(c, QStringLiteral("Gone"), false, 1, {{QStringLiteral("Program"), 3}});
    Q_UNUSED(inProgram);
    // A family is matched by an active child in program 3. Clark's only child there is inactive,
    // so only Baker is returned.
    QCOMPARE(notes.familiesInGroups(ListFilter::Kind::Programs, {3}), QSet<qint64>{b});
}

void ActivationTest::checklistRoundTrip()
{
    Center center;
    CheckLists lists(center.data, Person::employee());
    CheckListNames names;
    // Names are indexed from 0 to 29, and unset slots stay empty.
    names[0] = QStringLiteral("Fire drill");
    names[29] = QStringLiteral("First aid");
    lists.saveNames(names);
    // Saving the same names twice must read back unchanged, with no duplicate rows.
    lists.saveNames(names);
    QCOMPARE(lists.names(), names);

    CheckListItems items;
    items[0] = {true, QDate(2024, 3, 1)};
    // The second save adds item 29 and keeps item 0 on the same person's checklist.
    lists.saveItems(7, items);
    items[29] = {true, QDate(2024, 3, 5)};
    lists.saveItems(7, items);
    QCOMPARE(lists.items(7), items);
    // A person with nothing saved reads back as a default, empty set of items.
    QCOMPARE(lists.items(8), CheckListItems{});
}

QTEST_GUILESS_MAIN(ActivationTest)
#include "tst_activation.moc"
