/*
 * Checks the health records store, the calendar-month count and the immunization notices run
 * without any window, each test against its own fresh TestFolder so no data carries over between
 * tests. The nested Folder helper seeds families and children through ClientRecords and
 * ChildRecords, deactivates them by writing -1 to the Delete column, sets due ages and dose dates,
 * and reads or seeds a family's Notes.MDB note. Notices tests call runImmunizationNotices in
 * process with the fixed today date. The last test runs the command-line tool as a child process
 * with the same date in its environment and checks its JSON, its report output and its exit codes.
 */
#include "records/ChildRecord.h"
#include "records/ClientRecord.h"
#include "records/HealthRecords.h"
#include "records/ImmunizationNotices.h"
#include "store/Database.h"
#include "store/DataFolder.h"
#include "support/TestFolder.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

using namespace ketora;

// Every age in these tests is counted against this date; with it a child born 2022-01-10 is 26
// calendar months old (24 for the years plus 3 − 1 for the months).
static const QDate today(2024, 3, 5);

// The health records and the immunization notices, without a screen.
class HealthRecordsTest : public QObject {
    Q_OBJECT

private:
    // Adds seeding and inspection helpers to TestFolder; each helper opens its own record or
    // database object on the folder's data, so helpers may be called in any order.
    struct Folder : TestFolder {
        qint64 addFamily(const QString &last, bool active = true)
        {
            ClientRecord record;
            record.parent.lastName = last;
            record.parent.firstName = QStringLiteral("Pat");
            // The family is saved with today as its date; the returned clientId is the key used by
            // every later child, note and row count.
            const qint64 clientId = ClientRecords(data).save(record, {}, today).clientId;
            // The family is first created active and then flagged by writing straight into the
            // table; whoIsExamined relies on this flag to keep the family out of the run.
            if (!active)
                Database::open(data, QStringLiteral("Clients.MDB"))
                    .execute(QStringLiteral("UPDATE \"Parents Information\" SET \"Delete\" = -1 WHERE ClientID = ?"),
                             {clientId});
            return clientId;
        }
        qint64 addChild(qint64 clientId, const QString &first, QDate birthday, bool active = true)
        {
            ChildDetails child;
            child.clientId = clientId;
            // Every child gets the last name Kid, which is why the child's owner name reads back
            // as "Ann Kid".
            child.lastName = QStringLiteral("Kid");
            child.firstName = first;
            child.birthday = birthday;
            child.startDate = QDate(2024, 1, 2);
            const qint64 childId = ChildRecords(data).save(child, false);
            // Same deactivation as for families, but on the child's own row in Children.MDB.
            if (!active)
                Database::open(data, QStringLiteral("Children.MDB"))
                    .execute(QStringLiteral("UPDATE \"Children Information\" SET \"Delete\" = -1 WHERE ChildID = ?"),
                             {childId});
            return childId;
        }
        // Read-modify-write of the whole 50-slot due-age table, so due ages set by earlier calls
        // in the same test are kept; a months value of 0 leaves the dose with no due age, as the
        // "no due age" row expects.
        void dueAt(int vaccine, int dose, int months)
        {
            std::array<int, 50> ages = HealthSetup(data).dueAges();
            // doseIndex maps a vaccine (1 to 10) and a dose (1 to 5) to one of the 50 slots.
            ages[doseIndex(vaccine, dose)] = months;
            HealthSetup(data).saveDueAges(ages);
        }
        // Sets one dose date while keeping the others: the stored set, or an all-empty set when
        // the child has none, is read, changed and saved back, because saveImmunizations replaces
        // the whole record.
        void dated(qint64 childId, int vaccine, int dose, QDate date)
        {
            HealthRecords records(data, PersonId{Person::child(), childId});
            ImmunizationDates dates = records.immunizations().value_or(ImmunizationDates{});
            dates[doseIndex(vaccine, dose)] = date;
            records.saveImmunizations(dates);
        }
        // Returns nullopt when the family has no row in the Clients table of Notes.MDB, which
        // tests use to prove that no notice was written at all.
        std::optional<QString> note(qint64 clientId) const
        {
            const std::optional<Row> row = Database::open(data, QStringLiteral("Notes.MDB"))
                                               .selectFirst(QStringLiteral("SELECT Note FROM Clients WHERE ClientID = ?"),
                                                            {clientId});
            return row ? std::optional(row->text(0)) : std::nullopt;
        }
        void setNote(qint64 clientId, const QString &text)
        {
            // Inserts a new row, so it is meant for a family without a note yet; tests call it
            // before a notices run to seed a prior note.
            Database::open(data, QStringLiteral("Notes.MDB"))
                .insert(QStringLiteral("Clients"), {{QStringLiteral("ClientID"), clientId}, {QStringLiteral("Note"), text}});
        }
        // Counts rows whose key column equals id; the table and column names are pasted into the
        // SQL text and only id is bound, and COUNT(*) always yields one row, so the result is
        // dereferenced without a check.
        int ownerRows(const QString &file, const QString &table, const QString &key, qint64 id) const
        {
            return static_cast<int>(
                Database::open(data, file)
                    .selectFirst(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, key), {id})
                    ->integer(0));
        }
        struct Run {
            // Stays -1 until cli fills it from the finished process.
            int exitCode = -1;
            QString out;
            QString err;
        };
        Run cli(const QStringList &arguments) const
        {
            QProcess process;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // Gives the tool the same day as today, in MM/dd/yyyy form, so the ages it reports
            // match the in-process tests.
            environment.insert(QStringLiteral("KETORA_TODAY"), QStringLiteral("03/05/2024"));
            process.setProcessEnvironment(environment);
            // KETORA_CLI is a string macro holding the tool's path; every run is pointed at this
            // folder's data by the --data option appended after the caller's arguments.
            process.start(QStringLiteral(KETORA_CLI), arguments + QStringList{QStringLiteral("--data"), data.path()});
            // Waits at most 60 seconds; the exit code and both output streams are read whether or
            // not the wait succeeded.
            process.waitForFinished(60000);
            return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                    QString::fromUtf8(process.readAllStandardError())};
        }
    };

    // Lists the dose indexes the run marked due for one child, in the run's order; a child absent
    // from result.children gives an empty list, so the same empty list stands for "not examined"
    // and for "nothing due".
    static QList<int> dueDoses(const NoticesResult &result, qint64 childId)
    {
        QList<int> doses;
        for (const ChildDue &child : result.children) {
            if (child.childId == childId) {
                for (const DoseDue &due : child.doses)
                    doses.append(doseIndex(due.vaccine, due.dose));
            }
        }
        return doses;
    }

