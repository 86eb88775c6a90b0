// A billing run as a whole: its checks, what it stores, and what it leaves alone.

#include "BillingFixture.h"
#include "base/Clock.h"
#include "billing/BillingPeriods.h"
#include "demo/SampleCenter.h"
#include "support/RefusalOf.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QDir>
#include <QtTest>

using namespace ketora;

namespace {

// Exercises whole billing runs against a fixture center, both through the in-process runBilling
// call and through the command-line program. Most tests build families, children, rates and stays,
// then run a preview or a post for the week of these dates. They check the result lines, ledger
// rows, history rows and statement tables, or check that a refusal or question left every file
// unchanged. The helpers below snapshot the data folder, read a family's billing rows, and run the
// command line with a fixed period and today.
const QDate monday(2024, 3, 4);
// The Sunday closing the Monday week above; most tests bill monday..sunday, a seven-day period.
const QDate sunday(2024, 3, 10);
// The run's today, ten days after the period ends; tests that cross a year or month pass their
// own.
const QDate today(2024, 3, 20);

// Every file of the folder with a hash of its content.
QMap<QString, QByteArray> snapshot(const DataFolder &folder)
{
    // Maps each file name to the SHA-1 of its bytes, so two snapshots compare equal only if no
    // top-level file was added, removed or changed; subfolders are not walked.
    QMap<QString, QByteArray> files;
    const QDir dir(folder.path());
    // Hidden files are included so a run that only touches a hidden file still shows up in the
    // comparison.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::ReadOnly);
        files.insert(name, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1));
    }
    return files;
}

// Returns the client's 'B' rows from the ledger of the given kind for one year, ordered by
// TransCount so the first row is the earliest posted.
QList<Row> billingRows(const DataFolder &folder, int year, qint64 clientId, LedgerKind kind = LedgerKind::Family)
{
    // A year whose ledger file is absent counts as no rows, so tests can check "nothing posted"
    // before any ledger exists.
    if (!folder.exists(ledgerFileName(kind, QDate(year, 1, 1))))
        return {};
    // The ledger file name is derived from January 1 of the year, so any date in that year would
    // name the same file.
    return Database::open(folder, ledgerFileName(kind, QDate(year, 1, 1)))
        .select(QStringLiteral("SELECT * FROM LedgerTable WHERE ClientID = ? AND TransType = 'B' "
                               "ORDER BY TransCount"), {clientId});
}

// `ketora-cli bill` on the folder for the week of `monday`, as of `today`: its exit code and
// its output; its errors into `errors` when given.
std::pair<int, QByteArray> billCommand(const DataFolder &folder, const QStringList &arguments,
                                       QByteArray *errors = nullptr)
{
    // Runs the command synchronously with the inherited environment plus a fixed today.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Today is handed over as MM/dd/yyyy text, e.g. 03/20/2024, so the program's year and month
    // rules see the same date as the in-process runs.
    environment.insert(QStringLiteral("KETORA_TODAY"), today.toString(QStringLiteral("MM/dd/yyyy")));
    process.setProcessEnvironment(environment);
    // The period text is always the monday..sunday week; the arguments are appended after it.
    process.start(QStringLiteral(KETORA_CLI),
                  QStringList{QStringLiteral("bill"), QStringLiteral("--data"), folder.path(),
                              QStringLiteral("--period"), QStringLiteral("03-04-2024 to 03-10-2024")}
                      + arguments);
    // After a 60-second wait the call gives exit code -1 and empty output, which fails any test
    // expecting 0 or 1.
    if (!process.waitForFinished(60000))
        return {-1, QByteArray()};
    // Standard error is read only after the process ends and only when the caller asked for it.
    if (errors)
        *errors = process.readAllStandardError();
    return {process.exitCode(), process.readAllStandardOutput()};
}

} // namespace

// Test slots run in declaration order; each *_data slot feeds the same-named test, one row per
// case, and each test builds its own fixture, so no state passes between slots.
class BillingRunTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noChildSelectedIsRefused();
    void previewStoresNothing();
    void resultListLines();
    void resultFieldsShowTheWholeNameAndTheHours_data();
    void resultFieldsShowTheWholeNameAndTheHours();
    void postingTwiceReplacesTheFamilyRow();
    void rebillingSomeChildrenKeepsTheOthersCharges();
    void fiveDayWeekMovesSundayToFriday();
    void missingStartDateStopsBeforeAnythingIsStored();
    void yearRule_data();
    void yearRule();
    void lastYearsPeriodPostedInJanuaryIsItsOwnRow();
    void familyThatCannotBePostedIsLeftAsItWas();
    void printFillsTheStatementTablesAndNamesTheSheet();
    void sampleCenterWeekIsChargedAndPostedOnce();
    void commandLinePrintsTheWindowsLines();
    void commandLineJsonHasExactAmounts();
    void sampleCenterBillsAlikeOnBothStores();
    void progressCountsOnlyCommittedFamiliesAsPosted();
    void periodLongerThanTheHistoryRowIsNotPostedOrPrinted();
    void postingNeedsTheAttendanceFilesOfItsBegunMonths_data();
    void postingNeedsTheAttendanceFilesOfItsBegunMonths();
    void postingThatBillsEveryFamilyNothingAsksFirst();
    void commandLineRefusesWithoutAttendanceAndYesAnswersTheQuestions();
};

// With the children set emptied the run must refuse with the fixed message before writing
// anything, even though post is on.
void BillingRunTest::noChildSelectedIsRefused()
{
    BillingFixture center;
    center.addFamily(QStringLiteral("Avery"));
    BillingRequest request = center.everyone(monday, sunday, today);
    // Taken before the request is changed so the comparison covers the whole refused run.
    const auto before = snapshot(center.data);
    request.post = true;
    request.children.clear();
    QCOMPARE(refusalTextOf([&] { runBilling(center.data, request); }),
             QStringLiteral("You must select at least one client/child before starting the billing process."));
    QCOMPARE(snapshot(center.data), before);
}

