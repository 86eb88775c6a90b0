// The day charges and period amounts of each billing type.

#include "BillingFixture.h"
#include "billing/ChargeMath.h"

#include <QtTest>

using namespace ketora;

namespace {

const QDate monday(2024, 3, 4);
const QDate sunday(2024, 3, 10);
const QDate today(2024, 3, 20);

// A copy: callers pass the result of a run that ends with the statement.
ChildBill onlyChild(const BillingResult &result)
{
    if (result.children.size() != 1)
        qFatal("expected one child billed, got %d: %s", int(result.children.size()),
               qPrintable(result.message));
    return result.children.first();
}

QString hhmm(int minutes)
{
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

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
};

void ChargesTest::overtimeArithmetic_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<double>("roundoff"); // 0: not set
    QTest::addColumn<QString>("expected");
    QTest::newRow("flat 999") << 5.0 << 70 << 999.0 << "5";
    QTest::newRow("99 part hour is an hour") << 5.0 << 70 << 99.0 << "10";
    QTest::newRow("99 whole hours") << 5.0 << 120 << 99.0 << "10";
    QTest::newRow("15 rounds 10 min to 15") << 5.0 << 70 << 15.0 << "6.25";
    QTest::newRow("15 rounds 7 min to 0") << 5.0 << 67 << 15.0 << "5";
    QTest::newRow("15 rounds 7.5 up") << 4.0 << 30 << 15.0 << "2";
    QTest::newRow("unset is per minute") << 6.0 << 61 << 0.0 << "6.1";
}

void ChargesTest::overtimeArithmetic()
{
    QFETCH(double, rate);
    QFETCH(int, minutes);
    QFETCH(double, roundoff);
    QFETCH(QString, expected);
    const std::optional<double> field = roundoff > 0 ? std::optional(roundoff) : std::nullopt;
    QCOMPARE(chargemath::overtimeAmount(rate, minutes, field), *Money::parse(expected));
}

void ChargesTest::hourly_data()
{
    QTest::addColumn<QVariant>("roundoff");
    QTest::addColumn<QVariant>("minCharge");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("15, 2h20") << QVariant(15.0) << QVariant() << 4.0 << 140 << "9";
    QTest::newRow("15, 2h38") << QVariant(15.0) << QVariant() << 4.0 << 158 << "11";
    QTest::newRow("99, 2h20") << QVariant(99.0) << QVariant() << 4.0 << 140 << "9.3333";
    QTest::newRow("empty, 2h20") << QVariant() << QVariant() << 4.0 << 140 << "9.3333";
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
                                         billingtype::hourly, hourly);
    center.addStay(child, monday.addDays(1), QStringLiteral("08:00"), hhmm(8 * 60 + minutes));
    const ChildBill &bill = onlyChild(center.bill(monday, sunday, today));
    QCOMPARE(bill.days[1].minutes, minutes);
    QCOMPARE(bill.days[1].care, *Money::parse(expected));
    QCOMPARE(bill.care, *Money::parse(expected));
}

void ChargesTest::hourlyFollowsTheSchedule()
{
    BillingFixture center;
    const qint64 hourly = center.addRate(QStringLiteral("Hourly"), QStringLiteral("Scheduled"),
                                         {{QStringLiteral("hourly rate"), 4.0}, {QStringLiteral("overtime"), 5.0}});
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         billingtype::hourly, hourly);
    const QDate tuesday = monday.addDays(1);
    const QDate wednesday = monday.addDays(2);
    center.registerDays(child, {tuesday, wednesday});
    center.addTask(child, tuesday, QStringLiteral("08:00"), QStringLiteral("12:00"));
    center.addTask(child, wednesday, QStringLiteral("08:00"), QStringLiteral("12:00"));
    center.addStay(child, tuesday, QStringLiteral("09:00"), QStringLiteral("11:00"));   // left early
    center.addStay(child, wednesday, QStringLiteral("07:00"), QStringLiteral("13:00")); // stayed longer
    const ChildBill &bill = onlyChild(center.bill(monday, sunday, today));
    QCOMPARE(bill.days[1].care, dollars("16"));
    QVERIFY(bill.days[1].extra.isZero());
    QCOMPARE(bill.days[2].care, dollars("16"));
    QCOMPARE(bill.days[2].extra, dollars("10")); // two hours outside the schedule
}

