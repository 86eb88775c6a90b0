/*
 * Qt Test suite for the schedule engine, driven through ScheduleBook, DayPlan, readChildSchedules
 * and two external programs. Each test builds its own Folder, so no state carries from one test to
 * the next. Year marks and day blocks are written through ScheduleBook and then checked either
 * through the book or by reading the Closed.MDB rows directly. DayPlan tests work in memory on a
 * 07:00 to 18:00 day. Crash and CLI tests launch SCHEDULE_DAY_CHILD or KETORA_CLI with QProcess
 * and judge them by exit code, standard output and what is left in the folder.
 */
#include "scheduling/DayPlan.h"
#include "scheduling/Schedules.h"
#include "store/Database.h"
#include "support/RefusalOf.h"
#include "support/TestFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

using namespace ketora;

// The schedule engine: day strings kept in place whatever the stored months hold, a day's
// blocks read without being taken out and replaced whole even by a killed process, copying
// and resetting, the rules of a day's blocks, and `ketora-cli schedule`.
class SchedulesTest : public QObject {
    Q_OBJECT

private:
    // Test folder that adds shortcuts for opening the databases under its data directory and the
    // schedule book over it.
    struct Folder : TestFolder {
        // Inserts a child row into Children.MDB and returns what insert gives back, which
        // cliPrintsTheMonth uses as the child's ID for the CLI.
        qint64 addChild(const QString &first)
        {
            return Database::open(data, QStringLiteral("Children.MDB"))
                .insert(QStringLiteral("Children Information"),
                        {{QStringLiteral("ClientID"), 1}, {QStringLiteral("ChildFirstName"), first},
                         {QStringLiteral("ChildLastName"), QStringLiteral("Kid")}});
        }
        // Defaults to the children's book; employeesHaveTheirOwnTables passes Person::employee()
        // to reach the separate employee tables.
        ScheduleBook book(Person owner = Person::child()) const { return ScheduleBook(data, owner); }
        // Closed.MDB holds the Scheduling, Employee Scheduling and Employee Tasks tables that the
        // tests read and drop directly.
        Database closed() const { return Database::open(data, QStringLiteral("Closed.MDB")); }
    };

    // Builds a block from two "HH:mm" strings; an unparseable string gives an invalid QTime, which
    // dayPlanRefusals relies on for its "not a time" row.
    static TaskBlock block(const char *begin, const char *end)
    {
        return {QTime::fromString(QLatin1String(begin), QStringLiteral("HH:mm")),
                QTime::fromString(QLatin1String(end), QStringLiteral("HH:mm"))};
    }

    // Two blocks with a one-hour gap from 12:00 to 13:00, used as the standard full day.
    static QList<TaskBlock> morningAndAfternoon() { return {block("07:00", "12:00"), block("13:00", "17:00")}; }

private Q_SLOTS:
    void shortAndEmptyMonthsKeepEveryDayInPlace();
    void savingAddsOrChangesOneRowPerPerson();
    void readingADayTakesNothingOut();
    void aKilledOpenDayLosesNothing();
    void aReplacementKilledAnywhereIsWholeOrUntouched();
    void copyingAddsOnlyMissingBlocks();
    void resetBlanksTheMonthAndKeepsTasks();
    void employeesHaveTheirOwnTables();
    void monthDaysListMarkedDaysAndDaysWithBlocks();
    void dayPlanRefusals_data();
    void dayPlanRefusals();
    void dragsStayInTheirFreeStretch();
    void loadedBlocksClipToTheHours();
    void cliPrintsTheMonth();
    void cliRefusals_data();
    void cliRefusals();
};

