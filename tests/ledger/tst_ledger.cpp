/*
 * Tests the yearly family and subsidy ledger files and the monthly time files inside a temporary
 * data folder, using Qt Test. Most tests build a Folder, add family records to Clients.MDB, and
 * call ensureYearLedgers to make a year's files. They then write rows through Ledger and check the
 * stored amounts, the running balances and which files exist. Two tests start this same binary
 * again as a child process. main reads two environment variables to tell a child from a normal run
 * and sends a child to runChildTask instead of the test class.
 */
#include "ledger/Ledger.h"
#include "store/Database.h"
#include "store/PeriodFiles.h"
#include "store/StoreError.h"
#include "support/TestFolder.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace ketora;

// A child process started by the tests below reads what to do from these variables.
static const char *const childFolderVariable = "KETORA_TEST_LEDGER_FOLDER";
// runChildTask knows the task names "carry-and-die" and "add-200"; any other name makes the child
// exit with code 1.
static const char *const childTaskVariable = "KETORA_TEST_LEDGER_TASK";

class LedgerTest : public QObject {
    Q_OBJECT

private:
    // Folder adds only the family helper to TestFolder; data, dir and removeDataFile come from
    // TestFolder.
    struct Folder : TestFolder {
        QList<qint64> addFamilies(int count);
    };
    static void checkBalanceChain(const QList<LedgerRow> &rows);
    static QProcess *startChild(const Folder &folder, const QString &task);

private Q_SLOTS:
    void periodFileNames_data();
    void periodFileNames();
    void periodFileCreationFailureIsAnError();

    void startingBalancesCarryLastYearsTotals();
    void firstStartOf2000CarriesFromThe99Files();
    void otherYearsGetNoStartingRowsAndFutureYearsNoFiles();
    void carriedFileIsNeverTouchedAgain();
    void interruptedCarryForwardIsCompletedOnce();
    void aMissingYearFileIsReportedNotMadeAgain_data();
    void aMissingYearFileIsReportedNotMadeAgain();

    void rowsKeepTheSignAndBalanceRules();
    void deletingAndChangingShiftLaterBalances();
    void missingRowIsNoCurrentRecord();
    void twoProcessesWritingOneFamilyKeepTheChain();
};

// Opens Clients.MDB on each call, inserts count empty rows into "Parents Information" and returns
// the ids from insert in insertion order. The tests use these ids as family ids in ledger rows.
QList<qint64> LedgerTest::Folder::addFamilies(int count)
{
    Database clients = Database::open(data, QStringLiteral("Clients.MDB"));
    QList<qint64> ids;
    for (int i = 0; i < count; ++i)
        ids.append(clients.insert(QStringLiteral("Parents Information"), {}));
    return ids;
}

// Walks the rows in list order, summing amounts from a default Money, and requires each balance to
// equal the sum so far. For example, amounts 200, -150 and 10 need balances 200, 50 and 60. An
// empty list passes.
void LedgerTest::checkBalanceChain(const QList<LedgerRow> &rows)
{
    Money running;
    for (const LedgerRow &row : rows) {
        running += row.amount;
        QCOMPARE(row.balance, running);
    }
}

// Passes the folder path and task to the new process through the two environment variables, which
// main checks before running any tests. The caller owns the returned process.
QProcess *LedgerTest::startChild(const Folder &folder, const QString &task)
{
    return startThisTestAgain({{childFolderVariable, folder.data.path()}, {childTaskVariable, task}});
}

// Ledger and subsidy names use the last two digits of the year, and time files use the month and
// then those two digits. The 2099 and 2100 rows show that 2100 gives "00" and "0100".
void LedgerTest::periodFileNames_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("ledger");
    QTest::addColumn<QString>("subsidy");
    QTest::addColumn<QString>("childTimes");
    QTest::addColumn<QString>("employeeTimes");
    QTest::newRow("2024-03-15") << QDate(2024, 3, 15) << "Ledger24.MDB" << "Sub24.MDB"
                                << "Time0324.MDB" << "ETme0324.MDB";
    QTest::newRow("2099-12-31") << QDate(2099, 12, 31) << "Ledger99.MDB" << "Sub99.MDB"
                                << "Time1299.MDB" << "ETme1299.MDB";
    QTest::newRow("2100-01-01") << QDate(2100, 1, 1) << "Ledger00.MDB" << "Sub00.MDB"
                                << "Time0100.MDB" << "ETme0100.MDB";
    QTest::newRow("2007-12-01") << QDate(2007, 12, 1) << "Ledger07.MDB" << "Sub07.MDB"
                                << "Time1207.MDB" << "ETme1207.MDB";
}

