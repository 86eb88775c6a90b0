/*
 * Covers the monthly time window and its helpers for one seeded center: strict parsing of typed
 * times, the day rows and cells readTimesMonth builds, and the outcomes and refusals of
 * applyTimeEdit. It also covers saveEventDetails for billing, classrooms and moved times,
 * staff-to-child ratios at a moment from staffRatiosAt, and saving attendance periods. Center
 * seeds the records with seedTimesCenter and writes events with writeClockEvent. Edits go through
 * the edit helper on a fixed Monday, and refusals are compared through refusalTextOf, which yields
 * an empty string where the call is accepted.
 */
#include "attendance/AttendancePeriods.h"
#include "base/ClockTime.h"
#include "attendance/EventDetails.h"
#include "attendance/StaffRatios.h"
#include "attendance/TimesCenter.h"
#include "attendance/TimesReview.h"
#include "store/Database.h"
#include "store/PeriodFiles.h"
#include "support/RefusalOf.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QtTest>

using namespace ketora;

namespace {

// Every TimeEdit built by edit() uses this date.
const QDate monday(2024, 3, 4);

// The small center of tests/attendance/TimesCenter.h, and what the engine tests read back.
struct Center : TestFolder {
    Center() { seedTimesCenter(data); }

    // A signerType of 0 writes the event as this program would; values above 0 write it as the
    // time clock would.
    void clock(Person kind, qint64 person, QDate date, const char *time, bool in,
               int signerType = 0, const FieldValues &more = {})
    {
        writeClockEvent(data, kind, person, date, time, in, signerType, more);
    }

    // The day's cells as the window shows them: "07:30 11:00 -- 12:00".
    QString cells(const PersonId &person, QDate date, QDate today = QDate(2024, 3, 20)) const
    {
        for (const TimesDay &day : readTimesMonth(data, person, date, today).days) {
            if (day.date != date)
                continue;
            QStringList texts;
            for (const auto &cell : day.cells)
                texts.append(cell ? clockText(cell->time) : QStringLiteral("--"));
            return texts.join(QLatin1Char(' '));
        }
        return QStringLiteral("(no row)");
    }

    QList<ClockEvent> events(const PersonId &person, QDate date) const
    {
        return readClockEvents(data, person.kind, person.id, date, date);
    }
};

// Child 7 (family 40, classroom 2) and employee 30 (classroom 2) come from the seeded center.
const PersonId cal{Person::child(), 7};
const PersonId eve{Person::employee(), 30};

TimeEdit edit(const PersonId &person, Direction direction, const QString &oldText,
              const QString &newText, bool assistantMode = false)
{
    // The mode is the only user right these edits vary: Assistant or Unrestricted.
    return TimeEdit{person, monday, direction, oldText, newText,
                    assistantMode ? UserMode::Assistant : UserMode::Unrestricted};
}

} // namespace

class TimeWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clockTimesAreReadStrictly_data();
    void clockTimesAreReadStrictly();
    void eventsFillTheirDirectionsCells();
    void aMonthListsItsDaysUpToToday();
    void typedTimesAddChangeAndClearEvents();
    void refusedEditsStoreNothing_data();
    void refusedEditsStoreNothing();
    void pairsStayInOrder_data();
    void pairsStayInOrder();
    void employeeTimesCarryTheEmployeesClassroom();
    void billingDetailsKeepWhoEnteredTheEvent();
    void employeeDetailsMoveAndClassrooms();
    void staffRatiosCountWhoIsPresent();
    void attendancePeriodsKeepWhatIsNotTyped();
};

void TimeWindowsTest::clockTimesAreReadStrictly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("read");
    QTest::newRow("colon") << "07:30" << "07:30";
    // Two forms are accepted: "HH:mm" and four bare digits. Each row with an empty expectation
    // must be rejected outright, not wrapped or clamped.
    QTest::newRow("four digits") << "0730" << "07:30";
    QTest::newRow("last minute") << "23:59" << "23:59";
    QTest::newRow("three digits") << "730" << "";
    QTest::newRow("minute 60") << "2460" << "";
    QTest::newRow("hour 24") << "24:30" << "";
    QTest::newRow("minutes 75") << "10:75" << "";
    QTest::newRow("letters") << "ab:cd" << "";
    QTest::newRow("sign") << "-1:30" << "";
}