// A preview charges the $120 weekly rate but the folder's bytes are identical afterwards.
void BillingRunTest::previewStoresNothing()
{
    BillingFixture center;
    const qint64 weekly = center.addRate(QStringLiteral("Weekly"), QStringLiteral("Week"), {{QStringLiteral("weekly rate"), 120.0}});
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"), BillingType::Weekly, weekly);
    center.addStay(child, monday, QStringLiteral("08:00"), QStringLiteral("12:00"));
    // The year's ledgers are made first so that any file the preview might create would differ
    // from the snapshot.
    ensureYearLedgers(center.data, today, today);
    const auto before = snapshot(center.data);
    const BillingResult result = center.bill(monday, sunday, today);
    QCOMPARE(result.outcome, BillingResult::Outcome::Completed);
    QCOMPARE(result.centerCharges, dollars("120"));
    // Six lines: the heading, a blank, the one child, an empty string, and the two center totals,
    // as traced in resultListLines.
    QVERIFY(result.lines.size() == 6);
    QCOMPARE(snapshot(center.data), before);
}

// 08:00 to 10:03 is 123 minutes, 2.05 hours, shown as 2.1; at 1000 an hour care is $2,050.00, and
// the 2.5 subsidy rate gives 5.125, shown as $5.13.
void BillingRunTest::resultListLines()
{
    BillingFixture center;
    const qint64 hourly = center.addRate(QStringLiteral("Hourly"), QStringLiteral("Hours"), {{QStringLiteral("hourly rate"), 1000.0}});
    const qint64 hourlySub = center.addRate(QStringLiteral("Hourly Sub"), QStringLiteral("Agency"), {{QStringLiteral("hourly rate"), 2.5}});
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Annabelle"),
                                         BillingType::Hourly, hourly, BillingType::Hourly, hourlySub);
    center.addStay(child, monday, QStringLiteral("08:00"), QStringLiteral("10:03"));
    const BillingResult result = center.bill(monday, sunday, today);
    QCOMPARE(result.lines, (QStringList{
        QStringLiteral("                          Hours   CoPay  Overtime  SubPay"),
        QStringLiteral(" "),
        QStringLiteral(" Kid, Annabelle\t2.1$2,050.00     $0.00     $5.13"),
        QString(),
        QStringLiteral("Center Total Charges =$2,050.00"),
        QStringLiteral("Center Total Subsidy =$5.13")}));
}

// Hours are minutes divided by 60 to one decimal: 378 gives 6.3, 2460 gives 41.0, 27 (0.45) gives
// 0.5, 6000 gives 100.0.
void BillingRunTest::resultFieldsShowTheWholeNameAndTheHours_data()
{
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("hours");
    QTest::newRow("a short name") << "Ward" << "Jack" << 378 << "6.3";
    // The whole name is expected even past 12 letters, in the fields and in the tab-separated
    // line.
    QTest::newRow("a name longer than 12 letters") << "Montgomery" << "Alexandra" << 2460 << "41.0";
    QTest::newRow("under an hour") << "Li" << "Bo" << 27 << "0.5";
    QTest::newRow("a hundred hours") << "Oakes" << "Di" << 6000 << "100.0";
}

// Checks resultFields and resultLine against the same child so the list columns and the printed
// line agree.
void BillingRunTest::resultFieldsShowTheWholeNameAndTheHours()
{
    QFETCH(QString, lastName);
    QFETCH(QString, firstName);
    QFETCH(int, minutes);
    QFETCH(QString, hours);
    ChildBill child;
    child.lastName = lastName;
    child.firstName = firstName;
    child.periodMinutes = minutes;
    child.care = dollars("12345.67");
    // A negative extra is shown in parentheses, ($5.00), in both the field and the line.
    child.extras = dollars("-5");
    child.subsidy = dollars("0");
    QCOMPARE(resultFields(child), (QStringList{lastName + ", " + firstName, hours, "$12,345.67", "($5.00)", "$0.00"}));
    // Headings and fields must have the same count, so a column added on one side fails here.
    QCOMPARE(resultHeadings().size(), resultFields(child).size());
    QCOMPARE(resultLine(child), " " + lastName + ", " + firstName + "\t" + hours + "$12,345.67   ($5.00)     $0.00");
}

// The first post bills one day at the day 1 rate, $40; a $15 payment dated today follows it in the
// ledger.
void BillingRunTest::postingTwiceReplacesTheFamilyRow()
{
    BillingFixture center;
    const qint64 daily = center.addRate(QStringLiteral("Daily"), QStringLiteral("Day"), {{QStringLiteral("day 1"), 40.0}, {QStringLiteral("day 2"), 80.0}});
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    const qint64 child = center.addChild(family, QStringLiteral("Ann"), BillingType::Daily, daily);
    center.addStay(child, monday, QStringLiteral("08:00"), QStringLiteral("12:00"));
    QCOMPARE(center.bill(monday, sunday, today, true).outcome, BillingResult::Outcome::Completed);
    Ledger ledger(center.data, LedgerKind::Family, 2024);
    ledger.add({family, today, transtype::payment, 0, QStringLiteral("Check"), dollars("15")});

    // A second attended day makes the second post use the day 2 rate of $80; the family's billing
    // row is replaced, not added to.
    center.addStay(child, monday.addDays(1), QStringLiteral("08:00"), QStringLiteral("12:00"));
    const BillingResult again = center.bill(monday, sunday, today, true);
    // The message is built only when notPosted is non-empty, since first() on an empty list is not
    // allowed.
    QVERIFY2(again.notPosted.isEmpty(), again.notPosted.isEmpty() ? "" : qPrintable(again.notPosted.first().reason));
    const QList<Row> rows = billingRows(center.data, 2024, family);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].text(QStringLiteral("Desc")), QStringLiteral("W/E: 03-10"));
    QCOMPARE(rows[0].money(QStringLiteral("Amount")), dollars("80"));
    QCOMPARE(rows[0].date(QStringLiteral("TransDate")), sunday);
    const QList<LedgerRow> all = ledger.rows(family);
    // The payment's balance was 40 - 15 = 25; after the replacement it is 80 - 15 = 65, so
    // balances after the billing row are recomputed.
    QCOMPARE(all.last().balance, dollars("65")); // the later payment's balance moved by 40
    const QList<Row> history = Database::open(center.data, QStringLiteral("Billing.MDB"))
                                   .select(QStringLiteral("SELECT * FROM Weekly WHERE ChildID = ?"), {child});
    // The Weekly history also keeps a single row per child, with Tuesday's 240 minutes in
    // Minutes2.
    QCOMPARE(history.size(), 1);
    QCOMPARE(history[0].money(QStringLiteral("PeriodCoPay")), dollars("80"));
    QCOMPARE(history[0].integer(QStringLiteral("Minutes2")), 240);
    QCOMPARE(history[0].text(QStringLiteral("Rate1")), QStringLiteral("Day2"));
}