void LedgerTest::periodFileNames()
{
    QFETCH(QDate, date);
    QFETCH(QString, ledger);
    QFETCH(QString, subsidy);
    QFETCH(QString, childTimes);
    QFETCH(QString, employeeTimes);
    QCOMPARE(ledgerFileName(LedgerKind::Family, date), ledger);
    QCOMPARE(ledgerFileName(LedgerKind::Subsidy, date), subsidy);
    QCOMPARE(periodfiles::childTimeFileName(date), childTimes);
    QCOMPARE(periodfiles::employeeTimeFileName(date), employeeTimes);
}

// The first call for March 2024 makes the file and returns true. A later call for another day of
// the same month returns false. The made file's TimeTable has 12 fields.
void LedgerTest::periodFileCreationFailureIsAnError()
{
    Folder folder;
    QVERIFY(periodfiles::ensureChildTimeFile(folder.data, QDate(2024, 3, 1)));
    QVERIFY(!periodfiles::ensureChildTimeFile(folder.data, QDate(2024, 3, 31)));
    QCOMPARE(Database::open(folder.data, QStringLiteral("time0324.mdb")).fieldCount(QStringLiteral("TimeTable")), 12);

    // For a folder path that does not exist, ensureEmployeeTimeFile throws StoreError and leaves
    // no ETme0324.MDB behind.
    const DataFolder missing(folder.dir.filePath(QStringLiteral("no/such/folder")));
    QVERIFY_THROWS_EXCEPTION(StoreError, periodfiles::ensureEmployeeTimeFile(missing, QDate(2024, 3, 1)));
    QVERIFY(!missing.exists(QStringLiteral("ETme0324.MDB")));
}

// Family 0 has a 100 debit and a 112.50 payment, stored as -112.50, so 2023 ends at -12.50. 2024
// opens with a "C" Starting Balance row of -12.50, dated the day the year was made. Family 1 nets
// to 0 and gets a "D" row of 0. Family 2's 75.25 billing carries into the 2024 subsidy file as a
// "D" row.
void LedgerTest::startingBalancesCarryLastYearsTotals()
{
    Folder folder;
    const QList<qint64> families = folder.addFamilies(3);
    const QDate lastYear(2023, 6, 1);
    QVERIFY(ensureYearLedgers(folder.data, lastYear, lastYear));
    {
        Ledger ledger(folder.data, LedgerKind::Family, 2023);
        ledger.add({families[0], lastYear, transtype::debit, 0, QStringLiteral("Tuition"), dollars("100.00")});
        ledger.add({families[0], lastYear, transtype::payment, 0, QStringLiteral("Check"), dollars("112.50")});
        ledger.add({families[1], lastYear, transtype::debit, 0, QStringLiteral("Tuition"), dollars("40")});
        ledger.add({families[1], lastYear, transtype::credit, 0, QStringLiteral("Credit"), dollars("40")});
        Ledger subsidy(folder.data, LedgerKind::Subsidy, 2023);
        subsidy.add({families[2], lastYear, transtype::billing, 0, QStringLiteral("Billing"), dollars("75.25")});
    }
    const QDate today(2024, 1, 2);
    QVERIFY(ensureYearLedgers(folder.data, today, today));

    Ledger ledger(folder.data, LedgerKind::Family, 2024);
    const QList<LedgerRow> owed = ledger.rows(families[0]);
    QCOMPARE(owed.size(), 1);
    QCOMPARE(owed[0].transType, QStringLiteral("C"));
    QCOMPARE(owed[0].desc, QStringLiteral("Starting Balance"));
    QCOMPARE(owed[0].amount, dollars("-12.50"));
    QCOMPARE(owed[0].balance, dollars("-12.50"));
    QCOMPARE(owed[0].transDate, today);
    const QList<LedgerRow> even = ledger.rows(families[1]);
    QCOMPARE(even.size(), 1);
    QCOMPARE(even[0].transType, QStringLiteral("D"));
    QVERIFY(even[0].amount.isZero());
    QCOMPARE(ledger.rows(families[2]).size(), 1); // no rows last year: a row of 0

    Ledger subsidy(folder.data, LedgerKind::Subsidy, 2024);
    QCOMPARE(subsidy.rows(families[2]).first().amount, dollars("75.25"));
    QCOMPARE(subsidy.rows(families[2]).first().transType, QStringLiteral("D"));
    QVERIFY(folder.data.exists(QStringLiteral("Ledger23.MDB")));
}