void TimeWindowsTest::clockTimesAreReadStrictly()
{
    QFETCH(QString, typed);
    QFETCH(QString, read);
    const std::optional<QTime> time = readClockTime(typed);
    // A rejected time compares as an empty string.
    QCOMPARE(time ? clockText(*time) : QString(), read);
}

void TimeWindowsTest::eventsFillTheirDirectionsCells()
{
    Center center;
    center.clock(Person::child(), 7, monday, "13:00", true);
    center.clock(Person::child(), 7, monday, "07:30", true);
    center.clock(Person::child(), 7, monday, "11:00", false);
    center.clock(Person::child(), 7, monday, "12:00", false);
    // The cells alternate IN and OUT per pair. 07:30 and 11:00 fill pair one; the 12:00 OUT
    // follows another OUT, so it opens pair two with an empty IN; 13:00 starts pair three.
    QCOMPARE(center.cells(cal, monday), QStringLiteral("07:30 11:00 -- 12:00 13:00"));

    const QDate tuesday = monday.addDays(1);
    center.clock(Person::child(), 7, tuesday, "12:00", false);
    // A lone OUT leaves its pair's IN cell empty.
    QCOMPARE(center.cells(cal, tuesday), QStringLiteral("-- 12:00"));

    // Nine stays in a day are all listed: nothing beyond the eighth pair is dropped.
    const QDate wednesday = monday.addDays(2);
    // Hours 7 to 15 give nine stays, from 07:00-07:30 through 15:00-15:30.
    for (int hour = 7; hour < 16; ++hour) {
        const QByteArray in = QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')).toLatin1();
        const QByteArray out = QStringLiteral("%1:30").arg(hour, 2, 10, QLatin1Char('0')).toLatin1();
        center.clock(Person::child(), 7, wednesday, in.constData(), true);
        center.clock(Person::child(), 7, wednesday, out.constData(), false);
    }
    const TimesMonth month = readTimesMonth(center.data, cal, monday, QDate(2024, 3, 20));
    // The month reports nine pairs, matching Wednesday's nine stays.
    QCOMPARE(month.pairCount(), 9);
    QVERIFY(center.cells(cal, wednesday).endsWith(QLatin1String("15:00 15:30")));
}

void TimeWindowsTest::aMonthListsItsDaysUpToToday()
{
    Center center;
    // A month nobody clocked in has no file and no rows.
    QVERIFY(readTimesMonth(center.data, cal, QDate(2024, 2, 1), QDate(2024, 3, 20)).days.isEmpty());

    center.clock(Person::child(), 7, QDate(2024, 2, 12), "08:00", true);
    const TimesMonth february = readTimesMonth(center.data, cal, QDate(2024, 2, 1), QDate(2024, 3, 20));
    // February 2024 has 29 days, and the whole month lies before today, so every day gets a row.
    // days[11] is 02/12, whose single IN fills one cell.
    QCOMPARE(february.days.size(), 29);
    QCOMPARE(february.days.first().date, QDate(2024, 2, 1));
    QCOMPARE(february.days.last().date, QDate(2024, 2, 29));
    QCOMPARE(february.days[11].cells.size(), 1);

    center.clock(Person::child(), 7, monday, "08:00", true);
    const TimesMonth march = readTimesMonth(center.data, cal, monday, QDate(2024, 3, 20));
    // In the current month, rows stop at today, 03/20, giving 20 rows.
    QCOMPARE(march.days.size(), 20);
    QCOMPARE(march.days.last().date, QDate(2024, 3, 20));

    // Opening the window makes this month's and last week's files.
    ensureRecentTimeFiles(center.data, Person::employee(), QDate(2024, 4, 3));
    // Employee time files are named "ETme" plus month and two-digit year. For 04/03 the week
    // before reaches into March, so the March file is made too.
    QVERIFY(center.data.exists(QStringLiteral("ETme0424.MDB")));
    QVERIFY(center.data.exists(QStringLiteral("ETme0324.MDB")));
}

