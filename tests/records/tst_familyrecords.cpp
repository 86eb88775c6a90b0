/*
 * Tests the storage engines for families, children, sponsors, addresses and pictures against a
 * throwaway data folder, and also the command-line tool, which runs as a separate process. Each
 * test builds a Folder fixture whose family and child engines share one data folder. It saves
 * records through those engines, then reads them back either through the engines or straight from
 * the database tables to see what was really written. Family saves get one fixed day as today, so
 * ledger rows and start dates are predictable. The same executable also works as a worker: when
 * the folder variable is set, main runs the family-adding task instead of the tests, so the PIN
 * race test can start two copies writing into one folder.
 */
#include "base/Percentage.h"
#include "ledger/Ledger.h"
#include "rates/RateSetup.h"
#include "records/Addresses.h"
#include "records/ChildRecord.h"
#include "records/ClientRecord.h"
#include "records/FamilyFiles.h"
#include "records/Pictures.h"
#include "records/Sponsors.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace ketora;

// A child process started by the PIN race test reads what to do from these variables.
static const char *const childFolderVariable = "KETORA_TEST_RECORDS_FOLDER";
// Names the task a worker process runs; runChildTask accepts only "add-families" and returns 1 for
// anything else.
static const char *const childTaskVariable = "KETORA_TEST_RECORDS_TASK";
// The one day every in-process family save and fixture child start date uses; runCli hands the
// same day to the command-line tool through its environment, so rows written either way are dated
// alike.
static const QDate today(2024, 3, 5);

// `ketora-cli COMMAND --data FOLDER ARGUMENTS` as of 03/05/2024: its exit code, stdout and stderr.
static std::tuple<int, QString, QString> runCli(const DataFolder &folder, const QString &command,
                                                const QStringList &arguments)
{
    // Starts a fresh process per call, so each command opens the data folder on its own, the same
    // way a script would.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Pins the tool's notion of today to the test day, so a registration fee it posts lands in the
    // same yearly ledger that storedFamilyRows and Ledger read.
    environment.insert(QStringLiteral("KETORA_TODAY"), QStringLiteral("03/05/2024"));
    process.setProcessEnvironment(environment);
    // The argument order is fixed: the command, then --data with the folder path, then the
    // caller's arguments; the tool's path comes from the KETORA_CLI build definition.
    process.start(QStringLiteral(KETORA_CLI), QStringList{command, QStringLiteral("--data"), folder.path()} + arguments);
    // Waits at most a minute; the exit code and output are read only after this returns.
    process.waitForFinished(60000);
    // The output is taken whole after the process ends and decoded as UTF-8, so tests compare
    // complete strings, including the trailing newline of error messages.
    return std::tuple(process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                      QString::fromUtf8(process.readAllStandardError()));
}

// The engines behind the family and child windows, without a screen.
class FamilyRecordsTest : public QObject {
    Q_OBJECT

private:
    // Fixture: TestFolder supplies the data folder, and because base classes are built before
    // members, both engines bind to that folder when they are constructed.
    struct Folder : TestFolder {
        // Family engine; the child engine below works on the same folder, so counts one updates
        // are visible to the other.
        ClientRecords families{data};
        ChildRecords children{data};

        // Builds an unsaved family record with only the parent's names, PIN and case number set;
        // noPin by default means the parent holds no PIN.
        static ClientRecord family(const QString &last, const QString &first, qint64 pin = noPin,
                                   const QString &caseNumber = QString())
        {
            ClientRecord record;
            record.parent.lastName = last;
            record.parent.firstName = first;
            record.parent.pin = pin;
            record.parent.caseNumber = caseNumber;
            return record;
        }
        // Saves a new family with a registration fee of the given amount under account code 40. A
        // default Money posts no ledger row, as the first test shows. Any PIN clash aborts the
        // whole run through qFatal, because here it would mean the fixture itself is wrong.
        qint64 add(const ClientRecord &record, Money fee = Money())
        {
            // The fee pair is amount and account code; the first test checks that the posted row
            // carries code 40.
            const ClientRecords::SaveResult result = families.save(record, {fee, 40}, today);
            if (result.clash)
                qFatal("unexpected clash: %s", qPrintable(result.clash->message));
            // The id the engine assigned; the first test expects each new family to get a larger
            // id than the one before.
            return result.clientId;
        }
        // Adds an active child (save flag false) with last name Kid and today as its start date,
        // so it is never refused for a missing start date. With no order given, the engine numbers
        // the child after its family's listed children.
        qint64 addChild(qint64 clientId, const QString &first, std::optional<int> order = std::nullopt)
        {
            ChildDetails child;
            child.clientId = clientId;
            child.lastName = QStringLiteral("Kid");
            child.firstName = first;
            child.childOrder = order;
            child.startDate = today;
            return children.save(child, false);
        }
        // Reads the stored child row by ChildID straight from Children.MDB, bypassing the engine,
        // so tests see the raw column values the engine wrote.
        Row childRow(qint64 childId) const
        {
            return *Database::open(data, QStringLiteral("Children.MDB"))
                        .selectFirst(QStringLiteral("SELECT * FROM \"Children Information\" WHERE ChildID = ?"),
                                     {childId});
        }
        // The child count kept on the family record itself; the tests expect the engines to
        // recount it when a child is added or moved to the waiting list.
        int storedCount(qint64 clientId) const
        {
            return static_cast<int>(families.read(clientId)->numberOfChildren);
        }
    };

    static QProcess *startChild(const Folder &folder, const QString &task);

private Q_SLOTS:
    // Family record rules: fees, whole-family adds, required names and PIN clashes across
    // families, spouses and sponsors.
    void newFamilyPostsItsRegistrationFeeWithIt();
    void aFamilyItsChildrenAndItsFeeAreStoredWhole();
    void commandLineAddStoresNothingWhenAChildIsRefused();
    void familyNeedsBothParentNames();
    // Each _data slot fills a table of rows that its twin slot reads with QFETCH, so the test body
    // runs once per row.
    void pinClashes_data();
    void pinClashes();
    void removedPinIsStoredAsNoPin();
    void twoProcessesSavingTheSamePinsStoreEachOnce();

    // Child record rules: numbering within a family, the waiting list, dates, start-date and
    // percentage checks, and deactivating a family.
    void newChildJoinsItsOwnFamilyAfterTheListedChildren();
    void childOrderOutsideWhatTheWaitingListHoldsIsRefused_data();
    void childOrderOutsideWhatTheWaitingListHoldsIsRefused();
    void waitingListMovesTheOrderAndRecounts_data();
    void waitingListMovesTheOrderAndRecounts();
    void emptiedDatesKeepTheStoredOnes();
    void childThatBillingCouldNotStartIsRefused_data();
    void childThatBillingCouldNotStartIsRefused();
    void percentagesAreZeroToHundred_data();
    void percentagesAreZeroToHundred();
    void closingDeactivatesOnlyWithoutActiveChildren();

    // Per-child detail sections: subsidy, food program and days attending.
    void subsidyLimitsAndCutoffCanBeCleared();
    void foodProgramKeepsItsStoredSwap();
    void daysAttendingRowIsAddedThenChanged();

    // Sponsors, addresses, pictures and the command-line tool.
    void sponsorsSaveBothRecordsAndClearPicturesOfUnnamed();
    void sponsorPinClashesWithAnotherFamilysParent();
    void addressesKeepPhoneDigitsAndAddNoEmptyRow();
    void addressTablesOfAnOlderFolderAreCompletedOnFirstUse();
    void picturesAreCopiedUnderTheirNameOrKeptWhereTheyAre();
    void commandLineAddsAndShowsAFamilyWithoutItsPins();
    void commandLineFindsFamiliesAndChildrenByName();
};

