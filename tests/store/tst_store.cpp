#include "store/DataFolder.h"
#include "store/DataFolderSetup.h"
#include "store/DataFormatDocument.h"
#include "store/Database.h"
#include "store/FileLayout.h"
#include "store/SecretFields.h"
#include "store/ServerAddress.h"
#include "store/StoreError.h"
#include "store/UpgradeChecks.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace ketora;

// Set in a child process started by the concurrency test: run the upgrade checks on this
// folder and exit.
static const char *const upgradeChildVariable = "KETORA_TEST_UPGRADE_FOLDER";

class StoreTest : public QObject {
    Q_OBJECT

private:
    // A fresh, complete data folder (or server database) for one test.
    using Folder = TestFolder;

    static void replaceTable(const DataFolder &folder, const QString &fileName,
                             const QString &table, int keepFields);

private Q_SLOTS:
    void serverAddressesKeepPasswordsOut_data();
    void serverAddressesKeepPasswordsOut();
    void initCreatesEverySubjectFileWithItsLayouts();
    void initLeavesPeriodScratchPasswordAndCalendarFilesAlone();
    void initRefusesAFolderWithDataUnlessAddingWhatIsMissing();
    void dataFilesAreForTheOwnerAndGroupOnly();
    void boundPositions_data();
    void boundPositions();
    void layoutsAreWellFormed();
    void everyPinAndSocialSecurityNumberIsSecret();

    void fileNamesMatchWithoutRegardToCase();
    void twoSpellingsOfOneFileAreRefused();
    void fileMadeOrRemovedRightAfterALookIsSeen();
    void openingFailuresHaveTheirKinds();
    void damagedFilesAreNamedInTheirMessages();

    void storedValuesFollowTheFolderConventions();
    void counterNumbersAreNeverGivenTwice();
    void tooLongTextIsRefusedAndNothingIsWritten();
    void unfinishedTransactionRollsBack();
    void filesWrittenTogetherCommitTogether();

    void upgradeAppendsLateFieldsOnce();
    void upgradeLeavesFullTablesAlone();
    void upgradeReportsAFolderWithoutAutoPayAsIncompatible();
    void twoProcessesUpgradingAtOnceBothSucceed();

    void dataFormatDocumentMatchesTheLayouts();
};

void StoreTest::replaceTable(const DataFolder &folder, const QString &fileName,
                             const QString &table, int keepFields)
{
    // Rebuilds the table as an older version had it: only its first keepFields fields.
    const TableLayout *layout = subjectFileLayout(fileName)->table(table);
    TableLayout older(table);
    const QList<FieldDef> fields = layout->fields();
    for (int i = 0; i < keepFields; ++i)
        older.at(i, fields[i]);
    Database database = Database::open(folder, fileName);
    // A server drops the saved queries that read the table with it; they are made again.
    database.execute(QStringLiteral("DROP TABLE \"%1\"%2").arg(table, folder.isServer() ? " CASCADE" : ""));
    database.createTable(older);
    for (const QueryLayout &query : subjectFileLayout(fileName)->queries) {
        if (!database.hasTable(query.name))
            database.createQuery(query);
    }
}

void StoreTest::initCreatesEverySubjectFileWithItsLayouts()
{
    Folder folder;
    for (const FileLayout &file : fileLayouts()) {
        if (file.kind != FileKind::Subject)
            continue;
        QVERIFY2(folder.data.exists(file.name), qPrintable(file.name));
        const Database database = Database::open(folder.data, file.name);
        for (const TablePlacement &placement : file.tables) {
            if (!placement.createdWithFile) {
                QVERIFY(!database.hasTable(placement.layout.name()));
                continue;
            }
            QStringList declared;
            for (const FieldDef &field : placement.layout.fields())
                declared.append(field.name);
            QCOMPARE(database.fieldNames(placement.layout.name()), declared);
        }
        for (const QueryLayout &query : file.queries)
            QVERIFY2(database.hasTable(query.name), qPrintable(query.name));
    }
}

void StoreTest::initLeavesPeriodScratchPasswordAndCalendarFilesAlone()
{
    Folder folder;
    const QStringList present = folder.data.databaseFiles();
    for (const QString &name : present) {
        QVERIFY2(!name.startsWith(QLatin1String("Ledger"), Qt::CaseInsensitive), qPrintable(name));
        QVERIFY2(!name.startsWith(QLatin1String("Time"), Qt::CaseInsensitive), qPrintable(name));
    }
    for (const char *name : {"Password.mdb", "PasswordA.mdb", "Temp.MDB", "Calendar.mdb",
                             "Sub26.MDB", "ETme1226.MDB", "Payroll.mdb"})
        QVERIFY2(!folder.data.exists(QLatin1String(name)), name);
    QVERIFY(folder.data.exists(QStringLiteral("Acctno.mdb")));
    // Made with the spelling of the layouts, found with any.
    QCOMPARE(QFileInfo(*folder.data.existingFile(QStringLiteral("DROPADD.MDB"))).fileName(), QStringLiteral("DropAdd.Mdb"));
}