void TimeWindowsTest::typedTimesAddChangeAndClearEvents()
{
    Center center;
    using Outcome = TimeEditResult::Outcome;
    // "0730" is accepted in the four-digit form and stored as 07:30.
    QCOMPARE(applyTimeEdit(center.data, edit(cal, Direction::In, "", "0730")).outcome, Outcome::Added);
    QCOMPARE(applyTimeEdit(center.data, edit(cal, Direction::Out, "", "11:45")).outcome, Outcome::Added);
    QList<ClockEvent> events = center.events(cal, monday);
    QCOMPARE(events.size(), 2);
    // A typed event carries the family and the child's classroom, program and rates.
    const Row &arrival = events[0].row;
    QVERIFY(events[0].in);
    QCOMPARE(clockText(events[0].time), QStringLiteral("07:30"));
    // SignerID is the child's family, ClientID 40. The copied values match the seeded child's
    // classroom 2, program 3, BillTypeRate 2, rate 5, BillTypeSub 1 and subsidy 6.
    QCOMPARE(arrival.integer("SignerID"), 40);
    QCOMPARE(arrival.integer("SignerType"), 0);
    const QList<qint64> copied{arrival.integer("Class"), arrival.integer("Program"),
                               arrival.integer("BillTypeRate"), arrival.integer("Rate"),
                               arrival.integer("BillTypeSub"), arrival.integer("Subsidy")};
    QCOMPARE(copied, (QList<qint64>{2, 3, 2, 5, 1, 6}));

    QCOMPARE(applyTimeEdit(center.data, edit(cal, Direction::Out, "11:45", "12:15")).outcome,
             Outcome::Changed);
    // Retyping the same text stores nothing and reports Unchanged.
    QCOMPARE(applyTimeEdit(center.data, edit(cal, Direction::Out, "12:15", "12:15")).outcome,
             Outcome::Unchanged);
    QCOMPARE(center.cells(cal, monday), QStringLiteral("07:30 12:15"));
    // Clearing the IN removes that event, so the OUT stays alone: "-- 12:15".
    QCOMPARE(applyTimeEdit(center.data, edit(cal, Direction::In, "07:30", "")).outcome, Outcome::Removed);
    QCOMPARE(center.cells(cal, monday), QStringLiteral("-- 12:15"));

    // A time typed into a month without a file makes the file whole first.
    const QDate may(2024, 5, 2);
    // Built without edit() because the date is in May, and with no mode given, so it takes
    // TimeEdit's default.
    QCOMPARE(applyTimeEdit(center.data, TimeEdit{cal, may, Direction::In, "", "09:00"}).outcome,
             Outcome::Added);
    QCOMPARE(center.events(cal, may).size(), 1);
}

