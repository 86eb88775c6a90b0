/*
 * Checks that reading clock events for a date range and pairing them into stays follows time
 * order, not the order rows were written. Each test writes rows straight into the monthly child
 * time files through Folder::write. It reads them back with readClockEvents, or readAllClockEvents
 * for every child at once, and compares the stays through describe. describe renders a missing
 * arrival or departure as "--", so an unpaired event shows up plainly in the expected strings.
 */
#include "attendance/ClockEvents.h"
#include "store/Database.h"
#include "store/PeriodFiles.h"
#include "support/TestFolder.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace ketora;

class ClockEventsTest : public QObject {
    Q_OBJECT

private:
    struct Folder : TestFolder {
        // Writes one event in the order of the call.
        void write(qint64 child, QDate date, const char *time, bool in);
    };
    static QStringList describe(const QList<Stay> &stays);

private Q_SLOTS:
    void eventsWrittenOutOfOrderArePairedInTimeOrder();
    void strayEventsMakeIncompleteStays();
    void aRangeReadsEveryMonthItTouches();
};

// The month's time file has to exist before Database::open can insert into its TimeTable. The time
// is parsed with "HH:mm", so callers pass two-digit hours such as "07:30".
void ClockEventsTest::Folder::write(qint64 child, QDate date, const char *time, bool in)
{
    periodfiles::ensureChildTimeFile(data, date);
    Database::open(data, periodfiles::childTimeFileName(date))
        .insert(QStringLiteral("TimeTable"),
                {{QStringLiteral("ChildID"), child},
                 {QStringLiteral("TheDate"), date},
                 {QStringLiteral("Out"), in},
                 {QStringLiteral("Time"), QTime::fromString(QLatin1String(time), QStringLiteral("HH:mm"))},
                 {QStringLiteral("SignerType"), 0}});
}

// "date in-out" per stay, "--" for a missing side.
QStringList ClockEventsTest::describe(const QList<Stay> &stays)
{
    QStringList result;
    for (const Stay &stay : stays) {
        // A stay may lack either side; the absent side prints as "--".
        const QString in = stay.arrival ? stay.arrival->time.toString(QStringLiteral("HH:mm")) : QStringLiteral("--");
        const QString out = stay.departure ? stay.departure->time.toString(QStringLiteral("HH:mm")) : QStringLiteral("--");
        // With an arrival at 13:00 and no departure, this gives "03/04 13:00---": the date,
        // "13:00", a dash separator, then "--".
        result.append(QStringLiteral("%1 %2-%3").arg(stay.date.toString(QStringLiteral("MM/dd")), in, out));
    }
    return result;
}

void ClockEventsTest::eventsWrittenOutOfOrderArePairedInTimeOrder()
{
    Folder folder;
    const QDate day(2024, 3, 4);
    // The afternoon stay was typed first; the morning one was added later in the review.
    folder.write(7, day, "13:00", true);
    folder.write(7, day, "17:45", false);
    // Child 8's event falls on the same day and file, so the read below must filter by person: 4
    // events for child 7, not 5.
    folder.write(8, day, "08:00", true);
    folder.write(7, day, "07:30", true);
    folder.write(7, day, "12:00", false);
    const QList<ClockEvent> events = readClockEvents(folder.data, Person::child(), 7, day, day);
    QCOMPARE(events.size(), 4);
    const QList<Stay> stays = pairIntoStays(events);
    QCOMPARE(describe(stays), (QStringList{"03/04 07:30-12:00", "03/04 13:00-17:45"}));
    // 07:30 to 12:00 is 270 minutes; 13:00 to 17:45 is 285.
    QCOMPARE(stays[0].minutes(), 270);
    QCOMPARE(stays[1].minutes(), 285);
}

void ClockEventsTest::strayEventsMakeIncompleteStays()
{
    Folder folder;
    const QDate monday(2024, 3, 4);
    const QDate tuesday = monday.addDays(1);
    folder.write(7, monday, "07:30", true);
    folder.write(7, monday, "12:00", false);
    folder.write(7, monday, "13:00", true);     // never clocked out
    folder.write(7, tuesday, "09:00", false);  // an OUT with no IN
    folder.write(7, tuesday, "10:00", false);
    folder.write(7, tuesday, "11:00", true);
    folder.write(7, tuesday, "11:00", false);  // same time: the order written decides
    const QList<Stay> stays = pairIntoStays(readClockEvents(folder.data, Person::child(), 7, monday, tuesday));
    // Each OUT with no open IN becomes its own departure-only stay. The 11:00 IN pairs with the
    // 11:00 OUT because it was written first.
    QCOMPARE(describe(stays), (QStringList{"03/04 07:30-12:00", "03/04 13:00---", "03/05 ---09:00",
                                           "03/05 ---10:00", "03/05 11:00-11:00"}));
    // A stay with no departure counts as 0 minutes rather than running to some end time.
    QCOMPARE(stays[1].minutes(), 0);
}

void ClockEventsTest::aRangeReadsEveryMonthItTouches()
{
    Folder folder;
    // The range 01/15 to 03/31 keeps 01/31 and 02/29 and drops 04/01. Child 4's row shares the
    // February file but belongs to another child.
    folder.write(3, QDate(2024, 1, 31), "08:00", true);
    folder.write(3, QDate(2024, 1, 31), "16:00", false);
    folder.write(3, QDate(2024, 2, 29), "08:00", true);
    folder.write(3, QDate(2024, 4, 1), "08:00", true);    // outside the range
    folder.write(4, QDate(2024, 2, 1), "09:00", true);
    // March has no file at all.
    const QList<ClockEvent> events = readClockEvents(folder.data, Person::child(), 3,
                                                     QDate(2024, 1, 15), QDate(2024, 3, 31));
    QCOMPARE(events.size(), 3);
    QCOMPARE(events.last().date, QDate(2024, 2, 29));
    // fileName records the file the event came from, named by month and two-digit year.
    QCOMPARE(events.last().fileName, QStringLiteral("Time0224.MDB"));

    // Events are grouped by person id, so child 4's single February IN appears under key 4.
    const auto everyone = readAllClockEvents(folder.data, Person::child(), QDate(2024, 1, 1), QDate(2024, 2, 29));
    QCOMPARE(everyone.value(3).size(), 3);
    QCOMPARE(everyone.value(4).size(), 1);
    QVERIFY(everyone.value(4).first().in);
    // row keeps the raw record, so columns the event does not expose can still be read by name.
    QCOMPARE(everyone.value(4).first().row.integer(QStringLiteral("ChildID")), 4);
}

QTEST_GUILESS_MAIN(ClockEventsTest)
#include "tst_clockevents.moc"