// The year before 2000 is read from the files ending in "99", so 1999's 30 debit becomes the 2000
// balance.
void LedgerTest::firstStartOf2000CarriesFromThe99Files()
{
    Folder folder;
    const qint64 family = folder.addFamilies(1).first();
    QVERIFY(ensureYearLedgers(folder.data, QDate(1999, 5, 5), QDate(1999, 5, 5)));
    Ledger(folder.data, LedgerKind::Family, 1999)
        .add({family, QDate(1999, 5, 5), transtype::debit, 0, QStringLiteral("Fee"), dollars("30")});
    const QDate newYear(2000, 1, 1);
    QVERIFY(ensureYearLedgers(folder.data, newYear, newYear));
    QVERIFY(folder.data.exists(QStringLiteral("Ledger00.MDB")));
    QCOMPARE(Ledger(folder.data, LedgerKind::Family, 2000).balance(family), dollars("30"));
}

// Making 2023's files when today is in 2024 adds no starting rows, even though 2022 ends with a
// balance of 9.
void LedgerTest::otherYearsGetNoStartingRowsAndFutureYearsNoFiles()
{
    Folder folder;
    const qint64 family = folder.addFamilies(1).first();
    const QDate today(2024, 3, 1);
    QVERIFY(ensureYearLedgers(folder.data, QDate(2022, 1, 1), QDate(2022, 1, 1)));
    Ledger(folder.data, LedgerKind::Family, 2022)
        .add({family, QDate(2022, 1, 1), transtype::debit, 0, QStringLiteral("Fee"), dollars("9")});
    QVERIFY(ensureYearLedgers(folder.data, QDate(2023, 7, 1), today));
    QVERIFY(Ledger(folder.data, LedgerKind::Family, 2023).rows(family).isEmpty());

    // A date in a year after today's year returns false and makes neither ledger file.
    QVERIFY(!ensureYearLedgers(folder.data, QDate(2025, 1, 1), today));
    QVERIFY(!folder.data.exists(QStringLiteral("Ledger25.MDB")));
    QVERIFY(!folder.data.exists(QStringLiteral("Sub25.MDB")));
}

// Two families get one carried row each when 2024 is made. A third family added afterwards gets
// nothing when ensureYearLedgers runs again in 2024, so LedgerTable keeps 2 rows.
void LedgerTest::carriedFileIsNeverTouchedAgain()
{
    Folder folder;
    folder.addFamilies(2);
    const QDate today(2024, 2, 1);
    QVERIFY(ensureYearLedgers(folder.data, QDate(2023, 2, 1), QDate(2023, 2, 1)));
    QVERIFY(ensureYearLedgers(folder.data, today, today));
    const qint64 newcomer = folder.addFamilies(1).first();
    QVERIFY(ensureYearLedgers(folder.data, today.addDays(30), today.addDays(30)));
    QVERIFY(Ledger(folder.data, LedgerKind::Family, 2024).rows(newcomer).isEmpty());
    QCOMPARE(Database::open(folder.data, QStringLiteral("Ledger24.MDB"))
                 .select(QStringLiteral("SELECT * FROM LedgerTable")).size(),
             2);
}