// Two weekly children at $100 each with $30 subsidy each first post $200 to the family ledger and
// $60 to the subsidy ledger.
void BillingRunTest::rebillingSomeChildrenKeepsTheOthersCharges()
{
    BillingFixture center;
    const qint64 weekly = center.addRate(QStringLiteral("Weekly"), QStringLiteral("Week"), {{QStringLiteral("weekly rate"), 100.0}});
    const qint64 weeklySub = center.addRate(QStringLiteral("Weekly Sub"), QStringLiteral("Agency"), {{QStringLiteral("weekly rate"), 30.0}});
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    const qint64 first = center.addChild(family, QStringLiteral("Ann"), BillingType::Weekly, weekly, BillingType::Weekly, weeklySub);
    const qint64 second = center.addChild(family, QStringLiteral("Bo"), BillingType::Weekly, weekly, BillingType::Weekly, weeklySub);
    QVERIFY(center.bill(monday, sunday, today, true).notPosted.isEmpty());
    QCOMPARE(billingRows(center.data, 2024, family).first().money(QStringLiteral("Amount")), dollars("200"));

    // The second child moves to a dearer rate and is billed again alone.
    const qint64 dearer = center.addRate(QStringLiteral("Weekly"), QStringLiteral("Dearer"), {{QStringLiteral("weekly rate"), 150.0}});
    // The child's stored rate is changed directly in the children database before the partial run.
    Database::open(center.data, QStringLiteral("Children.MDB"))
        .execute(QStringLiteral("UPDATE \"Children Information\" SET Rate = ? WHERE ChildID = ?"), {dearer, second});
    BillingRequest request = center.everyone(monday, sunday, today);
    request.post = true;
    // Turning off allFamiliesSelected and removing the first child bills only the second, at the
    // listed dearer rate.
    request.allFamiliesSelected = false;
    request.children.remove(first);
    request.children[second].listedRate = dearer;
    const BillingResult result = runBilling(center.data, request);
    QVERIFY(result.notPosted.isEmpty());
    const QList<Row> rows = billingRows(center.data, 2024, family);
    QCOMPARE(rows.size(), 1);
    // $250 = the first child's kept $100 + the second's new $150, in the one replaced row; subsidy
    // stays 30 + 30 = $60.
    QCOMPARE(rows[0].money(QStringLiteral("Amount")), dollars("250"));
    QCOMPARE(billingRows(center.data, 2024, family, LedgerKind::Subsidy).first().money(QStringLiteral("Amount")), dollars("60"));
    // The run says what its ledger rows hold, the other child's kept charges too.
    QCOMPARE(result.posted.families, 1);
    // The summary line reports the row totals, including the kept charges, not just what this run
    // recomputed.
    QCOMPARE(result.lines.last(), QStringLiteral("Posted 1 family: $250.00 to the family ledgers, $60.00 to the subsidy ledgers."));
}

// The rate's "add weekly" $12 charge lands on days[4], the Friday of a Monday-based week, and not
// on days[6], the Sunday.
void BillingRunTest::fiveDayWeekMovesSundayToFriday()
{
    BillingFixture center;
    const qint64 daily = center.addRate(QStringLiteral("Daily"), QStringLiteral("Day"),
                                        {{QStringLiteral("day 1"), 40.0}, {QStringLiteral("add weekly"), 12.0}});
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"), BillingType::Daily, daily);
    center.addStay(child, monday, QStringLiteral("08:00"), QStringLiteral("12:00"));
    const BillingResult result = center.bill(monday, sunday, today, true);
    const ChildBill &bill = result.children.first();
    QCOMPARE(bill.days[4].extra, dollars("12"));
    QVERIFY(bill.days[6].extra.isZero());
    // The stored history mirrors this: Overtime5 holds the 12, Overtime7 is an empty Money, and
    // the period total of overcharges is 12.
    const Row history = *Database::open(center.data, QStringLiteral("Billing.MDB"))
                             .selectFirst(QStringLiteral("SELECT * FROM Weekly WHERE ChildID = ?"), {child});
    QCOMPARE(history.money(QStringLiteral("Overtime5")), dollars("12"));
    QCOMPARE(history.money(QStringLiteral("Overtime7")), Money());
    QCOMPARE(history.money(QStringLiteral("PeriodOvercharges")), dollars("12"));
}

void BillingRunTest::missingStartDateStopsBeforeAnythingIsStored()
{
    BillingFixture center;
    const qint64 weekly = center.addRate(QStringLiteral("Weekly"), QStringLiteral("Week"), {{QStringLiteral("weekly rate"), 100.0}});
    center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"), BillingType::Weekly, weekly);
    // The second family is given a null start date; the fixture's name for it appears in the
    // refusal below.
    center.addChild(center.addFamily(QStringLiteral("Zeller"), QDate()), QStringLiteral("Zoe"), BillingType::Weekly, weekly);
    ensureYearLedgers(center.data, today, today);
    // Attendance files are kept for the week so the run stops on the start date and not on a
    // missing attendance file.
    center.keepAttendanceFiles(monday, sunday);
    const auto before = snapshot(center.data);
    QCOMPARE(refusalTextOf([&] { center.bill(monday, sunday, today, true); }),
             QStringLiteral("Zeller, Pat has no start date, the billing process cannot continue."));
    QCOMPARE(snapshot(center.data), before);
}

