/*
 * Exercises clocking whole rosters of children at once. The Center fixture builds two families and
 * three children who share classroom, program and rate values, with Amy and Ben on the Bus roster
 * and Cal on the Van roster. In-process tests take entries from rosterclocking::clockingList and
 * pass them to rosterclocking::clock, which returns the written and refused children. Refusals are
 * then stored with writeErrorTable and read back through the report engine. The remaining tests
 * run the command-line tool's clock command as a child process with KETORA_TODAY pinned to the
 * same date, and check its text or JSON output, its exit codes, and two concurrent runs on one
 * roster.
 */
#include "attendance/ClockEvents.h"
#include "attendance/RosterClocking.h"
#include "reports/ReportEngine.h"
#include "reports/ReportWriters.h"
#include "scheduling/RosterPrinting.h"
#include "store/Database.h"
#include "store/PeriodFiles.h"
#include "support/TestFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

using namespace ketora;

namespace {

// The fixed day is used both in-process and by the tool, through KETORA_TODAY, so both sides agree
// on what today is.
const QDate today(2024, 3, 5);

// One earlier event for a data row: its direction and an "HH:mm" time.
struct Typed {
    bool in;
    const char *time;
};

// The Averys' Amy (classroom 3, program 2, hourly rate 4, subsidy daily 6) and Ben on the
// bus; Cal of the Bells on the van.
struct Center : TestFolder {
    Center()
    {
        // insert returns the new record's key, which is kept as the family's ClientID for the
        // children below.
        avery = insert(QStringLiteral("Clients.MDB"), QStringLiteral("Parents Information"),
                       {{QStringLiteral("Mother Last Name"), QStringLiteral("Avery")},
                        {QStringLiteral("Mother First Name"), QStringLiteral("Pat")}});
        const qint64 bell = insert(QStringLiteral("Clients.MDB"), QStringLiteral("Parents Information"),
                                   {{QStringLiteral("Mother Last Name"), QStringLiteral("Bell")},
                                    {QStringLiteral("Mother First Name"), QStringLiteral("Jo")}});
        // Every child gets classroom 3, program 2, BillTypeRate 0, rate 4, BillTypeSub 1 and
        // subsidy 6. A clocked event is expected to copy exactly {3, 2, 0, 4, 1, 6}.
        amy = child(avery, QStringLiteral("Avery"), QStringLiteral("Amy"));
        ben = child(avery, QStringLiteral("Avery"), QStringLiteral("Ben"));
        cal = child(bell, QStringLiteral("Bell"), QStringLiteral("Cal"));
        // Roster numbers come back from addName and are stored for putOnRoster and for the roster
        // checks in refusals.
        bus = rosters::addName(data, rosters::Kind::Rosters, QStringLiteral("Bus"));
        van = rosters::addName(data, rosters::Kind::Rosters, QStringLiteral("Van"));
        rosters::putOnRoster(data, amy, bus);
        rosters::putOnRoster(data, ben, bus);
        rosters::putOnRoster(data, cal, van);
    }
    qint64 insert(const QString &file, const QString &table, const FieldValues &values)
    {
        return Database::open(data, file).insert(table, values);
    }
    qint64 child(qint64 family, const QString &last, const QString &first)
    {
        return insert(QStringLiteral("Children.MDB"), QStringLiteral("Children Information"),
                      {{QStringLiteral("ClientID"), family}, {QStringLiteral("ChildLastName"), last},
                       {QStringLiteral("ChildFirstName"), first}, {QStringLiteral("Class"), 3},
                       {QStringLiteral("Program"), 2}, {QStringLiteral("BillTypeRate"), 0},
                       {QStringLiteral("Rate"), 4}, {QStringLiteral("BillTypeSub"), 1},
                       {QStringLiteral("Subsidy"), 6}});
    }
    // Writes an event directly, with SignerType 1, bypassing the alternation checks. Tests use it
    // to set up an earlier state, such as Ben already clocked in.
    void event(qint64 childId, QDate date, bool in, const QString &time)
    {
        periodfiles::ensureChildTimeFile(data, date);
        Database::open(data, Person::child().timeFileName(date))
            .insert(QStringLiteral("TimeTable"), {{QStringLiteral("ChildID"), childId}, {QStringLiteral("TheDate"), date},
                                                  {QStringLiteral("Out"), in},
                                                  {QStringLiteral("Time"), QTime::fromString(time, QStringLiteral("HH:mm"))},
                                                  {QStringLiteral("SignerType"), 1}});
    }
    // Reads only today's file rows for one child, so yesterday's events never enter the counts.
    QList<ClockEvent> eventsToday(qint64 childId) const
    {
        return readClockEvents(data, Person::child(), childId, today, today);
    }
    QList<rosterclocking::Entry> bothRosters() const
    {
        // Rosters are passed as number and name pairs; the names appear in each entry's text and
        // in the refusals.
        return rosterclocking::clockingList(data, {{bus, QStringLiteral("Bus")}, {van, QStringLiteral("Van")}});
    }
    // The caller owns the returned process; the tests hold it in a unique_ptr. Today is passed as
    // MM/dd/yyyy, for example "03/05/2024", and every run is prefixed with "clock --data
    // <folder>".
    QProcess *startClock(const QStringList &arguments) const
    {
        auto *process = new QProcess;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KETORA_TODAY"), today.toString(QStringLiteral("MM/dd/yyyy")));
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(KETORA_CLI),
                       QStringList{QStringLiteral("clock"), QStringLiteral("--data"), data.path()} + arguments);
        return process;
    }
    // All ids stay 0 until the constructor fills them.
    qint64 avery = 0, amy = 0, ben = 0, cal = 0, bus = 0, van = 0;
};