// Relaunches this test executable with the worker variables set; main sees the folder variable and
// runs the named task against this fixture's folder instead of the tests.
QProcess *FamilyRecordsTest::startChild(const Folder &folder, const QString &task)
{
    return startThisTestAgain({{childFolderVariable, folder.data.path()}, {childTaskVariable, task}});
}

void FamilyRecordsTest::newFamilyPostsItsRegistrationFeeWithIt()
{
    Folder folder;
    // A zero fee: this family should leave nothing in the ledger.
    const qint64 free = folder.add(Folder::family(QStringLiteral("Free"), QStringLiteral("Fay")));
    const qint64 paying =
        folder.add(Folder::family(QStringLiteral("Smith"), QStringLiteral("Anna")), dollars("25"));
    // Ids grow with each new family.
    QVERIFY(paying > free);

    // The family ledger for the year of the test day, which is the year the fee row is dated.
    const Ledger ledger(folder.data, LedgerKind::Family, 2024);
    QVERIFY(ledger.rows(free).isEmpty());
    const QList<LedgerRow> rows = ledger.rows(paying);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].transType, transtype::debit);
    QCOMPARE(rows[0].desc, QStringLiteral("Registration Fee"));
    QCOMPARE(rows[0].amount, dollars("25"));
    // The balance equals the amount because the fee is the first row on this family's account: 0 +
    // 25 = 25.
    QCOMPARE(rows[0].balance, dollars("25"));
    QCOMPARE(rows[0].acctCode, 40);
    QCOMPARE(rows[0].transDate, today);

    // A fee is charged once, when the family is added.
    ClientRecord again = *folder.families.read(paying);
    // Re-saving an existing family with a fee pair must not post a second fee; only the changed
    // flag is stored.
    again.cashOnly = true;
    QVERIFY(!folder.families.save(again, {dollars("25"), 40}, today).clash);
    QCOMPARE(ledger.rows(paying).size(), 1);
    QVERIFY(folder.families.read(paying)->cashOnly);
    // A plain save leaves the deactivated flag alone.
    QVERIFY(!folder.families.read(paying)->deactivated);
}

void FamilyRecordsTest::familyNeedsBothParentNames()
{
    Folder folder;
    // A missing first name is refused with a Refusal before anything is written; the zero-row
    // check below confirms the table stays empty.
    QVERIFY_THROWS_EXCEPTION(Refusal,
                             folder.families.save(Folder::family(QStringLiteral("Smith"), QString()),
                                                  {dollars("25"), 0}, today));
    QCOMPARE(Database::open(folder.data, QStringLiteral("Clients.MDB"))
                 .select(QStringLiteral("SELECT * FROM \"Parents Information\""))
                 .size(),
             0);
}

void FamilyRecordsTest::pinClashes_data()
{
    // parent, spouse or sponsor4 picks which person of the older family holds PIN 12345.
    QTest::addColumn<QString>("role");       // where the other family holds PIN 12345
    QTest::addColumn<QString>("first");      // the name the new family's parent has
    QTest::addColumn<QString>("caseNumber");
    // An empty message means the new family must be accepted.
    QTest::addColumn<QString>("message");    // empty: accepted

    QTest::newRow("another family's parent")
        << "parent" << "Nora" << "" << "PIN number already in use by MARY SMITH.";
    QTest::newRow("another family's spouse")
        << "spouse" << "Nora" << "" << "PIN number already in use by MARY SMITH's spouse.";
    QTest::newRow("another family's fourth sponsor")
        << "sponsor4" << "Nora" << "" << "PIN number already in use by fourth sponsor named GRAN SMITH.";
    // The names match when case is ignored, and the case number matches, so this counts as the
    // same person and is allowed to reuse the PIN.
    QTest::newRow("the same parent in two families") << "parent" << "mary" << "C1" << "";
    // The same names under a different case number count as a different person, so the PIN
    // clashes.
    QTest::newRow("same names, another case number")
        << "parent" << "Mary" << "C2" << "PIN number already in use by MARY SMITH.";
    // A new parent whose names match the other family's fourth sponsor may share that sponsor's
    // PIN.
    QTest::newRow("a grandparent who picks up in both") << "sponsor4" << "Gran" << "" << "";
}

void FamilyRecordsTest::pinClashes()
{
    QFETCH(QString, role);
    QFETCH(QString, first);
    QFETCH(QString, caseNumber);
    QFETCH(QString, message);
    Folder folder;
    // Only in the parent row does the older family's parent hold 12345; otherwise the parent gets
    // 11111, so the clash can only come from the spouse or the sponsor.
    ClientRecord other = Folder::family(QStringLiteral("Smith"), QStringLiteral("Mary"),
                                        role == QLatin1String("parent") ? 12345 : 11111, QStringLiteral("C1"));
    if (role == QLatin1String("spouse")) {
        other.spouse.lastName = QStringLiteral("Smith");
        other.spouse.firstName = QStringLiteral("Bob");
        other.spouse.pin = 12345;
    }
    const qint64 otherId = folder.add(other);
    if (role == QLatin1String("sponsor4")) {
        SponsorsRecord sponsors = Sponsors(folder.data).read(otherId);
        // FirstSponsor + 3 addresses the fourth sponsor slot, which the expected message calls
        // "fourth sponsor".
        SponsorPerson &gran = sponsors.people[SponsorsRecord::FirstSponsor + 3];
        gran.lastName = QStringLiteral("Smith");
        gran.firstName = QStringLiteral("Gran");
        gran.pin = 12345;
        // Sponsors::save returns an empty optional when it stored the record without a clash.
        QVERIFY(!Sponsors(folder.data).save(sponsors));
    }
    // The other family is deactivated: its PINs still count, it may come back.
    Database::open(folder.data, QStringLiteral("Clients.MDB"))
        .update(QStringLiteral("Parents Information"), {{QStringLiteral("Delete"), true}},
                QStringLiteral("ClientID"), otherId);

    // The new family's parent always takes PIN 12345, with the row's first name and case number.
    const ClientRecord mine = Folder::family(QStringLiteral("Smith"), first, 12345, caseNumber);
    const ClientRecords::SaveResult result = folder.families.save(mine, {}, today);
    // The expected clash message names the holder in upper case, with the spouse or sponsor role
    // added when it isn't the parent.
    QCOMPARE(result.clash ? result.clash->message : QString(), message);
    if (result.clash) {
        // holder indexes which person in the record being saved carries the clashing PIN; 0 is the
        // parent, and removedPinIsStoredAsNoPin shows 1 for the spouse.
        QCOMPARE(result.clash->holder, 0);
        // A refused save reports client id 0, and nothing is stored.
        QCOMPARE(result.clientId, 0);
    }
    const int stored = static_cast<int>(Database::open(folder.data, QStringLiteral("Clients.MDB"))
                                            .select(QStringLiteral("SELECT * FROM \"Parents Information\""))
                                            .size());
    // Accepted means both families are stored (2 rows); refused means only the older one is (1
    // row).
    QCOMPARE(stored, message.isEmpty() ? 2 : 1);
}