// Each row gives the files removed after 2022–2024 are made, the date and today for
// ensureYearLedgers, and the file names that the MissingYearLedger error must list.
void LedgerTest::aMissingYearFileIsReportedNotMadeAgain_data()
{
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("reported"); // empty: a new year, made as before

    // The center's ledgers: 2022, 2023 and 2024, made in their years.
    const QDate in2024(2024, 3, 20);
    const QDate in2025(2025, 1, 6);
    QTest::newRow("this year's subsidy file") << QStringList{"Sub24.MDB"} << in2024 << in2024 << QStringList{"Sub24.MDB"};
    QTest::newRow("this year's family file") << QStringList{"Ledger24.MDB"} << in2024 << in2024 << QStringList{"Ledger24.MDB"};
    QTest::newRow("a year between two others") << QStringList{"Ledger23.MDB", "Sub23.MDB"} << QDate(2023, 12, 25) << in2024
                                               << QStringList{"Ledger23.MDB", "Sub23.MDB"};
    QTest::newRow("last year's, carried into a new year") << QStringList{"Ledger24.MDB", "Sub24.MDB"} << in2025 << in2025
                                                          << QStringList{"Ledger24.MDB", "Sub24.MDB"};
    QTest::newRow("last year's family file, carried") << QStringList{"Ledger24.MDB"} << in2025 << in2025
                                                      << QStringList{"Ledger24.MDB"};
    QTest::newRow("a new year") << QStringList{} << in2025 << in2025 << QStringList{};
    // When both files of the newest year are gone, that year counts as new and is made again
    // without an error.
    QTest::newRow("the newest year, gone whole, is a new year") << QStringList{"Ledger24.MDB", "Sub24.MDB"} << in2024 << in2024
                                                                << QStringList{};
}

void LedgerTest::aMissingYearFileIsReportedNotMadeAgain()
{
    QFETCH(QStringList, removed);
    QFETCH(QDate, date);
    QFETCH(QDate, today);
    QFETCH(QStringList, reported);
    Folder folder;
    const qint64 family = folder.addFamilies(1).first();
    // Each year is made on 1 February of that year with a 10 debit, so every later year has a
    // balance to carry.
    for (int year : {2022, 2023, 2024}) {
        QVERIFY(ensureYearLedgers(folder.data, QDate(year, 2, 1), QDate(year, 2, 1)));
        Ledger(folder.data, LedgerKind::Family, year)
            .add({family, QDate(year, 2, 1), transtype::debit, 0, QStringLiteral("Fee"), dollars("10")});
    }
    for (const QString &file : removed)
        folder.removeDataFile(file);
    // Taken after the removals, so the check below shows that a reported error adds no files.
    const QStringList before = folder.data.databaseFiles();

    // An empty reported list means the call must succeed and make the subsidy file for the date's
    // year.
    if (reported.isEmpty()) {
        QVERIFY(ensureYearLedgers(folder.data, date, today));
        QVERIFY(folder.data.exists(ledgerFileName(LedgerKind::Subsidy, date)));
        return;
    }
    // Set from the error's year and then passed to startYearLedgersAnew.
    int missingYear = 0;
    try {
        ensureYearLedgers(folder.data, date, today);
        QFAIL("a missing year ledger was made again");
    } catch (const MissingYearLedger &missing) {
        QCOMPARE(missing.fileNames(), reported);
        for (const QString &file : reported)
            QVERIFY2(missing.text().contains(file), qPrintable(missing.text()));
        QVERIFY(missing.text().contains(QLatin1String(" from a backup")));
        missingYear = missing.year();
    }
    QCOMPARE(folder.data.databaseFiles(), before);

    // Started anew on purpose, the year's missing files are there, and the year asked for is
    // made; a year between two others starts empty.
    QVERIFY(startYearLedgersAnew(folder.data, missingYear, today));
    for (const QString &file : reported)
        QVERIFY(folder.data.exists(file));
    QVERIFY(ensureYearLedgers(folder.data, date, today));
    // 2023 lies between 2022 and 2024 and is started anew, so it holds no carried row for the
    // family.
    if (missingYear == 2023)
        QVERIFY(Ledger(folder.data, LedgerKind::Family, 2023).rows(family).isEmpty());
}

