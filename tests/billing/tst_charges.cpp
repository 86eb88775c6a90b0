// The day charges and period amounts of each billing type.

#include "BillingFixture.h"
#include "billing/ChargeMath.h"
#include "store/FileLayout.h"

#include <QtTest>

using namespace ketora;

namespace {

// `monday` and `sunday` bound the one-week period most tests bill, Monday first, so a bill's day
// index 0 is Monday and index 4 is Friday; `today` lies after that week and is passed as the third
// argument of every `bill` call.
const QDate monday(2024, 3, 4);
const QDate sunday(2024, 3, 10);
const QDate today(2024, 3, 20);

// A copy: callers pass the result of a run that ends with the statement.
ChildBill onlyChild(const BillingResult &result)
{
    // Every caller expects exactly one billed child; any other count stops the whole run with
    // qFatal, printing the count and the result's `question` text so the output shows why billing
    // produced no bill or extra ones.
    if (result.children.size() != 1)
        qFatal("expected one child billed, got %d: %s", int(result.children.size()),
               qPrintable(result.question));
    // Binding this returned value to a const reference, as the tests do, extends its lifetime to
    // the caller's scope, so `bill` stays usable after the BillingResult it came from is gone.
    return result.children.first();
}

QString hhmm(int minutes)
{
    // Formats a minute count as zero-padded hours and minutes: 8 * 60 + 140 = 620 gives "10:20"
    // and 65 gives "01:05"; tests use it to turn a start time plus a duration into a stay's end.
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// "40 0 12" -> the amounts.
QList<Money> amounts(const QString &text)
{
    QList<Money> result;
    // Splitting drops empty parts, so extra spaces between amounts do no harm; the parts are
    // parsed in order, one entry per day of the period, to line up with dayAmounts.
    for (const QString &amount : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        result.append(*Money::parse(amount));
    return result;
}

// The member pointer picks the per-day column to collect, such as &DayBill::care, &DayBill::extra
// or &DayBill::subsidy, so one helper serves all of them; the list is in day order, so comparing
// it with amounts() checks each value and the number of days.
QList<Money> dayAmounts(const ChildBill &bill, Money DayBill::*amount)
{
    QList<Money> result;
    for (const DayBill &day : bill.days)
        result.append(day.*amount);
    return result;
}

// The type a test row names: "Hourly" .. "Progressive".
BillingType typeNamed(const QString &name)
{
    // A name's index in this list goes straight to billingTypeOf, so "Hourly" passes 0 and
    // "Progressive" 5; reordering the list changes which type each test row gets.
    static const QStringList names = {QStringLiteral("Hourly"), QStringLiteral("Daily"), QStringLiteral("Weekly"),
                                      QStringLiteral("Biweekly"), QStringLiteral("Monthly"), QStringLiteral("Progressive")};
    return *billingTypeOf(names.indexOf(name));
}

// Monday through Friday open, Saturday and Sunday closed; index 0 is Monday because every period
// that uses it starts on `monday`, and periodOvertime indexes it by day % 7 to skip weekends.
const std::array<bool, 7> weekdays = {true, true, true, true, true, false, false};

} // namespace

// Each slot runs billing end to end through BillingFixture: it adds rates, a family and a child,
// records stays, bills a period and compares the ChildBill amounts; QtTest runs each slot once for
// every row its same-named _data slot adds.
class ChargesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void overtimeArithmetic_data();
    void overtimeArithmetic();
    void hourly_data();
    void hourly();
    void hourlyFollowsTheSchedule();
    void dailyOvertimeOfEachRoundoff_data();
    void dailyOvertimeOfEachRoundoff();
    void dailyPricesByDaysOfCare();
    void dailyRegisteredDaysChargeAbsences();
    void dailyOverSixteenDays();
    void weeklyWithClosedDayCredit();
    void monthlyOnlyInTheWeekThatStartsAMonth();
    void labels();
    void tuitionReplacesEverything();
    void attendanceAfterClosingCountsNothing();
    void rateNamesAreThoseOfTheTableLayouts();
    void biweeklyAndSemimonthly_data();
    void biweeklyAndSemimonthly();
    void holidayCreditsUpToTheirCap_data();
    void holidayCreditsUpToTheirCap();
    void periodOvertime_data();
    void periodOvertime();
    void dailyAddOns_data();
    void dailyAddOns();
};

void ChargesTest::overtimeArithmetic_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<double>("roundoff"); // 0: not set
    QTest::addColumn<QString>("expected");
    // With roundoff 999, overtime of any length costs the rate once, so 70 minutes at 5.00 gives
    // 5; with 99 a part hour counts as a whole one, so 70 minutes bills as two hours, 10.
    QTest::newRow("flat 999") << 5.0 << 70 << 999.0 << "5";
    QTest::newRow("99 part hour is an hour") << 5.0 << 70 << 99.0 << "10";
    QTest::newRow("99 whole hours") << 5.0 << 120 << 99.0 << "10";
    // Roundoff 15 rounds the leftover minutes to a quarter hour: 70 minutes is an hour and 10,
    // rounded up to 75 minutes, 1.25 hours at 5.00 = 6.25; 67 leaves 7 minutes, which round down
    // to 0, so one hour, 5.
    QTest::newRow("15 rounds 10 min to 15") << 5.0 << 70 << 15.0 << "6.25";
    QTest::newRow("15 rounds 7 min to 0") << 5.0 << 67 << 15.0 << "5";
    QTest::newRow("15 rounds 7.5 up") << 4.0 << 30 << 15.0 << "2";
    // With no roundoff, time is charged by the minute: 61 minutes at 6.00 an hour = 6.1.
    QTest::newRow("unset is per minute") << 6.0 << 61 << 0.0 << "6.1";
}

void ChargesTest::overtimeArithmetic()
{
    QFETCH(double, rate);
    QFETCH(int, minutes);
    QFETCH(double, roundoff);
    QFETCH(QString, expected);
    // The roundoff goes in as an optional, so the per-minute row reaches overtimeAmount with no
    // value at all rather than with 0.
    const std::optional<double> field = roundoff > 0 ? std::optional(roundoff) : std::nullopt;
    QCOMPARE(chargemath::overtimeAmount(rate, minutes, field), *Money::parse(expected));
}