void FamilyRecordsTest::removedPinIsStoredAsNoPin()
{
    Folder folder;
    ClientRecord family = Folder::family(QStringLiteral("Smith"), QStringLiteral("Anna"), 12345);
    family.spouse.firstName = QStringLiteral("Bob");
    family.spouse.lastName = QStringLiteral("Smith");
    family.spouse.pin = 12345;
    // Parent and spouse with the same PIN clash inside one record; the message comes from
    // sameParentPinMessage and holder 1 marks the spouse.
    const ClientRecords::SaveResult same = folder.families.save(family, {}, today);
    QCOMPARE(same.clash->message, sameParentPinMessage());
    QCOMPARE(same.clash->holder, 1);

    family.spouse.pin = 54321;
    // With a PIN of its own the spouse saves, and the assigned id is kept so the next save updates
    // this family.
    family.clientId = folder.add(family);
    // Taking the spouse's PIN away must store 0 in the PIN column, not leave the old value behind.
    family.spouse.pin = noPin;
    QVERIFY(!folder.families.save(family, {}, today).clash);
    const Row row = *Database::open(folder.data, QStringLiteral("Clients.MDB"))
                         .selectFirst(QStringLiteral("SELECT * FROM \"Parents Information\""));
    // The assertions map the spouse to the Father Pin column and the parent to Mother Pin.
    QCOMPARE(row.integer(QStringLiteral("Father Pin")), 0);
    QCOMPARE(row.integer(QStringLiteral("Mother Pin")), 12345);
    // The PIN given up is free for someone else.
    QVERIFY(!folder.families.save(Folder::family(QStringLiteral("Other"), QStringLiteral("Olga"), 54321), {}, today).clash);
}

// Two worker processes each offer the same hundred PINs into one folder at once; the assertions
// require each PIN to end up stored exactly once between them.
void FamilyRecordsTest::twoProcessesSavingTheSamePinsStoreEachOnce()
{
    Folder folder;
    std::unique_ptr<QProcess> first(startChild(folder, QStringLiteral("add-families")));
    std::unique_ptr<QProcess> second(startChild(folder, QStringLiteral("add-families")));
    int saved = 0;
    for (QProcess *process : {first.get(), second.get()}) {
        // Each worker gets up to two minutes; its stderr becomes the failure text if it exits
        // nonzero.
        QVERIFY(process->waitForFinished(120000));
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
        // Each worker prints on stdout how many of its hundred saves went through; the two counts
        // must add up to 100.
        saved += process->readAllStandardOutput().trimmed().toInt();
    }
    // Each PIN was offered by both processes and stored by exactly one.
    QCOMPARE(saved, 100);
    // Grouping by Mother Pin, the parent's PIN column: 100 groups with a count of 1 each means no
    // PIN was stored twice and none was lost.
    const QList<Row> pins = Database::open(folder.data, QStringLiteral("Clients.MDB"))
                                .select(QStringLiteral("SELECT \"Mother Pin\", count(*) FROM \"Parents Information\" "
                                                       "GROUP BY \"Mother Pin\""));
    QCOMPARE(pins.size(), 100);
    for (const Row &pin : pins)
        QCOMPARE(pin.integer(1), 1);
}

void FamilyRecordsTest::newChildJoinsItsOwnFamilyAfterTheListedChildren()
{
    Folder folder;
    const qint64 smith = folder.add(Folder::family(QStringLiteral("Smith"), QStringLiteral("Anna")));
    const qint64 adams = folder.add(Folder::family(QStringLiteral("Adams"), QStringLiteral("Beth")));
    const qint64 ann = folder.addChild(smith, QStringLiteral("Ann"));
    const qint64 bo = folder.addChild(smith, QStringLiteral("Bo"));
    // A child of another family is added between Smith's children, to show that numbering is
    // counted per family and not across the folder.
    folder.addChild(adams, QStringLiteral("Zoe"));
    const qint64 cy = folder.addChild(smith, QStringLiteral("Cy"));

    QVERIFY(ann < bo && bo < cy);
    // Orders run 1, 2, 3 within Smith even though Zoe of Adams was saved before Cy.
    QCOMPARE(folder.childRow(ann).integer(QStringLiteral("ChildOrder")), 1);
    QCOMPARE(folder.childRow(bo).integer(QStringLiteral("ChildOrder")), 2);
    QCOMPARE(folder.childRow(cy).integer(QStringLiteral("ChildOrder")), 3);
    QCOMPARE(folder.childRow(cy).integer(QStringLiteral("ClientID")), smith);
    // Each family's stored count follows its own children: 3 for Smith and 1 for Adams.
    QCOMPARE(folder.storedCount(smith), 3);
    QCOMPARE(folder.storedCount(adams), 1);

    const QList<FamilyChildEntry> listed = folder.families.children(smith);
    QCOMPARE(listed.size(), 3);
    // A listing entry reads "Last,First" with no space, padded to 35 characters.
    QCOMPARE(listed[0].text(), QStringLiteral("Kid,Ann").leftJustified(35));

    // A child whose family does not exist is refused, not filed anywhere.
    ChildDetails orphan;
    // 999 is an id no family in this folder has, so the save fails with a StoreError, not a
    // Refusal, and no listing shows the child.
    orphan.clientId = 999;
    orphan.lastName = QStringLiteral("Kid");
    orphan.firstName = QStringLiteral("Lost");
    QVERIFY_THROWS_EXCEPTION(StoreError, folder.children.save(orphan, false));
    QCOMPARE(folder.families.children(999).size(), 0);
}

void FamilyRecordsTest::childOrderOutsideWhatTheWaitingListHoldsIsRefused_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("refused");
    // 1 and 767 are the accepted ends of the range; 768, 32001 and -1 must all be refused with the
    // same text.
    QTest::newRow("1") << 1 << false;
    QTest::newRow("767") << 767 << false;
    QTest::newRow("768") << 768 << true;
    QTest::newRow("32001") << 32001 << true;
    QTest::newRow("-1") << -1 << true;
}

void FamilyRecordsTest::childOrderOutsideWhatTheWaitingListHoldsIsRefused()
{
    QFETCH(int, order);
    QFETCH(bool, refused);
    Folder folder;
    const qint64 smith = folder.add(Folder::family(QStringLiteral("Smith"), QStringLiteral("Anna")));
    // An accepted order is stored exactly as given; a refusal names the ChildOrder field and
    // leaves the family with no child at all.
    try {
        const qint64 child = folder.addChild(smith, QStringLiteral("Ann"), order);
        QVERIFY(!refused);
        QCOMPARE(folder.childRow(child).integer(QStringLiteral("ChildOrder")), order);
    } catch (const Refusal &refusal) {
        QVERIFY(refused);
        QCOMPARE(refusal.field(), QStringLiteral("ChildOrder"));
        QCOMPARE(refusal.text(), QStringLiteral("Child # must be a number from 1 to 767."));
        QCOMPARE(folder.families.children(smith).size(), 0);
    }
}

void FamilyRecordsTest::waitingListMovesTheOrderAndRecounts_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("stored");
    // In the first row a child stored as order 2 is expected to end up as 32002 when moved to the
    // waiting list; in the second, an order already at 32005 stays as it is.
    QTest::newRow("second child") << 2 << 32002;
    QTest::newRow("already waiting") << 32005 << 32005;
}