// The stored row is written raw, bypassing ScheduleBook, so the book must cope with widths it did
// not write itself.
void SchedulesTest::shortAndEmptyMonthsKeepEveryDayInPlace()
{
    Folder folder;
    // February empty, April two days long, November missing: every later month must stay at
    // its own position, and saving must write back the same days.
    FieldValues values = {{QStringLiteral("ChildID"), 7}};
    // Each month marks the day equal to its own number: January the 1st, October the 10th,
    // December the 12th. Any shift between months would move those marks.
    for (int month = 1; month <= 12; ++month) {
        QString text = QString(YearDays::monthWidth(month), u'0');
        text[month - 1] = u'1';
        if (month == 2)
            text.clear();
        if (month == 4)
            text = QStringLiteral("01");
        values.append({monthNames()[month - 1], month == 11 ? QVariant() : QVariant(text)});
    }
    folder.closed().insert(QStringLiteral("Scheduling"), values);

    ScheduleBook book = folder.book();
    const YearDays year = book.year(7);
    QVERIFY(year.isMarked(1, 1));
    QCOMPARE(year.month(2), QString(29, u' '));
    QCOMPARE(year.month(4), QStringLiteral("01").leftJustified(30));
    QVERIFY(year.isMarked(4, 2));
    QVERIFY(year.isMarked(12, 12));
    QVERIFY(year.isMarked(10, 10));
    QCOMPARE(year.month(11), QString(30, u' '));

    // Saving rewrites every month to full width: December becomes 31 characters with its only '1'
    // at index 11, which is day 12, and April is padded to 30.
    book.saveYear(7, year);
    QCOMPARE(book.year(7), year);
    const Row row = *folder.closed().selectFirst(QStringLiteral("SELECT * FROM Scheduling WHERE ChildID = 7"));
    QCOMPARE(row.text(QStringLiteral("December")), QStringLiteral("00000000000100000000000000000000").left(31));
    QCOMPARE(row.text(QStringLiteral("April")).size(), 30);
}

// hasYear is false and year() returns a blank year before any save, so reading never creates a
// row.
void SchedulesTest::savingAddsOrChangesOneRowPerPerson()
{
    Folder folder;
    ScheduleBook book = folder.book();
    QVERIFY(!book.hasYear(3));
    QCOMPARE(book.year(3), YearDays::blank());
    YearDays year = YearDays::blank();
    year.setMarked(3, 3, true);
    // The second save must update the row from the first save, not insert another; the one-row
    // check below proves it.
    book.saveYear(3, year);
    year.setMarked(3, 4, true);
    book.saveYear(3, year);
    const QList<Row> rows = folder.closed().select(QStringLiteral("SELECT * FROM Scheduling"));
    QCOMPARE(rows.size(), 1);
    // Unmarked days are stored as spaces and marked days as '1': days 3 and 4 of March give two
    // spaces and then "11", padded to 31.
    QCOMPARE(rows[0].text(QStringLiteral("March")), QStringLiteral("  11").leftJustified(31));
    QCOMPARE(rows[0].text(QStringLiteral("January")), QString(31, u' '));
}

// dayBlocks must only read. Reading twice, or reading through readChildSchedules, still finds both
// blocks.
void SchedulesTest::readingADayTakesNothingOut()
{
    Folder folder;
    ScheduleBook book = folder.book();
    const QDate day(2024, 3, 5);
    book.replaceDay(4, day, morningAndAfternoon());
    QCOMPARE(book.dayBlocks(4, day), morningAndAfternoon());
    // Another desk reading the same day meanwhile still sees it scheduled.
    QCOMPARE(readChildSchedules(folder.data, day, day).value(4).blocks.value(day), morningAndAfternoon());
    book.replaceDay(4, day, {block("08:00", "09:00")});
    QCOMPARE(book.dayBlocks(4, day), QList<TaskBlock>{block("08:00", "09:00")});
    // Replacing with an empty list clears the day rather than leaving the old blocks.
    book.replaceDay(4, day, {});
    QVERIFY(book.dayBlocks(4, day).isEmpty());
}

// The helper opens the day and prints "2 open" once it holds the day's blocks. Killing it at that
// point must leave both blocks stored.
void SchedulesTest::aKilledOpenDayLosesNothing()
{
    Folder folder;
    const QDate day(2024, 3, 5);
    folder.book().replaceDay(4, day, morningAndAfternoon());
    QProcess process;
    process.start(QStringLiteral(SCHEDULE_DAY_CHILD),
                  {folder.data.path(), QStringLiteral("4"), QStringLiteral("03/05/2024"), QStringLiteral("open")});
    QVERIFY(process.waitForStarted());
    QVERIFY(process.waitForReadyRead(20000));
    QCOMPARE(process.readLine().trimmed(), QByteArray("2 open"));
    process.kill();
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(folder.book().dayBlocks(4, day), morningAndAfternoon());
}