void ChargesTest::hourly_data()
{
    // QVariant columns let a row leave a rate field empty: an invalid QVariant goes to addRate as
    // that field's value in the "empty" row and for every unset minimum charge.
    QTest::addColumn<QVariant>("roundoff");
    QTest::addColumn<QVariant>("minCharge");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("expected");
    // Roundoff 15 at 4.00 an hour: 140 minutes is 2h20, the 20 rounds down to 15, and 2.25 hours =
    // 9; 158 minutes is 2h38, the 38 rounds up to 45, and 2.75 hours = 11.
    QTest::newRow("15, 2h20") << QVariant(15.0) << QVariant() << 4.0 << 140 << "9";
    QTest::newRow("15, 2h38") << QVariant(15.0) << QVariant() << 4.0 << 158 << "11";
    // For the day's hourly charge, a roundoff of 99 and an empty one both bill by the minute, 140
    // / 60 * 4 = 9.3333, unlike the overtime rows, where 99 counts a part hour as whole.
    QTest::newRow("99, 2h20") << QVariant(99.0) << QVariant() << 4.0 << 140 << "9.3333";
    QTest::newRow("empty, 2h20") << QVariant() << QVariant() << 4.0 << 140 << "9.3333";
    // Ten minutes at 6.00 an hour is 1.00, and the minimum charge raises it to 5.
    QTest::newRow("minimum") << QVariant() << QVariant(5.0) << 6.0 << 10 << "5";
}

void ChargesTest::hourly()
{
    QFETCH(QVariant, roundoff);
    QFETCH(QVariant, minCharge);
    QFETCH(double, rate);
    QFETCH(int, minutes);
    QFETCH(QString, expected);
    BillingFixture center;
    const qint64 hourly = center.addRate(QStringLiteral("Hourly"), QStringLiteral("Hourly"),
                                         {{QStringLiteral("hourly rate"), rate},
                                          {QStringLiteral("roundoff"), roundoff},
                                          {QStringLiteral("min charge"), minCharge}});
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         BillingType::Hourly, hourly);
    // The stay starts at 08:00 and ends `minutes` later, on Tuesday, day index 1.
    center.addStay(child, monday.addDays(1), QStringLiteral("08:00"), hhmm(8 * 60 + minutes));
    const ChildBill &bill = onlyChild(center.bill(monday, sunday, today));
    // The bill keeps the counted minutes as well as the charge; the day's charge and the child's
    // total must match because this is the only stay.
    QCOMPARE(bill.days[1].minutes, minutes);
    QCOMPARE(bill.days[1].care, *Money::parse(expected));
    QCOMPARE(bill.care, *Money::parse(expected));
}

void ChargesTest::hourlyFollowsTheSchedule()
{
    BillingFixture center;
    // Hourly at 4.00, with overtime at 5.00 an hour for time outside the child's scheduled tasks.
    const qint64 hourly = center.addRate(QStringLiteral("Hourly"), QStringLiteral("Scheduled"),
                                         {{QStringLiteral("hourly rate"), 4.0}, {QStringLiteral("overtime"), 5.0}});
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         BillingType::Hourly, hourly);
    const QDate tuesday = monday.addDays(1);
    const QDate wednesday = monday.addDays(2);
    // Both days are registered and scheduled 08:00 to 12:00; one stay below falls short of that
    // schedule and the other runs past it.
    center.registerDays(child, {tuesday, wednesday});
    center.addTask(child, tuesday, QStringLiteral("08:00"), QStringLiteral("12:00"));
    center.addTask(child, wednesday, QStringLiteral("08:00"), QStringLiteral("12:00"));
    center.addStay(child, tuesday, QStringLiteral("09:00"), QStringLiteral("11:00"));   // left early
    center.addStay(child, wednesday, QStringLiteral("07:00"), QStringLiteral("13:00")); // stayed longer
    const ChildBill &bill = onlyChild(center.bill(monday, sunday, today));
    // Tuesday's two-hour stay still charges the four scheduled hours, 4 * 4.00 = 16, and adds no
    // extra.
    QCOMPARE(bill.days[1].care, dollars("16"));
    QVERIFY(bill.days[1].extra.isZero());
    // Wednesday charges the same scheduled 16, and the hour before 08:00 plus the hour after 12:00
    // go to the extra at the overtime rate, 2 * 5.00.
    QCOMPARE(bill.days[2].care, dollars("16"));
    QCOMPARE(bill.days[2].extra, dollars("10")); // two hours outside the schedule
}

void ChargesTest::dailyOvertimeOfEachRoundoff_data()
{
    QTest::addColumn<double>("roundoff");
    QTest::addColumn<QString>("overtime");
    // These amounts match overtimeArithmetic's 70-minute rows at 5.00, because the stay in this
    // test runs 70 minutes past the daily limit.
    QTest::newRow("999") << 999.0 << "5";
    QTest::newRow("99") << 99.0 << "10";
    QTest::newRow("15") << 15.0 << "6.25";
}

void ChargesTest::dailyOvertimeOfEachRoundoff()
{
    QFETCH(double, roundoff);
    QFETCH(QString, overtime);
    BillingFixture center;
    // 3.00 an hour up to a daily limit of 8 hours, then overtime at 5.00 an hour, with the row's
    // roundoff.
    const qint64 hourly = center.addRate(QStringLiteral("Hourly"), QStringLiteral("Long days"),
                                         {{QStringLiteral("hourly rate"), 3.0},
                                          {QStringLiteral("Daily limit"), 8.0},
                                          {QStringLiteral("overtime"), 5.0},
                                          {QStringLiteral("roundoff"), roundoff}});
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         BillingType::Hourly, hourly);
    // 07:00 to 16:10 is 9 hours 10: 8 hours at 3.00 make the 24 of care, and the other 70 minutes
    // are overtime.
    center.addStay(child, monday, QStringLiteral("07:00"), QStringLiteral("16:10"));
    const ChildBill &bill = onlyChild(center.bill(monday, sunday, today));
    QCOMPARE(bill.days[0].care, dollars("24")); // the hourly charge stops at the limit
    QCOMPARE(bill.days[0].extra, *Money::parse(overtime));
}