private Q_SLOTS:
    void contactsStoreWhatWasTyped();
    void childAndEmployeeRecordsAreApart();
    void immunizationsAreReplacedWhole();
    void healthHistoryAndSetupNames();
    void monthsCountCalendarBoundaries_data();
    void monthsCountCalendarBoundaries();
    void dosesDueAndMissing_data();
    void dosesDueAndMissing();
    void whoIsExamined();
    void notesTakeTheNoticeOnce();
    void longNoteIsShortenedAndListed();
    void lettersFillTheWorkTables();
    void commandLinePrintsTheRunAndTheLetters();
};

// Emergency contacts are stored as typed: masked phone numbers keep only their digits, so "(513)
// 555-0142" becomes 5135550142 and a number with only the area code typed becomes 513.
void HealthRecordsTest::contactsStoreWhatWasTyped()
{
    Folder folder;
    const qint64 child = folder.addChild(folder.addFamily(QStringLiteral("Lee")), QStringLiteral("Ann"), QDate(2021, 5, 4));
    HealthRecords records(folder.data, PersonId{Person::child(), child});

    // Nothing typed: no row.
    records.saveContacts(ContactTable::Emergency, QStringList(24, QString()));
    // Checked both through contacts() and by counting rows in EmergencyInfo directly.
    QVERIFY(!records.contacts(ContactTable::Emergency));
    QCOMPARE(folder.ownerRows(QStringLiteral("Children.MDB"), QStringLiteral("EmergencyInfo"), QStringLiteral("ChildID"), child), 0);

    QStringList fields(24);
    fields[0] = QStringLiteral("Mary Lee");
    fields[5] = QStringLiteral("(513) 555-0142");   // home: all ten digits
    fields[6] = QStringLiteral("(513) ___-____");   // work: only the area code typed
    records.saveContacts(ContactTable::Emergency, fields);
    // Dereferenced because this save, with typed fields, has now made the row.
    const QStringList stored = *records.contacts(ContactTable::Emergency);
    QCOMPARE(stored[0], QStringLiteral("Mary Lee"));
    QCOMPARE(stored[5], QStringLiteral("5135550142"));
    QCOMPARE(stored[6], QStringLiteral("513"));

    // Saving again changes the one row; clearing it keeps the row, emptied.
    fields[0] = QStringLiteral("Mary Lee-Ross");
    records.saveContacts(ContactTable::Emergency, fields);
    QCOMPARE(records.contacts(ContactTable::Emergency)->at(0), QStringLiteral("Mary Lee-Ross"));
    // Unlike immunizations, where an all-empty save deletes the owner's row, here an all-empty
    // save over an existing row leaves 24 empty strings in it.
    records.saveContacts(ContactTable::Emergency, QStringList(24, QString()));
    QCOMPARE(*records.contacts(ContactTable::Emergency), QStringList(24, QString()));
    QCOMPARE(folder.ownerRows(QStringLiteral("Children.MDB"), QStringLiteral("EmergencyInfo"), QStringLiteral("ChildID"), child), 1);

    // Medical: 25 fields, the dentist's at the end.
    QStringList medical(25);
    medical[24] = QStringLiteral("DP-77");
    // A field already holding bare digits is stored unchanged.
    medical[17] = QStringLiteral("5135550100");
    records.saveContacts(ContactTable::Medical, medical);
    QCOMPARE(records.contacts(ContactTable::Medical)->at(24), QStringLiteral("DP-77"));
    QCOMPARE(records.contacts(ContactTable::Medical)->at(17), QStringLiteral("5135550100"));
}