void SchedulesTest::aReplacementKilledAnywhereIsWholeOrUntouched()
{
    // Skipped against a server store, where commits are not made through local file writes.
    if (TestStore::onServer())
        QSKIP("Kills a process at each of SQLite's file writes; a server's commit is its own (the posting test kills a run on the server).");
    const QDate day(2024, 3, 5);
    // Runs the helper on day 4 March 2024 for child 4 with extra arguments and returns its exit
    // code and standard output.
    const auto run = [](const Folder &folder, const QStringList &tail) {
        QProcess process;
        process.start(QStringLiteral(SCHEDULE_DAY_CHILD),
                      QStringList{folder.data.path(), QStringLiteral("4"), QStringLiteral("03/05/2024")} + tail);
        process.waitForFinished(60000);
        return std::make_pair(process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()));
    };
    // A "count" run prints one line per write moment. That line count bounds the loop below, so
    // every moment is tried both before and after its write.
    int moments = 0;
    {
        Folder folder;
        folder.book().replaceDay(4, day, morningAndAfternoon());
        const auto [code, output] = run(folder, {QStringLiteral("count")});
        QCOMPARE(code, 0);
        moments = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size();
        QVERIFY(moments > 0);
    }
    const QList<TaskBlock> replaced = {block("09:00", "11:00")};
    for (int moment = 1; moment <= moments; ++moment) {
        for (const char *when : {"before", "after"}) {
            Folder folder;
            folder.book().replaceDay(4, day, morningAndAfternoon());
            const auto [code, output] = run(folder, {QString::number(moment), QLatin1String(when)});
            // Exit code 77 is the code the helper must end with when made to stop at the chosen
            // moment.
            QCOMPARE(code, 77);
            const QList<TaskBlock> left = folder.book().dayBlocks(4, day);
            // Only two outcomes pass: the untouched two-block day, or the whole single 09:00 to
            // 11:00 replacement. Any partial mix fails and reports the moment.
            QVERIFY2(left == morningAndAfternoon() || left == replaced,
                     qPrintable(QStringLiteral("moment %1 %2 left %3 blocks").arg(moment).arg(when).arg(left.size())));
        }
    }
}

void SchedulesTest::copyingAddsOnlyMissingBlocks()
{
    Folder folder;
    ScheduleBook book = folder.book();
    const QList<QDate> dates = {QDate(2024, 3, 6), QDate(2024, 3, 7), QDate(2024, 4, 2)};
    book.replaceDay(4, dates[1], {block("07:00", "12:00")});
    // Three dates times two blocks is 6. The 7th already has 07:00 to 12:00, so 5 blocks are
    // added. The repeat adds 0 because every block is already present.
    QCOMPARE(book.copyBlocks(4, morningAndAfternoon(), dates), 5);
    QCOMPARE(book.copyBlocks(4, morningAndAfternoon(), dates), 0);
    for (const QDate &date : dates)
        QCOMPARE(book.dayBlocks(4, date), morningAndAfternoon());
    // Copying for child 4 must not touch child 5.
    QVERIFY(book.dayBlocks(5, dates[0]).isEmpty());
}

void SchedulesTest::resetBlanksTheMonthAndKeepsTasks()
{
    Folder folder;
    ScheduleBook book = folder.book();
    YearDays year = YearDays::blank();
    year.setMarked(3, 4, true);
    year.setMarked(4, 1, true);
    for (qint64 child : {1, 2})
        book.saveYear(child, year);
    book.replaceDay(1, QDate(2024, 3, 4), morningAndAfternoon());

    // Resetting March for child 2 touches one row and leaves child 1's March mark alone.
    QCOMPARE(book.resetMonth(3, 2), 1);
    QVERIFY(book.year(1).isMarked(3, 4));
    QCOMPARE(book.year(2).month(3), QString(31, u' '));
    // With no person, every row is reset. Child 2's already-blank March still counts, so the
    // result is 2: it counts rows, not changes.
    QCOMPARE(book.resetMonth(3, std::nullopt), 2);
    QVERIFY(!book.year(1).isMarked(3, 4));
    QVERIFY(book.year(1).isMarked(4, 1));
    // Resetting marks does not remove day blocks, and other months keep their marks.
    QCOMPARE(book.dayBlocks(1, QDate(2024, 3, 4)), morningAndAfternoon());
    QCOMPARE(book.resetMonth(3, 99), 0);
}