void ChargesTest::dailyPricesByDaysOfCare()
{
    BillingFixture center;
    // Only the three-day price is set: 90.00 for a week in which the child attends three days.
    const qint64 daily = center.addRate(QStringLiteral("Daily"), QStringLiteral("Full Day"),
                                        {{QStringLiteral("day 3"), 90.0}});
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         BillingType::Daily, daily);
    // Monday, Wednesday and Friday; Tuesday's zero then shows that only attended days share the
    // charge.
    for (int day : {0, 2, 4})
        center.addStay(child, monday.addDays(day), QStringLiteral("08:00"), QStringLiteral("15:00"));
    const ChildBill &bill = onlyChild(center.bill(monday, sunday, today));
    // The three-day price is split evenly over the attended days, 90 / 3 = 30 each.
    for (int day : {0, 2, 4})
        QCOMPARE(bill.days[day].care, dollars("30"));
    QVERIFY(bill.days[1].care.isZero());
    QCOMPARE(bill.care, dollars("90"));
    // Rate labels end in a digit for the billing type; in this file's expectations it is 2 for
    // daily, 3 weekly, 4 biweekly and 5 monthly.
    QCOMPARE(bill.days[0].rateLabel, QStringLiteral("Full Day2"));
}

void ChargesTest::dailyRegisteredDaysChargeAbsences()
{
    // Bills the same week twice, once with the rate's "registered days" field on and once off,
    // each time in a fresh fixture.
    for (const bool chargeRegistered : {true, false}) {
        BillingFixture center;
        const qint64 daily = center.addRate(QStringLiteral("Daily"), QStringLiteral("Five"),
                                            {{QStringLiteral("day 3"), 75.0},
                                             {QStringLiteral("day 5"), 100.0},
                                             {QStringLiteral("registered days"), chargeRegistered}});
        const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                             BillingType::Daily, daily);
        // Five registered days, Monday to Friday, though the stays below cover only Wednesday to
        // Friday.
        center.registerDays(child, {monday, monday.addDays(1), monday.addDays(2), monday.addDays(3), monday.addDays(4)});
        for (int day : {2, 3, 4})
            center.addStay(child, monday.addDays(day), QStringLiteral("08:00"), QStringLiteral("15:00"));
        const ChildBill &bill = onlyChild(center.bill(monday, sunday, today));
        // When registered days are charged, all five are billed at the five-day price, 100 / 5 =
        // 20 a day, absences included.
        if (chargeRegistered) {
            for (int day = 0; day < 5; ++day)
                QCOMPARE(bill.days[day].care, dollars("20"));
            QCOMPARE(bill.care, dollars("100"));
        } else {
            // Otherwise only the three attended days count: the three-day price, 75 / 3 = 25 each,
            // and the two absent days cost nothing.
            QVERIFY(bill.days[0].care.isZero());
            QVERIFY(bill.days[1].care.isZero());
            QCOMPARE(bill.days[2].care, dollars("25"));
            QCOMPARE(bill.care, dollars("75"));
        }
    }
}

void ChargesTest::dailyOverSixteenDays()
{
    BillingFixture center;
    // All seven days are open, so the sixteen stays fall on sixteen open days in a row.
    center.setCenter({true, true, true, true, true, true, true}, 2);
    // Only the 14-day and 2-day prices are set; the test expects sixteen days to bill as 140 + 30
    // = 170.
    const qint64 daily = center.addRate(QStringLiteral("Daily"), QStringLiteral("Long"),
                                        {{QStringLiteral("day 14"), 140.0}, {QStringLiteral("day 2"), 30.0}});
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         BillingType::Daily, daily);
    const QDate first(2024, 3, 1);
    for (int day = 0; day < 16; ++day)
        center.addStay(child, first.addDays(day), QStringLiteral("08:00"), QStringLiteral("12:00"));
    const ChildBill &bill = onlyChild(center.bill(first, first.addDays(15), today));
    // Spread over sixteen days, 170 / 16 = 10.625 a day.
    QCOMPARE(bill.days[0].care, dollars("10.625"));
    QCOMPARE(bill.care, dollars("170"));
}

void ChargesTest::weeklyWithClosedDayCredit()
{
    BillingFixture center;
    // A weekly rate of 100.00 with a 10.00 credit for the first closed day.
    const qint64 weekly = center.addRate(QStringLiteral("Weekly"), QStringLiteral("Full Week"),
                                         {{QStringLiteral("weekly rate"), 100.0}, {QStringLiteral("holiday credit 1"), 10.0}});
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    const qint64 attending = center.addChild(family, QStringLiteral("Ann"), BillingType::Weekly, weekly);
    // A second child on the same rate who never attends.
    const qint64 absent = center.addChild(family, QStringLiteral("Bo"), BillingType::Weekly, weekly);
    // Friday is closed, which earns the first holiday credit: 100 - 10 = 90 for the week.
    center.closeCenterOn({monday.addDays(4)});
    for (int day = 0; day < 4; ++day)
        center.addStay(attending, monday.addDays(day), QStringLiteral("08:00"), QStringLiteral("15:00"));
    const BillingResult result = center.bill(monday, sunday, today);
    QCOMPARE(result.children.size(), 2);
    // The test does not rely on the order of the two bills; it picks each one by childId.
    const ChildBill &present = result.children[0].childId == attending ? result.children[0] : result.children[1];
    const ChildBill &away = result.children[0].childId == absent ? result.children[0] : result.children[1];
    for (int day = 0; day < 4; ++day)
        QCOMPARE(present.days[day].care, dollars("22.50"));
    QCOMPARE(present.care, dollars("90"));
    // With no attendance, the whole week's 90 falls on the first day, index 0.
    QCOMPARE(away.days[0].care, dollars("90"));
    QCOMPARE(away.care, dollars("90"));
}