// Child ids in the order the clocking wrote them, so comparisons also check entry order.
QList<qint64> childrenOf(const QList<rosterclocking::Written> &written)
{
    QList<qint64> result;
    for (const rosterclocking::Written &each : written)
        result.append(each.childId);
    return result;
}

} // namespace

// Clocking the children of rosters together: the IN/OUT alternation each event must keep, what
// a written event carries, the refusals' report, and two desks clocking one roster at once.
class RosterClockingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theListShowsEachChildOnceUnderItsRoster();
    void eventsKeepTheAlternation_data();
    void eventsKeepTheAlternation();
    void aWrittenEventCopiesTheChildsRecord();
    void refusalsAreListedInTheErrorReport();
    void theRosterSheetListsTheChosenRosters();
    void twoDesksClockingOneRosterWriteOneInEach();
    void theCommandPrintsWhatWasClockedAndRefused();
};

void RosterClockingTest::theListShowsEachChildOnceUnderItsRoster()
{
    Center center;
    // Cal is now on both rosters, yet the list still has three entries. He appears once, under
    // Bus.
    rosters::putOnRoster(center.data, center.cal, center.bus);
    const QList<rosterclocking::Entry> entries = center.bothRosters();
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[2].childId, center.cal);
    QCOMPARE(entries[2].rosterNo, center.bus);
    // The roster part "(Bus)" is right-aligned to the width of a cut name plus its parentheses.
    // The child's name is then padded so the roster number starts at the same column: "Avery, Amy"
    // (10 characters) gets 32 spaces, and "Bell, Cal" (9) gets 33.
    QCOMPARE(entries[0].text, QStringLiteral("                       (Bus)Avery, Amy%1%2").arg(QString(20 + 12, QLatin1Char(' '))).arg(center.bus));
    // A long roster name is cut to 26 characters, so the names still line up.
    QCOMPARE(rosterclocking::entryText(QStringLiteral("The Long Route Over The River"), QStringLiteral("Bell, Cal"), 12),
             QStringLiteral("(The Long Route Over The Ri)Bell, Cal") + QString(21 + 12, QLatin1Char(' ')) + QStringLiteral("12"));
}