void SchedulesTest::employeesHaveTheirOwnTables()
{
    Folder folder;
    // An older folder without the employees' tables gets them when first used.
    Database closed = folder.closed();
    // Dropping both employee tables must not break the employee book; it recreates them when first
    // used.
    closed.execute(QStringLiteral("DROP TABLE \"Employee Tasks\""));
    closed.execute(QStringLiteral("DROP TABLE \"Employee Scheduling\""));
    ScheduleBook employees = folder.book(Person::employee());
    YearDays year = YearDays::blank();
    year.setMarked(5, 1, true);
    employees.saveYear(4, year);
    employees.replaceDay(4, QDate(2024, 5, 1), morningAndAfternoon());
    // addVacations returns how many dates it added, so the repeated 2 July adds 0.
    QCOMPARE(employees.addVacations(4, {QDate(2024, 7, 1), QDate(2024, 7, 2)}), 2);
    QCOMPARE(employees.addVacations(4, {QDate(2024, 7, 2)}), 0);

    // The same ID 4 in the children's book sees none of the employee's year, blocks or vacations.
    ScheduleBook children = folder.book();
    QVERIFY(!children.hasYear(4));
    QVERIFY(children.dayBlocks(4, QDate(2024, 5, 1)).isEmpty());
    QVERIFY(children.vacations(4).isEmpty());
    QCOMPARE(employees.vacations(4), (QList<QDate>{QDate(2024, 7, 1), QDate(2024, 7, 2)}));
    QCOMPARE(folder.closed().select(QStringLiteral("SELECT * FROM \"Employee Tasks\"")).size(), 2);
}

void SchedulesTest::monthDaysListMarkedDaysAndDaysWithBlocks()
{
    Folder folder;
    ScheduleBook book = folder.book();
    YearDays year = YearDays::blank();
    year.setMarked(2, 28, true);
    year.setMarked(2, 29, true);
    book.saveYear(4, year);
    book.replaceDay(4, QDate(2023, 2, 1), {block("08:00", "09:00")});
    book.replaceDay(4, QDate(2023, 3, 1), {block("08:00", "09:00")});

    // monthDays lists only days that are marked or have blocks, in date order and within the asked
    // month. The 1 March block is left out, and the 29 February mark is skipped in 2023.
    const QList<ScheduledDay> days = book.monthDays(4, QDate(2023, 2, 15));
    QCOMPARE(days.size(), 2); // the 29th does not exist in 2023
    QCOMPARE(days[0].date, QDate(2023, 2, 1));
    QVERIFY(!days[0].marked);
    QCOMPARE(days[0].blocks, QList<TaskBlock>{block("08:00", "09:00")});
    QCOMPARE(days[1].date, QDate(2023, 2, 28));
    QVERIFY(days[1].marked);
    QVERIFY(days[1].blocks.isEmpty());
    // In 2024, a leap year, the same marks give both the 28th and the 29th.
    QCOMPARE(book.monthDays(4, QDate(2024, 2, 1)).size(), 2);
    QCOMPARE(book.monthDays(4, QDate(2024, 2, 1)).last().date, QDate(2024, 2, 29));
}

void SchedulesTest::dayPlanRefusals_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    // Existing blocks are 08:00 to 12:00 and 13:00 to 14:00 on a 07:00 to 18:00 day. The last two
    // rows fit the 12:00 to 13:00 gap exactly and run up to closing, so touching an edge is
    // allowed.
    QTest::addColumn<QString>("message"); // empty: added

    const QString startExists = DayPlan::startExistsMessage();
    QTest::newRow("same start, other end") << "08:00" << "08:30" << startExists;
    QTest::newRow("same end") << "10:00" << "12:00" << DayPlan::endExistsMessage();
    QTest::newRow("end before start") << "16:00" << "15:30" << "The end time must be later than the start time.";
    QTest::newRow("empty") << "15:00" << "15:00" << "The end time must be later than the start time.";
    QTest::newRow("before opening") << "06:30" << "07:30" << "The center is open from 07:00 to 18:00 on this day.";
    QTest::newRow("after closing") << "17:00" << "18:30" << "The center is open from 07:00 to 18:00 on this day.";
    QTest::newRow("overlap") << "11:00" << "13:00" << "This time overlaps another block of the day.";
    QTest::newRow("not a time") << "" << "13:00" << "Type the start and end time as hh:mm (00:00 to 23:59).";
    QTest::newRow("touching both") << "12:00" << "13:00" << "";
    QTest::newRow("the whole evening") << "14:00" << "18:00" << "";
}

