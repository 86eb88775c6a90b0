/*
 * Builds a temporary data folder with client, child, employee and group tables, runs ListsEngine
 * over it and checks the texts, ids, order and counts of the lists it returns. The Folder helper
 * inserts the rows each test needs and returns their ids, so a test can check that an entry points
 * back at the right record. Each test makes its own Folder, so no rows are shared between tests.
 * Whole lists are compared as strings through texts(), and single entries are checked by id.
 */
#include "records/ListsEngine.h"
#include "store/Database.h"
#include "support/TestFolder.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace ketora;

// The lists of the Lists window as built from the family, child, employee and group tables.
class ListsEngineTest : public QObject {
    Q_OBJECT

private:
    // The two databases are opened on the folder's data directory when the Folder is made. The
    // TestFolder base, which provides data, is built before these members.
    struct Folder : TestFolder {
        Database clients = Database::open(data, QStringLiteral("Clients.MDB"));
        Database children = Database::open(data, QStringLiteral("Children.MDB"));

        // Inserts one row into Parents Information and returns its id, which the engine reports as
        // the family entry's id. The deactivated flag is stored in the Delete column.
        qint64 family(const QString &last, const QString &first, int numberOfChildren,
                      bool deactivated = false)
        {
            return clients.insert(QStringLiteral("Parents Information"),
                                  {{QStringLiteral("Mother Last Name"), last},
                                   {QStringLiteral("Mother First Name"), first},
                                   {QStringLiteral("Number of Children"), numberOfChildren},
                                   {QStringLiteral("Delete"), deactivated}});
        }
        // Builds an active child of the given family. Entries in more override the defaults or add
        // fields such as Class, Program or ChildOrder.
        qint64 child(qint64 clientId, const QString &last, const QString &first,
                     FieldValues more = {})
        {
            FieldValues values = {{QStringLiteral("ClientID"), clientId},
                                  {QStringLiteral("ChildLastName"), last},
                                  {QStringLiteral("ChildFirstName"), first},
                                  {QStringLiteral("Delete"), false}};
            // Each override first removes any default with the same field name, so {Delete, true}
            // replaces Delete=false instead of adding a second Delete value.
            for (const auto &value : more) {
                values.removeIf([&value](const auto &v) { return v.first == value.first; });
                values.append(value);
            }
            return children.insert(QStringLiteral("Children Information"), values);
        }
        qint64 group(const QString &table, const QString &nameField, const QString &name)
        {
            // Groups.Mdb is opened again on every call rather than kept open like the other two
            // databases.
            Database groups = Database::open(data, QStringLiteral("Groups.Mdb"));
            // Only the name field is set. The returned id is what children store in Class or
            // Program.
            return groups.insert(table, {{nameField, name}});
        }
    };

    // Keeps the entries' order, so the comparisons also check the engine's sorting.
    static QStringList texts(const QList<ListEntry> &entries)
    {
        QStringList result;
        for (const ListEntry &entry : entries)
            result.append(entry.text);
        return result;
    }

private Q_SLOTS:
    void activeFamiliesChildrenAndSponsors();
    void childCountIsCorrectedToTheEntries_data();
    void childCountIsCorrectedToTheEntries();
    void filterByClassroomOrProgram();
    void waitingListModeListsWaitingChildren();
    void employees();
    void groupsListOnlyNamedRows();
};