// Child and employee records live in different files, so one number can name both a child and an
// employee; records are told apart by the Person kind in PersonId.
void HealthRecordsTest::childAndEmployeeRecordsAreApart()
{
    Folder folder;
    const qint64 child = folder.addChild(folder.addFamily(QStringLiteral("Lee")), QStringLiteral("Ann"), QDate(2021, 5, 4));
    // A fresh Employee.MDB hands the first employee the same id that the fresh Children.MDB gave
    // Ann.
    const qint64 employee = Database::open(folder.data, QStringLiteral("Employee.MDB"))
                                .insert(QStringLiteral("Employee Information"),
                                        {{QStringLiteral("Emp Last Name"), QStringLiteral("Park")},
                                         {QStringLiteral("Emp First Name"), QStringLiteral("Dana")},
                                         {QStringLiteral("Emp Middle Initial"), QStringLiteral("J")},
                                         {QStringLiteral("EmployeeBirthday"), QStringLiteral("02/03/1990")}});
    QCOMPARE(employee, child);   // the same number, two owners

    // The lambda yields a set with only slot 0 dated, saved for the employee alone.
    HealthRecords(folder.data, PersonId{Person::employee(), employee})
        .saveImmunizations([] { ImmunizationDates dates{}; dates[0] = QDate(2020, 1, 1); return dates; }());
    // The child with the same number still has no immunization record, and the one row counted
    // next sits in Employee.MDB under EmployeeID.
    QVERIFY(!HealthRecords(folder.data, PersonId{Person::child(), child}).immunizations());
    QCOMPARE(folder.ownerRows(QStringLiteral("Employee.MDB"), QStringLiteral("Immunizations"), QStringLiteral("EmployeeID"), employee), 1);

    const OwnerNames employeeNames = *HealthRecords(folder.data, PersonId{Person::employee(), employee}).ownerNames();
    // Employee names join first name, middle initial and last name; child names below have no
    // middle part, and birthdays come back as MM/dd/yyyy text.
    QCOMPARE(employeeNames.name, QStringLiteral("Dana J Park"));
    QCOMPARE(employeeNames.birthday, QStringLiteral("02/03/1990"));
    const OwnerNames childNames = *HealthRecords(folder.data, PersonId{Person::child(), child}).ownerNames();
    QCOMPARE(childNames.name, QStringLiteral("Ann Kid"));
    QCOMPARE(childNames.birthday, QStringLiteral("05/04/2021"));
    // No child has this id, so ownerNames is empty rather than holding blank names.
    QVERIFY(!HealthRecords(folder.data, PersonId{Person::child(), child + 40}).ownerNames());
}