// Twenty families each have a 10 debit in 2023. The child carries them into 2024 and exits from
// the progress callback when done reaches 7, leaving Ledger24.MDB only partly filled. The parent's
// ensureYearLedgers must then give every family exactly one row.
void LedgerTest::interruptedCarryForwardIsCompletedOnce()
{
    Folder folder;
    const QList<qint64> families = folder.addFamilies(20);
    QVERIFY(ensureYearLedgers(folder.data, QDate(2023, 3, 3), QDate(2023, 3, 3)));
    {
        Ledger ledger(folder.data, LedgerKind::Family, 2023);
        for (qint64 family : families)
            ledger.add({family, QDate(2023, 3, 3), transtype::debit, 0, QStringLiteral("Fee"), dollars("10")});
    }
    std::unique_ptr<QProcess> child(startChild(folder, QStringLiteral("carry-and-die")));
    QVERIFY(child->waitForFinished(60000));
    QCOMPARE(child->exitCode(), 3); // it died half way through the families
    QVERIFY(folder.data.exists(QStringLiteral("Ledger24.MDB")));

    const QDate today(2024, 1, 5);
    QVERIFY(ensureYearLedgers(folder.data, today, today));
    const Database ledger = Database::open(folder.data, QStringLiteral("Ledger24.MDB"));
    // Grouping by ClientID counts rows per family. A family carried twice would show a count of 2
    // and a sum of 20.
    const QList<Row> rows = ledger.select(
        QStringLiteral("SELECT ClientID, count(*), sum(Amount) FROM LedgerTable GROUP BY ClientID"));
    QCOMPARE(rows.size(), families.size());
    for (const Row &row : rows) {
        QCOMPARE(row.integer(1), 1);
        QCOMPARE(row.money(2), dollars("10"));
    }
}

void LedgerTest::rowsKeepTheSignAndBalanceRules()
{
    Folder folder;
    const qint64 family = folder.addFamilies(1).first();
    const QDate today(2024, 4, 1);
    QVERIFY(ensureYearLedgers(folder.data, today, today));
    Ledger ledger(folder.data, LedgerKind::Family, 2024);
    // A case pairs a transaction type with the amount as typed and the amount as stored.
    struct Case {
        QString type;
        const char *typed;
        const char *stored;
    };
    // Debits and billings are stored positive and payments and credits negative, rounded to cents.
    // For example, credit 12.345 rounds to 12.35 and is stored as -12.35.
    const QList<Case> cases = {
        {transtype::debit, "-20", "20"},          // a debit typed negative is positive
        {transtype::payment, "50", "-50"},        // a payment typed positive is negated
        {transtype::payment, "-5", "-5"},
        {transtype::credit, "12.345", "-12.35"},  // to cents, halves away from zero
        {transtype::billing, "100.004", "100.00"},
        {transtype::debit, "0.005", "0.01"},
    };
    // The stored amounts summed so far; each new row's balance must equal this.
    Money expectedBalance;
    for (const Case &c : cases) {
        // add returns the new row's transCount, which must match the family's last row.
        const qint64 transCount = ledger.add({family, today, c.type, 0, QStringLiteral("Row"), dollars(c.typed)});
        expectedBalance += dollars(c.stored);
        const LedgerRow row = ledger.rows(family).last();
        QCOMPARE(row.transCount, transCount);
        QCOMPARE(row.amount, dollars(c.stored));
        QCOMPARE(row.balance, expectedBalance);
    }
    QCOMPARE(ledger.balance(family), expectedBalance);
    checkBalanceChain(ledger.rows(family));
}

void LedgerTest::deletingAndChangingShiftLaterBalances()
{
    Folder folder;
    const QList<qint64> families = folder.addFamilies(2);
    const QDate today(2024, 4, 1);
    QVERIFY(ensureYearLedgers(folder.data, today, today));
    Ledger ledger(folder.data, LedgerKind::Family, 2024);
    // Family 0 gets billing 200, payment -150 and late fee 10, with family 1's 35 debit added
    // between them.
    const qint64 charge = ledger.add({families[0], today, transtype::billing, 0, QStringLiteral("Week"), dollars("200")});
    const qint64 other = ledger.add({families[1], today, transtype::debit, 0, QStringLiteral("Fee"), dollars("35")});
    const qint64 payment = ledger.add({families[0], today, transtype::payment, 0, QStringLiteral("Check"), dollars("150")});
    ledger.add({families[0], today, transtype::debit, 0, QStringLiteral("Late fee"), dollars("10")});

    // Changing the charge gives a last balance of 180.10 - 150 + 10 = 40.10.
    ledger.changeAmount(charge, dollars("180.10"));
    QList<LedgerRow> rows = ledger.rows(families[0]);
    QCOMPARE(rows[0].amount, dollars("180.10"));
    QCOMPARE(rows.last().balance, dollars("40.10"));
    checkBalanceChain(rows);

    ledger.changeAmount(payment, dollars("-160")); // the payment keeps its sign rule
    QCOMPARE(ledger.rows(families[0])[1].amount, dollars("-160"));

    // The deleted row stays, with desc "Deleted" and amount 0. Three rows remain and the last
    // balance becomes 180.10 + 0 + 10 = 190.10.
    ledger.markDeleted(payment);
    rows = ledger.rows(families[0]);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[1].desc, QStringLiteral("Deleted"));
    QVERIFY(rows[1].amount.isZero());
    QCOMPARE(rows.last().balance, dollars("190.10"));
    checkBalanceChain(rows);

    // The other family's rows never move.
    QCOMPARE(ledger.rows(families[1]).first().balance, dollars("35"));
    QCOMPARE(ledger.rows(families[1]).first().transCount, other);
}