void FamilyRecordsTest::waitingListMovesTheOrderAndRecounts()
{
    QFETCH(int, order);
    QFETCH(int, stored);
    Folder folder;
    const qint64 smith = folder.add(Folder::family(QStringLiteral("Smith"), QStringLiteral("Anna")));
    folder.addChild(smith, QStringLiteral("Ann"));
    const qint64 bo = folder.addChild(smith, QStringLiteral("Bo"));
    QCOMPARE(folder.storedCount(smith), 2);
    // Sets Bo's order directly in the table, so the save below starts from the row's order.
    Database::open(folder.data, QStringLiteral("Children.MDB"))
        .update(QStringLiteral("Children Information"), {{QStringLiteral("ChildOrder"), order}},
                QStringLiteral("ChildID"), bo);

    ChildDetails child = *folder.children.read(bo);
    // The explicit order is cleared so the save works from the stored order instead of overwriting
    // it.
    child.childOrder.reset();
    // The true flag sends the child to the waiting list.
    folder.children.save(child, true);

    const Row row = folder.childRow(bo);
    QCOMPARE(row.integer(QStringLiteral("ChildOrder")), stored);
    // The move sets the Delete flag on the child row and adds a single Priority row with value 3
    // for the child.
    QVERIFY(row.boolean(QStringLiteral("Delete")));
    const QList<Row> priority = Database::open(folder.data, QStringLiteral("Priority.mdb"))
                                    .select(QStringLiteral("SELECT * FROM Priority WHERE ChildID = ?"), {bo});
    QCOMPARE(priority.size(), 1);
    QCOMPARE(priority[0].integer(QStringLiteral("Priority")), 3);
    // The family count drops from 2 to 1: Ann is still listed among the family's children and Bo
    // is now on the waiting listing.
    QCOMPARE(folder.storedCount(smith), 1);
    QCOMPARE(folder.families.children(smith).size(), 1);
    QCOMPARE(folder.families.children(smith, ClientRecords::Listing::Waiting).size(), 1);

    // Sent again, its one priority row is set again, not doubled.
    folder.children.save(*folder.children.read(bo), true);
    // Sending a waiting child again must reuse its priority row and keep the order, so 32002 stays
    // 32002.
    QCOMPARE(Database::open(folder.data, QStringLiteral("Priority.mdb"))
                 .select(QStringLiteral("SELECT * FROM Priority")).size(), 1);
    QCOMPARE(folder.childRow(bo).integer(QStringLiteral("ChildOrder")), stored);
}

void FamilyRecordsTest::emptiedDatesKeepTheStoredOnes()
{
    Folder folder;
    const qint64 smith = folder.add(Folder::family(QStringLiteral("Smith"), QStringLiteral("Anna")));
    ChildDetails child;
    child.clientId = smith;
    child.lastName = QStringLiteral("Smith");
    child.firstName = QStringLiteral("Ann");
    // The first save stores both a birthday and a withdraw date.
    child.birthday = QDate(2021, 6, 1);
    child.startDate = today;
    child.withdrawDate = QStringLiteral("06/30/2024");
    child.childId = folder.children.save(child, false);

    // An invalid QDate birthday keeps the stored one, while an empty withdraw date, a text field,
    // is expected to be saved empty.
    child.birthday = QDate();
    child.withdrawDate.clear();
    folder.children.save(child, false);
    const ChildDetails stored = *folder.children.read(child.childId);
    QCOMPARE(stored.birthday, QDate(2021, 6, 1));
    QCOMPARE(stored.withdrawDate, QString());
}

void FamilyRecordsTest::childThatBillingCouldNotStartIsRefused_data()
{
    QTest::addColumn<bool>("familyStart");
    QTest::addColumn<bool>("childStart");
    QTest::addColumn<bool>("waiting");
    QTest::addColumn<bool>("refused");
    // Refused only when neither the family nor the child has a start date and the child is being
    // saved as active; a waiting child needs no start date.
    QTest::newRow("no start date anywhere") << false << false << false << true;
    QTest::newRow("the family's start date") << true << false << false << false;
    QTest::newRow("its own start date") << false << true << false << false;
    QTest::newRow("waiting, not billed yet") << false << false << true << false;
}

void FamilyRecordsTest::childThatBillingCouldNotStartIsRefused()
{
    QFETCH(bool, familyStart);
    QFETCH(bool, childStart);
    QFETCH(bool, waiting);
    QFETCH(bool, refused);
    Folder folder;
    ClientRecord family = Folder::family(QStringLiteral("Smith"), QStringLiteral("Anna"));
    // An invalid QDate stands for "no start date" on both the family and the child.
    family.startDate = familyStart ? today : QDate();
    const qint64 smith = folder.add(family);
    ChildDetails child;
    child.clientId = smith;
    child.lastName = QStringLiteral("Smith");
    child.firstName = QStringLiteral("Ann");
    child.startDate = childStart ? today : QDate();
    try {
        const qint64 ann = folder.children.save(child, waiting);
        QVERIFY(!refused);
        // Stored once with a date, a later save without one keeps it.
        if (childStart) {
            ChildDetails again = *folder.children.read(ann);
            again.startDate = QDate();
            folder.children.save(again, false);
        }
    } catch (const Refusal &refusal) {
        QVERIFY(refused);
        // The refusal names ChildStartDate and uses the engine's own message, and the family is
        // left without the child.
        QCOMPARE(refusal.field(), QStringLiteral("ChildStartDate"));
        QCOMPARE(refusal.text(), ChildRecords::missingStartDateMessage());
        QCOMPARE(folder.families.children(smith).size(), 0);
    }
}

void FamilyRecordsTest::percentagesAreZeroToHundred_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("refused");
    // Percent fields accept 0 to 100 inclusive; the same 150 is accepted when the discount is
    // given in dollars.
    QTest::newRow("tuition 150%") << QStringLiteral("TuitionDiscount") << 150.0 << true;
    QTest::newRow("tuition -5%") << QStringLiteral("TuitionDiscount") << -5.0 << true;
    QTest::newRow("tuition 100%") << QStringLiteral("TuitionDiscount") << 100.0 << false;
    QTest::newRow("tuition $150") << QStringLiteral("DiscountInDollars") << 150.0 << false;
    QTest::newRow("second child 150%") << QStringLiteral("second disc") << 150.0 << true;
    QTest::newRow("third child -1%") << QStringLiteral("third disc") << -1.0 << true;
    QTest::newRow("second child 50%") << QStringLiteral("second disc") << 50.0 << false;
}

void FamilyRecordsTest::percentagesAreZeroToHundred()
{
    QFETCH(QString, field);
    QFETCH(double, value);
    QFETCH(bool, refused);
    Folder folder;
    const qint64 ann = folder.addChild(folder.add(Folder::family(QStringLiteral("Smith"), QStringLiteral("Anna"))),
                                       QStringLiteral("Ann"));
    // An hourly parent-side rate supplies the columns for the per-child percentage discounts.
    RateSetup rates(folder.data, Side::Parent);
    const qint64 rate = rates.add(BillingType::Hourly, QStringLiteral("Hours"));
    // Reads back what was stored: for a rate field the column, with NULL giving nullopt; for
    // tuition the child's discount, with none giving nullopt.
    const auto stored = [&]() -> std::optional<double> {
        if (field.endsWith(QStringLiteral(" disc"))) {
            const Row row = *rates.read(QStringLiteral("Hourly"), rate);
            return row.isNull(field) ? std::nullopt : std::optional(row.number(field));
        }
        const std::optional<Money> discount = folder.children.tuition(ann).discount;
        return discount ? std::optional(discount->toDouble()) : std::nullopt;
    };
    try {
        // A field ending in " disc" is a rate column; any other field is the tuition discount.
        if (field.endsWith(QStringLiteral(" disc")))
            rates.save(QStringLiteral("Hourly"), rate, {{field, value}});
        else
            folder.children.saveTuition(ann, {dollars("300"), Money::fromDouble(value),
                                              field == QStringLiteral("DiscountInDollars")});
        QVERIFY(!refused);
        QCOMPARE(stored(), std::optional(value));
    } catch (const Refusal &refusal) {
        QVERIFY(refused);
        QCOMPARE(refusal.text(), percentageMessage());
        // A refused value must leave nothing stored, not a clipped value.
        QCOMPARE(stored(), std::nullopt);
    }
}

