/*
 * Checks the classroom, program and drop/add reason helpers, each test on its own fresh
 * TestFolder. Classroom entries are formatted as fixed-width text. Classrooms and programs are
 * saved with 0 as the number to create one, or with an existing number to change it, and are read
 * back sorted by name. The reasons are a plain list of texts per list kind, where a change or a
 * delete touches one matching row at a time.
 */
#include "scheduling/Classrooms.h"
#include "scheduling/DropAddReasons.h"
#include "store/Database.h"
#include "support/TestFolder.h"

#include <QtTest>

using namespace ketora;

// The classroom, program and reason lists: found by their number or as bound text, never by a
// name put into a query, and one of two equal reasons changed or removed alone.
class ClassroomsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void classroomsAreListedInColumns_data();
    void classroomsAreListedInColumns();
    void classroomsAndProgramsAreSavedByNumber();
    void reasonsChangeOneRowAtATime();
};

// In each row the name is padded to 19 characters, and capacity and ratio are zero-padded to two
// digits with five spaces between them: "Kindergarten Am" (15 characters) takes 4 spaces, and
// capacity 0 prints "00".
void ClassroomsTest::classroomsAreListedInColumns_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<QString>("text");
    QTest::newRow("toddlers") << "Toddlers" << 12 << 6 << "Toddlers           12     06";
    QTest::newRow("no capacity") << "Babies" << 0 << 4 << "Babies             00     04";
    QTest::newRow("long name") << "Kindergarten Am" << 20 << 10 << "Kindergarten Am    20     10";
}

void ClassroomsTest::classroomsAreListedInColumns()
{
    QFETCH(QString, name);
    QFETCH(int, capacity);
    QFETCH(int, ratio);
    QFETCH(QString, text);
    // The leading 0 is the classroom number, which does not appear in the entry text.
    QCOMPARE(classrooms::entryText({0, name, capacity, ratio}), text);
}

void ClassroomsTest::classroomsAndProgramsAreSavedByNumber()
{
    TestFolder folder;
    using namespace classrooms;
    // Number 0 creates a classroom, and the call returns the new number.
    const qint64 toddlers = saveClassroom(folder.data, {0, QStringLiteral("Toddlers"), 12, 6});
    // A negative capacity of -3 is read back as 0.
    const qint64 babies = saveClassroom(folder.data, {0, QStringLiteral("babies"), -3, 4});
    // A name that would end a quoted text in a query is only ever a bound value.
    const qint64 odd = saveClassroom(folder.data, {0, QStringLiteral("Room 'B' \"x\""), 5, 5});
    // The order is by name without regard to case: "babies" sorts before "Room" and "Toddlers"
    // even though lowercase letters sort after capitals in ASCII.
    QCOMPARE(readClassrooms(folder.data),
             (QList<Classroom>{{babies, QStringLiteral("babies"), 0, 4},
                               {odd, QStringLiteral("Room 'B' \"x\""), 5, 5},
                               {toddlers, QStringLiteral("Toddlers"), 12, 6}}));
    // Saving under an existing number changes that row and returns the same number.
    QCOMPARE(saveClassroom(folder.data, {toddlers, QStringLiteral("Twos"), 10, 5}), toddlers);
    deleteClassroom(folder.data, odd);
    QCOMPARE(readClassrooms(folder.data),
             (QList<Classroom>{{babies, QStringLiteral("babies"), 0, 4}, {toddlers, QStringLiteral("Twos"), 10, 5}}));

    // A Programs row with no fields is written first; readPrograms leaves it out, since only the
    // two named programs come back.
    Database::open(folder.data, QStringLiteral("Groups.Mdb")).insert(QStringLiteral("Programs"), {});
    const qint64 early = saveProgram(folder.data, {0, QStringLiteral("Early Start")});
    const qint64 after = saveProgram(folder.data, {0, QStringLiteral("After School")});
    QCOMPARE(readPrograms(folder.data), (QList<Program>{{after, QStringLiteral("After School")},
                                                        {early, QStringLiteral("Early Start")}}));
    // Saving an existing number renames the program in place.
    saveProgram(folder.data, {early, QStringLiteral("Summer")});
    deleteProgram(folder.data, after);
    QCOMPARE(readPrograms(folder.data), (QList<Program>{{early, QStringLiteral("Summer")}}));
}

void ClassroomsTest::reasonsChangeOneRowAtATime()
{
    TestFolder folder;
    using namespace dropadd;
    // "Moved" is added twice so the change and the delete can be seen to touch one row only.
    for (const char *reason : {"Moved", "Moved", "Cost", "it's far"})
        addReason(folder.data, ReasonList::Drops, QLatin1String(reason));
    addReason(folder.data, ReasonList::Adds, QStringLiteral("Referral"));
    // Sorted without regard to case, so "it's far" comes between "Cost" and "Moved".
    QCOMPARE(readReasons(folder.data, ReasonList::Drops),
             (QStringList{"Cost", "it's far", "Moved", "Moved"}));
    // Only one of the two "Moved" rows is changed; the other stays.
    QVERIFY(changeReason(folder.data, ReasonList::Drops, QStringLiteral("Moved"), QStringLiteral("Relocated")));
    QCOMPARE(readReasons(folder.data, ReasonList::Drops), (QStringList{"Cost", "it's far", "Moved", "Relocated"}));
    QVERIFY(deleteReason(folder.data, ReasonList::Drops, QStringLiteral("it's far")));
    QVERIFY(deleteReason(folder.data, ReasonList::Drops, QStringLiteral("Moved")));
    // Once no "Moved" is left, deleting it again returns false.
    QVERIFY(!deleteReason(folder.data, ReasonList::Drops, QStringLiteral("Moved")));
    // The lists are kept apart: a reason that exists only among the drops cannot be changed
    // through the adds list.
    QVERIFY(!changeReason(folder.data, ReasonList::Adds, QStringLiteral("Cost"), QStringLiteral("x")));
    QCOMPARE(readReasons(folder.data, ReasonList::Drops), (QStringList{"Cost", "Relocated"}));
    QCOMPARE(readReasons(folder.data, ReasonList::Adds), QStringList{"Referral"});
}

QTEST_GUILESS_MAIN(ClassroomsTest)
#include "tst_classrooms.moc"