// saveImmunizations overwrites all 50 dates at once instead of merging, keeps one row per owner,
// and removes the row when every date is empty.
void HealthRecordsTest::immunizationsAreReplacedWhole()
{
    Folder folder;
    const qint64 child = folder.addChild(folder.addFamily(QStringLiteral("Lee")), QStringLiteral("Ann"), QDate(2021, 5, 4));
    HealthRecords records(folder.data, PersonId{Person::child(), child});
    QVERIFY(!records.immunizations());

    ImmunizationDates dates{};
    dates[doseIndex(1, 1)] = QDate(2021, 7, 1);
    dates[doseIndex(10, 5)] = QDate(2023, 2, 28);
    records.saveImmunizations(dates);
    // An invalid QDate clears the slot; the comparison below proves the second save dropped the
    // earlier 2021 date instead of keeping it.
    dates[doseIndex(1, 1)] = QDate();
    dates[doseIndex(3, 2)] = QDate(2022, 1, 9);
    records.saveImmunizations(dates);
    QCOMPARE(*records.immunizations(), dates);
    QCOMPARE(folder.ownerRows(QStringLiteral("Children.MDB"), QStringLiteral("Immunizations"), QStringLiteral("ChildID"), child), 1);

    // An all-empty set deletes the owner's row, after which immunizations() returns nothing.
    records.saveImmunizations(ImmunizationDates{});
    QVERIFY(!records.immunizations());
    QCOMPARE(folder.ownerRows(QStringLiteral("Children.MDB"), QStringLiteral("Immunizations"), QStringLiteral("ChildID"), child), 0);
}

void HealthRecordsTest::healthHistoryAndSetupNames()
{
    Folder folder;
    const qint64 child = folder.addChild(folder.addFamily(QStringLiteral("Lee")), QStringLiteral("Ann"), QDate(2021, 5, 4));
    HealthRecords records(folder.data, PersonId{Person::child(), child});
    const HealthHistoryRecord fresh = records.healthHistory();   // makes the owner's row
    // A fresh history has all 20 condition flags off.
    QCOMPARE(fresh.conditions, (std::array<bool, 20>{}));
    QCOMPARE(folder.ownerRows(QStringLiteral("Children.MDB"), QStringLiteral("HealthHistory"), QStringLiteral("ChildID"), child), 1);
    HealthHistoryRecord record;
    record.conditions[0] = record.conditions[19] = true;
    record.examDate = QStringLiteral("02/01/24");
    record.medications = QStringLiteral("Inhaler as needed");
    // Saving after the read updates the row made by healthHistory() instead of adding a second
    // one, as the count of 1 below shows.
    records.saveHealthHistory(record);
    const HealthHistoryRecord back = records.healthHistory();
    QCOMPARE(back.conditions, record.conditions);
    QCOMPARE(back.examDate, record.examDate);
    QCOMPARE(back.medications, record.medications);
    QCOMPARE(folder.ownerRows(QStringLiteral("Children.MDB"), QStringLiteral("HealthHistory"), QStringLiteral("ChildID"), child), 1);

    HealthSetup setup(folder.data);
    // Booster names are kept to their first 10 characters: "Hepatitis B series" is stored and
    // returned as "Hepatitis " with its trailing space.
    QCOMPARE(setup.setBoosterName(Person::child(), 2, QStringLiteral("Hepatitis B series")), QStringLiteral("Hepatitis "));
    QCOMPARE(setup.boosterNames(Person::child()).at(2), QStringLiteral("Hepatitis "));
    QCOMPARE(setup.boosterNames(Person::employee()).at(2), QString());   // the employees' list is its own
    // A list of 20 health condition names, one per condition flag, with only slot 4 named.
    QStringList names(20);
    names[4] = QStringLiteral("Asthma");
    setup.saveHealthNames(Person::employee(), names);
    QCOMPARE(setup.healthNames(Person::employee()).at(4), QStringLiteral("Asthma"));
    // Health names, like booster names, are kept separately per Person kind.
    QCOMPARE(setup.healthNames(Person::child()).at(4), QString());
}