void TimeWindowsTest::refusedEditsStoreNothing_data()
{
    QTest::addColumn<int>("signerType");
    QTest::addColumn<bool>("assistantMode");
    QTest::addColumn<bool>("fingerprint");
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("message");   // empty: the edit is made
    const QString invalid = invalidTimeMessage();
    QTest::newRow("three digits") << 0 << false << false << "08:00" << "730" << invalid;
    QTest::newRow("minute 60") << 0 << false << false << "08:00" << "2460" << invalid;
    QTest::newRow("hour 24") << 0 << false << false << "08:00" << "24:30" << invalid;
    // A malformed time is refused even when the cell was empty, before anything is added.
    QTest::newRow("into an empty cell") << 0 << false << false << "" << "2460" << invalid;
    // signerType 1 marks a time-clock event; an assistant may neither clear nor change one.
    QTest::newRow("clock time cleared by an assistant")
        << 1 << true << false << "08:00" << ""
        << "You do not have the correct user rights to remove this time.";
    QTest::newRow("clock time changed by an assistant")
        << 1 << true << false << "08:00" << "08:10"
        << "You do not have the correct user rights to change this time.";
    // The fingerprint lock applies to clock events of signer types 1 and 3 and refuses both change
    // and removal. The last row shows it does not cover an event this program wrote (signerType
    // 0).
    QTest::newRow("fingerprint-verified time changed")
        << 1 << false << true << "08:00" << "08:10"
        << "This time has been verified by fingerprint, it cannot be changed anymore.";
    QTest::newRow("fingerprint-verified time cleared")
        << 3 << false << true << "08:00" << ""
        << "This time has been verified by fingerprint, it cannot be removed.";
    // Without the assistant restriction or a fingerprint, the office may clear a clock time.
    QTest::newRow("clock time cleared by the office") << 1 << false << false << "08:00" << "" << "";
    QTest::newRow("staff time changed by an assistant") << 0 << true << true << "08:00" << "08:10" << "";
}

void TimeWindowsTest::refusedEditsStoreNothing()
{
    QFETCH(int, signerType);
    QFETCH(bool, assistantMode);
    QFETCH(bool, fingerprint);
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, message);
    Center center;
    // SignerID 40 ties the event to the family whose fingerprint file "40.mdb" may be written
    // below.
    center.clock(Person::child(), 7, monday, "08:00", true, signerType, {{QStringLiteral("SignerID"), 40}});
    if (fingerprint) {
        // The time clock marks the family's enrolled fingerprints with the family's number.
        center.data.writeFile(QStringLiteral("40.mdb"), QByteArray());
    }
    const QString before = center.cells(cal, monday);
    QCOMPARE(refusalTextOf([&] { applyTimeEdit(center.data, edit(cal, Direction::In, oldText, newText, assistantMode)); }),
             message);
    if (!message.isEmpty()) {
        // A refusal leaves both the displayed cells and the stored signer type as they were.
        QCOMPARE(center.cells(cal, monday), before);
        QCOMPARE(center.events(cal, monday).first().signerType, signerType);
    } else {
        QVERIFY(center.cells(cal, monday) != before);
    }
}

void TimeWindowsTest::pairsStayInOrder_data()
{
    QTest::addColumn<int>("pair");
    QTest::addColumn<bool>("arrival");
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<bool>("refused");
    // The day: In 1 08:00, Out 1 12:00, In 2 13:00.
    QTest::newRow("departure before its arrival") << 0 << false << "12:00" << "07:30" << true;
    // An OUT equal to its IN is allowed here, unlike roster clocking, which refuses an OUT at the
    // IN's minute.
    QTest::newRow("departure at its arrival") << 0 << false << "12:00" << "08:00" << false;
    QTest::newRow("arrival after its departure") << 0 << true << "08:00" << "12:30" << true;
    QTest::newRow("second departure before its arrival") << 1 << false << "" << "12:30" << true;
    QTest::newRow("second departure after its arrival") << 1 << false << "" << "17:00" << false;
}

void TimeWindowsTest::pairsStayInOrder()
{
    QFETCH(int, pair);
    QFETCH(bool, arrival);
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(bool, refused);
    Center center;
    center.clock(Person::child(), 7, monday, "08:00", true);
    center.clock(Person::child(), 7, monday, "12:00", false);
    center.clock(Person::child(), 7, monday, "13:00", true);
    const QString before = center.cells(cal, monday);
    TimeEdit typed = edit(cal, arrival ? Direction::In : Direction::Out, oldText, newText);
    // pair is set after edit() because the helper always targets its own default pair.
    typed.pair = pair;
    QCOMPARE(refusalTextOf([&] { applyTimeEdit(center.data, typed); }),
             refused ? departureBeforeArrivalMessage() : QString());
    // The cells change exactly when the edit was accepted.
    QCOMPARE(center.cells(cal, monday) == before, refused);
}