void ChargesTest::monthlyOnlyInTheWeekThatStartsAMonth()
{
    BillingFixture center;
    const qint64 monthly = center.addRate(QStringLiteral("Monthly"), QStringLiteral("Month"),
                                          {{QStringLiteral("monthly rate"), 800.0}});
    const qint64 monthlySub = center.addRate(QStringLiteral("Monthly Sub"), QStringLiteral("Agency"),
                                             {{QStringLiteral("monthly rate"), 300.0}});
    // Parent and agency both on monthly rates, 800 and 300, so care and subsidy can be told apart.
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         BillingType::Monthly, monthly, BillingType::Monthly, monthlySub);
    const QDate crossing(2024, 2, 26); // Monday; the week runs into March
    // Three weeks of weekday stays from that Monday, though each bill call below covers a single
    // week.
    for (int week = 0; week < 3; ++week) {
        for (int day = 0; day < 5; ++day)
            center.addStay(child, crossing.addDays(7 * week + day), QStringLiteral("08:00"), QStringLiteral("16:00"));
    }
    // The week that runs into a new month carries the whole monthly charge: 800 to care and the
    // agency's 300 to subsidy.
    const ChildBill &first = onlyChild(center.bill(crossing, crossing.addDays(6), today));
    QCOMPARE(first.care, dollars("800"));
    QCOMPARE(first.subsidy, dollars("300"));
    // The next week stays inside the month, so nothing is charged, yet its days still carry the
    // monthly rate's label.
    const ChildBill &middle = onlyChild(center.bill(crossing.addDays(7), crossing.addDays(13), today));
    QVERIFY(middle.care.isZero());
    QVERIFY(middle.subsidy.isZero());
    QCOMPARE(middle.days[0].rateLabel, QStringLiteral("Month5"));
}

void ChargesTest::labels()
{
    BillingFixture center;
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    const qint64 weekly = center.addRate(QStringLiteral("Weekly"), QStringLiteral("Week"), {{QStringLiteral("weekly rate"), 50.0}});
    // The first child gets rate id 0, the second an id the fixture never created, and the third
    // the weekly rate just added.
    const qint64 notChosen = center.addChild(family, QStringLiteral("Ann"), BillingType::Weekly, 0);
    const qint64 missing = center.addChild(family, QStringLiteral("Bo"), BillingType::Monthly, 77);
    const qint64 named = center.addChild(family, QStringLiteral("Cy"), BillingType::Weekly, weekly);
    Q_UNUSED(notChosen);
    Q_UNUSED(missing);
    Q_UNUSED(named);
    // There are no stays, yet labels are still set and the weekly child is still charged the full
    // 50.
    const BillingResult result = center.bill(monday, sunday, today);
    // The bills are read by position, in the order the children were added.
    QCOMPARE(result.children.size(), 3);
    // Here the type's digit comes first, 3 for weekly and 5 for monthly; a child with no subsidy
    // rate gets "1no subsidy".
    QCOMPARE(result.children[0].days[0].rateLabel, QStringLiteral("3rate not chosen"));
    QCOMPARE(result.children[0].days[0].subsidyLabel, QStringLiteral("1no subsidy"));
    QCOMPARE(result.children[1].days[0].rateLabel, QStringLiteral("5Rate not found"));
    QCOMPARE(result.children[2].days[0].rateLabel, QStringLiteral("Week3"));
    QCOMPARE(result.children[2].care, dollars("50"));
}

void ChargesTest::tuitionReplacesEverything()
{
    BillingFixture center;
    const qint64 hourly = center.addRate(QStringLiteral("Hourly"), QStringLiteral("Hours"), {{QStringLiteral("hourly rate"), 9.0}});
    const qint64 hourlySub = center.addRate(QStringLiteral("Hourly Sub"), QStringLiteral("Agency"), {{QStringLiteral("hourly rate"), 2.0}});
    // The child carries a TuitionAmount of 150, which this test expects billing to use only when
    // the request asks for tuitions.
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         BillingType::Hourly, hourly, BillingType::Hourly, hourlySub,
                                         {{QStringLiteral("TuitionAmount"), 150.0}});
    center.addStay(child, monday, QStringLiteral("07:00"), QStringLiteral("17:00"));
    // everyone returns a BillingRequest for the period; running it with runBilling directly lets
    // the test change `tuitions` between two runs on the same data.
    BillingRequest request = center.everyone(monday, sunday, today);
    // Without tuitions the stay is billed normally: 10 hours at 9.00 = 90.
    const ChildBill withoutTuition = onlyChild(runBilling(center.data, request));
    QCOMPARE(withoutTuition.care, dollars("90"));
    // With tuitions on, the fixed amount replaces the computed charge: care becomes 150, all on
    // the first day, and both extras and the agency's subsidy drop to zero.
    request.tuitions = true;
    const ChildBill &bill = onlyChild(runBilling(center.data, request));
    QCOMPARE(bill.care, dollars("150"));
    QVERIFY(bill.extras.isZero());
    QVERIFY(bill.subsidy.isZero());
    QCOMPARE(bill.days[0].care, dollars("150"));
}

void ChargesTest::attendanceAfterClosingCountsNothing()
{
    BillingFixture center;
    // Hourly at 6.00; no center hours are set here, and the expected minutes reflect an 18:00
    // closing.
    const qint64 hourly = center.addRate(QStringLiteral("Hourly"), QStringLiteral("Hours"), {{QStringLiteral("hourly rate"), 6.0}});
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         BillingType::Hourly, hourly);
    center.addStay(child, monday, QStringLiteral("17:00"), QStringLiteral("19:30"));  // cut at 18:00
    center.addStay(child, monday.addDays(1), QStringLiteral("18:30"), QStringLiteral("19:00")); // all after closing
    // Written out of order: the afternoon departure before the arrival.
    center.addEvent(child, monday.addDays(2), QStringLiteral("12:00"), false);
    center.addEvent(child, monday.addDays(2), QStringLiteral("09:00"), true);
    const ChildBill &bill = onlyChild(center.bill(monday, sunday, today));
    // Monday's 17:00 to 19:30 counts only the hour before closing, 60 minutes.
    QCOMPARE(bill.days[0].minutes, 60);
    // Tuesday's stay starts after closing, so it counts nothing.
    QCOMPARE(bill.days[1].minutes, 0);
    // Although they were added in the other order, the arrival and the departure pair up as 09:00
    // to 12:00: 180 minutes, 3 hours at 6.00 = 18.
    QCOMPARE(bill.days[2].minutes, 180);
    QCOMPARE(bill.days[2].care, dollars("18"));
}