// Each row gives today, the period's first day (the period is seven days long), whether to post,
// whether the next-year question was answered yes, and the expected refusal or question prefix.
void BillingRunTest::yearRule_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<bool>("post");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("refusal"); // empty: accepted; else what refuses it or asks first

    const QString warning = QStringLiteral("Posting for this date range is not recommended.");
    QTest::newRow("December into January, preview") << QDate(2024, 12, 20) << QDate(2024, 12, 30) << false << false << "";
    // A December 30 week ends in January; posting it asks this question, and the row below answers
    // yes to it.
    QTest::newRow("December into January, post") << QDate(2024, 12, 20) << QDate(2024, 12, 30) << true << false << warning;
    QTest::newRow("December into January, post anyway") << QDate(2024, 12, 20) << QDate(2024, 12, 30) << true << true << "";
    // Posting a period a year ahead of today is refused outright; the same period as a preview is
    // accepted.
    QTest::newRow("January, next year, post") << QDate(2024, 1, 10) << QDate(2025, 1, 6) << true << false
                                              << "Advanced posting for this date range cannot be completed.";
    QTest::newRow("January, next year, preview") << QDate(2024, 1, 10) << QDate(2025, 1, 6) << false << false << "";
    // From January, last December's week may be posted without any question.
    QTest::newRow("January, last December, post") << QDate(2025, 1, 10) << QDate(2024, 12, 23) << true << false << "";
}

void BillingRunTest::yearRule()
{
    QFETCH(QDate, today);
    QFETCH(QDate, first);
    QFETCH(bool, post);
    QFETCH(bool, yes);
    QFETCH(QString, refusal);
    BillingFixture center;
    const qint64 weekly = center.addRate(QStringLiteral("Weekly"), QStringLiteral("Week"), {{QStringLiteral("weekly rate"), 100.0}});
    center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"), BillingType::Weekly, weekly);
    BillingRequest request = center.everyone(first, first.addDays(6), today);
    request.post = post;
    if (yes)
        request.answeredYes = {BillingQuestion::PostIntoNextYear};
    BillingResult result;
    // result is assigned only when runBilling returns; on a refusal it stays default-constructed.
    const QString refused = refusalTextOf([&] { result = runBilling(center.data, request); });
    if (refusal.isEmpty()) {
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
        QCOMPARE(result.outcome, BillingResult::Outcome::Completed);
        QVERIFY(result.notPosted.isEmpty());
    } else {
        // Posting across the new year asks first; the other rules refuse.
        const bool asks = result.outcome == BillingResult::Outcome::AskFirst;
        // Exactly one of the two holds: either the run asked, with no refusal text, or it refused
        // and returned no result.
        QCOMPARE(asks, refused.isEmpty());
        const QString said = asks ? result.question : refused;
        QVERIFY2(said.startsWith(refusal), qPrintable(said));
        // A refused or asked run may not create the next year's ledger; the file may exist only
        // when today is itself in 2025.
        QVERIFY(!center.data.exists(QStringLiteral("Ledger25.MDB")) || today.year() == 2025);
    }
}

// Week Dec 23-29 2024 is posted on Jan 6 2025, then week Dec 23-29 2025 on Dec 31 2025; both go
// into the 2025 ledger.
void BillingRunTest::lastYearsPeriodPostedInJanuaryIsItsOwnRow()
{
    BillingFixture center;
    const qint64 weekly = center.addRate(QStringLiteral("Weekly"), QStringLiteral("Week"), {{QStringLiteral("weekly rate"), 100.0}});
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    center.addChild(family, QStringLiteral("Ann"), BillingType::Weekly, weekly);
    const QDate lastYearsWeek(2024, 12, 23);
    QVERIFY(center.bill(lastYearsWeek, lastYearsWeek.addDays(6), QDate(2025, 1, 6), true).notPosted.isEmpty());
    const QDate thisYearsWeek(2025, 12, 23);
    QVERIFY(center.bill(thisYearsWeek, thisYearsWeek.addDays(6), QDate(2025, 12, 31), true).notPosted.isEmpty());
    const QList<Row> rows = billingRows(center.data, 2025, family);
    QCOMPARE(rows.size(), 2);
    // The earlier week ended in 2024, so its row is dated January 1 of the posting year; the later
    // one carries its own last day.
    QCOMPARE(rows[0].date(QStringLiteral("TransDate")), QDate(2025, 1, 1));
    QCOMPARE(rows[1].date(QStringLiteral("TransDate")), QDate(2025, 12, 29));
    // Both rows read "W/E: 12-29", so the two rows are told apart by date and not by description.
    QCOMPARE(rows[0].text(QStringLiteral("Desc")), rows[1].text(QStringLiteral("Desc")));

    // The same period in the following year's January is refused: it was posted last year.
    BillingRequest request = center.everyone(thisYearsWeek, thisYearsWeek.addDays(6), QDate(2026, 1, 5));
    request.post = true;
    // Only non-empty refusal text is checked; its wording is not.
    QVERIFY(!refusalTextOf([&] { runBilling(center.data, request); }).isEmpty());
}

void BillingRunTest::familyThatCannotBePostedIsLeftAsItWas()
{
    BillingFixture center;
    const qint64 weekly = center.addRate(QStringLiteral("Weekly"), QStringLiteral("Week"), {{QStringLiteral("weekly rate"), 100.0}});
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    center.addChild(family, QStringLiteral("Ann"), BillingType::Weekly, weekly);
    ensureYearLedgers(center.data, today, today);
    // The LedgerTable of Sub24.MDB is dropped so posting this family must fail partway.
    Database::open(center.data, QStringLiteral("Sub24.MDB")).execute(QStringLiteral("DROP TABLE LedgerTable"));
    const BillingResult result = center.bill(monday, sunday, today, true);
    QCOMPARE(result.outcome, BillingResult::Outcome::Completed);
    // The run still completes and lists the one family with a reason instead of refusing as a
    // whole.
    QCOMPARE(result.notPosted.size(), 1);
    QCOMPARE(result.notPosted.first().clientId, family);
    QVERIFY(!result.notPosted.first().reason.isEmpty());
    // The family's billing row and the Weekly history are both absent, so a failed family's writes
    // are not kept on either side.
    QVERIFY(billingRows(center.data, 2024, family).isEmpty());
    QVERIFY(Database::open(center.data, QStringLiteral("Billing.MDB"))
                .select(QStringLiteral("SELECT * FROM Weekly")).isEmpty());
}