void TimeWindowsTest::employeeTimesCarryTheEmployeesClassroom()
{
    Center center;
    QCOMPARE(applyTimeEdit(center.data, edit(eve, Direction::In, "", "06:55")).outcome, TimeEditResult::Outcome::Added);
    const QList<ClockEvent> events = center.events(eve, monday);
    QCOMPARE(events.size(), 1);
    // An employee's typed event copies the employee's classroom 2 into Class1. It goes into the
    // March employee file, since Monday is in March.
    QCOMPARE(events[0].row.integer("Class1"), 2);
    QCOMPARE(events[0].row.integer("EmployeeID"), 30);
    QVERIFY(center.data.exists(QStringLiteral("ETme0324.MDB")));
}

void TimeWindowsTest::billingDetailsKeepWhoEnteredTheEvent()
{
    Center center;
    // Signed by 93 with signer type 1, so the event counts as a parent's time-clock entry. The
    // change below moves it to classroom 1 at rate 9.
    center.clock(Person::child(), 7, monday, "08:00", true, 1,
                 {{QStringLiteral("SignerID"), 93}, {QStringLiteral("Class"), 2}});
    EventDetailsChange change;
    change.person = cal;
    change.event = *findClockEvent(center.data, cal, monday, Direction::In, QTime(8, 0));
    change.date = monday;
    change.timeText = QStringLiteral("08:00");
    change.direction = Direction::In;
    change.billing.classroom = 1;
    change.billing.rate = 9;

    // An assistant may not touch a parent's time at all.
    change.mode = UserMode::Assistant;
    // The assistant's refusal leaves the stored classroom at 2.
    QCOMPARE(refusalTextOf([&] { saveEventDetails(center.data, change); }), lockedTimeMessage(UserMode::Assistant, false));
    QCOMPARE(center.events(cal, monday).first().row.integer("Class"), 2);

    // The office may: the classroom and rate change, the parent stays the one who signed.
    change.mode = UserMode::Unrestricted;
    saveEventDetails(center.data, change);
    const ClockEvent saved = center.events(cal, monday).first();
    QCOMPARE(saved.row.integer("Class"), 1);
    QCOMPARE(saved.row.integer("Rate"), 9);
    QCOMPARE(saved.signerType, 1);
    QCOMPARE(saved.row.integer("SignerID"), 93);
    QCOMPARE(clockText(saved.time), QStringLiteral("08:00"));
    QVERIFY(saved.in);

    // An event removed meanwhile saves nothing.
    QCOMPARE(applyTimeEdit(center.data, edit(cal, Direction::In, "08:00", "")).outcome,
             TimeEditResult::Outcome::Removed);
    // Once the event is gone the save is refused and does not bring the event back.
    QVERIFY(!refusalTextOf([&] { saveEventDetails(center.data, change); }).isEmpty());
    QVERIFY(center.events(cal, monday).isEmpty());
}