void ChargesTest::rateNamesAreThoseOfTheTableLayouts()
{
    // Looks up the declared layout of the rate file; every check below is against table and field
    // names in that layout.
    const FileLayout *rateFile = subjectFileLayout(QStringLiteral("Rateinfo.Mdb"));
    QVERIFY(rateFile);
    // The tables of a side where the rules read fields: the five simple types' tables and
    // the progressive ones.
    const auto tablesOf = [](Side side, const QList<BillingType> &types, const QList<ProgressiveTable> &progressive) {
        QStringList tables;
        for (BillingType type : types)
            tables.append(RateTables::tableName(side, type));
        for (ProgressiveTable table : progressive) {
            // Progressive tables not in the side's list are skipped, so one list of progressive
            // tables serves both sides.
            if (progressiveTables(side).contains(table))
                tables.append(progressiveTableName(table, side));
        }
        return tables;
    };
    const QList<BillingType> simple = {BillingType::Hourly, BillingType::Daily, BillingType::Weekly,
                                       BillingType::Biweekly, BillingType::Monthly};
    const QList<ProgressiveTable> hourTables = {
        ProgressiveTable::RegDaysWeekdays, ProgressiveTable::NotRegDaysWeekdays, ProgressiveTable::RegDaysWeekends,
        ProgressiveTable::NotRegDaysWeekends, ProgressiveTable::SpecialSituations, ProgressiveTable::DropIns};
    const QList<ProgressiveTable> special = {ProgressiveTable::SpecialRates};
    // Each field with the tables the rules read it from.
    const QList<std::pair<RateField, std::pair<QList<BillingType>, QList<ProgressiveTable>>>> readFrom = {
        {RateField::HourlyRate, {{BillingType::Hourly}, {}}},
        {RateField::MinCharge, {{BillingType::Hourly}, {}}},
        {RateField::MaxCharge, {{BillingType::Hourly}, {}}},
        {RateField::RegisteredDays, {{BillingType::Daily}, {}}},
        {RateField::AddDaily, {{BillingType::Daily}, {}}},
        {RateField::WeeklyRate, {{BillingType::Weekly}, {}}},
        {RateField::BiweeklyRate, {{BillingType::Biweekly}, {}}},
        {RateField::MonthlyRate, {{BillingType::Monthly}, {}}},
        {RateField::GracePeriod, {{}, hourTables}},
        {RateField::AbsentRate, {{}, special}},
        {RateField::HolidayRate, {{}, special}},
        {RateField::MinWeekly, {{}, special}},
        {RateField::MaxWeekly, {{}, special}},
        {RateField::AddWeekly, {{BillingType::Daily}, special}},
        {RateField::AddMonthly, {{BillingType::Daily}, special}},
        {RateField::DailyLimit, {simple, special}},
        {RateField::Overtime, {simple, special}},
        {RateField::Roundoff, {simple, special}},
        {RateField::PeriodLimit, {{BillingType::Hourly, BillingType::Daily}, {}}},
        {RateField::WeeklyLimit, {{BillingType::Weekly, BillingType::Biweekly, BillingType::Monthly}, {}}},
        {RateField::SecondDiscount, {simple, special}},
        {RateField::ThirdDiscount, {simple, special}},
    };
    // The list's length must equal rateFieldCount, so a field added to the enumeration without
    // saying where it is read makes this fail.
    QCOMPARE(readFrom.size(), rateFieldCount);
    // QVERIFY2 returns from the lambda when it fails, so a missing table never reaches the field
    // lookup; its message names the table, or the table and the field.
    const auto check = [&](const QString &table, const QString &field) {
        const TableLayout *layout = rateFile->table(table);
        QVERIFY2(layout, qPrintable(table));
        QVERIFY2(layout->field(field), qPrintable(table + QStringLiteral(": ") + field));
    };
    // The parent tables and the agency's subsidy tables are checked alike.
    for (Side side : {Side::Parent, Side::Subsidy}) {
        for (const auto &[field, tables] : readFrom) {
            for (const QString &table : tablesOf(side, tables.first, tables.second))
                check(table, rateFieldName(field));
        }
        // Every daily price field from 1 to dayPriceCount must exist in the side's daily table.
        for (int days = 1; days <= dayPriceCount; ++days)
            check(RateTables::tableName(side, BillingType::Daily), dayPriceField(days));
        // Each progressive hour table must hold hourPriceCount hour-price fields.
        for (const QString &table : tablesOf(side, {}, hourTables)) {
            for (int hours = 1; hours <= hourPriceCount; ++hours)
                check(table, hourPriceField(hours));
        }
        // Weekly tables hold two holiday credits and biweekly ones four, the same caps that
        // holidayCreditsUpToTheirCap tests.
        for (int credit = 1; credit <= 2; ++credit)
            check(RateTables::tableName(side, BillingType::Weekly), holidayCreditField(credit));
        for (int credit = 1; credit <= 4; ++credit)
            check(RateTables::tableName(side, BillingType::Biweekly), holidayCreditField(credit));
        // Every progressive table of the side must have a rate-number field.
        for (ProgressiveTable table : progressiveTables(side))
            QVERIFY(!rateNumberField(*rateFile->table(progressiveTableName(table, side))).isEmpty());
    }
}

void ChargesTest::biweeklyAndSemimonthly_data()
{
    QTest::addColumn<bool>("semimonthly");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<int>("days");              // 7: a weekly center, 14: a biweekly one
    QTest::addColumn<QList<int>>("attended");   // days of the period, 0 first
    QTest::addColumn<QString>("care");          // each day's
    QTest::addColumn<QString>("subsidy");       // the period's
    // Parent 280.00 a fortnight, agency 140.00; semimonthly 500.00 and 300.00.
    const QDate march11(2024, 3, 11);
    // A fortnight at 280 attended on its first four days gives 280 / 4 = 70 each, and the agency's
    // 140 goes whole to the subsidy.
    QTest::newRow("biweekly: the fortnight over the attended days")
        << false << march11 << 14 << QList<int>{0, 1, 2, 3} << "70 70 70 70 0 0 0 0 0 0 0 0 0 0" << "140";
    // With no attendance the whole 280 falls on day 0.
    QTest::newRow("biweekly: nobody came, the first day carries it")
        << false << march11 << 14 << QList<int>{} << "280 0 0 0 0 0 0 0 0 0 0 0 0 0" << "140";
    // A seven-day period bills half the biweekly rate: 140 over five stays is 28 a day, and the
    // agency's half is 70.
    QTest::newRow("biweekly: half of it in a week")
        << false << march11 << 7 << QList<int>{0, 1, 2, 3, 4} << "28 28 28 28 28 0 0" << "70";
    // Semimonthly amounts are charged whole, not spread: the 500 and the agency's 300 fall once,
    // on the first attended day of a period that holds the 1st or the 16th.
    QTest::newRow("semimonthly: once, in the fortnight of the 16th")
        << true << march11 << 14 << QList<int>{0, 1, 2, 3} << "500 0 0 0 0 0 0 0 0 0 0 0 0 0" << "300";
    QTest::newRow("semimonthly: on the first day attended")
        << true << QDate(2024, 3, 25) << 14 << QList<int>{1, 2} << "0 500 0 0 0 0 0 0 0 0 0 0 0 0" << "300";
    QTest::newRow("semimonthly: a week holding the 16th")
        << true << march11 << 7 << QList<int>{0, 1} << "500 0 0 0 0 0 0" << "300";
    QTest::newRow("semimonthly: a week ending on the 16th")
        << true << QDate(2024, 3, 10) << 7 << QList<int>{1, 2} << "0 500 0 0 0 0 0" << "300";
    QTest::newRow("semimonthly: a week from the 16th")
        << true << QDate(2024, 3, 16) << 7 << QList<int>{0, 2} << "500 0 0 0 0 0 0" << "300";
    // A week holding neither day charges nothing to either side.
    QTest::newRow("semimonthly: a week holding neither the 1st nor the 16th")
        << true << QDate(2024, 3, 4) << 7 << QList<int>{0, 1} << "0 0 0 0 0 0 0" << "0";
    // A week that crosses into a new month holds that month's 1st, so it is charged.
    QTest::newRow("semimonthly: a week into March")
        << true << QDate(2024, 2, 26) << 7 << QList<int>{0} << "500 0 0 0 0 0 0" << "300";
}