// The expected counts show that calendarMonthsBetween ignores the day of the month and takes the
// year difference times 12 plus the month difference, so 2023-03-06 to 2024-03-05 is 12 + 0 = 12
// although a day short of a year, and 2020-02-29 to 2024-02-28 is 48.
void HealthRecordsTest::monthsCountCalendarBoundaries_data()
{
    QTest::addColumn<QDate>("birthday");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("months");
    QTest::newRow("same day") << QDate(2023, 3, 5) << QDate(2023, 3, 5) << 0;
    QTest::newRow("last of a month to first of the next") << QDate(2023, 1, 31) << QDate(2023, 2, 1) << 1;
    QTest::newRow("first to last of the same month") << QDate(2023, 1, 1) << QDate(2023, 1, 31) << 0;
    QTest::newRow("a day before the first birthday") << QDate(2023, 3, 6) << QDate(2024, 3, 5) << 12;
    QTest::newRow("over a new year") << QDate(2023, 12, 15) << QDate(2024, 1, 2) << 1;
    QTest::newRow("leap day") << QDate(2020, 2, 29) << QDate(2024, 2, 28) << 48;
}

void HealthRecordsTest::monthsCountCalendarBoundaries()
{
    QFETCH(QDate, birthday);
    QFETCH(QDate, day);
    QFETCH(int, months);
    QCOMPARE(calendarMonthsBetween(birthday, day), months);
}

// Rows for vaccine 4 dose 2 against today; a birthday of 2023-05-20 gives 12 + (3 − 5) = 10
// months, under a due age of 12 unless screening looks ahead, where 10 + 2 = 12 reaches it.
void HealthRecordsTest::dosesDueAndMissing_data()
{
    QTest::addColumn<QDate>("birthday");
    QTest::addColumn<int>("dueAge");
    QTest::addColumn<int>("screening");
    QTest::addColumn<QDate>("dated");
    QTest::addColumn<bool>("due");
    // Today is 03/05/2024.
    QTest::newRow("10 months, due at 12") << QDate(2023, 5, 20) << 12 << 0 << QDate() << false;
    QTest::newRow("10 months, due at 12, screened 2") << QDate(2023, 5, 20) << 12 << 2 << QDate() << true;
    // 2023-03-31 gives 12 + 0 = 12 months by month numbers, though by days the child is a few
    // weeks short of one year.
    QTest::newRow("12 months by boundaries, not by days") << QDate(2023, 3, 31) << 12 << 0 << QDate() << true;
    QTest::newRow("overdue") << QDate(2021, 1, 1) << 12 << 0 << QDate() << true;
    QTest::newRow("given") << QDate(2021, 1, 1) << 12 << 0 << QDate(2022, 1, 5) << false;
    // A stored date of 01/01/1950 does not count as given, so the dose is still reported.
    QTest::newRow("dated 01/01/1950 counts as missing") << QDate(2021, 1, 1) << 12 << 0 << QDate(1950, 1, 1) << true;
    // A due age of 0 means the dose is never reported, even for a child of 38 months.
    QTest::newRow("no due age") << QDate(2021, 1, 1) << 0 << 0 << QDate() << false;
    // With no birthday no age can be counted, so nothing is due.
    QTest::newRow("no birthday") << QDate() << 2 << 0 << QDate() << false;
}