void TimeWindowsTest::employeeDetailsMoveAndClassrooms()
{
    Center center;
    center.clock(Person::employee(), 30, monday, "07:00", true, 1, {{QStringLiteral("Class1"), 2}});
    EventDetailsChange change;
    change.person = eve;
    change.event = *findClockEvent(center.data, eve, monday, Direction::In, QTime(7, 0));
    change.date = monday;
    change.direction = Direction::In;
    // Index 2 of classrooms is stored as Class3. The event's own Class1 value 2 is kept.
    change.classrooms[2] = 1;

    const QStringList badTimes{QStringLiteral("__:__"), QStringLiteral("7:00"),
                               QStringLiteral("24:10"), QStringLiteral("07:60")};
    // Shape errors such as "__:__" and a one-digit hour share one message; an hour of 24 or more
    // and a minute of 60 or more each have their own.
    const QStringList messages{QStringLiteral("Incorrect time format, try again."),
                               QStringLiteral("Incorrect time format, try again."),
                               QStringLiteral("There cannot be more than 24 hours in a day"),
                               QStringLiteral("There cannot be more than 60 minutes in a day")};
    for (int i = 0; i < badTimes.size(); ++i) {
        change.timeText = badTimes[i];
        QCOMPARE(refusalTextOf([&] { saveEventDetails(center.data, change); }), messages[i]);
    }

    // Classrooms alone: the clock's mark stays.
    change.timeText = QStringLiteral("07:00");
    // Same date and time: only classrooms change, so the clock's SignerType 1 stays.
    saveEventDetails(center.data, change);
    ClockEvent saved = center.events(eve, monday).first();
    QCOMPARE(saved.row.integer("Class1"), 2);
    QCOMPARE(saved.row.integer("Class3"), 1);
    QCOMPARE(saved.signerType, 1);

    // A moved time is entered here.
    change.event = saved;
    change.timeText = QStringLiteral("06:45");
    change.date = monday.addDays(1);
    // Moving the time or date takes the event off Monday and re-enters it on Tuesday with
    // SignerType 0, as a time entered in this program.
    saveEventDetails(center.data, change);
    QVERIFY(center.events(eve, monday).isEmpty());
    saved = center.events(eve, monday.addDays(1)).first();
    QCOMPARE(clockText(saved.time), QStringLiteral("06:45"));
    QCOMPARE(saved.signerType, 0);
}

void TimeWindowsTest::staffRatiosCountWhoIsPresent()
{
    Center center;
    // With no events that day, the table says there are no times at all.
    QVERIFY(!staffRatiosAt(center.data, monday, QTime(9, 0)).hasTimes);

    const FieldValues toddlers{{QStringLiteral("Class"), 2}};
    center.clock(Person::child(), 7, monday, "08:00", true, 0, toddlers);
    center.clock(Person::child(), 7, monday, "12:00", false, 0, toddlers);
    // Child 8 belongs to the infants but was clocked into the toddlers' room that day.
    center.clock(Person::child(), 8, monday, "08:00", true, 0, toddlers);
    center.clock(Person::child(), 8, monday, "10:00", false, 0, toddlers);
    center.clock(Person::child(), 8, monday, "10:30", true, 0, toddlers);
    // The employee works both rooms.
    center.clock(Person::employee(), 30, monday, "07:00", true, 0,
                 {{QStringLiteral("Class1"), 2}, {QStringLiteral("Class2"), 1}});

    struct Moment { const char *time; int toddlers; int staff; };
    // Each moment is checked against these events. At 08:00 an IN counts from its own minute. At
    // 10:15 child 8 is out (since 10:00); at 10:45 he is back (since 10:30). At 12:00 child 7's
    // OUT still counts him at that minute, and by 12:15 he is gone. Employee 30 is counted in both
    // rooms, so staffTotal is twice the per-room staff.
    const Moment moments[] = {{"07:59", 0, 1}, {"08:00", 2, 1}, {"10:15", 1, 1},
                              {"10:45", 2, 1}, {"12:00", 2, 1}, {"12:15", 1, 1}};
    for (const Moment &moment : moments) {
        const StaffRatioTable table = staffRatiosAt(center.data, monday, *readClockTime(QLatin1String(moment.time)));
        QVERIFY(table.hasTimes);
        QCOMPARE(table.classrooms.size(), 2);
        // Index 0 is Infants (classroom 1) and index 1 is Toddlers (classroom 2).
        const ClassroomRatio &infants = table.classrooms[0];
        const ClassroomRatio &room = table.classrooms[1];
        QCOMPARE(infants.classroom, QStringLiteral("Infants"));
        QCOMPARE(room.classroom, QStringLiteral("Toddlers"));
        QCOMPARE(room.children, moment.toddlers);
        QCOMPARE(room.staff, moment.staff);
        QCOMPARE(infants.staff, moment.staff);
        QCOMPARE(infants.children, 0);
        QCOMPARE(table.staffTotal, 2 * moment.staff);
        QCOMPARE(table.childTotal, moment.toddlers);
    }

    // Five toddlers for one teacher exceed a ratio of 4; four do not.
    for (qint64 child = 100; child < 103; ++child)
        center.clock(Person::child(), child, monday, "09:00", true, 0, toddlers);
    StaffRatioTable table = staffRatiosAt(center.data, monday, QTime(9, 30));
    // At 09:30 the toddlers are 7, 8, 100, 101 and 102. Five for one teacher reads "5.0", over the
    // ratio of 4.
    QCOMPARE(table.classrooms[1].children, 5);
    QCOMPARE(ratioText(table.classrooms[1].currentRatio), QStringLiteral("5.0"));
    QVERIFY(table.classrooms[1].exceeded());
    QVERIFY(!table.classrooms[0].exceeded());
    table = staffRatiosAt(center.data, monday, QTime(10, 15));
    // At 10:15 child 8 is out, leaving four, which equals the ratio of 4 and is not exceeded.
    QCOMPARE(table.classrooms[1].children, 4);
    QCOMPARE(table.classrooms[1].currentText(), QStringLiteral("4.0"));
    QVERIFY(!table.classrooms[1].exceeded());

    // Children without any staff member are the worst case, not a ratio of 0.
    QCOMPARE(table.classrooms[0].currentText(), QStringLiteral("0.0"));
    // Child 8 enters the infants' room at 10:10 and the employee leaves both rooms at 10:20. At
    // 10:30 the infants' room has a child and no staff.
    center.clock(Person::child(), 8, monday, "10:10", true, 0, {{QStringLiteral("Class"), 1}});
    center.clock(Person::employee(), 30, monday, "10:20", false, 0,
                 {{QStringLiteral("Class1"), 2}, {QStringLiteral("Class2"), 1}});
    table = staffRatiosAt(center.data, monday, QTime(10, 30));
    QCOMPARE(table.classrooms[0].children, 1);
    QCOMPARE(table.classrooms[0].staff, 0);
    QCOMPARE(table.classrooms[0].currentText(), QStringLiteral("no staff"));
    QVERIFY(table.classrooms[0].exceeded());
}