void RosterClockingTest::eventsKeepTheAlternation_data()
{
    QTest::addColumn<QList<Typed>>("earlier");
    QTest::addColumn<bool>("in");
    QTest::addColumn<QString>("time");
    // The refusal message starts with a space because the child's name is put before it elsewhere,
    // as in "Ben is NOT clocked OUT." in the error report.
    QTest::addColumn<QString>("refusal");   // empty: written

    using L = QList<Typed>;
    QTest::newRow("first IN") << L{} << true << "08:00" << "";
    QTest::newRow("OUT with no IN") << L{} << false << "08:00" << " is NOT clocked IN.";
    // An OUT at the very minute of the open IN is refused, so an OUT must be strictly later. The
    // next row shows one minute later is accepted.
    QTest::newRow("OUT the same minute") << L{{true, "07:30"}} << false << "07:30" << " attempted OUT is before current IN.";
    QTest::newRow("OUT a minute later") << L{{true, "07:30"}} << false << "07:31" << "";
    QTest::newRow("OUT before the IN") << L{{true, "07:30"}} << false << "07:00" << " attempted OUT is before current IN.";
    QTest::newRow("IN after IN") << L{{true, "07:30"}} << true << "09:00" << " is NOT clocked OUT.";
    // The same strictness applies to an IN after an OUT: the same minute is refused.
    QTest::newRow("IN the minute of the OUT") << L{{true, "07:30"}, {false, "12:00"}} << true << "12:00"
                                              << " attempted IN is before current OUT.";
    QTest::newRow("IN after a stay") << L{{true, "07:30"}, {false, "12:00"}} << true << "13:00" << "";
    QTest::newRow("OUT after OUT") << L{{true, "07:30"}, {false, "12:00"}} << false << "13:00" << " is NOT clocked IN.";
    // The last event is the latest in time, not the last one written.
    QTest::newRow("written out of order") << L{{false, "12:00"}, {true, "07:30"}} << false << "13:00" << " is NOT clocked IN.";
}

void RosterClockingTest::eventsKeepTheAlternation()
{
    QFETCH(QList<Typed>, earlier);
    QFETCH(bool, in);
    QFETCH(QString, time);
    QFETCH(QString, refusal);
    Center center;
    for (const Typed &typed : earlier)
        center.event(center.amy, today, typed.in, QString::fromLatin1(typed.time));
    // Yesterday's open stay does not count today.
    center.event(center.amy, today.addDays(-1), true, QStringLiteral("07:00"));

    // The first entry is Amy, the first child on Bus, so only she is clocked.
    const QList<rosterclocking::Entry> amy = {center.bothRosters().first()};
    const rosterclocking::Result result = rosterclocking::clock(
        center.data, amy, in ? Direction::In : Direction::Out, QTime::fromString(time, QStringLiteral("HH:mm")), today);
    const QList<ClockEvent> events = center.eventsToday(center.amy);
    if (refusal.isEmpty()) {
        QCOMPARE(childrenOf(result.written), QList<qint64>{center.amy});
        QVERIFY(result.refused.isEmpty());
        // A written event adds exactly one row today; a refusal leaves the count unchanged and
        // reports the Bus roster it came from.
        QCOMPARE(events.size(), earlier.size() + 1);
    } else {
        QVERIFY(result.written.isEmpty());
        QCOMPARE(result.refused.size(), 1);
        QCOMPARE(result.refused[0].message, refusal);
        QCOMPARE(result.refused[0].rosterNo, center.bus);
        QCOMPARE(events.size(), earlier.size());
    }
}

void RosterClockingTest::aWrittenEventCopiesTheChildsRecord()
{
    Center center;
    const rosterclocking::Result result =
        rosterclocking::clock(center.data, center.bothRosters(), Direction::In, QTime(7, 45), today);
    QCOMPARE(childrenOf(result.written), (QList<qint64>{center.amy, center.ben, center.cal}));
    const QList<ClockEvent> events = center.eventsToday(center.amy);
    QCOMPARE(events.size(), 1);
    const ClockEvent &event = events.first();
    QVERIFY(event.in);
    QCOMPARE(event.time, QTime(7, 45));
    // Unlike the fixture's direct writes with SignerType 1, a roster clocking records SignerType 0
    // and the family's ClientID as SignerID.
    QCOMPARE(event.signerType, 0);
    QCOMPARE(event.row.integer(QStringLiteral("SignerID")), center.avery);
    const QList<qint64> copied = {event.row.integer(QStringLiteral("Class")), event.row.integer(QStringLiteral("Program")),
                                  event.row.integer(QStringLiteral("BillTypeRate")), event.row.integer(QStringLiteral("Rate")),
                                  event.row.integer(QStringLiteral("BillTypeSub")), event.row.integer(QStringLiteral("Subsidy"))};
    QCOMPARE(copied, (QList<qint64>{3, 2, 0, 4, 1, 6}));
    // The title is the time as "HH:mm" followed by the lowercase direction.
    QCOMPARE(rosterclocking::errorReportTitle(QTime(7, 45), Direction::In), QStringLiteral("07:45 in"));
    QCOMPARE(rosterclocking::errorReportTitle(QTime(16, 5), Direction::Out), QStringLiteral("16:05 out"));
}