void HealthRecordsTest::dosesDueAndMissing()
{
    QFETCH(QDate, birthday);
    QFETCH(int, dueAge);
    QFETCH(int, screening);
    QFETCH(QDate, dated);
    QFETCH(bool, due);
    Folder folder;
    const qint64 child = folder.addChild(folder.addFamily(QStringLiteral("Lee")), QStringLiteral("Ann"), birthday);
    folder.dueAt(4, 2, dueAge);
    // An invalid dated column means no date is stored at all, rather than an empty one.
    if (dated.isValid())
        folder.dated(child, 4, 2, dated);
    NoticeOptions options;
    options.screeningMonths = screening;
    // screeningMonths stays 0 unless the row sets it, and with 0 the 10-month child is not due at
    // 12.
    const NoticesResult result = runImmunizationNotices(folder.data, options, today);
    QCOMPARE(dueDoses(result, child), due ? QList<int>{doseIndex(4, 2)} : QList<int>{});
}

// Ann is 26 months old, so with due ages of 2, 4 and 60 months and her first dose dated, only dose
// (1, 2) is due for her; dose (2, 1) at 60 months is due for no one.
void HealthRecordsTest::whoIsExamined()
{
    Folder folder;
    const qint64 active = folder.addFamily(QStringLiteral("Lee"));
    const qint64 gone = folder.addFamily(QStringLiteral("Moss"), false);
    const qint64 ann = folder.addChild(active, QStringLiteral("Ann"), QDate(2022, 1, 10));
    // Ben is deactivated but his family is active.
    const qint64 ben = folder.addChild(active, QStringLiteral("Ben"), QDate(2022, 1, 10), false);
    // Cal is active but his family is deactivated.
    const qint64 cal = folder.addChild(gone, QStringLiteral("Cal"), QDate(2022, 1, 10));
    folder.dueAt(1, 1, 2);
    folder.dueAt(1, 2, 4);
    folder.dueAt(2, 1, 60);
    folder.dated(ann, 1, 1, QDate(2022, 3, 15));

    NoticeOptions options;
    // With timeclockNotes on, the run also writes the notice into family notes and lists the
    // families it noted.
    options.timeclockNotes = true;
    const NoticesResult result = runImmunizationNotices(folder.data, options, today);
    QCOMPARE(dueDoses(result, ann), (QList<int>{doseIndex(1, 2)}));
    // A deactivated child of an active family is examined like any other.
    QCOMPARE(dueDoses(result, ben), (QList<int>{doseIndex(1, 1), doseIndex(1, 2)}));
    // Cal is never listed, so the last child in the result is Ben, and the run flags him as
    // deactivated.
    QVERIFY(result.children.last().deactivated);
    // A deactivated family is never examined nor given a notice.
    QCOMPARE(dueDoses(result, cal), QList<int>{});
    QVERIFY(!folder.note(gone));
    // Exactly one family is listed, and it is the active one with children due.
    QCOMPARE(result.notedFamilies.size(), 1);
    QCOMPARE(result.notedFamilies.first().clientId, active);
}