void ListsEngineTest::activeFamiliesChildrenAndSponsors()
{
    Folder folder;
    const qint64 smith = folder.family(QStringLiteral("Smith"), QStringLiteral("Anna"), 2);
    const qint64 adams = folder.family(QStringLiteral("adams"), QStringLiteral("Beth"), 1);
    // Gone is deactivated, so neither its child Kid nor its sponsor Hidden may appear in any list.
    const qint64 gone = folder.family(QStringLiteral("Gone"), QStringLiteral("Carl"), 1, true);
    const qint64 tom = folder.child(smith, QStringLiteral("Smith"), QStringLiteral("Tom"));
    // The CustodyPapers flag shows up as a " **CP**" marker after the child's name.
    folder.child(smith, QStringLiteral("Smith"), QStringLiteral("Ann"),
                 {{QStringLiteral("CustodyPapers"), true}});
    // A deactivated child of an active family is left out of the children and out of
    // activeChildCount.
    folder.child(smith, QStringLiteral("Smith"), QStringLiteral("Old"),
                 {{QStringLiteral("Delete"), true}});
    folder.child(adams, QStringLiteral("Adams"), QStringLiteral("Zoe"));
    folder.child(gone, QStringLiteral("Gone"), QStringLiteral("Kid"));
    // One sponsor row gives one entry for each filled name pair. Slot 4 has only a first name, so
    // its text begins with ", Uncle". A comma sorts before letters, so that entry comes first.
    folder.clients.insert(QStringLiteral("Sponsors"),
                          {{QStringLiteral("ClientID"), smith},
                           {QStringLiteral("LastName1"), QStringLiteral("Brown")},
                           {QStringLiteral("FirstName1"), QStringLiteral("Gran")},
                           {QStringLiteral("FirstName4"), QStringLiteral("Uncle")}});
    folder.clients.insert(QStringLiteral("Sponsors"),
                          {{QStringLiteral("ClientID"), gone},
                           {QStringLiteral("LastName1"), QStringLiteral("Hidden")}});

    const FamilyLists lists = ListsEngine(folder.data).familyLists();
    // Sorted without regard to case; deactivated families and children are left out.
    QCOMPARE(texts(lists.clients), QStringList({QStringLiteral("adams, Beth"),
                                                QStringLiteral("Smith, Anna")}));
    // Under case-sensitive order "Smith" would come before "adams" because 'S' < 'a'. Ignoring
    // case puts adams first, so Smith is at index 1.
    QCOMPARE(lists.clients.at(1).id, smith);
    // A child's text is "Last, First", followed by the family's own text in brackets. Ann sorts
    // before Tom within Smith.
    QCOMPARE(texts(lists.children),
             QStringList({QStringLiteral("Adams, Zoe (adams, Beth)"),
                          QStringLiteral("Smith, Ann **CP** (Smith, Anna)"),
                          QStringLiteral("Smith, Tom (Smith, Anna)")}));
    QCOMPARE(lists.children.at(2).id, tom);
    // A child entry carries both its own id and its family's id.
    QCOMPARE(lists.children.at(2).clientId, smith);
    QCOMPARE(texts(lists.sponsors), QStringList({QStringLiteral(", Uncle (Smith, Anna)"),
                                                 QStringLiteral("Brown, Gran (Smith, Anna)")}));
    // A sponsor entry's id is the family's ClientID, not the id of the sponsor row.
    QCOMPARE(lists.sponsors.at(0).id, smith);
    // Tom, Ann and Zoe give 3. Old and Kid are not counted.
    QCOMPARE(lists.activeChildCount, 3);
}

// The stored Number of Children is 2, 3 and 0 in turn, but the family always has two active
// children.
void ListsEngineTest::childCountIsCorrectedToTheEntries_data()
{
    QTest::addColumn<int>("storedCount");
    QTest::newRow("stored count agrees") << 2;
    QTest::newRow("stored count too high") << 3;
    QTest::newRow("stored count too low") << 0;
}

void ListsEngineTest::childCountIsCorrectedToTheEntries()
{
    QFETCH(int, storedCount);
    Folder folder;
    // Two active children and one deactivated one: two entries, and the count says two.
    const qint64 family = folder.family(QStringLiteral("Lee"), QStringLiteral("Mia"), storedCount);
    folder.child(family, QStringLiteral("Lee"), QStringLiteral("Ava"));
    folder.child(family, QStringLiteral("Lee"), QStringLiteral("Max"));
    folder.child(family, QStringLiteral("Lee"), QStringLiteral("Sam"),
                 {{QStringLiteral("Delete"), true}});
    // Whatever the stored count, the entries and activeChildCount must both come out at two.
    const FamilyLists lists = ListsEngine(folder.data).familyLists();
    QCOMPARE(lists.children.size(), 2);
    QCOMPARE(lists.activeChildCount, 2);
}