void ChargesTest::biweeklyAndSemimonthly()
{
    QFETCH(bool, semimonthly);
    QFETCH(QDate, first);
    QFETCH(int, days);
    QFETCH(QList<int>, attended);
    QFETCH(QString, care);
    QFETCH(QString, subsidy);
    BillingFixture center;
    // Open every day, so no day moves to another's column.
    center.setCenter({true, true, true, true, true, true, true}, days == 14 ? 1 : 0);
    // UseSemiMonthly is all that separates the semimonthly rows from the biweekly ones, which
    // share the same biweekly rate table; FamilyAbsent is on for every row.
    center.setSetting(QStringLiteral("Preferences"), {{QStringLiteral("UseSemiMonthly"), semimonthly},
                                                      {QStringLiteral("FamilyAbsent"), true}});
    // Parent and agency amounts differ, so care and subsidy can be told apart in the expectations.
    const double parentRate = semimonthly ? 500 : 280;
    const double agencyRate = semimonthly ? 300 : 140;
    const qint64 rate = center.addRate(QStringLiteral("BiWeekly"), QStringLiteral("Fortnight"),
                                       {{QStringLiteral("biweekly rate"), parentRate}});
    const qint64 agency = center.addRate(QStringLiteral("BiWeekly Sub"), QStringLiteral("Agency"),
                                         {{QStringLiteral("biweekly rate"), agencyRate}});
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         BillingType::Biweekly, rate, BillingType::Biweekly, agency);
    for (int day : attended)
        center.addStay(child, first.addDays(day), QStringLiteral("08:00"), QStringLiteral("15:00"));
    const ChildBill bill = onlyChild(center.bill(first, first.addDays(days - 1), today));
    // Every day's care is compared, so a charge placed on the wrong day fails just as a wrong
    // amount does.
    QCOMPARE(dayAmounts(bill, &DayBill::care), amounts(care));
    QCOMPARE(bill.subsidy, *Money::parse(subsidy));
    // The label keeps the biweekly digit 4 under semimonthly charging too.
    QCOMPARE(bill.days[0].rateLabel, QStringLiteral("Fortnight4"));
}

void ChargesTest::holidayCreditsUpToTheirCap_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("closedDays");
    QTest::addColumn<QString>("perAttendedDay");
    // A period of which the first four days are attended; the closed days follow them.
    // Weekly 100.00 with credits 10 and 20, each divided by the attended days; biweekly
    // 280.00 with credits 10, 20, 30 and 40, scaled to the period and divided so; semimonthly
    // 500.00 with the same credits taken off whole, once.
    QTest::newRow("weekly, none closed") << "Weekly" << 14 << 0 << "50";
    // Credits add up by closed day: one takes 10 off, (200 - 10) / 4 = 47.50; two take 10 + 20,
    // (200 - 30) / 4 = 42.50; a third earns nothing, since the weekly table holds only two
    // credits.
    QTest::newRow("weekly, one") << "Weekly" << 14 << 1 << "47.50";
    QTest::newRow("weekly, two") << "Weekly" << 14 << 2 << "42.50";
    QTest::newRow("weekly, three: two credits at most") << "Weekly" << 14 << 3 << "42.50";
    // Biweekly 280 less 10, 30, 60 and 100 for one to four closed days leaves 270, 250, 220 and
    // 180, or 67.50, 62.50, 55 and 45 over four days; a fifth closed day adds no credit.
    QTest::newRow("biweekly, one") << "Biweekly" << 14 << 1 << "67.50";
    QTest::newRow("biweekly, two") << "Biweekly" << 14 << 2 << "62.50";
    QTest::newRow("biweekly, three") << "Biweekly" << 14 << 3 << "55";
    QTest::newRow("biweekly, four") << "Biweekly" << 14 << 4 << "45";
    QTest::newRow("biweekly, five: four credits at most") << "Biweekly" << 14 << 5 << "45";
    // In a seven-day period both the rate and the credits are halved: (140 - 15) / 4 = 31.25.
    QTest::newRow("biweekly in a week, two: half the credits") << "Biweekly" << 7 << 2 << "31.25";
    // Semimonthly takes the credits whole from 500 and charges once: 500 - 30 = 470, 500 - 100 =
    // 400 at the cap, and still 470 in a seven-day period.
    QTest::newRow("semimonthly, two") << "Semimonthly" << 14 << 2 << "470";
    QTest::newRow("semimonthly, five: four credits at most") << "Semimonthly" << 14 << 5 << "400";
    QTest::newRow("semimonthly in a week, two: whole credits") << "Semimonthly" << 7 << 2 << "470";
}