// Runs the notices twice over three families: one with no note, one with a prior note, and one
// whose only child already has the due dose dated.
void HealthRecordsTest::notesTakeTheNoticeOnce()
{
    Folder folder;
    const qint64 fresh = folder.addFamily(QStringLiteral("Lee"));
    const qint64 noted = folder.addFamily(QStringLiteral("Moss"));
    const qint64 upToDate = folder.addFamily(QStringLiteral("Nash"));
    folder.addChild(fresh, QStringLiteral("Ann"), QDate(2022, 1, 10));
    folder.addChild(noted, QStringLiteral("Ben"), QDate(2022, 1, 10));
    const qint64 cal = folder.addChild(upToDate, QStringLiteral("Cal"), QDate(2022, 1, 10));
    folder.dueAt(1, 1, 2);
    // Cal's only due dose is dated, so the Nash family has nothing due and its note must stay as
    // it was.
    folder.dated(cal, 1, 1, QDate(2022, 4, 1));
    // The spaces at both ends show how the prior note is trimmed before the notice is added.
    folder.setNote(noted, QStringLiteral("  Pick-up by grandma on Fridays.  "));
    folder.setNote(upToDate, QStringLiteral("Gate code 4411"));

    NoticeOptions options;
    options.timeclockNotes = true;
    // The first run writes the notices; the second must find them already present.
    runImmunizationNotices(folder.data, options, today);
    const NoticesResult second = runImmunizationNotices(folder.data, options, today);

    QCOMPARE(*folder.note(fresh), immunizationNoticeText());
    // The prior note is trimmed at both ends and joined to the notice text by a single space.
    QCOMPARE(*folder.note(noted), QStringLiteral("Pick-up by grandma on Fridays. ") + immunizationNoticeText());
    QCOMPARE(*folder.note(upToDate), QStringLiteral("Gate code 4411"));
    QVERIFY(second.notedFamilies.isEmpty());   // both had it already
}

// A prior note too long to take the notice is cut so the whole note fits in 255 characters, and
// the family is reported in shortenedFamilies.
void HealthRecordsTest::longNoteIsShortenedAndListed()
{
    Folder folder;
    const qint64 family = folder.addFamily(QStringLiteral("Lee"));
    folder.addChild(family, QStringLiteral("Ann"), QDate(2022, 1, 10));
    folder.dueAt(1, 1, 2);
    QString note;
    // Builds a 200-character note cycling through a to z.
    for (int index = 0; index < 200; ++index)
        note.append(QLatin1Char('a' + index % 26));
    folder.setNote(family, note);

    NoticeOptions options;
    options.timeclockNotes = true;
    const NoticesResult result = runImmunizationNotices(folder.data, options, today);
    // 168 kept characters, one space and the notice text add up to the 255 checked next, so the
    // notice text itself is 86 characters long.
    QCOMPARE(*folder.note(family), note.left(168) + QLatin1Char(' ') + immunizationNoticeText());
    QCOMPARE(folder.note(family)->size(), 255);
    QCOMPARE(result.shortenedFamilies.size(), 1);
    QCOMPARE(result.shortenedFamilies.first().clientId, family);
    // Shortened families are reported as last name, a comma and the first name.
    QCOMPARE(result.shortenedFamilies.first().familyName, QStringLiteral("Lee, Pat"));
}