void SchedulesTest::dayPlanRefusals()
{
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(QString, message);
    // The blocks are given out of order. The check that first() is 08:00 to 12:00 shows blocks()
    // comes back sorted by start.
    DayPlan plan(QDate(2024, 3, 5), QTime(7, 0), QTime(18, 0), {block("13:00", "14:00"), block("08:00", "12:00")});
    // refusalOf runs the add and returns the Refusal it raised, or nothing. A refused add must
    // leave two blocks and a clean one gives three.
    const std::optional<Refusal> refusal = refusalOf([&] {
        plan.add({QTime::fromString(begin, QStringLiteral("HH:mm")), QTime::fromString(end, QStringLiteral("HH:mm"))});
    });
    QCOMPARE(refusal ? refusal->text() : QString(), message);
    QCOMPARE(plan.blocks().size(), message.isEmpty() ? 3 : 2);
    QCOMPARE(plan.blocks().first(), block("08:00", "12:00"));
    // Messages beginning "A schedule" must carry the Warning icon and all others Error.
    if (refusal)
        QCOMPARE(refusal->icon(), message.startsWith(QLatin1String("A schedule")) ? Refusal::Icon::Warning
                                                                                 : Refusal::Icon::Error);
}

void SchedulesTest::dragsStayInTheirFreeStretch()
{
    using Drag = DayPlan::Drag;
    // fitted takes a block index (-1 for a new block), the proposed times, the drag kind and the
    // slot length in minutes, and returns the nearest fitting block or nullopt.
    DayPlan plan(QDate(2024, 3, 5), QTime(7, 0), QTime(18, 0), {block("08:00", "10:00"), block("13:00", "14:00")});
    // Moving the first block late stops at the next block, keeping its two hours.
    QCOMPARE(plan.fitted(0, block("12:00", "14:00"), Drag::Move, 30), block("11:00", "13:00"));
    // The move from 06:00 to 08:00 is pushed to opening at 07:00 and keeps two hours, giving 07:00
    // to 09:00.
    QCOMPARE(plan.fitted(0, block("06:00", "08:00"), Drag::Move, 30), block("07:00", "09:00"));
    // Stretching stops at the neighbour and at closing; it never gets shorter than a slot.
    QCOMPARE(plan.fitted(0, block("08:00", "15:00"), Drag::Stretch, 30), block("08:00", "13:00"));
    QCOMPARE(plan.fitted(1, block("13:00", "19:00"), Drag::Stretch, 30), block("13:00", "18:00"));
    // 13:00 to 13:05 is shorter than a 20-minute slot, so it grows to 13:20.
    QCOMPARE(plan.fitted(1, block("13:00", "13:05"), Drag::Stretch, 20), block("13:00", "13:20"));
    // A new block is drawn in the free stretch it starts in, not over another block.
    QCOMPARE(plan.fitted(-1, block("10:00", "10:10"), Drag::Stretch, 60), block("10:00", "11:00"));
    QCOMPARE(plan.fitted(-1, block("12:30", "15:00"), Drag::Stretch, 30), block("12:30", "13:00"));
    // 09:00 lies inside the 08:00 to 10:00 block, so no new block can start there.
    QCOMPARE(plan.fitted(-1, block("09:00", "09:30"), Drag::Stretch, 30), std::nullopt);
    // The start snaps down to the hour (12:50 becomes 12:00) and the end stays at the next block,
    // 13:00.
    QCOMPARE(plan.fitted(-1, block("12:50", "13:00"), Drag::Stretch, 60), block("12:00", "13:00"));
    // replace swaps in the fitted block. The result ends exactly where the next block starts,
    // which is allowed.
    plan.replace(0, *plan.fitted(0, block("12:00", "14:00"), Drag::Move, 30));
    QCOMPARE(plan.blocks(), (QList<TaskBlock>{block("11:00", "13:00"), block("13:00", "14:00")}));
    // snapped rounds down to a multiple of the slot: 9:47 becomes 9:40 with 20-minute slots and
    // 9:00 with 60.
    QCOMPARE(DayPlan::snapped(QTime(9, 47), 20), QTime(9, 40));
    QCOMPARE(DayPlan::snapped(QTime(9, 47), 60), QTime(9, 0));
}

void SchedulesTest::loadedBlocksClipToTheHours()
{
    DayPlan plan(QDate(2024, 3, 5), QTime(7, 0), QTime(18, 0),
                 {block("06:00", "09:00"), block("17:00", "19:00"), block("05:00", "06:30")});
    // 06:00 to 09:00 is cut to 07:00 to 09:00 and 17:00 to 19:00 to 17:00 to 18:00. 05:00 to 06:30
    // ends before opening and is dropped.
    plan.clipToHours();
    QCOMPARE(plan.blocks(), (QList<TaskBlock>{block("07:00", "09:00"), block("17:00", "18:00")}));
}