void ChargesTest::holidayCreditsUpToTheirCap()
{
    QFETCH(QString, type);
    QFETCH(int, days);
    QFETCH(int, closedDays);
    QFETCH(QString, perAttendedDay);
    BillingFixture center;
    center.setCenter({true, true, true, true, true, true, true}, days == 14 ? 1 : 0);
    center.setSetting(QStringLiteral("Preferences"), {{QStringLiteral("UseSemiMonthly"), type == QLatin1String("Semimonthly")},
                                                      {QStringLiteral("FamilyAbsent"), true}});
    // Semimonthly rows also use the biweekly table, with 500 as its rate; only Weekly gets a
    // weekly table with two credits.
    const qint64 rate = type == QLatin1String("Weekly")
        ? center.addRate(QStringLiteral("Weekly"), QStringLiteral("Week"),
                         {{QStringLiteral("weekly rate"), 100.0}, {QStringLiteral("holiday credit 1"), 10.0},
                          {QStringLiteral("holiday credit 2"), 20.0}})
        : center.addRate(QStringLiteral("BiWeekly"), QStringLiteral("Fortnight"),
                         {{QStringLiteral("biweekly rate"), type == QLatin1String("Biweekly") ? 280.0 : 500.0},
                          {QStringLiteral("holiday credit 1"), 10.0}, {QStringLiteral("holiday credit 2"), 20.0},
                          {QStringLiteral("holiday credit 3"), 30.0}, {QStringLiteral("holiday credit 4"), 40.0}});
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         type == QLatin1String("Weekly") ? BillingType::Weekly : BillingType::Biweekly, rate);
    const QDate first(2024, 3, 11);
    QList<QDate> closed;
    // Closed days start at day 4, right after the four attended days, so the attended days are
    // never closed.
    for (int day = 0; day < closedDays; ++day)
        closed.append(first.addDays(4 + day));
    center.closeCenterOn(closed);
    for (int day = 0; day < 4; ++day)
        center.addStay(child, first.addDays(day), QStringLiteral("08:00"), QStringLiteral("15:00"));
    const ChildBill bill = onlyChild(center.bill(first, first.addDays(days - 1), today));
    const Money expected = *Money::parse(perAttendedDay);
    // Semimonthly puts the whole charge on day 0, the first attended day, and the bill's care
    // equals it.
    if (type == QLatin1String("Semimonthly")) {
        QCOMPARE(bill.days[0].care, expected);
        QCOMPARE(bill.care, expected);
    } else {
        // Other types split the period's charge evenly over the four attended days, so the total
        // is four times the per-day amount.
        for (int day = 0; day < 4; ++day)
            QCOMPARE(bill.days[day].care, expected);
        QCOMPARE(bill.care, expected.times(4));
    }
}

void ChargesTest::periodOvertime_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("subsidy");     // the rate is the agency's
    QTest::addColumn<int>("days");         // 7 or 14
    QTest::addColumn<int>("attendedDays"); // weekdays from the first Monday
    QTest::addColumn<int>("minutesADay");
    QTest::addColumn<QVariant>("roundoff");
    QTest::addColumn<QString>("overtime");
    // Weekly, biweekly and monthly rates: a weekly limit of 40 hours for each seven days,
    // overtime 2.00 an hour. Hourly and daily rates: a period limit of 20 hours, 3.00 an hour.
    QTest::newRow("weekly: 45 hours, 5 over") << "Weekly" << false << 7 << 5 << 540 << QVariant() << "10";
    // Five days of 550 minutes make 45 hours 50: by the minute that is 5.8333 hours * 2 = 11.6667;
    // with roundoff 15 the 50 minutes round down to 45, and 5.75 * 2 = 11.50.
    QTest::newRow("weekly: 45h50, 5h50 over by the minute")
        << "Weekly" << false << 7 << 5 << 550 << QVariant() << "11.6667";
    QTest::newRow("weekly: 45h50, the part hour to 15 minutes")
        << "Weekly" << false << 7 << 5 << 550 << QVariant(15.0) << "11.50";
    // Exactly 40 hours, so nothing is over.
    QTest::newRow("weekly: 40 hours, none over") << "Weekly" << false << 7 << 5 << 480 << QVariant() << "0";
    // A roundoff of 999 charges the overtime rate once, for any time over the limit.
    QTest::newRow("weekly: at the limit, no flat overtime") << "Weekly" << false << 7 << 5 << 480 << QVariant(999.0) << "0";
    // 481 minutes a day is 5 minutes over across the week, charged the flat 2.00 under roundoff
    // 999.
    QTest::newRow("weekly: 5 minutes over, the flat overtime") << "Weekly" << false << 7 << 5 << 481 << QVariant(999.0) << "2";
    // Fourteen days allow twice the weekly limit: ten days of 9 hours make 90, 10 over, so 20.
    QTest::newRow("weekly: a fortnight allows 80 hours") << "Weekly" << false << 14 << 10 << 540 << QVariant() << "20";
    QTest::newRow("biweekly: a fortnight allows 80 hours") << "Biweekly" << false << 14 << 10 << 540 << QVariant() << "20";
    // A monthly rate is held to the same weekly limit.
    QTest::newRow("monthly: by the weekly limit") << "Monthly" << false << 7 << 5 << 540 << QVariant() << "10";
    // Three 8-hour days make 24 hours, 4 over the 20-hour period limit at 3.00 = 12; in the next
    // rows, three 400-minute days make exactly 20.
    QTest::newRow("hourly: 24 hours, 4 over") << "Hourly" << false << 7 << 3 << 480 << QVariant() << "12";
    QTest::newRow("daily: 24 hours, 4 over") << "Daily" << false << 7 << 3 << 480 << QVariant() << "12";
    QTest::newRow("daily: 20 hours, none over") << "Daily" << false << 7 << 3 << 400 << QVariant() << "0";
    // With the rate on the agency side, the overtime goes to the subsidy and none to the parent's
    // extras.
    QTest::newRow("the agency's weekly limit, into the subsidy")
        << "Weekly" << true << 7 << 5 << 540 << QVariant() << "10";
}