void TimeWindowsTest::attendancePeriodsKeepWhatIsNotTyped()
{
    Center center;
    // Twelve boxes; an unfilled box saves no time, and it reads back as nullopt.
    std::array<QString, 12> typed;
    typed[0] = QStringLiteral("07:00");
    typed[1] = QStringLiteral("0930");
    // nullopt means the save was accepted; a refusal returns a value.
    QCOMPARE(saveAttendancePeriods(center.data, typed), std::nullopt);
    AttendancePeriods periods = readAttendancePeriods(center.data);
    QCOMPARE(periods[0], std::optional<QTime>(QTime(7, 0)));
    QCOMPARE(periods[1], std::optional<QTime>(QTime(9, 30)));
    QCOMPARE(periods[2], std::nullopt);

    // An emptied box keeps its time; a bad one refuses the whole save.
    typed[0].clear();
    typed[1] = QStringLiteral("10:00");
    typed[3] = QStringLiteral("25:00");
    QVERIFY(saveAttendancePeriods(center.data, typed).has_value());
    // The 25:00 in box 3 refused the whole save, so box 1 kept 09:30 rather than the new 10:00.
    QCOMPARE(readAttendancePeriods(center.data)[1], std::optional<QTime>(QTime(9, 30)));
    typed[3].clear();
    QCOMPARE(saveAttendancePeriods(center.data, typed), std::nullopt);
    periods = readAttendancePeriods(center.data);
    // Box 0 was cleared before both saves yet still reads 07:00: an emptied box keeps its stored
    // time.
    QCOMPARE(periods[0], std::optional<QTime>(QTime(7, 0)));
    QCOMPARE(periods[1], std::optional<QTime>(QTime(10, 0)));
}

QTEST_GUILESS_MAIN(TimeWindowsTest)
#include "tst_timewindows.moc"