// Fills the two letter work tables in Temp.MDB: Ann at 26 months is due dose (1, 1) at 2 months
// and dose (3, 2) at 24, while Ben at 3 months has his only due dose dated.
void HealthRecordsTest::lettersFillTheWorkTables()
{
    Folder folder;
    const qint64 family = folder.addFamily(QStringLiteral("Lee"));
    const qint64 ann = folder.addChild(family, QStringLiteral("Ann"), QDate(2022, 1, 10));
    const qint64 ben = folder.addChild(family, QStringLiteral("Ben"), QDate(2023, 12, 1));
    folder.dueAt(1, 1, 2);
    folder.dueAt(3, 2, 24);
    // Booster name slot 2 belongs to vaccine 3, so this names the vaccine of dose (3, 2).
    HealthSetup(folder.data).setBoosterName(Person::child(), 2, QStringLiteral("MMR"));
    folder.dated(ben, 1, 1, QDate(2024, 2, 2));

    NoticeOptions options;
    options.letters = true;
    runImmunizationNotices(folder.data, options, today);
    const Database scratch = Database::open(folder.data, QStringLiteral("Temp.MDB"));
    const QList<Row> boosters = scratch.select(QStringLiteral("SELECT * FROM BoostersNeeded"));
    QCOMPARE(boosters.size(), 1);   // Ben is due nothing
    QCOMPARE(boosters.first().integer(0), ann);
    // One row per child due: the ChildID in column 0, then one flag per dose slot, 51 columns in
    // all, with dose slot index read from column index + 1.
    QCOMPARE(boosters.first().size(), 51);
    for (int index = 0; index < 50; ++index) {
        const bool needed = index == doseIndex(1, 1) || index == doseIndex(3, 2);
        QCOMPARE(boosters.first().boolean(index + 1), needed);
    }
    const QList<Row> doses = scratch.select(
        QStringLiteral("SELECT ChildID, VaccineName, DoseName, DueAge FROM DosesNeeded ORDER BY Vaccine"));
    QCOMPARE(doses.size(), 2);
    QCOMPARE(doses[0].text(1), QStringLiteral("Vaccine 1"));   // no name set
    QCOMPARE(doses[1].text(1), QStringLiteral("MMR"));
    // The second dose of a vaccine is named Second.
    QCOMPARE(doses[1].text(2), QStringLiteral("Second"));
    QCOMPARE(doses[1].integer(3), 24);
}

// Drives the command-line tool over one folder: the immunizations command with --due, --notes and
// JSON output, then the report command for the due-notice letters, and finally a usage error.
void HealthRecordsTest::commandLinePrintsTheRunAndTheLetters()
{
    Folder folder;
    const qint64 family = folder.addFamily(QStringLiteral("Lee"));
    const qint64 ann = folder.addChild(family, QStringLiteral("Ann"), QDate(2022, 1, 10));
    // Ben is 24 + (3 − 2) = 25 months, so both children are due dose (1, 1).
    folder.addChild(family, QStringLiteral("Ben"), QDate(2022, 2, 10));
    folder.dueAt(1, 1, 2);

    const Folder::Run run = folder.cli({QStringLiteral("immunizations"), QStringLiteral("--due"), QStringLiteral("--notes"),
                                QStringLiteral("--json")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QJsonObject result = QJsonDocument::fromJson(run.out.toUtf8()).object();
    const QJsonArray children = result.value(QStringLiteral("children")).toArray();
    QCOMPARE(children.size(), 2);
    QCOMPARE(children.first().toObject().value(QStringLiteral("childId")).toInteger(), ann);
    // 26 = 24 for 2022 to 2024 plus 3 − 1 for January to March, counted against the KETORA_TODAY
    // date.
    QCOMPARE(children.first().toObject().value(QStringLiteral("ageMonths")).toInt(), 26);
    QCOMPARE(result.value(QStringLiteral("notedFamilies")).toArray().size(), 1);
    // The tool wrote the notice into the family note, as the in-process run does.
    QCOMPARE(*folder.note(family), immunizationNoticeText());

    // A letter per child due, from the report command by itself.
    const QString pdf = folder.dir.filePath(QStringLiteral("notices.pdf"));
    const Folder::Run report = folder.cli({QStringLiteral("report"), QStringLiteral("DueNotice.rpt"), QStringLiteral("--pdf"), pdf});
    QCOMPARE(report.exitCode, 0);
    // Two pages, one letter for each of the two children due.
    QCOMPARE(report.out, QStringLiteral("Wrote 2 pages to %1\n").arg(pdf));
    QVERIFY(QFileInfo(pdf).size() > 1000);

    const Folder::Run withoutDue = folder.cli({QStringLiteral("immunizations"), QStringLiteral("--months"), QStringLiteral("2")});
    // Asking for --months without --due is refused with exit code 2 and an error that names --due.
    QCOMPARE(withoutDue.exitCode, 2);
    QVERIFY(withoutDue.err.contains(QStringLiteral("--due")));
}

// Runs the tests without a GUI application object, since no window is opened here.
QTEST_GUILESS_MAIN(HealthRecordsTest)
#include "tst_healthrecords.moc"