void ChargesTest::periodOvertime()
{
    QFETCH(QString, type);
    QFETCH(bool, subsidy);
    QFETCH(int, days);
    QFETCH(int, attendedDays);
    QFETCH(int, minutesADay);
    QFETCH(QVariant, roundoff);
    QFETCH(QString, overtime);
    BillingFixture center;
    // Weekdays only, open 06:00 to 20:00, so no stay from 07:00 reaches closing; the longest, 550
    // minutes, ends at 16:10.
    center.setCenter(weekdays, days == 14 ? 1 : 0, QStringLiteral("06:00"), QStringLiteral("20:00"));
    const BillingType billingType = typeNamed(type);
    // Weekly, biweekly and monthly rates get a "weekly limit" of 40 with overtime at 2.00; hourly
    // and daily rates get a "Period limit" of 20 with overtime at 3.00.
    const bool byWeeks = billingType != BillingType::Hourly && billingType != BillingType::Daily;
    const QString table = RateTables::tableName(subsidy ? Side::Subsidy : Side::Parent, billingType);
    const qint64 rate = center.addRate(table, QStringLiteral("Long"),
                                       {{byWeeks ? QStringLiteral("weekly limit") : QStringLiteral("Period limit"),
                                         byWeeks ? 40.0 : 20.0},
                                        {QStringLiteral("overtime"), byWeeks ? 2.0 : 3.0},
                                        {QStringLiteral("roundoff"), roundoff}});
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    // For agency rows the parent side gets Hourly with rate id 0, and the tested rate goes on the
    // subsidy side.
    const qint64 child = subsidy ? center.addChild(family, QStringLiteral("Ann"), BillingType::Hourly, 0, billingType, rate)
                                 : center.addChild(family, QStringLiteral("Ann"), billingType, rate);
    int attended = 0;
    // Walks forward from Monday, skipping weekend days, until the row's number of weekdays have a
    // stay; ten days run into the second week.
    for (int day = 0; attended < attendedDays; ++day) {
        if (!weekdays[day % 7])
            continue;
        center.addStay(child, monday.addDays(day), QStringLiteral("07:00"), hhmm(7 * 60 + minutesADay));
        ++attended;
    }
    const ChildBill bill = onlyChild(center.bill(monday, monday.addDays(days - 1), today));
    // The bill's period minutes must equal the sum of all stays, which shows no stay was cut
    // before overtime was worked out.
    QCOMPARE(bill.periodMinutes, attendedDays * minutesADay);
    const Money expected = *Money::parse(overtime);
    // The period's overtime goes to its last day (Friday's column in a five-day week).
    const int lastDay = days == 7 ? 4 : days - 1;
    if (subsidy) {
        QCOMPARE(bill.subsidy, expected);
        QCOMPARE(bill.days[lastDay].subsidy, expected);
        QVERIFY(bill.extras.isZero());
    } else {
        QCOMPARE(bill.extras, expected);
        QCOMPARE(bill.days[lastDay].extra, expected);
    }
}

void ChargesTest::dailyAddOns_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("subsidy");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("added"); // each day's extras, or each day's subsidy
    // A daily rate with one add-on; the child attends the first day. Every day a daily rate
    // charges gets `add daily` (in a five-day week the seventh day's in the fifth's column);
    // `add weekly` for each seven days of the period and `add monthly` in the period that
    // starts a month or crosses into one go to the last day.
    QTest::newRow("add daily, each day") << "add daily" << false << monday << 7 << "3 3 3 3 6 3 0";
    QTest::newRow("add daily, into the subsidy") << "add daily" << true << monday << 7 << "3 3 3 3 6 3 0";
    // Add weekly puts 12 once in Friday's column, the last day of a five-day week.
    QTest::newRow("add weekly, a week") << "add weekly" << false << monday << 7 << "0 0 0 0 12 0 0";
    // A fourteen-day period gets 12 for each seven days, 24, on day 13.
    QTest::newRow("add weekly, a fortnight")
        << "add weekly" << false << monday << 14 << "0 0 0 0 0 0 0 0 0 0 0 0 0 24";
    QTest::newRow("add weekly, into the subsidy") << "add weekly" << true << monday << 7 << "0 0 0 0 12 0 0";
    // Add monthly puts 20 in Friday's column for a week that crosses into a new month or starts on
    // the 1st, and nothing for a week inside one month.
    QTest::newRow("add monthly, a week into March") << "add monthly" << false << QDate(2024, 2, 26) << 7 << "0 0 0 0 20 0 0";
    QTest::newRow("add monthly, a week from the 1st") << "add monthly" << false << QDate(2024, 4, 1) << 7 << "0 0 0 0 20 0 0";
    QTest::newRow("add monthly, a week within March") << "add monthly" << false << monday << 7 << "0 0 0 0 0 0 0";
}

void ChargesTest::dailyAddOns()
{
    QFETCH(QString, field);
    QFETCH(bool, subsidy);
    QFETCH(QDate, first);
    QFETCH(int, days);
    QFETCH(QString, added);
    BillingFixture center;
    // Only fourteen-day rows set the center, to weekdays with second argument 1; seven-day rows
    // keep the fixture's defaults.
    if (days == 14)
        center.setCenter(weekdays, 1);
    // 3 for add daily, 12 for add weekly and 20 for add monthly, the amounts the rows expect.
    const double amount = field == QLatin1String("add daily") ? 3 : field == QLatin1String("add weekly") ? 12 : 20;
    const qint64 rate = center.addRate(subsidy ? QStringLiteral("Daily Sub") : QStringLiteral("Daily"), QStringLiteral("Day"),
                                       {{field, amount}});
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    // For agency rows the parent side gets Hourly with rate id 0, and the daily rate goes on the
    // subsidy side.
    const qint64 child = subsidy ? center.addChild(family, QStringLiteral("Ann"), BillingType::Hourly, 0, BillingType::Daily, rate)
                                 : center.addChild(family, QStringLiteral("Ann"), BillingType::Daily, rate);
    // One four-hour stay on the first day; the add-ons expected on other days come from the rate,
    // not from attendance.
    center.addStay(child, first, QStringLiteral("08:00"), QStringLiteral("12:00"));
    const ChildBill bill = onlyChild(center.bill(first, first.addDays(days - 1), today));
    if (subsidy) {
        // Agency rows must add nothing to the parent's extras, and parent rows nothing to the
        // subsidy.
        QCOMPARE(dayAmounts(bill, &DayBill::subsidy), amounts(added));
        QVERIFY(bill.extras.isZero());
    } else {
        QCOMPARE(dayAmounts(bill, &DayBill::extra), amounts(added));
        QVERIFY(bill.subsidy.isZero());
    }
}

// QTEST_GUILESS_MAIN creates the application object without a GUI and runs every private slot; the
// moc include below supplies the meta-object that Q_OBJECT needs.
QTEST_GUILESS_MAIN(ChargesTest)
#include "tst_charges.moc"