void ChargesTest::dailyOvertimeOfEachRoundoff_data()
{
    QTest::addColumn<double>("roundoff");
    QTest::addColumn<QString>("overtime");
    QTest::newRow("999") << 999.0 << "5";
    QTest::newRow("99") << 99.0 << "10";
    QTest::newRow("15") << 15.0 << "6.25";
}

void ChargesTest::dailyOvertimeOfEachRoundoff()
{
    QFETCH(double, roundoff);
    QFETCH(QString, overtime);
    BillingFixture center;
    const qint64 hourly = center.addRate(QStringLiteral("Hourly"), QStringLiteral("Long days"),
                                         {{QStringLiteral("hourly rate"), 3.0},
                                          {QStringLiteral("Daily limit"), 8.0},
                                          {QStringLiteral("overtime"), 5.0},
                                          {QStringLiteral("roundoff"), roundoff}});
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         billingtype::hourly, hourly);
    center.addStay(child, monday, QStringLiteral("07:00"), QStringLiteral("16:10"));
    const ChildBill &bill = onlyChild(center.bill(monday, sunday, today));
    QCOMPARE(bill.days[0].care, dollars("24")); // the hourly charge stops at the limit
    QCOMPARE(bill.days[0].extra, *Money::parse(overtime));
}

void ChargesTest::dailyPricesByDaysOfCare()
{
    BillingFixture center;
    const qint64 daily = center.addRate(QStringLiteral("Daily"), QStringLiteral("Full Day"),
                                        {{QStringLiteral("day 3"), 90.0}});
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         billingtype::daily, daily);
    for (int day : {0, 2, 4})
        center.addStay(child, monday.addDays(day), QStringLiteral("08:00"), QStringLiteral("15:00"));
    const ChildBill &bill = onlyChild(center.bill(monday, sunday, today));
    for (int day : {0, 2, 4})
        QCOMPARE(bill.days[day].care, dollars("30"));
    QVERIFY(bill.days[1].care.isZero());
    QCOMPARE(bill.care, dollars("90"));
    QCOMPARE(bill.days[0].rateLabel, QStringLiteral("Full Day2"));
}

void ChargesTest::dailyRegisteredDaysChargeAbsences()
{
    for (const bool chargeRegistered : {true, false}) {
        BillingFixture center;
        const qint64 daily = center.addRate(QStringLiteral("Daily"), QStringLiteral("Five"),
                                            {{QStringLiteral("day 3"), 75.0},
                                             {QStringLiteral("day 5"), 100.0},
                                             {QStringLiteral("registered days"), chargeRegistered}});
        const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                             billingtype::daily, daily);
        center.registerDays(child, {monday, monday.addDays(1), monday.addDays(2), monday.addDays(3), monday.addDays(4)});
        for (int day : {2, 3, 4})
            center.addStay(child, monday.addDays(day), QStringLiteral("08:00"), QStringLiteral("15:00"));
        const ChildBill &bill = onlyChild(center.bill(monday, sunday, today));
        if (chargeRegistered) {
            for (int day = 0; day < 5; ++day)
                QCOMPARE(bill.days[day].care, dollars("20"));
            QCOMPARE(bill.care, dollars("100"));
        } else {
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
    center.setCenter({true, true, true, true, true, true, true}, 2);
    const qint64 daily = center.addRate(QStringLiteral("Daily"), QStringLiteral("Long"),
                                        {{QStringLiteral("day 14"), 140.0}, {QStringLiteral("day 2"), 30.0}});
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         billingtype::daily, daily);
    const QDate first(2024, 3, 1);
    for (int day = 0; day < 16; ++day)
        center.addStay(child, first.addDays(day), QStringLiteral("08:00"), QStringLiteral("12:00"));
    const ChildBill &bill = onlyChild(center.bill(first, first.addDays(15), today));
    QCOMPARE(bill.days[0].care, dollars("10.625"));
    QCOMPARE(bill.care, dollars("170"));
}