void RosterClockingTest::refusalsAreListedInTheErrorReport()
{
    Center center;
    // Ben is already in at 07:10, so clocking everyone in at 07:45 refuses only him.
    center.event(center.ben, today, true, QStringLiteral("07:10"));
    const rosterclocking::Result result =
        rosterclocking::clock(center.data, center.bothRosters(), Direction::In, QTime(7, 45), today);
    QCOMPARE(childrenOf(result.written), (QList<qint64>{center.amy, center.cal}));
    rosterclocking::writeErrorTable(center.data, result.refused);

    // The job names the error layout, has an empty selection, and uses the title and caption the
    // clocking screens would use.
    const ReportJob job{rosterclocking::errorReportLayout, QString(), rosterclocking::errorReportTitle(QTime(7, 45), Direction::In),
                        rosterclocking::errorReportCaption};
    const LoadedReport report = loadReport(center.data, job, today);
    const QString csv = QString::fromUtf8(csvText(report.layout, report.content, report.texts));
    // The Child column is "Last, First", quoted because it contains a comma. The reason puts the
    // first name before the refusal message, and rows end in CRLF.
    QCOMPARE(csv, QStringLiteral("Roster,Child,Reason\r\nBus,\"Avery, Ben\",Ben is NOT clocked OUT.\r\n"));
    QCOMPARE(layOutReport(center.data, report).pages.size(), 1);

    // A clocking with no refusals leaves an empty report, not the last one's rows.
    rosterclocking::writeErrorTable(center.data, {});
    QVERIFY(loadReport(center.data, job, today).content.rows.isEmpty());
}

void RosterClockingTest::theRosterSheetListsTheChosenRosters()
{
    Center center;
    // Ben leaves; Cal is on both rosters.
    Database::open(center.data, QStringLiteral("Children.MDB"))
        .execute(QStringLiteral("UPDATE \"Children Information\" SET \"Delete\" = -1 WHERE ChildID = ?"), {center.ben});
    rosters::putOnRoster(center.data, center.cal, center.bus);
    rosterprinting::PrintChoice choice;
    choice.layout = QStringLiteral("Rosters.rpt");
    choice.chosen = {center.bus};
    choice.from = today;
    const rosterprinting::PrintRequest request = rosterprinting::printRequest(center.data, choice);
    const LoadedReport report = loadReport(center.data, {request.file, request.selection, request.title, QString()}, today);
    const QString csv = QString::fromUtf8(csvText(report.layout, report.content, report.texts));
    // Only Bus was chosen, so Cal is listed once, under Bus, with his mother's name given first
    // name first.
    QCOMPARE(csv, QStringLiteral("Roster,Child,Parent\r\nBus,\"Avery, Amy\",Pat Avery\r\nBus,\"Bell, Cal\",Jo Bell\r\n"));
}

void RosterClockingTest::twoDesksClockingOneRosterWriteOneInEach()
{
    Center center;
    // Enough children that the two runs overlap.
    QList<qint64> children{center.amy, center.ben};
    // 42 children on one roster make each run long enough that both processes clock at the same
    // time.
    for (int i = 0; i < 40; ++i) {
        children.append(center.child(center.avery, QStringLiteral("Avery"), QStringLiteral("Kid %1").arg(i, 2, 10, QLatin1Char('0'))));
        rosters::putOnRoster(center.data, children.last(), center.bus);
    }
    const QStringList arguments{QStringLiteral("--roster"), QStringLiteral("Bus"), QStringLiteral("--in"),
                                QStringLiteral("--time"), QStringLiteral("07:45"), QStringLiteral("--json")};
    std::unique_ptr<QProcess> first(center.startClock(arguments));
    std::unique_ptr<QProcess> second(center.startClock(arguments));
    QVERIFY(first->waitForFinished(60000));
    QVERIFY(second->waitForFinished(60000));

    int written = 0;
    int refused = 0;
    for (QProcess *process : {first.get(), second.get()}) {
        const QJsonObject document = QJsonDocument::fromJson(process->readAllStandardOutput()).object();
        QVERIFY2(!document.isEmpty(), process->readAllStandardError().constData());
        written += document.value(QStringLiteral("written")).toArray().size();
        refused += document.value(QStringLiteral("refused")).toArray().size();
    }
    // Each child must get exactly one IN between the two runs. Every child is written by one run
    // and refused by the other, so both totals equal the number of children.
    QCOMPARE(written, children.size());
    QCOMPARE(refused, children.size());
    for (qint64 child : children)
        QCOMPARE(center.eventsToday(child).size(), 1);
}