void BillingRunTest::printFillsTheStatementTablesAndNamesTheSheet()
{
    BillingFixture center;
    const qint64 weekly = center.addRate(QStringLiteral("Weekly"), QStringLiteral("Week"), {{QStringLiteral("weekly rate"), 100.0}});
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    const qint64 child = center.addChild(family, QStringLiteral("Ann"), BillingType::Weekly, weekly);
    ensureYearLedgers(center.data, today, today);
    // A $25 fee before the period and a $30 payment inside it set up the statement's opening
    // balance and payments.
    Ledger(center.data, LedgerKind::Family, 2024).add({family, QDate(2024, 3, 1), transtype::debit, 0, QStringLiteral("Fee"), dollars("25")});
    Ledger(center.data, LedgerKind::Family, 2024).add({family, QDate(2024, 3, 6), transtype::payment, 0, QStringLiteral("Check"), dollars("30")});
    BillingRequest request = center.everyone(monday, sunday, today);
    request.post = true;
    request.print = true;
    request.allFamiliesSelected = false;
    const BillingResult result = runBilling(center.data, request);
    // Printing names the report file, its caption and a selection of child id 0 or this child over
    // the period's dates.
    QCOMPARE(result.reportFile, QStringLiteral("BS5day.rpt"));
    QCOMPARE(result.reportCaption, QStringLiteral("Client Billing Sheet"));
    QCOMPARE(result.reportSelection,
             QStringLiteral("({Weekly.ChildId}=0 or {Weekly.ChildId}=%1) and {Weekly.Day1} IN Date(2024,03,04) TO Date(2024,03,10)").arg(child));
    // This desk's scratch file, wherever the store keeps it.
    const Database temp = Database::open(center.data, QStringLiteral("Temp.MDB"));
    const Row statement = *temp.selectFirst(QStringLiteral("SELECT * FROM LedgerTable WHERE ClientID = ?"), {family});
    // New balance 25 - 30 + 100 = 95: old balance, payments as a negative amount, then the week's
    // charges.
    QCOMPARE(statement.money(QStringLiteral("OldBalance")), dollars("25"));
    QCOMPARE(statement.money(QStringLiteral("Payments")), dollars("-30"));
    QCOMPARE(statement.money(QStringLiteral("Charges")), dollars("100"));
    QCOMPARE(statement.money(QStringLiteral("NewBalance")), dollars("95"));
    // LedgerTable1 holds the statement entries in date order: the Mar 6 check in Desc, then the
    // week's billing in Desc1.
    const Row slots = *temp.selectFirst(QStringLiteral("SELECT * FROM LedgerTable1 WHERE ClientID = ?"), {family});
    QCOMPARE(slots.text(QStringLiteral("Desc")), QStringLiteral("Check"));
    QCOMPARE(slots.text(QStringLiteral("Desc1")), QStringLiteral("W/E: 03-10"));
}

void BillingRunTest::sampleCenterWeekIsChargedAndPostedOnce()
{
    const TestStore store;
    const DataFolder &folder = store.data;
    const QDate sampleToday(2024, 3, 20);
    // A generated center, billed as of Mar 20 2024; posting is turned on for every request built
    // here.
    makeSampleCenter(folder, SampleCenterOptions{200, 2, 7}, sampleToday);
    const auto requestFor = [&](const dates::Period &period) {
        BillingRequest request = everyoneRequest(folder, period, sampleToday);
        request.post = true;
        return request;
    };
    // A monthly rate is charged in the week that crosses into the month, so the last full
    // week charges every attending child but those on monthly rates, and the week into March
    // charges those.
    const dates::Period lastFullWeek = billingPeriods(0, sampleToday)[5];
    const BillingResult week = runBilling(folder, requestFor(lastFullWeek));
    // The Feb 26 to Mar 3 week crosses into March, so its charges are kept per child for the
    // monthly-rate children.
    const BillingResult intoMarch = runBilling(folder, requestFor({QDate(2024, 2, 26), QDate(2024, 3, 3)}));
    QCOMPARE(week.outcome, BillingResult::Outcome::Completed);
    QVERIFY(week.notPosted.isEmpty() && intoMarch.notPosted.isEmpty());
    QHash<qint64, Money> chargedIntoMarch;
    for (const ChildBill &child : intoMarch.children)
        chargedIntoMarch.insert(child.childId, child.care + child.subsidy + child.extras);
    int attending = 0;
    for (const ChildBill &child : week.children) {
        if (child.periodMinutes == 0)
            continue;
        ++attending;
        bool monthly = true;
        // Any attended day whose rate label reports a missing or unchosen rate fails the test with
        // that label.
        for (const DayBill &day : child.days) {
            if (day.minutes == 0)
                continue;
            QVERIFY2(!day.rateLabel.contains(QLatin1String("Rate not found"))
                         && !day.rateLabel.contains(QLatin1String("rate not chosen")),
                     qPrintable(day.rateLabel));
            // A child counts as monthly only if every attended day's label ends in '5'.
            monthly = monthly && day.rateLabel.endsWith(QLatin1Char('5'));
        }
        // A monthly child absent from the crossing week is skipped instead of failing.
        if (monthly && !chargedIntoMarch.contains(child.childId))
            continue; // started in March, after the week that carries the month's rate
        const Money charged = monthly ? chargedIntoMarch.value(child.childId) : child.care + child.subsidy + child.extras;
        // Every other attending child must have a positive total of care, subsidy and extras in
        // the week that carries its rate.
        QVERIFY2(charged > Money(), qPrintable(QString::number(child.childId)));
    }
    QVERIFY(attending > 100);

    // Posting the same week again must still succeed, and below each family has exactly one row
    // with that W/E description.
    QVERIFY(runBilling(folder, requestFor(lastFullWeek)).notPosted.isEmpty());
    const QString weekEnding = QStringLiteral("W/E: ") + lastFullWeek.last.toString(QStringLiteral("MM-dd"));
    const QList<Row> counts = Database::open(folder, QStringLiteral("Ledger24.MDB"))
                                  .select(QStringLiteral("SELECT ClientID, count(*) FROM LedgerTable WHERE \"Desc\" = ? "
                                                         "AND TransType = 'B' GROUP BY ClientID"), {weekEnding});
    // The grouped row count equals the requested families, so no family was missed or doubled.
    QCOMPARE(counts.size(), requestFor(lastFullWeek).families.size());
    for (const Row &row : counts)
        QCOMPARE(row.integer(1), 1);
}

