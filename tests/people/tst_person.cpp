/*
 * Tests the Person descriptions for children and employees. Every file, table and field a Person
 * names is checked against the declared layouts. The family-number lookup is run against a real
 * Children.MDB row. The monthly time file is checked to be made once and named for the Person's
 * kind.
 */
#include "store/Database.h"
#include "store/FileLayout.h"
#include "people/Person.h"
#include "support/TestFolder.h"

#include <QtTest>

using namespace ketora;

Q_DECLARE_METATYPE(ketora::Person)

class PersonTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyPlaceItNamesIsDeclared_data();
    void everyPlaceItNamesIsDeclared();
    void familyNumber();
    void timeFileIsMadeForItsKind();
};

namespace {

// Whether the file's declared layout has the table with every field named; a failure names
// what is missing.
QString missingFrom(const FileLayout *file, const QString &table, const QStringList &fields)
{
    // An unknown file name gives a null layout, which is reported before any table is looked up.
    if (!file)
        return QStringLiteral("no such file");
    const TableLayout *layout = file->table(table);
    if (!layout)
        return QStringLiteral("%1 has no table %2").arg(file->name, table);
    for (const QString &field : fields) {
        // A negative position means the table lacks the field. The first missing field ends the
        // check, so a failure names only that one.
        if (layout->position(field) < 0)
            return QStringLiteral("%1.%2 has no field %3").arg(file->name, table, field);
    }
    // An empty string means everything was found, which is why each caller compares against
    // QString().
    return QString();
}

} // namespace

void PersonTest::everyPlaceItNamesIsDeclared_data()
{
    QTest::addColumn<Person>("person");
    // Each row runs the whole layout check once for its kind of Person.
    QTest::newRow("child") << Person::child();
    QTest::newRow("employee") << Person::employee();
}

// A misspelt file, table or field here would send every engine that asks the Person to a
// table or field that does not exist.
void PersonTest::everyPlaceItNamesIsDeclared()
{
    QFETCH(Person, person);
    const FileLayout *own = subjectFileLayout(person.fileName());
    QStringList names{person.keyField(), person.lastNameField(), person.firstNameField(), person.birthdayField()};
    // The middle initial is optional. It is checked only when this Person names one.
    if (!person.middleInitialField().isEmpty())
        names.append(person.middleInitialField());
    QCOMPARE(missingFrom(own, person.table(), names), QString());
    // The records that hang off a person stand in its own file under its key.
    for (const char *table : {"EmergencyInfo", "MedicalInfo", "Immunizations", "HealthHistory", "CheckList"})
        QCOMPARE(missingFrom(own, QLatin1String(table), {person.keyField()}), QString());
    // These tables are checked with no fields, so only the table itself must exist.
    for (const char *table : {"BoosterNames", "HealthNames", "CheckListNames"})
        QCOMPARE(missingFrom(own, QLatin1String(table), {}), QString());

    const RecordPlace &family = person.family();
    QCOMPARE(missingFrom(subjectFileLayout(family.fileName), family.table,
                         {family.keyField, family.lastNameField, family.firstNameField}),
             QString());
    // A Person with a family must carry the family key in its own table, so the two records can be
    // joined.
    if (person.hasFamily())
        QCOMPARE(missingFrom(own, person.table(), {family.keyField}), QString());
    QCOMPARE(missingFrom(subjectFileLayout(QStringLiteral("Notes.MDB")), person.noteTable(), {person.noteKeyField()}),
             QString());

    const FileLayout *closed = subjectFileLayout(QStringLiteral("Closed.MDB"));
    for (const QString &table : {person.scheduleTable(), person.taskTable(), person.vacationTable()})
        QCOMPARE(missingFrom(closed, table, {person.keyField()}), QString());

    // For 15 March 2024 the name must end in "0324.MDB": the month 03, then the two-digit year 24.
    const QString timeFile = person.timeFileName(QDate(2024, 3, 15));
    QVERIFY(timeFile.endsWith(QLatin1String("0324.MDB")));
    // The layout is found from the full dated name through fileLayoutOf, not subjectFileLayout.
    QCOMPARE(missingFrom(fileLayoutOf(timeFile), QStringLiteral("TimeTable"), {person.keyField()}), QString());
}

void PersonTest::familyNumber()
{
    TestFolder folder;
    // A single child row: ChildID 7 belongs to family ClientID 40.
    Database::open(folder.data, QStringLiteral("Children.MDB"))
        .insert(QStringLiteral("Children Information"),
                {{QStringLiteral("ClientID"), 40}, {QStringLiteral("ChildID"), 7},
                 {QStringLiteral("ChildLastName"), QStringLiteral("Lee")}});
    QCOMPARE(Person::child().familyNumber(folder.data, 7), std::optional<qint64>(40));
    // A child with no row on file has no family number.
    QCOMPARE(Person::child().familyNumber(folder.data, 8), std::nullopt);
    // An employee answers for themself, on file or not.
    QCOMPARE(Person::employee().familyNumber(folder.data, 30), std::optional<qint64>(30));
}

void PersonTest::timeFileIsMadeForItsKind()
{
    TestFolder folder;
    const QDate march(2024, 3, 1);
    // The first call makes the file and returns true. The second finds it already there and
    // returns false.
    QVERIFY(Person::employee().ensureTimeFile(folder.data, march));
    QVERIFY(!Person::employee().ensureTimeFile(folder.data, march));
    // An employee's file takes the ETme prefix and does not create the child's Time file.
    QVERIFY(folder.data.exists(QStringLiteral("ETme0324.MDB")));
    QVERIFY(!folder.data.exists(QStringLiteral("Time0324.MDB")));
    QVERIFY(Person::child().ensureTimeFile(folder.data, march));
    QVERIFY(folder.data.exists(QStringLiteral("Time0324.MDB")));
}

QTEST_GUILESS_MAIN(PersonTest)
#include "tst_person.moc"