void StoreTest::initRefusesAFolderWithDataUnlessAddingWhatIsMissing()
{
    Folder folder;
    QVERIFY_THROWS_EXCEPTION(StoreError, setUpDataFolder(folder.data, false));

    folder.removeDataFile(QStringLiteral("Notes.MDB"));
    {
        Database groups = Database::open(folder.data, QStringLiteral("Groups.Mdb"));
        groups.insert(QStringLiteral("Programs"), {{QStringLiteral("Program name"), QStringLiteral("Preschool")}});
        groups.execute(QStringLiteral("DROP TABLE Classrooms"));
    }
    const SetupReport report = setUpDataFolder(folder.data, true);
    QCOMPARE(report.createdFiles, QStringList{QStringLiteral("Notes.MDB")});
    QCOMPARE(report.addedTables, QStringList{QStringLiteral("Groups.Mdb: Classrooms")});
    const Database groups = Database::open(folder.data, QStringLiteral("Groups.Mdb"));
    QCOMPARE(groups.select(QStringLiteral("SELECT * FROM Programs")).size(), 1);
}

void StoreTest::boundPositions_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("fieldCount"); // -1: not fixed

    const auto row = [](const char *file, const char *table, int position, const char *field,
                        int count = -1) {
        QTest::addRow("%s %s %d", file, table, position)
            << QString::fromLatin1(file) << QString::fromLatin1(table) << position
            << QString::fromLatin1(field) << count;
    };
    row("Clients.MDB", "Parents Information", 0, "ClientID");
    row("Clients.MDB", "Parents Information", 4, "Mother Pin");
    row("Clients.MDB", "Parents Information", 15, "Lockout");
    row("Clients.MDB", "Parents Information", 21, "SpouseGender");
    row("Clients.MDB", "Sponsors", 22, "LastName5");
    row("Clients.MDB", "Sponsors", 36, "Sponsor5Gender");
    row("Clients.MDB", "Sponsors", 41, "Sponsor5Relationship");
    row("Clients.MDB", "AddressInfo", 24, "SpouseEmail", 25);
    row("Children.MDB", "Children Information", 1, "ChildID");
    row("Children.MDB", "Children Information", 24, "DiscountInDollars");
    row("Children.MDB", "MedicalInfo", 25, "DentalPolicyNumber", 26);
    row("Children.MDB", "Immunizations", 50, "Shot10Booster5", 51);
    row("Children.MDB", "EmergencyInfo", 24, "Contact3CellPhone", 25);
    row("Children.MDB", "Incident", 17, "IncidentNumber", 18);
    row("Children.MDB", "Rosters", 15, "Roster15", 16);
    row("Rateinfo.Mdb", "Daily", 26, "registered days", 28);
    row("Rateinfo.Mdb", "Daily Sub", 15, "day 14", 28);
    row("Rateinfo.Mdb", "BiWeekly", 11, "holiday credit 4", 14);
    row("Rateinfo.Mdb", "reg days weekdays", 26, "hour 24", 27);
    row("Rateinfo.Mdb", "PastClosing", 30, "MaximumAmountforPeriod10", 31);
    row("Rateinfo.Mdb", "Discounts", 10, "Tax");
    row("Billing.MDB", "Weekly", 54, "SubRate7", 55);
    row("Billing.MDB", "Monthly", 222, "SubRate31", 223);
    row("Billing.MDB", "BiWeekly", 6, "Day1");
    row("Groups.Mdb", "ParentGroups", 254, "Member 253", 255);
    row("Closed.MDB", "Scheduling", 12, "December", 13);
    row("Acctno.mdb", "AccountNo", 4, "AcctStatus");
}

void StoreTest::boundPositions()
{
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(int, position);
    QFETCH(QString, field);
    QFETCH(int, fieldCount);
    Folder folder;
    const QStringList names = Database::open(folder.data, file).fieldNames(table);
    QVERIFY(position < names.size());
    QCOMPARE(names[position], field);
    if (fieldCount >= 0)
        QCOMPARE(names.size(), fieldCount);
}