void LedgerTest::missingRowIsNoCurrentRecord()
{
    // No rows are ever added, so no row has transCount 999 and markDeleted must throw a
    // NoCurrentRecord StoreError.
    Folder folder;
    const QDate today(2024, 4, 1);
    QVERIFY(ensureYearLedgers(folder.data, today, today));
    Ledger ledger(folder.data, LedgerKind::Subsidy, 2024);
    try {
        ledger.markDeleted(999);
        QFAIL("a missing row was marked deleted");
    } catch (const StoreError &error) {
        QCOMPARE(error.kind(), StoreErrorKind::NoCurrentRecord);
    }
}

// Two children run at once, each adding 200 debits of 1.25 to this year's family ledger. The
// children and the final check use the literal family id 1. The result must be 400 rows in an
// unbroken balance chain ending at 400 × 1.25 = 500.
void LedgerTest::twoProcessesWritingOneFamilyKeepTheChain()
{
    Folder folder;
    folder.addFamilies(1);
    // Uses the real current date because the children also take their year from
    // QDate::currentDate.
    const QDate today = QDate::currentDate();
    QVERIFY(ensureYearLedgers(folder.data, today, today));
    std::unique_ptr<QProcess> first(startChild(folder, QStringLiteral("add-200")));
    std::unique_ptr<QProcess> second(startChild(folder, QStringLiteral("add-200")));
    for (QProcess *process : {first.get(), second.get()}) {
        QVERIFY(process->waitForFinished(120000));
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
    }
    const QList<LedgerRow> rows = Ledger(folder.data, LedgerKind::Family, today.year()).rows(1);
    QCOMPARE(rows.size(), 400);
    checkBalanceChain(rows);
    QCOMPARE(rows.last().balance, dollars("1.25").times(400));
}

// The tasks of the child processes.
static int runChildTask(const QString &folderPath, const QString &task)
{
    // Runs one named task against the parent's folder and returns the child's exit code.
    const DataFolder folder(folderPath);
    if (task == QLatin1String("carry-and-die")) {
        const QDate today(2024, 1, 5);
        // The callback is given the number of families done so far. ::_exit ends the process at
        // once with code 3, running no destructors, so the carry stops part way through.
        ensureYearLedgers(folder, today, today, [](int done, int) {
            if (done == 7)
                ::_exit(3);
        });
        return 0;
    }
    if (task == QLatin1String("add-200")) {
        const QDate today = QDate::currentDate();
        Ledger ledger(folder, LedgerKind::Family, today.year());
        for (int i = 0; i < 200; ++i)
            ledger.add({1, today, transtype::debit, 0, QStringLiteral("Desk"), dollars("1.25")});
        return 0;
    }
    return 1;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A non-empty folder variable marks a child process, and the task's result becomes the exit
    // code.
    const QString childFolder = qEnvironmentVariable(childFolderVariable);
    if (!childFolder.isEmpty()) {
        try {
            return runChildTask(childFolder, qEnvironmentVariable(childTaskVariable));
        } catch (const std::exception &error) {
            fprintf(stderr, "%s\n", error.what());
            return 2;
        }
    }
    // Without the variable, all LedgerTest slots run under Qt Test, which reads its usual
    // command-line options.
    LedgerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ledger.moc"