void SchedulesTest::cliPrintsTheMonth()
{
    Folder folder;
    const qint64 child = folder.addChild(QStringLiteral("Amy"));
    ScheduleBook book = folder.book();
    YearDays year = YearDays::blank();
    year.setMarked(3, 4, true);
    year.setMarked(3, 5, true);
    book.saveYear(child, year);
    book.replaceDay(child, QDate(2024, 3, 4), morningAndAfternoon());
    // The April block lies outside the requested month, so the CLI must not list it.
    book.replaceDay(child, QDate(2024, 4, 4), morningAndAfternoon());

    QProcess process;
    process.start(QStringLiteral(KETORA_CLI), {QStringLiteral("schedule"), QStringLiteral("--data"), folder.data.path(),
                                               QStringLiteral("--child"), QString::number(child),
                                               QStringLiteral("--month"), QStringLiteral("03/2024"), QStringLiteral("--json")});
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitCode(), 0);
    const QJsonObject document = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    QCOMPARE(document.value(QStringLiteral("childId")).toInteger(), child);
    QCOMPARE(document.value(QStringLiteral("month")).toString(), QStringLiteral("03/2024"));
    const QJsonArray days = document.value(QStringLiteral("days")).toArray();
    // Only 4 and 5 March are marked, so two days appear, and the 4th carries both blocks.
    QCOMPARE(days.size(), 2);
    const QJsonObject first = days[0].toObject();
    QCOMPARE(first.value(QStringLiteral("date")).toString(), QStringLiteral("03/04/2024"));
    QVERIFY(first.value(QStringLiteral("marked")).toBool());
    const QJsonArray blocks = first.value(QStringLiteral("blocks")).toArray();
    QCOMPARE(blocks.size(), 2);
    QCOMPARE(blocks[1].toObject().value(QStringLiteral("begin")).toString(), QStringLiteral("13:00"));
    QCOMPARE(blocks[1].toObject().value(QStringLiteral("end")).toString(), QStringLiteral("17:00"));
    // 13:00 to 17:00 gives 240 minutes.
    QCOMPARE(blocks[1].toObject().value(QStringLiteral("minutes")).toInt(), 240);
    QVERIFY(days[1].toObject().value(QStringLiteral("blocks")).toArray().isEmpty());

    // Without --json the same month is printed as text lines: date, weekday, state, then the
    // blocks or "(no blocks)".
    process.start(QStringLiteral(KETORA_CLI), {QStringLiteral("schedule"), QStringLiteral("--data"), folder.data.path(),
                                               QStringLiteral("--child"), QString::number(child),
                                               QStringLiteral("--month"), QStringLiteral("03/2024")});
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("03/04/2024  Mon  scheduled   07:00-12:00 13:00-17:00")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("03/05/2024  Tue  scheduled   (no blocks)")), qPrintable(text));
}

void SchedulesTest::cliRefusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Exit code 1 means the arguments parsed but the child was not found. Exit code 2 means the
    // arguments themselves were rejected.
    QTest::newRow("no such child") << QStringList{"--child", "999", "--month", "03/2024"} << 1 << "there is no child 999";
    QTest::newRow("no child") << QStringList{"--month", "03/2024"} << 2 << "--child ID";
    QTest::newRow("child not a number") << QStringList{"--child", "x", "--month", "03/2024"} << 2 << "--child ID";
    QTest::newRow("no month") << QStringList{"--child", "1"} << 2 << "--month mm/yyyy";
    QTest::newRow("month 13") << QStringList{"--child", "1", "--month", "13/2024"} << 2 << "--month mm/yyyy";
    QTest::newRow("a date") << QStringList{"--child", "1", "--month", "03/05/2024"} << 2 << "--month mm/yyyy";
}

void SchedulesTest::cliRefusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // The folder has no children, so child 1 does not exist either. The month rows still get exit
    // 2, so arguments are checked before the child is looked up.
    Folder folder;
    QProcess process;
    process.start(QStringLiteral(KETORA_CLI),
                  QStringList{QStringLiteral("schedule"), QStringLiteral("--data"), folder.data.path()} + arguments);
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitCode(), exitCode);
    const QString error = QString::fromUtf8(process.readAllStandardError());
    // A refusal is written to standard error only, and standard output must stay empty.
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY(process.readAllStandardOutput().isEmpty());
}

// Runs the suite on a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(SchedulesTest)
#include "tst_schedules.moc"