void FamilyRecordsTest::closingDeactivatesOnlyWithoutActiveChildren()
{
    Folder folder;
    const qint64 empty = folder.add(Folder::family(QStringLiteral("New"), QStringLiteral("Nell")));
    const qint64 smith = folder.add(Folder::family(QStringLiteral("Smith"), QStringLiteral("Anna")));
    const qint64 ann = folder.addChild(smith, QStringLiteral("Ann"));
    const qint64 bo = folder.addChild(smith, QStringLiteral("Bo"));
    // Ann, the first child read, goes to the waiting list; Bo is still active.
    folder.children.save(*folder.children.read(ann), true);

    // The result is true only when the call deactivates the family; a family with no children at
    // all stays active, as does one that still has an active child.
    QVERIFY(!folder.families.deactivateIfNoActiveChild(empty));
    QVERIFY(!folder.families.deactivateIfNoActiveChild(smith));
    QVERIFY(!folder.families.read(smith)->deactivated);

    // With Bo on the waiting list too, Smith has children but none active, so it is deactivated;
    // the childless family is still untouched.
    folder.children.save(*folder.children.read(bo), true);
    QVERIFY(folder.families.deactivateIfNoActiveChild(smith));
    QVERIFY(folder.families.read(smith)->deactivated);
    QVERIFY(!folder.families.read(empty)->deactivated);
}

void FamilyRecordsTest::subsidyLimitsAndCutoffCanBeCleared()
{
    Folder folder;
    const qint64 ann = folder.addChild(folder.add(Folder::family(QStringLiteral("Smith"), QStringLiteral("Anna"))),
                                       QStringLiteral("Ann"));
    SubsidyInfo info;
    info.billTypeSub = 2;
    info.subsidy = 7;
    info.caseNumber = QStringLiteral("CC1234567");
    info.hoursPerDay = 10;
    info.dollarsPerMonth = dollars("412.50");
    info.cutoffDate = QDate(2024, 6, 30);
    info.foodProgramStatus = 2;
    // Every subsidy field round-trips through the child record, including the optional limits and
    // the cutoff date.
    folder.children.saveSubsidyInfo(ann, info);
    SubsidyInfo read = folder.children.subsidyInfo(ann);
    QCOMPARE(read.hoursPerDay, std::optional<double>(10));
    QCOMPARE(read.dollarsPerMonth, std::optional<Money>(dollars("412.50")));
    QCOMPARE(read.cutoffDate, QDate(2024, 6, 30));
    QCOMPARE(read.subsidy, std::optional<qint64>(7));

    // Resetting the optional limits and setting an invalid cutoff date must write NULL to those
    // columns, while the food program status and case number keep their values.
    read.hoursPerDay.reset();
    read.dollarsPerMonth.reset();
    read.cutoffDate = QDate();
    folder.children.saveSubsidyInfo(ann, read);
    const Row row = folder.childRow(ann);
    QVERIFY(row.isNull(QStringLiteral("SubsidyHoursPerDay")));
    QVERIFY(row.isNull(QStringLiteral("SubsidyDollarsPerMonth")));
    QVERIFY(row.isNull(QStringLiteral("CutoffDate")));
    QCOMPARE(row.integer(QStringLiteral("FoodProgramStatus")), 2);
    QCOMPARE(row.text(QStringLiteral("SubsidyCaseNumber")), QStringLiteral("CC1234567"));
}

void FamilyRecordsTest::foodProgramKeepsItsStoredSwap()
{
    Folder folder;
    const qint64 ann = folder.addChild(folder.add(Folder::family(QStringLiteral("Smith"), QStringLiteral("Anna"))),
                                       QStringLiteral("Ann"));
    FoodProgram food;
    food.ethnicity = 1;   // "Non Hispanic or Latino"
    food.race = 3;        // "Asian"
    food.infant = true;
    food.renewalDate = QStringLiteral("09/01/24");
    // The engine stores the ethnicity in the Race column and the race in the Ethnicity column, and
    // swaps them back on read, so callers see the values they saved.
    folder.children.saveFoodProgram(ann, food);
    const Row row = folder.childRow(ann);
    QCOMPARE(row.integer(QStringLiteral("Race")), 1);
    QCOMPARE(row.integer(QStringLiteral("Ethnicity")), 3);
    QVERIFY(row.boolean(33));
    const FoodProgram read = folder.children.foodProgram(ann);
    QCOMPARE(read.ethnicity, std::optional<int>(1));
    QCOMPARE(read.race, std::optional<int>(3));
    QCOMPARE(read.renewalDate, QStringLiteral("09/01/24"));
}