void StoreTest::layoutsAreWellFormed()
{
    for (const FileLayout &file : fileLayouts()) {
        QSet<QString> tables;
        for (const TablePlacement &placement : file.tables) {
            const QString where = file.name + QLatin1String(": ") + placement.layout.name();
            QVERIFY2(!tables.contains(placement.layout.name().toLower()), qPrintable(where));
            tables.insert(placement.layout.name().toLower());
            QSet<QString> names;
            int counters = 0;
            for (const FieldDef &field : placement.layout.fields()) {
                QVERIFY2(!names.contains(field.name.toLower()), qPrintable(where + " " + field.name));
                names.insert(field.name.toLower());
                counters += field.counter ? 1 : 0;
                if (field.type == FieldType::Text)
                    QVERIFY2(field.size > 0 && field.size <= 255, qPrintable(where + " " + field.name));
            }
            QVERIFY2(counters <= 1, qPrintable(where));
            for (const IndexDef &index : placement.layout.indexes())
                QVERIFY2(names.contains(index.field.toLower()), qPrintable(where + " " + index.name));
        }
    }
}

void StoreTest::everyPinAndSocialSecurityNumberIsSecret()
{
    static const QRegularExpression pin(QStringLiteral("\\bpin\\d*$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ssn(QStringLiteral("soc\\.? ?sec|\\bssn\\b"), QRegularExpression::CaseInsensitiveOption);
    int secrets = 0;
    for (const FileLayout &file : fileLayouts()) {
        for (const TablePlacement &placement : file.tables) {
            for (const FieldDef &field : placement.layout.fields()) {
                const Secret expected = pin.match(field.name).hasMatch()   ? Secret::Pin
                                        : ssn.match(field.name).hasMatch() ? Secret::SocialSecurityNumber
                                                                           : Secret::None;
                QVERIFY2(field.secret == expected, qPrintable(placement.layout.name() + QLatin1String(".") + field.name));
                QCOMPARE(isSecretFieldName(field.name.toUpper()), expected != Secret::None);
                secrets += expected != Secret::None ? 1 : 0;
            }
        }
    }
    // Mother Pin, Father Pin, PIN1..PIN5, Emp Soc Sec, Emp PIN and the employees' events' PIN.
    QCOMPARE(secrets, 10);
    QCOMPARE(secretFields().size(), secrets);
}

void StoreTest::fileNamesMatchWithoutRegardToCase()
{
    Folder folder;
    Database::open(folder.data, QStringLiteral("Clients.MDB"))
        .insert(QStringLiteral("Parents Information"),
                {{QStringLiteral("Mother Last Name"), QStringLiteral("Avery")}});
    for (const char *spelling : {"Clients.mdb", "CLIENTS.MDB", "clients.Mdb"}) {
        const Database database = Database::open(folder.data, QLatin1String(spelling));
        const auto row = database.selectFirst(QStringLiteral("SELECT * FROM [parents information]"));
        QVERIFY2(row, spelling);
        QCOMPARE(row->text(QStringLiteral("MOTHER LAST NAME")), QStringLiteral("Avery"));
    }
    if (folder.data.isServer())
        return;
    QCOMPARE(QDir(folder.data.path()).entryList({QStringLiteral("*.mdb"), QStringLiteral("*.MDB")},
                                                QDir::Files, QDir::Name | QDir::IgnoreCase)
                 .filter(QStringLiteral("clients"), Qt::CaseInsensitive)
                 .size(),
             1);
}

void StoreTest::fileMadeOrRemovedRightAfterALookIsSeen()
{
    if (TestStore::onServer())
        QSKIP("a server has no folder to look at");
    Folder folder;
    // Each step follows the one before within the folder's time tick.
    QVERIFY(!folder.data.exists(QStringLiteral("Extra.mdb")));
    const QString path = QDir(folder.data.path()).filePath(QStringLiteral("EXTRA.MDB"));
    QVERIFY(QFile(path).open(QIODevice::WriteOnly));
    QCOMPARE(folder.data.existingFile(QStringLiteral("Extra.mdb")), std::optional<QString>(path));
    QVERIFY(QFile::remove(path));
    QVERIFY(!folder.data.exists(QStringLiteral("Extra.mdb")));
    QVERIFY_THROWS_EXCEPTION(StoreError, Database::open(folder.data, QStringLiteral("Extra.mdb")));
}

void StoreTest::twoSpellingsOfOneFileAreRefused()
{
    if (TestStore::onServer())
        QSKIP("a server records each file once, under its name in lower case");
    Folder folder;
    const QString other = QDir(folder.data.path()).filePath(QStringLiteral("CLIENTS.mdb"));
    QVERIFY(QFile::copy(folder.data.pathFor(QStringLiteral("Clients.MDB")), other));
    try {
        Database::open(folder.data, QStringLiteral("clients.mdb"));
        QFAIL("a folder with two spellings of one file was accepted");
    } catch (const StoreError &error) {
        QVERIFY2(error.text().contains(QLatin1String("Clients.MDB"))
                     && error.text().contains(QLatin1String("CLIENTS.mdb")),
                 qPrintable(error.text()));
    }
    QVERIFY_THROWS_EXCEPTION(StoreError, folder.data.checkNoCaseTwins());
}

void StoreTest::openingFailuresHaveTheirKinds()
{
    Folder folder;
    const auto kindOf = [&](const QString &fileName) {
        try {
            Database::open(folder.data, fileName);
        } catch (const StoreError &error) {
            return error.kind();
        }
        return StoreErrorKind::Other;
    };
    QCOMPARE(kindOf(QStringLiteral("Nowhere.MDB")), StoreErrorKind::FileNotFound);
    QVERIFY(!folder.data.exists(QStringLiteral("Nowhere.MDB"))); // opening never creates

    if (!folder.data.isServer()) {
        QFile damaged(QDir(folder.data.path()).filePath(QStringLiteral("Damaged.MDB")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(4096, 'x'));
        damaged.close();
        QCOMPARE(kindOf(QStringLiteral("Damaged.MDB")), StoreErrorKind::DamagedFile);
    }

    folder.setFormatVersion(QStringLiteral("Notes.MDB"), 99);
    QCOMPARE(kindOf(QStringLiteral("Notes.MDB")), StoreErrorKind::IncompatibleVersion);

    const Database clients = Database::open(folder.data, QStringLiteral("Clients.MDB"));
    try {
        clients.fieldCount(QStringLiteral("No Such Table"));
        QFAIL("a missing table was counted");
    } catch (const StoreError &error) {
        QCOMPARE(error.kind(), StoreErrorKind::TableNotFound);
        QCOMPARE(error.number(), 3078);
    }
    try {
        clients.select(QStringLiteral("SELECT * FROM Missing"));
        QFAIL("a query on a missing table ran");
    } catch (const StoreError &error) {
        QCOMPARE(error.kind(), StoreErrorKind::TableNotFound);
    }
}

// SQLite's own words for a damaged file do not say which of a center's files it is.
void StoreTest::damagedFilesAreNamedInTheirMessages()
{
    if (TestStore::onServer())
        QSKIP("a damaged file is a data folder's");
    Folder folder;
    const auto failureOf = [](const std::function<void()> &work) {
        try {
            work();
        } catch (const StoreError &error) {
            return error;
        }
        return StoreError(StoreErrorKind::Other, QStringLiteral("no failure"));
    };
    const QDir dir(folder.data.path());

    // Not a database at all: refused on opening.
    QFile garbage(dir.filePath(QStringLiteral("Notes.MDB")));
    QVERIFY(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    garbage.write(QByteArray(8192, 'x'));
    garbage.close();
    const StoreError notADatabase = failureOf([&] { Database::open(folder.data, QStringLiteral("Notes.MDB")); });
    QCOMPARE(notADatabase.kind(), StoreErrorKind::DamagedFile);
    QCOMPARE(notADatabase.text(), QStringLiteral("Notes.MDB: file is not a database"));
    QCOMPARE(notADatabase.fileName(), QStringLiteral("Notes.MDB"));
    const StoreError attached = failureOf([&] {
        Database::openTogether(folder.data, {{QStringLiteral("Clients.MDB"), QStringLiteral("clients")},
                                             {QStringLiteral("Notes.MDB"), QStringLiteral("notes")}});
    });
    QCOMPARE(attached.text(), QStringLiteral("Notes.MDB: file is not a database"));

    // Cut short: it opens, and the query that reaches a missing page names it.
    Database::create(folder.data, QStringLiteral("Ledger24.MDB"), *fileLayoutOfKind(FileKind::YearLedger));
    {
        Database ledger = Database::open(folder.data, QStringLiteral("Ledger24.MDB"));
        WriteTransaction transaction(ledger);
        for (int row = 0; row < 2000; ++row)
            ledger.insert(QStringLiteral("LedgerTable"), {{QStringLiteral("ClientID"), row}, {QStringLiteral("Desc"), QStringLiteral("Row %1").arg(row)}});
        transaction.commit();
    }
    QFile ledgerFile(dir.filePath(QStringLiteral("Ledger24.MDB")));
    QVERIFY(ledgerFile.resize(ledgerFile.size() / 2));
    const QString everyRow = QStringLiteral("SELECT count(*), sum(length(\"Desc\")) FROM {ledger.LedgerTable}");
    const StoreError alone = failureOf([&] {
        Database::openTogether(folder.data, {{QStringLiteral("Ledger24.MDB"), QStringLiteral("ledger")}}).select(everyRow);
    });
    QCOMPARE(alone.kind(), StoreErrorKind::DamagedFile);
    QVERIFY2(alone.text().startsWith(QLatin1String("Ledger24.MDB: ")), qPrintable(alone.text()));
    // Among several files the damaged one is named, not all of them.
    const StoreError together = failureOf([&] {
        Database::openTogether(folder.data, {{QStringLiteral("Billing.MDB"), QStringLiteral("billing")},
                                             {QStringLiteral("Ledger24.MDB"), QStringLiteral("ledger")}})
            .select(everyRow);
    });
    QCOMPARE(together.kind(), StoreErrorKind::DamagedFile);
    QVERIFY2(together.text().startsWith(QLatin1String("Ledger24.MDB: ")), qPrintable(together.text()));
    QCOMPARE(together.fileName(), QStringLiteral("Ledger24.MDB"));
}

void StoreTest::storedValuesFollowTheFolderConventions()
{
    Folder folder;
    Database clients = Database::open(folder.data, QStringLiteral("Clients.MDB"));
    const qint64 id = clients.insert(QStringLiteral("Parents Information"),
                                     {{QStringLiteral("Client Start Date"), QDate(2024, 3, 15)},
                                      {QStringLiteral("Mother Case Number"), QStringLiteral("0123")},
                                      {QStringLiteral("Mother Payor"), true},
                                      {QStringLiteral("Father Payor"), false}});
    // What an outside program reading the store sees: text kept as text.
    const QString typeOf = folder.data.isServer() ? QStringLiteral("pg_typeof(%1)::text") : QStringLiteral("typeof(%1)");
    const Row raw = *clients.selectFirst(
        QStringLiteral("SELECT %1, \"Mother Case Number\", "
                       "\"Client Start Date\", \"Mother Payor\", \"Father Payor\", \"Lockout\" "
                       "FROM \"Parents Information\" WHERE ClientID = ?").arg(typeOf.arg(QStringLiteral("\"Mother Case Number\""))),
        {id});
    QCOMPARE(raw.text(0), QStringLiteral("text"));
    QCOMPARE(raw.text(1), QStringLiteral("0123"));
    QCOMPARE(raw.text(2), QStringLiteral("2024-03-15 00:00:00"));
    QCOMPARE(raw.integer(3), -1);
    QCOMPARE(raw.integer(4), 0);
    QCOMPARE(raw.integer(5), 0); // a Boolean left out of an insert is False, never NULL

    Database times = Database::open(folder.data, QStringLiteral("Closed.MDB"));
    times.insert(QStringLiteral("Tasks"), {{QStringLiteral("ChildID"), 4},
                                           {QStringLiteral("TaskDate"), QDate(2024, 3, 15)},
                                           {QStringLiteral("BeginTime"), QTime(7, 30)}});
    const Row task = *times.selectFirst(QStringLiteral("SELECT * FROM Tasks"));
    QCOMPARE(task.text(QStringLiteral("BeginTime")), QStringLiteral("1899-12-30 07:30:00"));
    QCOMPARE(task.time(2), QTime(7, 30));
    QCOMPARE(task.date(1), QDate(2024, 3, 15));

    // An outside program's 1 for True reads as true, as does -1.
    clients.execute(QStringLiteral("UPDATE \"Parents Information\" SET Lockout = 1"));
    const Row family = *clients.selectFirst(QStringLiteral("SELECT * FROM \"Parents Information\""));
    QVERIFY(family.boolean(QStringLiteral("Lockout")));
    QVERIFY(family.boolean(6));
    QVERIFY(!family.boolean(11));
    QCOMPARE(family.date(1), QDate(2024, 3, 15));
}

void StoreTest::counterNumbersAreNeverGivenTwice()
{
    Folder folder;
    Database clients = Database::open(folder.data, QStringLiteral("Clients.MDB"));
    const QString table = QStringLiteral("Parents Information");
    const qint64 first = clients.insert(table, {});
    const qint64 second = clients.insert(table, {});
    const qint64 third = clients.insert(table, {});
    QCOMPARE(second, first + 1);
    QCOMPARE(third, first + 2);
    clients.execute(QStringLiteral("DELETE FROM \"Parents Information\" WHERE ClientID = ?"), {third});
    QCOMPARE(clients.insert(table, {}), third + 1);

    // A Counter away from position 0 is numbered the same way.
    Database children = Database::open(folder.data, QStringLiteral("Children.MDB"));
    const qint64 child = children.insert(QStringLiteral("Children Information"),
                                         {{QStringLiteral("ClientID"), first}});
    children.execute(QStringLiteral("DELETE FROM \"Children Information\""));
    QCOMPARE(children.insert(QStringLiteral("Children Information"), {{QStringLiteral("ClientID"), first}}),
             child + 1);
}

void StoreTest::tooLongTextIsRefusedAndNothingIsWritten()
{
    Folder folder;
    Database clients = Database::open(folder.data, QStringLiteral("Clients.MDB"));
    const QString twentyOne(21, QLatin1Char('a'));
    try {
        clients.insert(QStringLiteral("Parents Information"),
                       {{QStringLiteral("Mother Last Name"), twentyOne}});
        QFAIL("a 21-character last name was stored in a 20-character field");
    } catch (const StoreError &error) {
        QCOMPARE(error.kind(), StoreErrorKind::InvalidValue);
        QVERIFY2(error.text().contains(QLatin1String("Mother Last Name holds at most 20 characters")),
                 qPrintable(error.text()));
    }
    QVERIFY(clients.select(QStringLiteral("SELECT * FROM \"Parents Information\"")).isEmpty());
    clients.insert(QStringLiteral("Parents Information"),
                   {{QStringLiteral("Mother Last Name"), twentyOne.left(20)}});
    QVERIFY_THROWS_EXCEPTION(StoreError,
                             clients.execute(QStringLiteral("UPDATE \"Parents Information\" SET "
                                                            "\"Mother Last Name\" = ?"),
                                             {twentyOne}));
}

void StoreTest::unfinishedTransactionRollsBack()
{
    Folder folder;
    Database clients = Database::open(folder.data, QStringLiteral("Clients.MDB"));
    try {
        WriteTransaction transaction(clients);
        clients.insert(QStringLiteral("Parents Information"), {});
        clients.insert(QStringLiteral("Parents Information"),
                       {{QStringLiteral("Mother Last Name"), QString(30, QLatin1Char('x'))}});
        transaction.commit();
    } catch (const StoreError &) {
    }
    QVERIFY(!clients.inTransaction());
    QVERIFY(clients.select(QStringLiteral("SELECT * FROM \"Parents Information\"")).isEmpty());
}

void StoreTest::filesWrittenTogetherCommitTogether()
{
    Folder folder;
    // Named out of the fixed order on purpose: attaching sorts them.
    Database together = Database::openTogether(folder.data, {{QStringLiteral("Children.MDB"), QStringLiteral("kids")},
                                                             {QStringLiteral("Clients.MDB"), QStringLiteral("families")}});
    {
        WriteTransaction transaction(together);
        const qint64 family = together.insert(QStringLiteral("Parents Information"), {},
                                              QStringLiteral("families"));
        together.insert(QStringLiteral("Children Information"), {{QStringLiteral("ClientID"), family}},
                        QStringLiteral("kids"));
        // Dropped unfinished: neither file keeps its row.
    }
    QVERIFY(Database::open(folder.data, QStringLiteral("Clients.MDB"))
                .select(QStringLiteral("SELECT * FROM \"Parents Information\"")).isEmpty());
    {
        WriteTransaction transaction(together);
        const qint64 family = together.insert(QStringLiteral("Parents Information"), {},
                                              QStringLiteral("families"));
        together.insert(QStringLiteral("Children Information"), {{QStringLiteral("ClientID"), family}},
                        QStringLiteral("kids"));
        transaction.commit();
    }
    QCOMPARE(Database::open(folder.data, QStringLiteral("Children.MDB"))
                 .select(QStringLiteral("SELECT * FROM \"Children Information\"")).size(),
             1);
    // Each file's tables are named through its alias in SQL, whichever store holds it.
    QCOMPARE(together.selectFirst(QStringLiteral("SELECT COUNT(*) FROM {families.Parents Information} p "
                                                 "JOIN {kids.Children Information} c ON c.ClientID = p.ClientID"))
                 ->integer(0),
             1);
    // A table of a query may be called by a file's alias: then the name means the table.
    QCOMPARE(together.select(QStringLiteral("SELECT kids.ClientID FROM {kids.Children Information} AS kids "
                                            "WHERE kids.ClientID IS NOT NULL")).size(),
             1);
    if (!folder.data.isServer()) {
        // A data folder's files are attached under the names a server gives their schemas.
        QCOMPARE(together.select(QStringLiteral("PRAGMA clients.journal_mode")).first().text(0),
                 QStringLiteral("delete"));
    }
}

void StoreTest::upgradeAppendsLateFieldsOnce()
{
    Folder folder;
    replaceTable(folder.data, QStringLiteral("Clients.MDB"), QStringLiteral("Parents Information"), 15);
    replaceTable(folder.data, QStringLiteral("Children.MDB"), QStringLiteral("MedicalInfo"), 19);
    replaceTable(folder.data, QStringLiteral("Children.MDB"), QStringLiteral("Rosters"), 6);
    replaceTable(folder.data, QStringLiteral("Employee.MDB"), QStringLiteral("MedicalInfo"), 19);

    const UpgradeReport report = runUpgradeChecks(folder.data);
    QCOMPARE(report.outcome, UpgradeReport::Outcome::Compatible);
    QCOMPARE(report.appended.size(), 1 + 7 + 10 + 7);
    const QStringList parents = Database::open(folder.data, QStringLiteral("Clients.MDB"))
                                    .fieldNames(QStringLiteral("Parents Information"));
    QCOMPARE(parents.size(), 16);
    QCOMPARE(parents.last(), QStringLiteral("Lockout"));
    const Database children = Database::open(folder.data, QStringLiteral("Children.MDB"));
    QCOMPARE(children.fieldNames(QStringLiteral("MedicalInfo")).mid(19),
             (QStringList{"DentistName", "DentistAddress", "DentistCity", "DentistState",
                          "DentistZip", "DentalInsurance", "DentalPolicyNumber"}));
    const QStringList rosters = children.fieldNames(QStringLiteral("Rosters"));
    QCOMPARE(rosters.size(), 16);
    QCOMPARE(rosters[6], QStringLiteral("Roster6"));
    QCOMPARE(rosters[15], QStringLiteral("Roster15"));

    QVERIFY(runUpgradeChecks(folder.data).appended.isEmpty());
    QCOMPARE(Database::open(folder.data, QStringLiteral("Clients.MDB"))
                 .fieldCount(QStringLiteral("Parents Information")),
             16);
}

void StoreTest::upgradeLeavesFullTablesAlone()
{
    Folder folder;
    replaceTable(folder.data, QStringLiteral("Clients.MDB"), QStringLiteral("Parents Information"), 16);
    replaceTable(folder.data, QStringLiteral("Children.MDB"), QStringLiteral("MedicalInfo"), 20);
    replaceTable(folder.data, QStringLiteral("Children.MDB"), QStringLiteral("Rosters"), 7);
    const UpgradeReport report = runUpgradeChecks(folder.data);
    QCOMPARE(report.outcome, UpgradeReport::Outcome::Compatible);
    QVERIFY2(report.appended.isEmpty(), qPrintable(report.appended.join(", ")));
    QCOMPARE(Database::open(folder.data, QStringLiteral("Children.MDB"))
                 .fieldCount(QStringLiteral("MedicalInfo")),
             20);
}

void StoreTest::upgradeReportsAFolderWithoutAutoPayAsIncompatible()
{
    Folder folder;
    QCOMPARE(runUpgradeChecks(folder.data).outcome, UpgradeReport::Outcome::Compatible);
    Database::open(folder.data, QStringLiteral("Clients.MDB")).execute(QStringLiteral("DROP TABLE AutoPay"));
    QCOMPARE(runUpgradeChecks(folder.data).outcome, UpgradeReport::Outcome::Incompatible);

    folder.removeDataFile(QStringLiteral("Employee.MDB"));
    const UpgradeReport missing = runUpgradeChecks(folder.data);
    QCOMPARE(missing.outcome, UpgradeReport::Outcome::Failed);
    QCOMPARE(missing.failure->kind(), StoreErrorKind::FileNotFound);
    QCOMPARE(missing.failure->fileName(), QStringLiteral("Employee.MDB"));
}

void StoreTest::twoProcessesUpgradingAtOnceBothSucceed()
{
    for (int round = 0; round < 3; ++round) {
        Folder folder;
        replaceTable(folder.data, QStringLiteral("Clients.MDB"), QStringLiteral("Parents Information"), 15);
        replaceTable(folder.data, QStringLiteral("Children.MDB"), QStringLiteral("Rosters"), 6);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(upgradeChildVariable), folder.data.path());
        QProcess first;
        QProcess second;
        for (QProcess *process : {&first, &second}) {
            process->setProcessEnvironment(environment);
            process->start(QCoreApplication::applicationFilePath(), {});
        }
        for (QProcess *process : {&first, &second}) {
            QVERIFY(process->waitForFinished(60000));
            QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
        }
        QCOMPARE(Database::open(folder.data, QStringLiteral("Clients.MDB"))
                     .fieldNames(QStringLiteral("Parents Information"))
                     .count(QStringLiteral("Lockout")),
                 1);
        QCOMPARE(Database::open(folder.data, QStringLiteral("Children.MDB"))
                     .fieldCount(QStringLiteral("Rosters")),
                 16);
    }
}

void StoreTest::dataFormatDocumentMatchesTheLayouts()
{
    QFile document(QStringLiteral(KETORA_SOURCE_DIR "/docs/data-format.md"));
    QVERIFY(document.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(document.readAll());
    const qsizetype marker = text.indexOf(dataFormatMarker());
    QVERIFY2(marker >= 0, "docs/data-format.md has lost its generated-part marker");
    QVERIFY2(text.mid(marker + dataFormatMarker().size() + 1) == dataFormatTables(),
             "docs/data-format.md is out of step with the table layouts: run "
             "ketora-cli data-format --update docs/data-format.md");
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString childFolder = qEnvironmentVariable(upgradeChildVariable);
    if (!childFolder.isEmpty()) {
        const UpgradeReport report = runUpgradeChecks(DataFolder(childFolder));
        if (report.outcome != UpgradeReport::Outcome::Compatible) {
            fprintf(stderr, "upgrade failed: %s\n",
                    report.failure ? qPrintable(report.failure->text()) : "incompatible");
            return 1;
        }
        return 0;
    }
    StoreTest test;
    return QTest::qExec(&test, argc, argv);
}

// Even under a umask that masks nothing, what init makes holds PINs and health records that
// other users of the machine must not read.
void StoreTest::dataFilesAreForTheOwnerAndGroupOnly()
{
    if (TestStore::onServer())
        QSKIP("a server has no folder to look at");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("center"));
    const mode_t before = ::umask(0);
    try {
        setUpDataFolder(DataFolder(path), false);
    } catch (...) {
        ::umask(before);
        throw;
    }
    ::umask(before);
    const auto mode = [](const QString &file) {
        struct stat status {};
        return ::stat(QFile::encodeName(file).constData(), &status) == 0 ? (status.st_mode & 0777) : 07777u;
    };
    QCOMPARE(mode(path), 0770u);
    const QStringList files = QDir(path).entryList(QDir::Files);
    QVERIFY(files.size() > 5);
    for (const QString &file : files)
        QVERIFY2(mode(QDir(path).filePath(file)) == 0660u, qPrintable(file));
}

// A password is refused wherever a URL could carry it, and what a message or title shows of an
// address never holds its settings.
void StoreTest::serverAddressesKeepPasswordsOut_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("refused");
    QTest::newRow("after the user") << "postgresql://ann:s3cret@db.example/center" << true;
    QTest::newRow("a setting") << "postgresql://ann@db.example/center?password=s3cret" << true;
    QTest::newRow("after another setting's semicolon") << "postgresql://ann@db.example/center?sslmode=disable;password=s3cret" << true;
    QTest::newRow("a key file's") << "postgresql://ann@db.example/center?sslpassword=s3cret" << true;
    QTest::newRow("in the fragment") << "postgresql://ann@db.example/center#password=s3cret" << true;
    QTest::newRow("encoded") << "postgresql://ann@db.example/center?%70assword=s3cret" << true;
    QTest::newRow("no database") << "postgresql://ann@db.example/?sslkey=/home/ann/s3cret.key" << true;
    QTest::newRow("settings without a secret") << "postgresql://ann@db.example:5433/center?sslmode=require&sslkey=/home/ann/s3cret.key" << false;
}

void StoreTest::serverAddressesKeepPasswordsOut()
{
    QFETCH(QString, url);
    QFETCH(bool, refused);
    try {
        const ServerAddress address = ServerAddress::parse(url);
        QVERIFY(!refused);
        QCOMPARE(address.shownUrl(), QStringLiteral("postgresql://ann@db.example:5433/center"));
        QVERIFY(address.url().contains(QLatin1String("sslmode=require")));   // the connection keeps its settings
        QCOMPARE(DataFolder(url).description(), QStringLiteral("Server: postgresql://ann@db.example:5433/center"));
    } catch (const StoreError &error) {
        QVERIFY2(refused, qPrintable(error.text()));
        QVERIFY2(!error.text().contains(QLatin1String("s3cret")), qPrintable(error.text()));
    }
}

#include "tst_store.moc"