void BillingRunTest::commandLinePrintsTheWindowsLines()
{
    BillingFixture center;
    const qint64 weekly = center.addRate(QStringLiteral("Weekly"), QStringLiteral("Week"), {{QStringLiteral("weekly rate"), 100.0}});
    const qint64 hourly = center.addRate(QStringLiteral("Hourly"), QStringLiteral("Hours"), {{QStringLiteral("hourly rate"), 7.5}});
    const qint64 avery = center.addFamily(QStringLiteral("Avery"));
    const qint64 ann = center.addChild(avery, QStringLiteral("Ann"), BillingType::Hourly, hourly);
    center.addChild(avery, QStringLiteral("Bo"), BillingType::Weekly, weekly);
    center.addChild(center.addFamily(QStringLiteral("Brown")), QStringLiteral("Cy"), BillingType::Weekly, weekly);
    center.addStay(ann, monday, QStringLiteral("08:00"), QStringLiteral("11:20"));
    ensureYearLedgers(center.data, today, today);

    const auto cli = [&](const QStringList &arguments, QByteArray *errors = nullptr) {
        const auto [code, output] = billCommand(center.data, arguments, errors);
        return std::pair(code, QString::fromUtf8(output));
    };

    // Every family, as "Select all".
    const auto [allCode, allOutput] = cli({});
    QCOMPARE(allCode, 0);
    // Without options the program prints the in-process preview lines, newline-joined with a
    // trailing newline.
    QCOMPARE(allOutput, center.bill(monday, sunday, today).lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    // The run's times go to stderr and leave the result list as it is.
    QByteArray timing;
    const auto [timedCode, timedOutput] = cli({QStringLiteral("--timing")}, &timing);
    QCOMPARE(timedCode, 0);
    QCOMPARE(timedOutput, allOutput);
    // Timing text starts with "read ", has a preview line and no posting line, since this run does
    // not post.
    QVERIFY2(timing.startsWith("read ") && timing.contains("\npreview ") && !timing.contains("posting"),
             timing.constData());

    // A child narrows its family to that child; the output is the window's for that choice.
    BillingRequest narrowed = center.everyone(monday, sunday, today);
    narrowed.allFamiliesSelected = false;
    narrowed.families = {avery};
    narrowed.children = {{ann, narrowed.children.value(ann)}};
    const auto [childCode, childOutput] = cli({QStringLiteral("--child"), QString::number(ann), QStringLiteral("--json")});
    QCOMPARE(childCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(childOutput.toUtf8()).object();
    const QJsonArray children = json.value(QStringLiteral("children")).toArray();
    QCOMPARE(children.size(), 1);
    QCOMPARE(children[0].toObject().value(QStringLiteral("childId")).toInteger(), ann);
    // 08:00 to 11:20 is 200 minutes; 200/60 * 7.5 = 25.0.
    QCOMPARE(children[0].toObject().value(QStringLiteral("care")).toDouble(), 25.0);
    // The days array has seven entries, one per day of the week, even though only Monday was
    // attended.
    QCOMPARE(children[0].toObject().value(QStringLiteral("days")).toArray().size(), 7);
    QCOMPARE(json.value(QStringLiteral("centerCharges")).toDouble(),
             runBilling(center.data, narrowed).centerCharges.toDouble());

    // A refused run says why on stderr and stores nothing.
    const auto before = snapshot(center.data);
    QByteArray errors;
    // An unknown child with --post exits 1 with nothing on stdout, the reason on stderr, and the
    // folder unchanged.
    const auto [refusedCode, refusedOutput] = cli({QStringLiteral("--post"), QStringLiteral("--child"), QStringLiteral("999")}, &errors);
    QCOMPARE(refusedCode, 1);
    QVERIFY(refusedOutput.isEmpty());
    QVERIFY2(errors.contains("no active child 999"), errors.constData());
    QCOMPARE(snapshot(center.data), before);
}

void BillingRunTest::commandLineJsonHasExactAmounts()
{
    BillingFixture center;
    // Ten minutes at 7.00 an hour: 1.1667 to the ten-thousandth.
    const qint64 hourly = center.addRate(QStringLiteral("Hourly"), QStringLiteral("Hours"), {{QStringLiteral("hourly rate"), 7.0}});
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"), BillingType::Hourly, hourly);
    center.addStay(child, monday, QStringLiteral("08:00"), QStringLiteral("08:10"));
    const auto [code, output] = billCommand(center.data, {QStringLiteral("--json")});
    QCOMPARE(code, 0);
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(output, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(json.value(QStringLiteral("children")).toArray().size(), 1);
    // The amounts are written as their own decimals, not as a double's digits.
    QVERIFY2(output.contains("\"care\": 1.1667,"), output.constData());
    QVERIFY2(output.contains("\"centerCharges\": 1.1667,"), output.constData());
    QVERIFY2(output.contains("\"centerSubsidy\": 0,"), output.constData());
    QVERIFY2(output.contains("\"dollarDiscount\": 0,"), output.constData());
    QVERIFY2(output.contains("\"rateLabel\": \"Hours1\""), output.constData());
}

void BillingRunTest::sampleCenterBillsAlikeOnBothStores()
{
    // Skipped unless the store under test is the server; the same sample is then built both in a
    // temporary folder and on the server.
    if (!TestStore::onServer())
        QSKIP("Compares the server with a data folder: runs with the server tests.");
    QTemporaryDir dir;
    const DataFolder folder(dir.path());
    const TestStore server;
    for (const DataFolder &center : {folder, server.data})
        makeSampleCenter(center, SampleCenterOptions{40, 2, 3}, today);
    const QStringList post = {QStringLiteral("--json"), QStringLiteral("--post")};
    const auto [folderCode, folderOutput] = billCommand(folder, post);
    const auto [serverCode, serverOutput] = billCommand(server.data, post);
    QCOMPARE(folderCode, 0);
    QCOMPARE(serverCode, 0);
    QVERIFY(folderOutput.contains("\"centerCharges\""));
    // Both stores must produce byte-identical JSON after posting.
    QCOMPARE(serverOutput, folderOutput);

    for (const LedgerKind kind : {LedgerKind::Family, LedgerKind::Subsidy}) {
        const auto rows = [kind](const DataFolder &center) {
            QStringList texts;
            for (const Row &row : Database::open(center, ledgerFileName(kind, today))
                                      .select(QStringLiteral("SELECT * FROM LedgerTable ORDER BY TransCount"))) {
                QStringList fields;
                for (int i = 0; i < row.size(); ++i)
                    fields.append(row.names()[i] == QLatin1String("Amount") || row.names()[i] == QLatin1String("Balance")
                                      ? row.money(i).toCurrencyText()
                                      : row.text(i));
                texts.append(fields.join(QLatin1Char('|')));
            }
            return texts;
        };
        const QStringList inFolder = rows(folder);
        // The family ledger must hold more than 40 rows; the subsidy ledger has no size check.
        QVERIFY(kind == LedgerKind::Subsidy || inFolder.size() > 40);
        QCOMPARE(rows(server.data), inFolder);
    }
}

void BillingRunTest::progressCountsOnlyCommittedFamiliesAsPosted()
{
    BillingFixture center;
    const qint64 weekly = center.addRate(QStringLiteral("Weekly"), QStringLiteral("Week"), {{QStringLiteral("weekly rate"), 100.0}});
    QList<qint64> families;
    for (const QString &name : {QStringLiteral("Avery"), QStringLiteral("Brown"), QStringLiteral("Cole")}) {
        families.append(center.addFamily(name));
        center.addChild(families.last(), QStringLiteral("Ann"), BillingType::Weekly, weekly);
    }
    BillingRequest request = center.everyone(monday, sunday, today);
    request.post = true;
    // The first value 2 commits families two at a time, as the posted counts below show.
    request.postingBatch = {2, 60000};
    QList<BillingProgress> seen;
    QList<int> storedWhenSeen;
    // The callback counts, at each report, how many families already have a stored billing row.
    const BillingResult result = runBilling(center.data, request, [&](const BillingProgress &progress) {
        seen.append(progress);
        int stored = 0;
        for (qint64 family : std::as_const(families))
            stored += billingRows(center.data, 2024, family).isEmpty() ? 0 : 1;
        storedWhenSeen.append(stored);
    });
    QVERIFY(result.notPosted.isEmpty());
    // One report per family billed, then one for the last batch.
    QCOMPARE(seen.size(), 4);
    QList<int> done;
    QList<int> posted;
    QStringList lines;
    for (const BillingProgress &progress : std::as_const(seen)) {
        QCOMPARE(progress.families, 3);
        done.append(progress.familiesDone);
        posted.append(progress.familiesPosted);
        lines += progress.newLines;
    }
    QCOMPARE(done, (QList<int>{1, 2, 3, 3}));
    // After the first family nothing is committed; the batch of two commits at the second report;
    // the last batch commits the third in the final report.
    QCOMPARE(posted, (QList<int>{0, 2, 2, 3}));
    // Equality shows the reported posted count never exceeds what is already in the ledger at that
    // moment.
    QCOMPARE(storedWhenSeen, posted); // "posted" never runs ahead of what is stored
    QCOMPARE(seen[0].newLines.size(), 3); // the header, its blank line and Avery's child
    // The new lines of all reports, concatenated, rebuild the run's full result list.
    QCOMPARE(lines, result.lines);
}

void BillingRunTest::periodLongerThanTheHistoryRowIsNotPostedOrPrinted()
{
    // A 14-day period cannot fit a seven-day history row, so posting and printing are refused with
    // the folder unchanged.
    BillingFixture center; // weekly periods: a history row holds seven days
    const qint64 weekly = center.addRate(QStringLiteral("Weekly"), QStringLiteral("Week"), {{QStringLiteral("weekly rate"), 100.0}});
    center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"), BillingType::Weekly, weekly);
    ensureYearLedgers(center.data, today, today);
    center.keepAttendanceFiles(monday, sunday.addDays(7));
    const auto before = snapshot(center.data);
    QCOMPARE(refusalTextOf([&] { center.bill(monday, sunday.addDays(7), today, true); }),
             QStringLiteral("The dates selected are incorrect, please change them and press OK again."));
    QCOMPARE(snapshot(center.data), before);
    // Nor printed: the billing sheets show the history rows, refused before anything is billed.
    BillingRequest printed = center.everyone(monday, sunday.addDays(7), today);
    printed.print = true;
    QCOMPARE(refusalTextOf([&] { runBilling(center.data, printed); }),
             QStringLiteral("The dates selected are incorrect, please change them and press OK again."));
    QCOMPARE(snapshot(center.data), before);
    // A 14-day preview is allowed, but a 32-day preview from monday is refused.
    QCOMPARE(center.bill(monday, sunday.addDays(7), today).outcome, BillingResult::Outcome::Completed);
    QVERIFY(!refusalTextOf([&] { center.bill(monday, monday.addDays(31), today); }).isEmpty());
}


// Each row gives the period's first day, today, the attendance months present, post or preview,
// and the expected message prefix, empty when posting succeeds.
void BillingRunTest::postingNeedsTheAttendanceFilesOfItsBegunMonths_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("months"); // the attendance files there, as "yyyy-MM"
    QTest::addColumn<bool>("post");
    QTest::addColumn<QString>("missing");    // what the refusal or the preview's warning says
    const QString march = QStringLiteral("There is no attendance file for March 2024 (Time0324.MDB)");
    QTest::newRow("no file, post") << monday << today << QStringList() << true << march;
    QTest::newRow("no file, preview") << monday << today << QStringList() << false << march;
    QTest::newRow("the file") << monday << today << QStringList{"2024-03"} << true << "";
    // Apr 29 to May 5 with today May 6: May has begun and has no file, so posting is refused.
    QTest::newRow("second month begun, no file")
        << QDate(2024, 4, 29) << QDate(2024, 5, 6) << QStringList{"2024-04"} << true
        << "There is no attendance file for May 2024 (Time0524.MDB)";
    // Same week with today Apr 30: May has not begun, so April's file is enough.
    QTest::newRow("second month still to come") << QDate(2024, 4, 29) << QDate(2024, 4, 30) << QStringList{"2024-04"} << true << "";
    // May 27 to Jun 2 touches June only on Saturday and Sunday, and June's file is not asked for.
    QTest::newRow("only a closed weekend in the second month")
        << QDate(2024, 5, 27) << QDate(2024, 6, 3) << QStringList{"2024-05"} << true << "";
}

// Without a month's clock events every child would be billed as absent.
void BillingRunTest::postingNeedsTheAttendanceFilesOfItsBegunMonths()
{
    QFETCH(QDate, first);
    QFETCH(QDate, today);
    QFETCH(QStringList, months);
    QFETCH(bool, post);
    QFETCH(QString, missing);
    BillingFixture center;
    const qint64 weekly = center.addRate(QStringLiteral("Weekly"), QStringLiteral("Week"), {{QStringLiteral("weekly rate"), 100.0}});
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    center.addChild(family, QStringLiteral("Ann"), BillingType::Weekly, weekly);
    for (const QString &month : months)
        periodfiles::ensureChildTimeFile(center.data, QDate::fromString(month + QStringLiteral("-01"), Qt::ISODate));
    BillingRequest request = everyoneRequest(center.data, {first, first.addDays(6)}, today);
    request.post = post;
    BillingResult result;
    const QString refused = refusalTextOf([&] { result = runBilling(center.data, request); });
    if (post) {
        // With an empty expected message the left(0) check always passes; the single billing row
        // below is what shows the post went through.
        QCOMPARE(refused.left(missing.size()), missing);
        QCOMPARE(billingRows(center.data, today.year(), family).size(), missing.isEmpty() ? 1 : 0);
    } else {
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
        // A preview still bills the $100 weekly rate and reports the missing file as its one
        // warning.
        QCOMPARE(result.centerCharges, dollars("100"));
        QCOMPARE(result.warnings.size(), 1);
        QVERIFY2(result.warnings.first().startsWith(missing), qPrintable(result.warnings.first()));
    }
    // The run must not create May's attendance file itself.
    QVERIFY(!center.data.exists(QStringLiteral("Time0524.MDB")) || months.contains(QStringLiteral("2024-05")));
}

void BillingRunTest::postingThatBillsEveryFamilyNothingAsksFirst()
{
    BillingFixture center;
    const qint64 hourly = center.addRate(QStringLiteral("Hourly"), QStringLiteral("Hours"), {{QStringLiteral("hourly rate"), 10.0}});
    // Nobody attended: every family would be billed $0.00, as with a period in the wrong year.
    const qint64 avery = center.addFamily(QStringLiteral("Avery"));
    center.addChild(avery, QStringLiteral("Ann"), BillingType::Hourly, hourly);
    const qint64 brown = center.addFamily(QStringLiteral("Brown"));
    const qint64 cy = center.addChild(brown, QStringLiteral("Cy"), BillingType::Hourly, hourly);
    BillingRequest request = center.everyone(monday, sunday, today);
    const auto posted = [&](qint64 family) { return billingRows(center.data, 2024, family); };

    // A preview with no attendance completes without asking.
    QCOMPARE(runBilling(center.data, request).outcome, BillingResult::Outcome::Completed);
    request.post = true;
    const BillingResult asked = runBilling(center.data, request);
    // Posting with every family at $0.00 returns AskFirst with the PostNothing question and stores
    // no ledger or history rows.
    QCOMPARE(asked.outcome, BillingResult::Outcome::AskFirst);
    QCOMPARE(asked.asked, BillingQuestion::PostNothing);
    QCOMPARE(asked.questionTitle, QStringLiteral("WARNING!"));
    QVERIFY2(asked.question.startsWith(QStringLiteral("Every family of this run would be billed $0.00 for "
                                                      "03-04-2024 to 03-10-2024")),
             qPrintable(asked.question));
    QVERIFY(posted(avery).isEmpty() && posted(brown).isEmpty());
    QVERIFY(Database::open(center.data, QStringLiteral("Billing.MDB")).select(QStringLiteral("SELECT * FROM Weekly")).isEmpty());

    // Answering yes to that question posts both families.
    request.answeredYes = {BillingQuestion::PostNothing};
    const BillingResult confirmed = runBilling(center.data, request);
    QCOMPARE(confirmed.outcome, BillingResult::Outcome::Completed);
    QCOMPARE(confirmed.posted.families, 2);
    QCOMPARE(posted(avery).size(), 1);

    // A run that bills one family something asks nothing; the families billed $0.00 before
    // it in the list are posted with it.
    center.addStay(cy, monday, QStringLiteral("08:00"), QStringLiteral("10:00"));
    request.answeredYes.clear();
    const BillingResult billed = runBilling(center.data, request);
    QCOMPARE(billed.outcome, BillingResult::Outcome::Completed);
    QCOMPARE(billed.posted.families, 2);
    // Avery, billed $0.00 again, still has a single row, which shows re-posting replaced it.
    QCOMPARE(posted(avery).size(), 1);
    QCOMPARE(posted(brown).size(), 1);
    QCOMPARE(posted(brown).first().money(QStringLiteral("Amount")), dollars("20"));
}

void BillingRunTest::commandLineRefusesWithoutAttendanceAndYesAnswersTheQuestions()
{
    BillingFixture center;
    const qint64 hourly = center.addRate(QStringLiteral("Hourly"), QStringLiteral("Hours"), {{QStringLiteral("hourly rate"), 10.0}});
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    center.addChild(family, QStringLiteral("Ann"), BillingType::Hourly, hourly);
    const QByteArray missing = "There is no attendance file for March 2024 (Time0324.MDB)";

    QByteArray errors;
    // --yes does not get past a missing attendance file: posting exits 1 with that message.
    QCOMPARE(billCommand(center.data, {QStringLiteral("--post"), QStringLiteral("--yes")}, &errors).first, 1);
    QVERIFY2(errors.startsWith(missing), errors.constData());
    // A preview exits 0 but prints the same missing-file message to stderr.
    QCOMPARE(billCommand(center.data, {}, &errors).first, 0);
    QVERIFY2(errors.startsWith(missing), errors.constData());

    periodfiles::ensureChildTimeFile(center.data, monday);
    // With the file present, the $0.00 question becomes exit 1 with a hint naming --yes, and
    // nothing is posted.
    QCOMPARE(billCommand(center.data, {QStringLiteral("--post")}, &errors).first, 1);
    QVERIFY2(errors.startsWith("Every family of this run would be billed $0.00") && errors.contains("--yes"),
             errors.constData());
    QVERIFY(billingRows(center.data, 2024, family).isEmpty());
    // Adding --yes answers the question and posts the one billing row.
    QCOMPARE(billCommand(center.data, {QStringLiteral("--post"), QStringLiteral("--yes")}, &errors).first, 0);
    QCOMPARE(billingRows(center.data, 2024, family).size(), 1);
}

// Builds a main that runs the tests without a GUI application.
QTEST_GUILESS_MAIN(BillingRunTest)
#include "tst_billingrun.moc"