void RosterClockingTest::theCommandPrintsWhatWasClockedAndRefused()
{
    Center center;
    center.event(center.ben, today, true, QStringLiteral("07:10"));
    // The lowercase "bus" still finds the roster named Bus; the output prints its stored name.
    std::unique_ptr<QProcess> run(center.startClock({QStringLiteral("--roster"), QStringLiteral("bus"), QStringLiteral("--in"),
                                                     QStringLiteral("--time"), QStringLiteral("07:45")}));
    QVERIFY(run->waitForFinished(20000));
    // Exit code 1 means the run finished but at least one child was refused; argument errors below
    // exit with 2.
    QCOMPARE(run->exitCode(), 1);
    QCOMPARE(QString::fromUtf8(run->readAllStandardOutput()),
             QStringLiteral("IN at 07:45 on 03/05/2024: 1 clocked, 1 refused\n"
                            "  IN  Avery, Amy (Bus)\n"
                            "  refused  Avery, Ben is NOT clocked OUT. (Bus)\n"));

    // At 08:30 Amy (in at 07:45) and Ben (in at 07:10) can go out. Cal never came in, so he is
    // refused. In JSON the message has no leading space.
    run.reset(center.startClock({QStringLiteral("--roster"), QStringLiteral("Bus"), QStringLiteral("--roster"),
                                 QStringLiteral("Van"), QStringLiteral("--out"), QStringLiteral("--time"),
                                 QStringLiteral("08:30"), QStringLiteral("--json")}));
    QVERIFY(run->waitForFinished(20000));
    QCOMPARE(run->exitCode(), 1);
    const QJsonObject document = QJsonDocument::fromJson(run->readAllStandardOutput()).object();
    QCOMPARE(document.value(QStringLiteral("direction")).toString(), QStringLiteral("OUT"));
    QCOMPARE(document.value(QStringLiteral("written")).toArray().size(), 2);
    const QJsonObject refusal = document.value(QStringLiteral("refused")).toArray().first().toObject();
    QCOMPARE(refusal.value(QStringLiteral("name")).toString(), QStringLiteral("Bell, Cal"));
    QCOMPARE(refusal.value(QStringLiteral("roster")).toString(), QStringLiteral("Van"));
    QCOMPARE(refusal.value(QStringLiteral("message")).toString(), QStringLiteral("is NOT clocked IN."));

    struct Refused {
        QStringList arguments;
        int exitCode;
        const char *message;
    };
    const Refused refusals[] = {
        {{"--roster", "Boat", "--in"}, 1, "there is no roster named \"Boat\""},
        {{"--roster", "Bus"}, 2, "give one of --in and --out"},
        {{"--in"}, 2, "--roster NAME"},
        {{"--roster", "Bus", "--in", "--time", "24:00"}, 2, "There cannot be more than 24 hours in a day"},
        {{"--roster", "Bus", "--in", "--time", "7:45"}, 2, "Incorrect time format, try again."},
    };
    for (const Refused &refused : refusals) {
        run.reset(center.startClock(refused.arguments));
        QVERIFY(run->waitForFinished(20000));
        QCOMPARE(run->exitCode(), refused.exitCode);
        const QString error = QString::fromUtf8(run->readAllStandardError());
        QVERIFY2(error.contains(QLatin1String(refused.message)), qPrintable(error));
    }
}

QTEST_MAIN(RosterClockingTest)
#include "tst_rosterclocking.moc"