void ListsEngineTest::filterByClassroomOrProgram()
{
    Folder folder;
    // Group ids are taken from the inserts and written into the children's Class and Program
    // fields below.
    const qint64 toddlers = folder.group(QStringLiteral("Classrooms"),
                                         QStringLiteral("Classroom Name"), QStringLiteral("Toddlers"));
    const qint64 infants = folder.group(QStringLiteral("Classrooms"),
                                        QStringLiteral("Classroom Name"), QStringLiteral("Infants"));
    const qint64 preK = folder.group(QStringLiteral("Programs"), QStringLiteral("Program name"),
                                     QStringLiteral("Pre-K"));
    const qint64 one = folder.family(QStringLiteral("One"), QStringLiteral("Ann"), 2);
    const qint64 two = folder.family(QStringLiteral("Two"), QStringLiteral("Bea"), 1);
    folder.child(one, QStringLiteral("One"), QStringLiteral("Tot"),
                 {{QStringLiteral("Class"), toddlers}});
    // Big puts family One under both Infants and Pre-K, while Tot puts it under Toddlers.
    folder.child(one, QStringLiteral("One"), QStringLiteral("Big"),
                 {{QStringLiteral("Class"), infants}, {QStringLiteral("Program"), preK}});
    // A deactivated child does not put its family into its old classroom.
    folder.child(two, QStringLiteral("Two"), QStringLiteral("Baby"),
                 {{QStringLiteral("Class"), infants}});
    // Left is deactivated, so family Two must stay out of the Toddlers list.
    folder.child(two, QStringLiteral("Two"), QStringLiteral("Left"),
                 {{QStringLiteral("Class"), toddlers}, {QStringLiteral("Delete"), true}});
    // Only LastName2 is filled, so the entry reads "Aunt,  (Two, Bea)": the empty first name
    // leaves two spaces before the bracket.
    folder.clients.insert(QStringLiteral("Sponsors"),
                          {{QStringLiteral("ClientID"), two},
                           {QStringLiteral("LastName2"), QStringLiteral("Aunt")}});

    const ListsEngine engine(folder.data);
    using Kind = ListFilter::Kind;
    // Only One has an active child in Toddlers, since Two's toddler is deactivated.
    FamilyLists lists = engine.familyLists({Kind::Classrooms, toddlers});
    QCOMPARE(texts(lists.clients), QStringList({QStringLiteral("One, Ann")}));
    // The listed families' active children, whatever their classroom.
    QCOMPARE(lists.children.size(), 2);
    // One has no sponsors and Two is filtered out, so no sponsor is listed.
    QVERIFY(lists.sponsors.isEmpty());

    // Big and Baby put both families under Infants.
    lists = engine.familyLists({Kind::Classrooms, infants});
    QCOMPARE(texts(lists.clients), QStringList({QStringLiteral("One, Ann"),
                                                QStringLiteral("Two, Bea")}));
    QCOMPARE(texts(lists.sponsors), QStringList({QStringLiteral("Aunt,  (Two, Bea)")}));
    // Counts every active child of the listed families, Tot, Big and Baby, and not just the
    // Infants children.
    QCOMPARE(lists.activeChildCount, 3);

    lists = engine.familyLists({Kind::Programs, preK});
    QCOMPARE(texts(lists.clients), QStringList({QStringLiteral("One, Ann")}));
    // A group id that no child uses gives an empty list rather than every family.
    QVERIFY(engine.familyLists({Kind::Programs, preK + 100}).clients.isEmpty());
}