void FamilyRecordsTest::daysAttendingRowIsAddedThenChanged()
{
    Folder folder;
    const qint64 ann = folder.addChild(folder.add(Folder::family(QStringLiteral("Smith"), QStringLiteral("Anna"))),
                                       QStringLiteral("Ann"));
    // A child with no saved days reads as the all-false WeekDays.
    QCOMPARE(folder.children.daysAttending(ann), WeekDays{});
    folder.children.saveDaysAttending(ann, {true, false, true, false, true, false, false});
    // The second save changes the row the first one added instead of adding another; the later
    // pattern wins.
    folder.children.saveDaysAttending(ann, {true, true, true, false, true, false, false});
    const QList<Row> rows = Database::open(folder.data, QStringLiteral("Children.MDB"))
                                .select(QStringLiteral("SELECT * FROM DaysAttending"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(folder.children.daysAttending(ann), (WeekDays{true, true, true, false, true, false, false}));
}

void FamilyRecordsTest::sponsorsSaveBothRecordsAndClearPicturesOfUnnamed()
{
    Folder folder;
    const qint64 smith = folder.add(Folder::family(QStringLiteral("Smith"), QStringLiteral("Anna"), 12345));
    Sponsors sponsors(folder.data);
    SponsorsRecord record = sponsors.read(smith);
    // A family with no sponsor row still reads as a record, flagged as having no row yet.
    QVERIFY(!record.hasSponsorsRow);
    // The Parent slot writes to the family's own fields while the sponsor slots go to the Sponsors
    // table; one save must store both.
    record.people[SponsorsRecord::Parent].birthday = QStringLiteral("04/02/1990");
    record.people[SponsorsRecord::Parent].female = true;
    SponsorPerson &gran = record.people[SponsorsRecord::FirstSponsor];
    gran.lastName = QStringLiteral("Brown");
    gran.firstName = QStringLiteral("Gran");
    gran.pin = 22222;
    gran.relationship = 0;
    gran.female = true;
    QVERIFY(!sponsors.save(record));
    // The photo is stored by file name for one sponsor slot.
    sponsors.savePhoto(smith, SponsorsRecord::FirstSponsor, QStringLiteral("Alt1%1.bmp").arg(smith));

    record = sponsors.read(smith);
    QVERIFY(record.hasSponsorsRow);
    QCOMPARE(record.people[SponsorsRecord::Parent].birthday, QStringLiteral("04/02/1990"));
    // The parent's PIN comes back from the family record, not from anything set here.
    QCOMPARE(record.people[SponsorsRecord::Parent].pin, 12345);
    QCOMPARE(record.people[SponsorsRecord::FirstSponsor].relationship, 0);
    QCOMPARE(record.people[SponsorsRecord::FirstSponsor].photo, QStringLiteral("Alt1%1.bmp").arg(smith));
    // A sponsor slot with no name reads with relationship -1, while the named one kept 0.
    QCOMPARE(record.people[SponsorsRecord::FirstSponsor + 1].relationship, -1);

    // Clearing a sponsor's first name makes the save clear that slot's photo; the table still
    // holds a single row for the family.
    record.people[SponsorsRecord::FirstSponsor].firstName.clear();
    QVERIFY(!sponsors.save(record));
    QCOMPARE(sponsors.read(smith).people[SponsorsRecord::FirstSponsor].photo, QString());
    QCOMPARE(Database::open(folder.data, QStringLiteral("Clients.MDB"))
                 .select(QStringLiteral("SELECT * FROM Sponsors")).size(), 1);
}

void FamilyRecordsTest::sponsorPinClashesWithAnotherFamilysParent()
{
    Folder folder;
    folder.add(Folder::family(QStringLiteral("Jones"), QStringLiteral("Jill"), 33333));
    const qint64 smith = folder.add(Folder::family(QStringLiteral("Smith"), QStringLiteral("Anna"), 12345));
    Sponsors sponsors(folder.data);
    SponsorsRecord record = sponsors.read(smith);
    SponsorPerson &fourth = record.people[SponsorsRecord::FirstSponsor + 3];
    fourth.lastName = QStringLiteral("Ray");
    fourth.firstName = QStringLiteral("Al");
    fourth.pin = 33333;
    const std::optional<PinClash> clash = sponsors.save(record);
    // The clash blocks the whole save: holder points at the fourth sponsor slot and no sponsor row
    // is written.
    QVERIFY(clash);
    QCOMPARE(clash->holder, SponsorsRecord::FirstSponsor + 3);
    QCOMPARE(clash->message, QStringLiteral("PIN number already in use by JILL JONES."));
    QVERIFY(!sponsors.read(smith).hasSponsorsRow);

    // A sponsor of this family with the parent's PIN is someone else too.
    fourth.pin = 12345;
    // A sponsor may not reuse the PIN of the parent of its own family either.
    QCOMPARE(sponsors.save(record)->message, QStringLiteral("PIN number already in use by ANNA SMITH."));
    // And the parent's own later save sees the sponsor's PIN.
    fourth.pin = 44444;
    QVERIFY(!sponsors.save(record));
    ClientRecord parent = *folder.families.read(smith);
    parent.spouse.firstName = QStringLiteral("Sam");
    parent.spouse.lastName = QStringLiteral("Smith");
    parent.spouse.pin = 44444;
    // The family save checks the saved sponsors' PINs, naming the sponsor by slot and in upper
    // case.
    QCOMPARE(folder.families.save(parent, {}, today).clash->message,
             QStringLiteral("PIN number already in use by fourth sponsor named AL RAY."));
}

void FamilyRecordsTest::addressesKeepPhoneDigitsAndAddNoEmptyRow()
{
    Folder folder;
    const qint64 smith = folder.add(Folder::family(QStringLiteral("Smith"), QStringLiteral("Anna")));
    AddressBook book(folder.data);
    // Saving an empty address adds no row, so a read still finds none.
    book.save(smith, Household::Custodial, {});
    QVERIFY(!book.read(smith, Household::Custodial));

    AddressRecord address;
    address.fields[0] = QStringLiteral("12 Elm St");
    // Phone fields are stored with only their digits kept, so a partly blank mask such as "(___)
    // ___-4567" keeps just 4567.
    address.fields[5] = QStringLiteral("(513) 555-0123");
    address.fields[11] = QStringLiteral("(___) ___-4567");
    book.save(smith, Household::Custodial, address);
    address.fields[14] = QStringLiteral("Ray Smith");
    // The noncustodial household is saved apart from the custodial one.
    book.save(smith, Household::Noncustodial, address);
    address.fields[0] = QStringLiteral("14 Elm St");
    // A second custodial save changes the existing row: AddressInfo ends with a single row showing
    // the newer street.
    book.save(smith, Household::Custodial, address);

    const AddressRecord read = *book.read(smith, Household::Custodial);
    QCOMPARE(read.fields[0], QStringLiteral("14 Elm St"));
    QCOMPARE(read.fields[5], QStringLiteral("5135550123"));
    QCOMPARE(read.fields[11], QStringLiteral("4567"));
    QCOMPARE(book.read(smith, Household::Noncustodial)->fields[14], QStringLiteral("Ray Smith"));
    QCOMPARE(Database::open(folder.data, QStringLiteral("Clients.MDB"))
                 .select(QStringLiteral("SELECT * FROM AddressInfo")).size(), 1);
}

void FamilyRecordsTest::addressTablesOfAnOlderFolderAreCompletedOnFirstUse()
{
    Folder folder;
    const qint64 smith = folder.add(Folder::family(QStringLiteral("Smith"), QStringLiteral("Anna")));
    {
        // An older folder: no second household, and addresses without e-mail.
        Database clients = Database::open(folder.data, QStringLiteral("Clients.MDB"));
        clients.execute(QStringLiteral("DROP TABLE MoreAddressInfo"));
        clients.execute(QStringLiteral("ALTER TABLE AddressInfo DROP COLUMN SpouseEmail"));
        clients.execute(QStringLiteral("ALTER TABLE AddressInfo DROP COLUMN ParentEmail"));
        clients.execute(QStringLiteral("INSERT INTO AddressInfo (ClientID, ParentAddress) VALUES (?, ?)"),
                        {smith, QStringLiteral("12 Elm St")});
    }
    AddressBook book(folder.data);
    // Reading works on the older layout, and the household with no table simply reads as absent.
    QCOMPARE(book.read(smith, Household::Custodial)->fields[0], QStringLiteral("12 Elm St"));
    QVERIFY(!book.read(smith, Household::Noncustodial));

    AddressRecord other;
    other.fields[14] = QStringLiteral("Ray Smith");
    other.fields[23] = QStringLiteral("ray@example.com");
    // The first save to the missing household creates its table and the missing columns, so the
    // e-mail field is stored.
    book.save(smith, Household::Noncustodial, other);
    QCOMPARE(book.read(smith, Household::Noncustodial)->fields[23], QStringLiteral("ray@example.com"));
    const Database clients = Database::open(folder.data, QStringLiteral("Clients.MDB"));
    for (const QString &table : {QStringLiteral("AddressInfo"), QStringLiteral("MoreAddressInfo")}) {
        const QStringList fields = clients.fieldNames(table);
        // Both tables end up with ClientID plus one column per address field, with the two e-mail
        // columns last.
        QCOMPARE(fields.size(), 1 + AddressRecord::fieldCount);
        QCOMPARE(fields.mid(23), (QStringList{QStringLiteral("ParentEmail"), QStringLiteral("SpouseEmail")}));
    }
}

void FamilyRecordsTest::picturesAreCopiedUnderTheirNameOrKeptWhereTheyAre()
{
    Folder folder;
    QTemporaryDir outside;
    const QString chosen = QDir(outside.path()).filePath(QStringLiteral("ann.jpg"));
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("first picture");
    file.close();

    // A picture from outside the data folder is copied in under the given name, and that name is
    // returned for storing in the record.
    QCOMPARE(pictures::take(folder.data, chosen, QStringLiteral("Child7.bmp")), QStringLiteral("Child7.bmp"));
    QCOMPARE(pictures::read(folder.data, QStringLiteral("Child7.bmp")), QByteArray("first picture"));
    // A new picture replaces the old one whole; no temporary file is left.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("second");
    file.close();
    // The second copy must replace the first completely; the read uses a different letter case and
    // still finds it.
    pictures::take(folder.data, chosen, QStringLiteral("Child7.bmp"));
    QCOMPARE(pictures::read(folder.data, QStringLiteral("child7.BMP")), QByteArray("second"));
    QCOMPARE(pictures::read(folder.data, chosen), QByteArray("second")); // a full path is read where it is
    // An unknown name reads as nullopt rather than an empty picture.
    QCOMPARE(pictures::read(folder.data, QStringLiteral("Child8.bmp")), std::nullopt);
    // A server folder has no local directory to inspect, so the file-level checks below stop here.
    if (folder.data.isServer())
        return;
    // No leftover .part file may remain next to the copied picture.
    QCOMPARE(QDir(folder.data.path()).entryList({QStringLiteral("*.part")}, QDir::Files).size(), 0);

    // A picture inside the data folder is kept where it is, by its relative path.
    QDir(folder.data.path()).mkdir(QStringLiteral("photos"));
    const QString inside = QDir(folder.data.path()).filePath(QStringLiteral("photos/bo.jpg"));
    QVERIFY(QFile::copy(chosen, inside));
    // A picture already inside the data folder is not copied: its path relative to the folder is
    // returned and the target name is never written.
    QCOMPARE(pictures::take(folder.data, inside, QStringLiteral("Child8.bmp")), QStringLiteral("photos/bo.jpg"));
    QVERIFY(!QFile::exists(QDir(folder.data.path()).filePath(QStringLiteral("Child8.bmp"))));
    QCOMPARE(pictures::read(folder.data, QStringLiteral("photos/bo.jpg")), QByteArray("second"));

    // A file name of 41 characters is refused, and take returns nullopt.
    const QString longName = QDir(folder.data.path()).filePath(QString(41, QLatin1Char('p')));
    QVERIFY(QFile::copy(chosen, longName));
    QCOMPARE(pictures::take(folder.data, longName, QStringLiteral("Child9.bmp")), std::nullopt);
}

// What a family, its children and its fee leave in the store: families, children, fee rows.
static QList<qint64> storedFamilyRows(const DataFolder &data)
{
    // A database file that doesn't exist yet counts as zero rows, so a folder where nothing was
    // written reads as {0, 0, 0}.
    const auto count = [&](const QString &file, const QString &sql) {
        return data.exists(file) ? Database::open(data, file).selectFirst(sql)->integer(0) : 0;
    };
    // Counts families, children and registration-fee ledger rows, in that order.
    return {count(QStringLiteral("Clients.MDB"), QStringLiteral("SELECT COUNT(*) FROM \"Parents Information\"")),
            count(QStringLiteral("Children.MDB"), QStringLiteral("SELECT COUNT(*) FROM \"Children Information\"")),
            count(QStringLiteral("Ledger24.MDB"),
                  QStringLiteral("SELECT COUNT(*) FROM LedgerTable WHERE \"Desc\" = 'Registration Fee'"))};
}

void FamilyRecordsTest::aFamilyItsChildrenAndItsFeeAreStoredWhole()
{
    Folder folder;
    // Shadows the file-wide test day with the same day.
    const QDate today(2024, 3, 5);
    ClientRecord family;
    family.parent.lastName = QStringLiteral("Long");
    family.parent.firstName = QStringLiteral("Ann");
    family.startDate = today;
    ChildDetails ada;
    ada.lastName = QStringLiteral("Long");
    ada.firstName = QStringLiteral("Ada");
    ada.startDate = today;
    const RegistrationFee fee{dollars("75"), 0};

    // The second child is refused once the family, its fee and the first child are written:
    // all of it goes.
    ChildDetails misplaced = ada;
    misplaced.firstName = QStringLiteral("Bo");
    // Order 900 is above the accepted range, so this child is refused only after the family, its
    // fee and the first child have been written; the whole add must be undone.
    misplaced.childOrder = 900;
    QVERIFY_THROWS_EXCEPTION(Refusal, folder.families.addWithChildren(family, fee, {ada, misplaced}, today));
    QCOMPARE(storedFamilyRows(folder.data), (QList<qint64>{0, 0, 0}));

    // A name longer than its field is refused before anything is written, naming the field.
    ChildDetails longName = ada;
    // 60 characters exceed the 50 a first name holds; this refusal comes before any write and
    // names the field.
    longName.firstName = QString(60, QLatin1Char('x'));
    try {
        folder.families.addWithChildren(family, fee, {ada, longName}, today);
        QFAIL("a 60-character name was stored");
    } catch (const Refusal &refusal) {
        QCOMPARE(refusal.field(), QStringLiteral("ChildFirstName"));
        QCOMPARE(refusal.text(), QStringLiteral("ChildFirstName holds at most 50 characters."));
    }
    QCOMPARE(storedFamilyRows(folder.data), (QList<qint64>{0, 0, 0}));

    // Two identical children are both stored: duplicates are not refused, giving counts of 1, 2
    // and 1.
    const ClientRecords::NewFamily added = folder.families.addWithChildren(family, fee, {ada, ada}, today);
    QCOMPARE(added.childIds.size(), 2);
    QCOMPARE(folder.storedCount(added.clientId), 2);
    QCOMPARE(storedFamilyRows(folder.data), (QList<qint64>{1, 2, 1}));
}

void FamilyRecordsTest::commandLineAddStoresNothingWhenAChildIsRefused()
{
    Folder folder;
    const QStringList add = {QStringLiteral("add"), QStringLiteral("--parent"), QStringLiteral("Long, Ann"),
                             QStringLiteral("--fee"), QStringLiteral("75"), QStringLiteral("--child"), QStringLiteral("Long, Ada")};
    const auto [refused, refusedOut, refusedErr] =
        runCli(folder.data, QStringLiteral("family"), add + QStringList{QStringLiteral("--child"), QStringLiteral("Long, ") + QString(60, QLatin1Char('x'))});
    QCOMPARE(refused, 1);
    QVERIFY2(refusedErr.contains(QLatin1String("ChildFirstName holds at most 50 characters")), qPrintable(refusedErr));
    QCOMPARE(storedFamilyRows(folder.data), (QList<qint64>{0, 0, 0}));

    // Tried again, one family with its one fee.
    const auto [added, addedOut, addedErr] = runCli(folder.data, QStringLiteral("family"), add);
    QVERIFY2(added == 0, qPrintable(addedErr));
    QCOMPARE(storedFamilyRows(folder.data), (QList<qint64>{1, 1, 1}));
}

void FamilyRecordsTest::commandLineAddsAndShowsAFamilyWithoutItsPins()
{
    Folder folder;
    const auto cli = [&](const QStringList &arguments) {
        return runCli(folder.data, QStringLiteral("family"), arguments);
    };
    const auto [added, addedOut, addedErr] =
        cli({QStringLiteral("add"), QStringLiteral("--parent"), QStringLiteral("Quinn, Harper"),
             QStringLiteral("--pin"), QStringLiteral("04242"), QStringLiteral("--fee"), QStringLiteral("30"),
             QStringLiteral("--child"), QStringLiteral("Quinn, Ava"), QStringLiteral("--child"),
             QStringLiteral("Quinn, Eli"), QStringLiteral("--json")});
    QVERIFY2(added == 0, qPrintable(addedErr));
    // With --json, stdout holds an object with the new clientId and the childIds array.
    const QJsonObject result = QJsonDocument::fromJson(addedOut.toUtf8()).object();
    const qint64 clientId = result.value(QStringLiteral("clientId")).toInteger();
    QCOMPARE(result.value(QStringLiteral("childIds")).toArray().size(), 2);
    QCOMPARE(folder.storedCount(clientId), 2);
    // The 30-dollar fee is the only ledger row, so the balance equals it.
    QCOMPARE(Ledger(folder.data, LedgerKind::Family, 2024).balance(clientId), dollars("30"));

    const auto [shown, shownOut, shownErr] = cli({QStringLiteral("show"), QString::number(clientId)});
    QCOMPARE(shown, 0);
    // show prints "PIN set" in place of the PIN itself.
    QVERIFY(shownOut.contains(QStringLiteral("Parent:  Quinn, Harper  PIN set  payor")));
    QVERIFY(shownOut.contains(QStringLiteral("Quinn,Eli")));
    QVERIFY(!shownOut.contains(QStringLiteral("4242")));

    const auto [refused, refusedOut, refusedErr] =
        cli({QStringLiteral("add"), QStringLiteral("--parent"), QStringLiteral("Other, Olga"),
             QStringLiteral("--pin"), QStringLiteral("04242")});
    QCOMPARE(refused, 1);
    // A clash ends with exit code 1 and a single stderr line made of the tool's prefix and the
    // clash message.
    QCOMPARE(refusedErr, QStringLiteral("ketora-cli family: PIN number already in use by HARPER QUINN.\n"));
    // A parent with no comma-separated first name is an argument error (exit 2); an unknown family
    // is exit 1.
    QCOMPARE(std::get<0>(cli({QStringLiteral("add"), QStringLiteral("--parent"), QStringLiteral("Only")})), 2);
    QCOMPARE(std::get<0>(cli({QStringLiteral("show"), QStringLiteral("999")})), 1);
}

// A script finds a record's number by a name or a part of it, active or not; what it types
// is only ever text, quotes and SQL alike.
void FamilyRecordsTest::commandLineFindsFamiliesAndChildrenByName()
{
    Folder folder;
    const auto cli = [&](const QStringList &arguments) {
        // The first argument names the tool command and the rest are passed after the data folder.
        return runCli(folder.data, arguments.value(0), arguments.mid(1));
    };
    const auto add = [&](const QStringList &arguments) {
        const auto [code, out, err] = cli(QStringList{QStringLiteral("family"), QStringLiteral("add"),
                                                      QStringLiteral("--json")} + arguments);
        // QVERIFY expands to a bare return on failure, so it runs inside a void lambda called at
        // once; the failure is still recorded and the outer lambda goes on to return its object.
        [&] { QVERIFY2(code == 0, qPrintable(err)); }();
        return QJsonDocument::fromJson(out.toUtf8()).object();
    };
    // Names with quotes, SQL text and % and _ characters are stored as plain text and searched for
    // below.
    const QJsonObject obrien = add({"--parent", "O'Brien, Sio", "--spouse", "Walsh, Liam", "--child", "O'Brien, Aoife"});
    const QJsonObject bobby = add({"--parent", "Tables, Bob", "--child",
                                   "Tables, Bobby'); DROP TABLE \"Children Information\";--", "--child", "Tables, 100% Sam"});
    const QJsonObject brien = add({"--parent", "Brien, Ann", "--child", "Brien, Cara"});
    const qint64 obrienId = obrien.value("clientId").toInteger();
    const qint64 bobbyId = bobby.value("clientId").toInteger();
    const qint64 brienId = brien.value("clientId").toInteger();
    // Deactivating O'Brien checks that find still returns inactive families, marked as not active.
    QCOMPARE(std::get<0>(cli({"deactivate", "--family", QString::number(obrienId)})), 0);

    // Runs find with --json and collects the ids from the "families" or "children" array, in the
    // order the tool prints them.
    const auto found = [&](const char *what, const QString &text) {
        const auto [code, out, err] = cli({what, "find", text, "--json"});
        [&] { QVERIFY2(code == 0, qPrintable(err)); }();
        const QString key = QLatin1String(what) == QLatin1String("family") ? "families" : "children";
        QList<qint64> ids;
        for (const QJsonValue &entry : QJsonDocument::fromJson(out.toUtf8()).object().value(key).toArray())
            ids.append(entry.toObject().value(key == "families" ? "clientId" : "childId").toInteger());
        return ids;
    };
    // Part of a name, in any case; the spouse's name finds the family too; a deactivated
    // family is found all the same.
    QCOMPARE(found("family", "brien"), (QList<qint64>{obrienId, brienId}));
    QCOMPARE(found("family", "o'brien, s"), QList<qint64>{obrienId});
    // The spouse's last name finds the family too.
    QCOMPARE(found("family", "WALSH"), QList<qint64>{obrienId});
    const qint64 bobbyChild = bobby.value("childIds").toArray()[0].toInteger();
    const qint64 samChild = bobby.value("childIds").toArray()[1].toInteger();
    // The quote and SQL in the search are matched as literal characters, so only the child whose
    // name holds them is found.
    QCOMPARE(found("child", "'); DROP TABLE \"Children Information\";--"), QList<qint64>{bobbyChild});
    QCOMPARE(found("child", "' OR '1'='1"), QList<qint64>{});
    // % and _ are not wildcards: they match only names that really contain them, which is why
    // "100% s" finds Sam.
    QCOMPARE(found("family", "%"), QList<qint64>{});
    QCOMPARE(found("child", "100% s"), QList<qint64>{samChild});
    QCOMPARE(found("child", "_"), QList<qint64>{});
    QCOMPARE(found("family", "tables, bob"), QList<qint64>{bobbyId});

    // The JSON keys in their documented order, and whether each record is active.
    const auto [familyCode, familyJson, familyErr] = cli({"family", "find", "O'Brien", "--json"});
    QStringList keys;
    // Collects each key in output order from the "key": pairs, so the check covers key order as
    // well as presence.
    for (const QRegularExpressionMatch &match : QRegularExpression("\"(\\w+)\": ").globalMatch(familyJson))
        keys.append(match.captured(1));
    QCOMPARE(keys, (QStringList{"families", "clientId", "lastName", "firstName", "spouseLastName",
                                "spouseFirstName", "active"}));
    QVERIFY2(familyJson.contains("\"active\": false"), qPrintable(familyJson));
    const auto [childCode, childText, childErr] = cli({"child", "find", "aoife"});
    QCOMPARE(childCode, 0);
    // The plain-text format is one line per child: id, name as "Last, First", family id, and
    // "deactivated" for a child of an inactive family, separated by tabs.
    QCOMPARE(childText, QStringLiteral("%1\tO'Brien, Aoife\tfamily %2\tdeactivated\n")
                            .arg(obrien.value("childIds").toArray()[0].toInteger()).arg(obrienId));
    // A missing search text and an extra argument are both argument errors, exit 2.
    QCOMPARE(std::get<0>(cli({"child", "find"})), 2);
    QCOMPARE(std::get<0>(cli({"family", "find", "a", "b"})), 2);
}

// The task of the child processes: add a hundred families whose parents hold PINs 20000 to
// 20099, printing how many were stored.
static int runChildTask(const QString &folderPath, const QString &task)
{
    // Any task other than add-families ends the worker with exit code 1.
    if (task != QLatin1String("add-families"))
        return 1;
    // Each worker opens its own engine on the shared folder path, so the two processes compete for
    // the same tables.
    ClientRecords families{DataFolder(folderPath)};
    int saved = 0;
    for (int i = 0; i < 100; ++i) {
        ClientRecord record;
        // The process id in the last name keeps the two workers' parents distinct; matching names
        // with the same case number would count as one person and be allowed to share the PIN, and
        // then both workers would store it.
        record.parent.lastName = QStringLiteral("Desk%1").arg(QCoreApplication::applicationPid());
        record.parent.firstName = QStringLiteral("Parent%1").arg(i);
        record.parent.pin = 20000 + i;
        // A clash counts as not stored; the parent test adds up what both workers print.
        if (!families.save(record, {}, today).clash)
            ++saved;
    }
    // The count is the only stdout output, so the parent can read it with trimmed().toInt().
    std::printf("%d\n", saved);
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A set folder variable means this process was started by startChild as a worker, so it runs
    // that task instead of the tests.
    const QString childFolder = qEnvironmentVariable(childFolderVariable);
    if (!childFolder.isEmpty()) {
        try {
            return runChildTask(childFolder, qEnvironmentVariable(childTaskVariable));
        } catch (const std::exception &error) {
            // Any exception is reported on stderr with exit code 2, which the race test shows as
            // its failure text.
            std::fprintf(stderr, "%s\n", error.what());
            return 2;
        }
    }
    FamilyRecordsTest test;
    // Without the variable this is an ordinary QtTest run, and the command-line arguments choose
    // which slots run.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_familyrecords.moc"