void ChargesTest::weeklyWithClosedDayCredit()
{
    BillingFixture center;
    const qint64 weekly = center.addRate(QStringLiteral("Weekly"), QStringLiteral("Full Week"),
                                         {{QStringLiteral("weekly rate"), 100.0}, {QStringLiteral("holiday credit 1"), 10.0}});
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    const qint64 attending = center.addChild(family, QStringLiteral("Ann"), billingtype::weekly, weekly);
    const qint64 absent = center.addChild(family, QStringLiteral("Bo"), billingtype::weekly, weekly);
    center.closeCenterOn({monday.addDays(4)});
    for (int day = 0; day < 4; ++day)
        center.addStay(attending, monday.addDays(day), QStringLiteral("08:00"), QStringLiteral("15:00"));
    const BillingResult result = center.bill(monday, sunday, today);
    QCOMPARE(result.children.size(), 2);
    const ChildBill &present = result.children[0].childId == attending ? result.children[0] : result.children[1];
    const ChildBill &away = result.children[0].childId == absent ? result.children[0] : result.children[1];
    for (int day = 0; day < 4; ++day)
        QCOMPARE(present.days[day].care, dollars("22.50"));
    QCOMPARE(present.care, dollars("90"));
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
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         billingtype::monthly, monthly, billingtype::monthly, monthlySub);
    const QDate crossing(2024, 2, 26); // Monday; the week runs into March
    for (int week = 0; week < 3; ++week) {
        for (int day = 0; day < 5; ++day)
            center.addStay(child, crossing.addDays(7 * week + day), QStringLiteral("08:00"), QStringLiteral("16:00"));
    }
    const ChildBill &first = onlyChild(center.bill(crossing, crossing.addDays(6), today));
    QCOMPARE(first.care, dollars("800"));
    QCOMPARE(first.subsidy, dollars("300"));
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
    const qint64 notChosen = center.addChild(family, QStringLiteral("Ann"), billingtype::weekly, 0);
    const qint64 missing = center.addChild(family, QStringLiteral("Bo"), billingtype::monthly, 77);
    const qint64 named = center.addChild(family, QStringLiteral("Cy"), billingtype::weekly, weekly);
    Q_UNUSED(notChosen);
    Q_UNUSED(missing);
    Q_UNUSED(named);
    const BillingResult result = center.bill(monday, sunday, today);
    QCOMPARE(result.children.size(), 3);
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
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         billingtype::hourly, hourly, billingtype::hourly, hourlySub,
                                         {{QStringLiteral("TuitionAmount"), 150.0}});
    center.addStay(child, monday, QStringLiteral("07:00"), QStringLiteral("17:00"));
    BillingRequest request = center.everyone(monday, sunday, today);
    const ChildBill withoutTuition = onlyChild(runBilling(center.data, request));
    QCOMPARE(withoutTuition.care, dollars("90"));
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
    const qint64 hourly = center.addRate(QStringLiteral("Hourly"), QStringLiteral("Hours"), {{QStringLiteral("hourly rate"), 6.0}});
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         billingtype::hourly, hourly);
    center.addStay(child, monday, QStringLiteral("17:00"), QStringLiteral("19:30"));  // cut at 18:00
    center.addStay(child, monday.addDays(1), QStringLiteral("18:30"), QStringLiteral("19:00")); // all after closing
    // Written out of order: the afternoon departure before the arrival.
    center.addEvent(child, monday.addDays(2), QStringLiteral("12:00"), false);
    center.addEvent(child, monday.addDays(2), QStringLiteral("09:00"), true);
    const ChildBill &bill = onlyChild(center.bill(monday, sunday, today));
    QCOMPARE(bill.days[0].minutes, 60);
    QCOMPARE(bill.days[1].minutes, 0);
    QCOMPARE(bill.days[2].minutes, 180);
    QCOMPARE(bill.days[2].care, dollars("18"));
}

QTEST_GUILESS_MAIN(ChargesTest)
#include "tst_charges.moc"