void ListsEngineTest::waitingListModeListsWaitingChildren()
{
    Folder folder;
    const qint64 active = folder.family(QStringLiteral("Active"), QStringLiteral("Amy"), 1);
    // A family stored with zero children is still listed when it has a waiting child.
    const qint64 waiting = folder.family(QStringLiteral("Wait"), QStringLiteral("Wes"), 0);
    folder.child(active, QStringLiteral("Active"), QStringLiteral("Kid"));
    // Waiting children are stored here as deactivated rows with a ChildOrder value.
    const qint64 waitingKid = folder.child(active, QStringLiteral("Active"), QStringLiteral("Next"),
                                           {{QStringLiteral("Delete"), true},
                                            {QStringLiteral("ChildOrder"), 32002}});
    folder.child(waiting, QStringLiteral("Wait"), QStringLiteral("Baby"),
                 {{QStringLiteral("Delete"), true}, {QStringLiteral("ChildOrder"), 32000}});

    // An empty filter with WaitingList mode lists every family that has a waiting child.
    const FamilyLists lists = ListsEngine(folder.data).familyLists({}, ListMode::WaitingList);
    // Active appears only through Next. Its active child Kid is not in this mode's children list.
    QCOMPARE(texts(lists.clients), QStringList({QStringLiteral("Active, Amy"),
                                                QStringLiteral("Wait, Wes")}));
    QCOMPARE(texts(lists.children), QStringList({QStringLiteral("Active, Next (Active, Amy)"),
                                                 QStringLiteral("Wait, Baby (Wait, Wes)")}));
    QCOMPARE(lists.children.at(0).id, waitingKid);
}

void ListsEngineTest::employees()
{
    Folder folder;
    // Employees live in their own database, opened only for this test.
    Database staff = Database::open(folder.data, QStringLiteral("Employee.MDB"));
    // Inserts one employee row and returns its id.
    const auto add = [&staff](const QString &last, const QString &first, const QString &initial,
                              bool deactivated) {
        return staff.insert(QStringLiteral("Employee Information"),
                            {{QStringLiteral("Emp Last Name"), last},
                             {QStringLiteral("Emp First Name"), first},
                             {QStringLiteral("Emp Middle Initial"), initial},
                             {QStringLiteral("Delete"), deactivated}});
    };
    // An empty last name and a blank first name give the placeholder text, still with the row's
    // own id. The middle initial Q is not shown.
    const qint64 blank = add(QStringLiteral(""), QStringLiteral("  "), QStringLiteral("Q"), false);
    // A middle initial is added after the first name and a space, giving "Young, Yvonne B".
    add(QStringLiteral("Young"), QStringLiteral("Yvonne"), QStringLiteral("B"), false);
    // With no initial there is no trailing space after the first name.
    add(QStringLiteral("Avery"), QStringLiteral("Al"), QString(), false);
    // A deactivated employee is left out.
    add(QStringLiteral("Former"), QStringLiteral("Fay"), QString(), true);

    const QList<ListEntry> entries = ListsEngine(folder.data).employees();
    // The placeholder is sorted by its own text, so it falls between Avery and Young.
    QCOMPARE(texts(entries), QStringList({QStringLiteral("Avery, Al"),
                                          QStringLiteral("Blank Record, Please Correct"),
                                          QStringLiteral("Young, Yvonne B")}));
    QCOMPARE(entries.at(1).id, blank);
}

void ListsEngineTest::groupsListOnlyNamedRows()
{
    Folder folder;
    // The engine is built before any group row exists, yet classrooms() later sees the new rows,
    // so the tables are read on each call.
    const ListsEngine engine(folder.data);
    QVERIFY(engine.classrooms().isEmpty());
    const qint64 red = folder.group(QStringLiteral("Classrooms"), QStringLiteral("Classroom Name"),
                                    QStringLiteral("Red Room"));
    // A classroom with no name is left out of the list.
    folder.group(QStringLiteral("Classrooms"), QStringLiteral("Classroom Name"), QString());
    const qint64 blue = folder.group(QStringLiteral("Classrooms"), QStringLiteral("Classroom Name"),
                                     QStringLiteral("Blue Room"));
    // Entries are name and id pairs sorted by name, so Blue Room comes before Red Room despite
    // being inserted later.
    QCOMPARE(engine.classrooms(), QList<GroupEntry>({{QStringLiteral("Blue Room"), blue},
                                                     {QStringLiteral("Red Room"), red}}));
    // No program rows were inserted, so the programs list is empty.
    QVERIFY(engine.programs().isEmpty());
}

// Runs the tests with a core application only, without a GUI.
QTEST_GUILESS_MAIN(ListsEngineTest)
#include "tst_listsengine.moc"
