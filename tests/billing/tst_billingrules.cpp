// Progressive rates, the subsidy side and the center's billing rules: discounts, generic
// charges, the family-absent rule, late-pickup penalties and tax.

#include "BillingFixture.h"

#include <QtTest>


using namespace ketora;

namespace {

// The billed period is the week from Monday 03-04 to Sunday 03-10, so a day index of 0 is Monday
// and 5 and 6 are the weekend; `today` is the billing date every run is given.
const QDate monday(2024, 3, 4);
const QDate sunday(2024, 3, 10);
const QDate today(2024, 3, 20);
// Passed to setCenter by the tests that bill Saturdays or Sundays, so that all seven days of the
// week are the center's days.
const std::array<bool, 7> everyDay = {true, true, true, true, true, true, true};

// The parent's six hour tables of a progressive rate, in a fixed order: progressiveTables prices
// table i at 10 × (i + 1), so moving an entry changes which price each of its rows expects.
const QStringList parentHourTables = {
    QStringLiteral("reg days weekdays"),  QStringLiteral("not reg days weekdays"),
    QStringLiteral("reg days weekends"),  QStringLiteral("not reg days weekends"),
    QStringLiteral("special situations"), QStringLiteral("drop ins")};

// `hour k` costs k times `perHour`.
FieldValues hourPrices(double perHour, QVariant gracePeriod = {})
{
    // The grace period field is written even when no value is given, as a null; that is how the
    // "no grace" rows of progressiveHours differ from the "grace 0" rows.
    FieldValues values = {{QStringLiteral("grace period"), gracePeriod}};
    // Hour k gets k × perHour: hourPrices(10) makes hour 3 cost 30.00 and hour 24 cost 240.00.
    for (int hours = 1; hours <= 24; ++hours)
        values.append({QStringLiteral("hour %1").arg(hours), perHour * hours});
    return values;
}

// Every hour costs `price`, so the price tells which table a day was charged from.
FieldValues flatPrices(double price)
{
    // Unlike hourPrices, no grace period field is written. With one price for every hour, a stay
    // of any length costs the same, so a four-hour day in table i shows 10 × (i + 1).
    FieldValues values;
    for (int hours = 1; hours <= 24; ++hours)
        values.append({QStringLiteral("hour %1").arg(hours), price});
    return values;
}

// The same fields in all six parent tables, so a case that only tests hours gets the same price
// whichever table a day falls into.
QHash<QString, FieldValues> inEveryHourTable(const FieldValues &values)
{
    QHash<QString, FieldValues> tables;
    for (const QString &table : parentHourTables)
        tables.insert(table, values);
    return tables;
}

// "40 40 25" -> the amounts.
QList<Money> amounts(const QString &text)
{
    // Every word must parse as money, since the parse result is dereferenced directly; an empty
    // text gives an empty list, and the order of the words is the order of the days compared
    // against.
    QList<Money> result;
    for (const QString &amount : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        result.append(*Money::parse(amount));
    return result;
}

// The care of the first `count` days, in day order; `bill.days` must hold at least `count`
// entries. Seven covers the whole week and five its weekdays.
QList<Money> dayCare(const ChildBill &bill, qsizetype count)
{
    QList<Money> result;
    for (qsizetype day = 0; day < count; ++day)
        result.append(bill.days[day].care);
    return result;
}

// The same as dayCare, for the subsidy side of each day.
QList<Money> daySubsidy(const ChildBill &bill, qsizetype count)
{
    QList<Money> result;
    for (qsizetype day = 0; day < count; ++day)
        result.append(bill.days[day].subsidy);
    return result;
}

// A copy: callers often pass the result of a run that ends with the statement.
ChildBill billOf(const BillingResult &result, qint64 childId)
{
    // A linear search by child id; the first bill with that id is copied out. Binding the copy to
    // a const reference, as most tests do, keeps it alive to the end of the test.
    for (const ChildBill &child : result.children) {
        if (child.childId == childId)
            return child;
    }
    // qFatal ends the process, so no value is needed after the loop; the run's question text is
    // printed with the id.
    qFatal("child %lld was not billed: %s", childId, qPrintable(result.question));
}

QString clockTime(int minutesOfDay)
{
    // Minutes since midnight as "HH:mm": 131 gives "02:11" and 1439 gives "23:59". QTime::addSecs
    // wraps at midnight, so 1440 would come back as "00:00".
    return QTime(0, 0).addSecs(60 * minutesOfDay).toString(QStringLiteral("HH:mm"));
}

// Dates at the given offsets from `first`, in the order of the offsets: monday with {0, 2} gives
// 03-04 and 03-06; no offsets give no dates.
QList<QDate> daysOfWeek(QDate first, const QList<int> &offsets)
{
    QList<QDate> dates;
    for (int offset : offsets)
        dates.append(first.addDays(offset));
    return dates;
}

// The Amount of the family's billing row (TransType 'B') in the 2024 family ledger. Any count
// other than one ends the process, so the tests that post twice also check that posting again
// leaves a single billing row.
Money ledgerBilling(const DataFolder &folder, qint64 clientId)
{
    const QList<Row> rows = Database::open(folder, QStringLiteral("Ledger24.MDB"))
                                .select(QStringLiteral("SELECT Amount FROM LedgerTable WHERE ClientID = ? "
                                                       "AND TransType = 'B'"), {clientId});
    if (rows.size() != 1)
        qFatal("expected one billing row, found %d", int(rows.size()));
    return rows.first().money(0);
}

} // namespace

// Each slot builds its own BillingFixture, bills the week of 03-04 and compares amounts per day,
// per period or in the ledger; a slot with a _data twin runs once for each of its rows.
class BillingRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void progressiveHours_data();
    void progressiveHours();
    void progressiveDailyLimitIsOvertimeOnEachSide();
    void progressiveTables_data();
    void progressiveTables();
    void progressiveWeek_data();
    void progressiveWeek();
    void subsidyHoursPerDay_data();
    void subsidyHoursPerDay();
    void subsidyCutoff_data();
    void subsidyCutoff();
    void rateMinusSubsidy_data();
    void rateMinusSubsidy();
    void siblingDiscounts_data();
    void siblingDiscounts();
    void siblingPlaceCountsEnrolledChildrenOnly();
    void discountByAttendance();
    void discountOnProgramRateOrParentPortion_data();
    void discountOnProgramRateOrParentPortion();
    void tuitionDiscount_data();
    void tuitionDiscount();
    void dollarDiscountLeavesTheDaysTheirCharges_data();
    void dollarDiscountLeavesTheDaysTheirCharges();
    void weeklyMinimumIsDiscountedForASibling();
    void genericChargesOncePerChildAndFamily();
    void familyAbsentRule_data();
    void familyAbsentRule();
    void familyAbsentRuleNeedsTheWholeFamilyAbsent();
    void latePickupBands_data();
    void latePickupBands();
    void flatOvertimeKeepsTheLatePickupPenalty();
    void tax_data();
    void tax();
    void taxAfterTuition();
};

void BillingRulesTest::progressiveHours_data()
{
    QTest::addColumn<QVariant>("grace");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("charge");
    // The hour tables cost 10.00 an hour. With a grace of 10, up to ten minutes past a whole hour
    // are dropped: 130 minutes is 2h10, billed as hour 2 (20.00); 131 minutes reaches hour 3
    // (30.00).
    QTest::newRow("grace 10, 2h10 is 2 hours") << QVariant(10.0) << 130 << "20";
    QTest::newRow("grace 10, 2h11 is 3 hours") << QVariant(10.0) << 131 << "30";
    QTest::newRow("grace 10, 10 minutes are free") << QVariant(10.0) << 10 << "0";
    // With no grace period, a stay of exactly whole hours is billed as those hours, and one minute
    // more starts the next hour.
    QTest::newRow("no grace, 2h01 is 3 hours") << QVariant() << 121 << "30";
    QTest::newRow("no grace, exactly 2 hours") << QVariant() << 120 << "20";
    // A grace of 0 is not the same as none: even exactly 120 minutes is billed as the third hour,
    // 30.00.
    QTest::newRow("grace 0, 2h01 is 3 hours") << QVariant(0.0) << 121 << "30";
    QTest::newRow("grace 0, exactly 2 hours is 3") << QVariant(0.0) << 120 << "30";
    // The shortest and longest stays: one minute is already hour 1 (10.00), and 1438 minutes is
    // 23h58, billed as hour 24 (240.00).
    QTest::newRow("one minute is the first hour") << QVariant() << 1 << "10";
    QTest::newRow("the 24th hour") << QVariant() << 1438 << "240";
}

void BillingRulesTest::progressiveHours()
{
    QFETCH(QVariant, grace);
    QFETCH(int, minutes);
    QFETCH(QString, charge);
    BillingFixture center;
    // Open from 00:01 to 23:59, and every stay starts at 00:01, so the longest row ends at minute
    // 1 + 1438 = 1439, which is 23:59.
    center.setCenter(everyDay, 0, QStringLiteral("00:01"), QStringLiteral("23:59"));
    const qint64 rate = center.addProgressive(QStringLiteral("Steps"), inEveryHourTable(hourPrices(10, grace)));
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         BillingType::Progressive, rate);
    center.addStay(child, monday, clockTime(1), clockTime(1 + minutes));
    const ChildBill &bill = billOf(center.bill(monday, sunday, today), child);
    QCOMPARE(bill.days[0].minutes, minutes);
    QCOMPARE(bill.days[0].care, dollars(qPrintable(charge)));
    // The day's label is the rate's name followed by 6, the same form the agency's label takes in
    // progressiveDailyLimitIsOvertimeOnEachSide.
    QCOMPARE(bill.days[0].rateLabel, QStringLiteral("Steps6"));
}

void BillingRulesTest::progressiveDailyLimitIsOvertimeOnEachSide()
{
    BillingFixture center;
    QHash<QString, FieldValues> parent = inEveryHourTable(hourPrices(10));
    // The parent side: a daily limit of 8 hours, overtime at 6.00 an hour and a roundoff of 15
    // minutes.
    parent.insert(QStringLiteral("special rates"), {{QStringLiteral("Daily Limit"), 8.0},
                                                    {QStringLiteral("Overtime"), 6.0},
                                                    {QStringLiteral("roundoff"), 15.0}});
    const qint64 rate = center.addProgressive(QStringLiteral("Steps"), parent);
    // The agency's own limit and roundoff are the same as the parent's, but its overtime is 4.00
    // an hour, so each side prices the minutes over 8 hours at its own rate.
    const qint64 subsidy = center.addProgressive(
        QStringLiteral("Agency"),
        {{QStringLiteral("reg days weekdays Sub"), hourPrices(5)},
         {QStringLiteral("Special Rates Sub"), {{QStringLiteral("Daily Limit"), 8.0},
                                                {QStringLiteral("Overtime"), 4.0},
                                                {QStringLiteral("roundoff"), 15.0}}}},
        true);
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         BillingType::Progressive, rate, BillingType::Progressive, subsidy);
    // 07:00 to 16:10 is 550 minutes, billed as hour 10 (100.00). It passes 8 hours by 70 minutes,
    // rounded up to 75, so the extra is 1.25 × 6 = 7.50. The agency pays 10 × 5 = 50.00 plus 1.25
    // × 4 = 5.00.
    center.addStay(child, monday, QStringLiteral("07:00"), QStringLiteral("16:10"));
    const ChildBill &bill = billOf(center.bill(monday, sunday, today), child);
    QCOMPARE(bill.days[0].care, dollars("100"));     // ten hours are still priced
    QCOMPARE(bill.days[0].extra, dollars("7.50"));   // 1h10 over 8 hours, to 15 minutes
    QCOMPARE(bill.days[0].subsidy, dollars("55"));   // the agency's overtime is its own
    QCOMPARE(bill.days[0].subsidyLabel, QStringLiteral("Agency6"));
}

void BillingRulesTest::progressiveTables_data()
{
    QTest::addColumn<QList<int>>("registered");
    QTest::addColumn<int>("daysRegisteredField");
    QTest::addColumn<QList<int>>("attended");
    QTest::addColumn<QList<int>>("schoolClosed");
    QTest::addColumn<QVariant>("endDropIn");
    QTest::addColumn<QString>("charges");
    // Prices: registered weekday 10, unregistered weekday 20, registered weekend 30,
    // unregistered weekend 40, special situations 50, drop-ins 60.
    QTest::newRow("drop-ins below EndDropIn, then registered, then not")
        << QList<int>{} << 0 << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{} << QVariant(3.0)
        << "60 60 10 20 20 40 0";
    // Registered Mon, Tue, Wed and Sat. Monday is 10; Tuesday is a school-closed day, so 50 from
    // special situations; Wednesday is registered but missed, 0; Thursday unregistered 20;
    // Saturday registered weekend 30; Sunday unregistered weekend 40.
    QTest::newRow("scheduled child: registered, unregistered, weekends, school closed")
        << QList<int>{0, 1, 2, 5} << 0 << QList<int>{0, 1, 3, 5, 6} << QList<int>{1} << QVariant()
        << "10 50 0 20 0 30 40";
    // A DaysRegistered of 2 with no schedule makes the first two attended days registered (10) and
    // the third unregistered (20).
    QTest::newRow("DaysRegistered without a schedule")
        << QList<int>{} << 2 << QList<int>{0, 1, 2} << QList<int>{} << QVariant()
        << "10 10 20 0 0 0 0";
    // With EndDropIn 2 only the first attended day is a drop-in; it keeps its 60 though the school
    // is closed, while the second school-closed day gets 50.
    QTest::newRow("a drop-in on a school-closed day stays a drop-in")
        << QList<int>{} << 0 << QList<int>{0, 1} << QList<int>{0, 1} << QVariant(2.0)
        << "60 50 0 0 0 0 0";
    // Without EndDropIn no day is a drop-in: Monday is charged 20 and Saturday 40, the
    // unregistered prices.
    QTest::newRow("no EndDropIn: unregistered prices")
        << QList<int>{} << 0 << QList<int>{0, 5} << QList<int>{} << QVariant()
        << "20 0 0 0 0 40 0";
}

void BillingRulesTest::progressiveTables()
{
    QFETCH(QList<int>, registered);
    QFETCH(int, daysRegisteredField);
    QFETCH(QList<int>, attended);
    QFETCH(QList<int>, schoolClosed);
    QFETCH(QVariant, endDropIn);
    QFETCH(QString, charges);
    BillingFixture center;
    // All seven days open, so the weekend rows are billed.
    center.setCenter(everyDay, 0);
    if (endDropIn.isValid())
        center.setSetting(QStringLiteral("Complex Options"), {{QStringLiteral("EndDropIn"), endDropIn}});
    QHash<QString, FieldValues> tables;
    // Table i of parentHourTables costs 10 × (i + 1) for any number of hours, so each day's charge
    // names the table it was charged from.
    for (qsizetype i = 0; i < parentHourTables.size(); ++i)
        tables.insert(parentHourTables[i], flatPrices(10.0 * (i + 1)));
    const qint64 rate = center.addProgressive(QStringLiteral("Kinds"), tables);
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         BillingType::Progressive, rate, BillingType::Hourly, 0,
                                         {{QStringLiteral("DaysRegistered"), daysRegisteredField}});
    if (!registered.isEmpty())
        center.registerDays(child, daysOfWeek(monday, registered));
    center.closeSchoolOn(daysOfWeek(monday, schoolClosed));
    // Every attended day is the same four hours; with flat prices the length does not affect the
    // charge.
    for (const QDate &date : daysOfWeek(monday, attended))
        center.addStay(child, date, QStringLiteral("08:00"), QStringLiteral("12:00"));
    const ChildBill &bill = billOf(center.bill(monday, sunday, today), child);
    QCOMPARE(dayCare(bill, 7), amounts(charges));
}

void BillingRulesTest::progressiveWeek_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QString>("field");   // of `special rates`; empty: none
    QTest::addColumn<double>("value");
    QTest::addColumn<QList<int>>("registered");
    QTest::addColumn<QList<int>>("attended");
    QTest::addColumn<int>("hours");
    QTest::addColumn<QList<int>>("centerClosed");
    QTest::addColumn<QString>("charges");
    QTest::addColumn<QString>("extras");
    // The hour tables cost 10.00 an hour, so a four-hour day is 40.00 and a three-hour day 30.00.
    const QList<int> weekdays = {0, 1, 2, 3, 4};
    // Registered on every weekday but absent on Friday: the missed registered day gets the absent
    // rate, 25.00.
    QTest::newRow("absent rate on a missed registered day")
        << monday << "absent rate" << 25.0 << weekdays << QList<int>{0, 1, 2, 3} << 4 << QList<int>{}
        << "40 40 40 40 25 0 0" << "0";
    QTest::newRow("no absent rate set")
        << monday << "" << 0.0 << weekdays << QList<int>{0, 1, 2, 3} << 4 << QList<int>{}
        << "40 40 40 40 0 0 0" << "0";
    // Wednesday the center is closed: it gets the holiday rate, 15.00, although the child did not
    // come.
    QTest::newRow("center-closed rate")
        << monday << "holiday rate" << 15.0 << weekdays << QList<int>{0, 1, 3, 4} << 4 << QList<int>{2}
        << "40 40 15 40 40 0 0" << "0";
    QTest::newRow("center closed without a rate")
        << monday << "" << 0.0 << weekdays << QList<int>{0, 1, 3, 4} << 4 << QList<int>{2}
        << "40 40 0 40 40 0 0" << "0";
    // Five days of 40.00 would be 200.00. The charges run in day order until the maximum: 40 + 40
    // + 40 = 120, then 30.00 on Thursday reaches 150, and Friday is 0.
    QTest::newRow("weekly maximum")
        << monday << "max weekly" << 150.0 << weekdays << weekdays << 4 << QList<int>{}
        << "40 40 40 30 0 0 0" << "0";
    // Two days of 30.00 make 60.00, below the minimum of 100.00, so the 40.00 difference is
    // charged on day 4, Friday, rather than on Sunday.
    QTest::newRow("weekly minimum on the last day, moved to Friday")
        << monday << "min weekly" << 100.0 << QList<int>{} << QList<int>{0, 1} << 3 << QList<int>{}
        << "30 30 0 0 40 0 0" << "0";
    // The week's care of 60.00 already passes the minimum of 50.00, so no day gets more.
    QTest::newRow("minimum below the week's care")
        << monday << "min weekly" << 50.0 << QList<int>{} << QList<int>{0, 1} << 3 << QList<int>{}
        << "30 30 0 0 0 0 0" << "0";
    // The weekly add-on goes to the period's extras, not to a day's care.
    QTest::newRow("weekly add-on")
        << monday << "add weekly" << 12.0 << QList<int>{} << QList<int>{0} << 4 << QList<int>{}
        << "40 0 0 0 0 0 0" << "12";
    // The week of 03-04 to 03-10 has no first of a month, so no monthly add-on; the week from
    // 02-26 to 03-03 holds 03-01, and the add-on of 20.00 is charged.
    QTest::newRow("monthly add-on only in the week into a month")
        << monday << "add monthly" << 20.0 << QList<int>{} << QList<int>{0} << 4 << QList<int>{}
        << "40 0 0 0 0 0 0" << "0";
    QTest::newRow("monthly add-on in the week into March")
        << QDate(2024, 2, 26) << "add monthly" << 20.0 << QList<int>{} << QList<int>{0} << 4 << QList<int>{}
        << "40 0 0 0 0 0 0" << "20";
}

void BillingRulesTest::progressiveWeek()
{
    QFETCH(QDate, first);
    QFETCH(QString, field);
    QFETCH(double, value);
    QFETCH(QList<int>, registered);
    QFETCH(QList<int>, attended);
    QFETCH(int, hours);
    QFETCH(QList<int>, centerClosed);
    QFETCH(QString, charges);
    QFETCH(QString, extras);
    BillingFixture center;
    QHash<QString, FieldValues> tables = inEveryHourTable(hourPrices(10));
    // An empty field leaves the rate with no `special rates` table.
    if (!field.isEmpty())
        tables.insert(QStringLiteral("special rates"), {{field, value}});
    const qint64 rate = center.addProgressive(QStringLiteral("Steps"), tables);
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         BillingType::Progressive, rate);
    if (!registered.isEmpty())
        center.registerDays(child, daysOfWeek(first, registered));
    // Most rows give no offsets here, so no day is closed.
    center.closeCenterOn(daysOfWeek(first, centerClosed));
    for (const QDate &date : daysOfWeek(first, attended))
        center.addStay(child, date, QStringLiteral("08:00"), clockTime(8 * 60 + 60 * hours));
    const ChildBill &bill = billOf(center.bill(first, first.addDays(6), today), child);
    QCOMPARE(dayCare(bill, 7), amounts(charges));
    QCOMPARE(bill.extras, dollars(qPrintable(extras)));
}

void BillingRulesTest::subsidyHoursPerDay_data()
{
    QTest::addColumn<QVariant>("hoursPerDay");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("subsidy");
    // 08:00 to 17:00 is nine hours at 5.00 an hour, 45.00 with no limit; a limit of six hours
    // makes it 30.00, and a limit of ten leaves 45.00.
    QTest::newRow("nine hours capped at six") << QVariant(6.0) << 0 << "30";
    QTest::newRow("no limit set") << QVariant() << 0 << "45";
    QTest::newRow("a limit above the day") << QVariant(10.0) << 0 << "45";
    // Saturday is priced from the weekend table at 7.00 an hour, and the limit still holds: 6 × 7
    // = 42.00.
    QTest::newRow("a Saturday from the weekend table") << QVariant(6.0) << 5 << "42";
}

void BillingRulesTest::subsidyHoursPerDay()
{
    QFETCH(QVariant, hoursPerDay);
    QFETCH(int, day);
    QFETCH(QString, subsidy);
    BillingFixture center;
    // All seven days open, so the Saturday row is billed.
    center.setCenter(everyDay, 0);
    const qint64 agency = center.addProgressive(QStringLiteral("Agency"),
                                                {{QStringLiteral("reg days weekdays Sub"), hourPrices(5)},
                                                 {QStringLiteral("reg days weekends Sub"), hourPrices(7)}},
                                                true);
    // The parent side is hourly with no rate; only the agency's progressive rate is under test.
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         BillingType::Hourly, 0, BillingType::Progressive, agency,
                                         {{QStringLiteral("SubsidyHoursPerDay"), hoursPerDay}});
    center.addStay(child, monday.addDays(day), QStringLiteral("08:00"), QStringLiteral("17:00"));
    const ChildBill &bill = billOf(center.bill(monday, sunday, today), child);
    // The day counts all 540 minutes; the limit only shortens the hours the subsidy pays for.
    QCOMPARE(bill.days[day].minutes, 540);
    QCOMPARE(bill.days[day].subsidy, dollars(qPrintable(subsidy)));
}

void BillingRulesTest::subsidyCutoff_data()
{
    QTest::addColumn<QDate>("cutoff");
    QTest::addColumn<QString>("subsidy");
    // Four hours a day at 2.00 an hour, and a weekly add-on of 10.00 on the last day.
    QTest::newRow("no cutoff") << QDate() << "8 8 8 8 18 0 0";
    // The cutoff day itself is still paid: Monday to Wednesday 8.00 each, 24.00, still above the
    // minimum. Thursday is 0, and the weekly add-on still lands on Friday.
    QTest::newRow("cut off on Wednesday") << QDate(2024, 3, 6) << "8 8 8 0 10 0 0";
    QTest::newRow("cut off on the last day") << sunday << "8 8 8 8 18 0 0";
    // A cutoff before the period leaves nothing at all: no days, no add-on and no minimum.
    QTest::newRow("ended before the period") << QDate(2024, 3, 1) << "0 0 0 0 0 0 0";
}

void BillingRulesTest::subsidyCutoff()
{
    QFETCH(QDate, cutoff);
    QFETCH(QString, subsidy);
    BillingFixture center;
    const qint64 agency = center.addProgressive(
        QStringLiteral("Agency"),
        {{QStringLiteral("reg days weekdays Sub"), hourPrices(2)},
         {QStringLiteral("Special Rates Sub"), {{QStringLiteral("add weekly"), 10.0}, {QStringLiteral("min weekly"), 20.0}}}},
        true);
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         BillingType::Hourly, 0, BillingType::Progressive, agency,
                                         {{QStringLiteral("CutoffDate"), cutoff}});
    // Four hours on each weekday, Monday to Friday; Saturday and Sunday stay 0 in every row.
    for (int day = 0; day < 5; ++day)
        center.addStay(child, monday.addDays(day), QStringLiteral("08:00"), QStringLiteral("12:00"));
    const ChildBill &bill = billOf(center.bill(monday, sunday, today), child);
    QCOMPARE(daySubsidy(bill, 7), amounts(subsidy));
}

void BillingRulesTest::rateMinusSubsidy_data()
{
    QTest::addColumn<bool>("rateMinusSubsidy");
    QTest::addColumn<bool>("accumulateCredit");
    QTest::addColumn<double>("subsidy");
    QTest::addColumn<QString>("care");
    // The parent's day costs 30.00. Without RateMinusSubsidy the parent is charged the table's
    // 30.00; with it, 30 − 25 = 5.00.
    QTest::newRow("rate in table") << false << false << 25.0 << "30";
    QTest::newRow("rate minus subsidy") << true << false << 25.0 << "5";
    // A subsidy of 35.00 would leave −5.00: it stops at 0 unless AccumulateCredit keeps the −5.00
    // as a credit.
    QTest::newRow("a larger subsidy stops at zero") << true << false << 35.0 << "0";
    QTest::newRow("a larger subsidy with accumulated credit") << true << true << 35.0 << "-5";
}

void BillingRulesTest::rateMinusSubsidy()
{
    QFETCH(bool, rateMinusSubsidy);
    QFETCH(bool, accumulateCredit);
    QFETCH(double, subsidy);
    QFETCH(QString, care);
    BillingFixture center;
    center.setSetting(QStringLiteral("SubsidyOptions"), {{QStringLiteral("RateMinusSubsidy"), rateMinusSubsidy},
                                                         {QStringLiteral("AccumulateCredit"), accumulateCredit}});
    const qint64 daily = center.addRate(QStringLiteral("Daily"), QStringLiteral("Day"), {{QStringLiteral("day 1"), 30.0}});
    const qint64 agency = center.addRate(QStringLiteral("Daily Sub"), QStringLiteral("Agency"), {{QStringLiteral("day 1"), subsidy}});
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    const qint64 child = center.addChild(family, QStringLiteral("Ann"), BillingType::Daily, daily, BillingType::Daily, agency);
    center.addStay(child, monday, QStringLiteral("08:00"), QStringLiteral("15:00"));
    // The run posts (the last argument is true), so the family ledger can be read afterwards.
    const ChildBill &bill = billOf(center.bill(monday, sunday, today, true), child);
    QCOMPARE(bill.days[0].care, dollars(qPrintable(care)));
    // The subsidy is always the agency's day rate, even when it is larger than the parent's rate.
    QCOMPARE(bill.days[0].subsidy, Money::fromRate(subsidy));
    // The posted billing row matches the day's care, credit included: −5.00 in the last row.
    QCOMPARE(ledgerBilling(center.data, family), dollars(qPrintable(care)));
}

void BillingRulesTest::siblingDiscounts_data()
{
    QTest::addColumn<double>("secondChild");
    QTest::addColumn<double>("thirdChild");
    QTest::addColumn<QVariant>("rowSecond");
    QTest::addColumn<QVariant>("rowThird");
    QTest::addColumn<QString>("charges"); // first, second, third child
    // The center's percents: the second child pays 30 less 10 %, 27.00, and the third 30 less 20
    // %, 24.00.
    QTest::newRow("the center's percents") << 10.0 << 20.0 << QVariant() << QVariant() << "30 27 24";
    // The rate's own percents win over the center's: 30 × 0.85 = 25.50 and 30 × 0.75 = 22.50.
    QTest::newRow("the rate's own percents") << 10.0 << 20.0 << QVariant(15.0) << QVariant(25.0) << "30 25.50 22.50";
    // A rate percent of 0 for the second child falls back to the center's 10 %, and a null one for
    // the third falls back to 20 %.
    QTest::newRow("a rate percent of 0 keeps the center's") << 10.0 << 20.0 << QVariant(0.0) << QVariant() << "30 27 24";
    QTest::newRow("no discounts") << 0.0 << 0.0 << QVariant() << QVariant() << "30 30 30";
}

void BillingRulesTest::siblingDiscounts()
{
    QFETCH(double, secondChild);
    QFETCH(double, thirdChild);
    QFETCH(QVariant, rowSecond);
    QFETCH(QVariant, rowThird);
    QFETCH(QString, charges);
    BillingFixture center;
    center.setSetting(QStringLiteral("Discounts"), {{QStringLiteral("2ndChild"), secondChild},
                                                    {QStringLiteral("3rdChild"), thirdChild}});
    const qint64 daily = center.addRate(QStringLiteral("Daily"), QStringLiteral("Day"),
                                        {{QStringLiteral("day 1"), 30.0},
                                         {QStringLiteral("second disc"), rowSecond},
                                         {QStringLiteral("third disc"), rowThird}});
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    QList<qint64> children;
    // The children are added in this order, and the expected charges follow it: Ann first, Bo
    // second, Cy third.
    for (const char *name : {"Ann", "Bo", "Cy"}) {
        children.append(center.addChild(family, QLatin1String(name), BillingType::Daily, daily));
        center.addStay(children.last(), monday, QStringLiteral("08:00"), QStringLiteral("15:00"));
    }
    const BillingResult result = center.bill(monday, sunday, today);
    QList<Money> charged;
    for (qint64 child : children)
        charged.append(billOf(result, child).care);
    QCOMPARE(charged, amounts(charges));
}

void BillingRulesTest::siblingPlaceCountsEnrolledChildrenOnly()
{
    BillingFixture center;
    center.setSetting(QStringLiteral("Discounts"), {{QStringLiteral("2ndChild"), 10.0}, {QStringLiteral("3rdChild"), 20.0}});
    const qint64 daily = center.addRate(QStringLiteral("Daily"), QStringLiteral("Day"), {{QStringLiteral("day 1"), 30.0}});
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    // Ann is marked deleted and Bo starts on 04-01, after the period: neither is billed, and
    // neither takes a place ahead of Cy and Di.
    center.addChild(family, QStringLiteral("Ann"), BillingType::Daily, daily, BillingType::Hourly, 0, {{QStringLiteral("Delete"), true}});
    center.addChild(family, QStringLiteral("Bo"), BillingType::Daily, daily, BillingType::Hourly, 0,
                    {{QStringLiteral("ChildStartDate"), QDate(2024, 4, 1)}});
    const qint64 first = center.addChild(family, QStringLiteral("Cy"), BillingType::Daily, daily);
    const qint64 second = center.addChild(family, QStringLiteral("Di"), BillingType::Daily, daily);
    for (qint64 child : {first, second})
        center.addStay(child, monday, QStringLiteral("08:00"), QStringLiteral("15:00"));
    const BillingResult result = center.bill(monday, sunday, today);
    // Only Cy and Di are billed, and Cy counts as the first child: 30.00 in full, with Di second
    // at 27.00.
    QCOMPARE(result.children.size(), 2);
    QCOMPARE(billOf(result, first).care, dollars("30"));
    QCOMPARE(billOf(result, second).care, dollars("27"));
}

void BillingRulesTest::discountByAttendance()
{
    BillingFixture center;
    center.setSetting(QStringLiteral("Discounts"), {{QStringLiteral("2ndChild"), 10.0},
                                                    {QStringLiteral("3rdChild"), 20.0},
                                                    {QStringLiteral("DiscountByAttendance"), true}});
    // Hourly at 10.00 an hour, so each three-hour stay is 30.00 before any discount.
    const qint64 hourly = center.addRate(QStringLiteral("Hourly"), QStringLiteral("Hours"), {{QStringLiteral("hourly rate"), 10.0}});
    const qint64 daily = center.addRate(QStringLiteral("Daily"), QStringLiteral("Day"), {{QStringLiteral("day 1"), 30.0}});
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    const qint64 first = center.addChild(family, QStringLiteral("Ann"), BillingType::Hourly, hourly);
    const qint64 second = center.addChild(family, QStringLiteral("Bo"), BillingType::Hourly, hourly);
    const qint64 third = center.addChild(family, QStringLiteral("Cy"), BillingType::Daily, daily);
    // Monday: Ann and Bo attend, so Bo is the second child that day (30 less 10 %, 27.00).
    // Tuesday: Ann is away, so Bo is the first of the hourly children there, and Cy is billed on
    // Tuesday.
    center.addStay(first, monday, QStringLiteral("08:00"), QStringLiteral("11:00"));
    for (int day : {0, 1})
        center.addStay(second, monday.addDays(day), QStringLiteral("08:00"), QStringLiteral("11:00"));
    center.addStay(third, monday.addDays(1), QStringLiteral("08:00"), QStringLiteral("11:00"));

    // One request is reused: the first run bills everyone, the second drops Ann.
    BillingRequest request = center.everyone(monday, sunday, today);
    const BillingResult everyone = runBilling(center.data, request);
    // Bo's Tuesday stays 30.00 because only Ann's absence changes his place on that day.
    QCOMPARE(dayCare(billOf(everyone, second), 2), amounts("27 30"));
    // A daily rate is discounted by enrolment: its charge does not follow the day's hours.
    QCOMPARE(billOf(everyone, third).days[1].care, dollars("24"));

    // The first child's days count although it is not billed in this run.
    request.children.remove(first);
    // Cleared together with the removal, so the run is no longer one for every family.
    request.allFamiliesSelected = false;
    // Bo's Monday is still 27.00, the same as when Ann was billed too.
    QCOMPARE(dayCare(billOf(runBilling(center.data, request), second), 2), amounts("27 30"));
}

void BillingRulesTest::discountOnProgramRateOrParentPortion_data()
{
    QTest::addColumn<bool>("onProgramRate");
    QTest::addColumn<bool>("accumulateCredit");
    QTest::addColumn<double>("subsidy");
    QTest::addColumn<QString>("care");
    QTest::addColumn<QString>("subsidyCharged");
    // The second child: 30.00 a day, 10 % off, the subsidy subtracted.
    QTest::newRow("parent program rate") << true << false << 10.0 << "18" << "9";
    // Discount on the parent's portion only: 30 − 10 = 20.00 less 10 % is 18.00, and the subsidy
    // stays 10.00.
    QTest::newRow("parent portion only") << false << false << 10.0 << "18" << "10";
    // 30 − 35 = −5.00 is a credit, which is not discounted; the subsidy stays 35.00.
    QTest::newRow("a credit is not discounted") << false << true << 35.0 << "-5" << "35";
    // On the program rate, 35 becomes 31.50, and 27 − 31.50 = −4.50 is the parent's credit.
    QTest::newRow("program rate with a credit") << true << true << 35.0 << "-4.50" << "31.50";
}

void BillingRulesTest::discountOnProgramRateOrParentPortion()
{
    QFETCH(bool, onProgramRate);
    QFETCH(bool, accumulateCredit);
    QFETCH(double, subsidy);
    QFETCH(QString, care);
    QFETCH(QString, subsidyCharged);
    BillingFixture center;
    center.setSetting(QStringLiteral("Discounts"), {{QStringLiteral("2ndChild"), 10.0},
                                                    {QStringLiteral("DiscountOnProgramRate"), onProgramRate}});
    // RateMinusSubsidy is on in every row, so the subsidy always comes off the parent's charge.
    center.setSetting(QStringLiteral("SubsidyOptions"), {{QStringLiteral("RateMinusSubsidy"), true},
                                                         {QStringLiteral("AccumulateCredit"), accumulateCredit}});
    const qint64 daily = center.addRate(QStringLiteral("Daily"), QStringLiteral("Day"), {{QStringLiteral("day 1"), 30.0}});
    const qint64 agency = center.addRate(QStringLiteral("Daily Sub"), QStringLiteral("Agency"), {{QStringLiteral("day 1"), subsidy}});
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    // Ann has no stays, yet she takes the first place, so Bo gets the second-child discount: a
    // daily rate is discounted by enrolment.
    center.addChild(family, QStringLiteral("Ann"), BillingType::Daily, daily);
    const qint64 second = center.addChild(family, QStringLiteral("Bo"), BillingType::Daily, daily, BillingType::Daily, agency);
    center.addStay(second, monday, QStringLiteral("08:00"), QStringLiteral("15:00"));
    const ChildBill &bill = billOf(center.bill(monday, sunday, today), second);
    QCOMPARE(bill.days[0].care, dollars(qPrintable(care)));
    QCOMPARE(bill.days[0].subsidy, dollars(qPrintable(subsidyCharged)));
}

void BillingRulesTest::tuitionDiscount_data()
{
    QTest::addColumn<double>("discount");
    QTest::addColumn<bool>("inDollars");
    QTest::addColumn<int>("attendedDays");
    QTest::addColumn<QString>("charges");
    QTest::addColumn<QString>("care");
    // 100.00 for five days, 15.00 for one. A discount in dollars comes off the period's care;
    // the days keep what they cost.
    QTest::newRow("20 percent off each day") << 20.0 << false << 5 << "16 16 16 16 16" << "80";
    // A single day costs 15.00. A dollar discount of 20.00 can take the period's care only down to
    // 0, and the day keeps its 15.00.
    QTest::newRow("dollars: at most the week's care") << 20.0 << true << 1 << "15 0 0 0 0" << "0";
    // 100 − 30 = 70.00 for the period, while each day still shows 20.00.
    QTest::newRow("dollars: the days keep their charges") << 30.0 << true << 5 << "20 20 20 20 20" << "70";
    QTest::newRow("no discount") << 0.0 << true << 5 << "20 20 20 20 20" << "100";
}

void BillingRulesTest::tuitionDiscount()
{
    QFETCH(double, discount);
    QFETCH(bool, inDollars);
    QFETCH(int, attendedDays);
    QFETCH(QString, charges);
    QFETCH(QString, care);
    BillingFixture center;
    const qint64 daily = center.addRate(QStringLiteral("Daily"), QStringLiteral("Day"),
                                        {{QStringLiteral("day 1"), 15.0}, {QStringLiteral("day 5"), 100.0}});
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         BillingType::Daily, daily, BillingType::Hourly, 0,
                                         {{QStringLiteral("TuitionDiscount"), discount},
                                          {QStringLiteral("DiscountInDollars"), inDollars}});
    // Stays on the first `attendedDays` weekdays, from Monday; a day-5 rate is used for five days
    // and a day-1 rate for one.
    for (int day = 0; day < attendedDays; ++day)
        center.addStay(child, monday.addDays(day), QStringLiteral("08:00"), QStringLiteral("15:00"));
    const ChildBill &bill = billOf(center.bill(monday, sunday, today), child);
    QCOMPARE(dayCare(bill, 5), amounts(charges));
    QCOMPARE(bill.care, dollars(qPrintable(care)));
}

void BillingRulesTest::dollarDiscountLeavesTheDaysTheirCharges_data()
{
    QTest::addColumn<double>("tax");
    QTest::addColumn<QString>("care");
    QTest::addColumn<QString>("day");
    // Three days of care for 60.00 and a discount of 20 dollars: 40.00 for the week, 20.00 a
    // day in the history; taxed at 5 %, 42.00 for the week and 21.00 a day.
    QTest::newRow("untaxed") << 0.0 << "40" << "20";
    // The discount is taxed with the care: 20 × 1.05 = 21.00 comes off 63.00, leaving 42.00.
    QTest::newRow("taxed") << 5.0 << "42" << "21";
}

void BillingRulesTest::dollarDiscountLeavesTheDaysTheirCharges()
{
    QFETCH(double, tax);
    QFETCH(QString, care);
    QFETCH(QString, day);
    BillingFixture center;
    center.setSetting(QStringLiteral("Discounts"), {{QStringLiteral("Tax"), tax}});
    // Only a three-day price: three days cost 60.00 together.
    const qint64 daily = center.addRate(QStringLiteral("Daily"), QStringLiteral("Day"), {{QStringLiteral("day 3"), 60.0}});
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    const qint64 child = center.addChild(family, QStringLiteral("Ann"), BillingType::Daily, daily, BillingType::Hourly, 0,
                                         {{QStringLiteral("TuitionDiscount"), 20.0},
                                          {QStringLiteral("DiscountInDollars"), true}});
    for (int offset = 0; offset < 3; ++offset)
        center.addStay(child, monday.addDays(offset), QStringLiteral("08:00"), QStringLiteral("15:00"));
    const BillingResult result = center.bill(monday, sunday, today, true);
    // A copy, unlike the references kept in most tests.
    const ChildBill bill = billOf(result, child);
    QCOMPARE(bill.care, dollars(qPrintable(care)));
    QCOMPARE(dayCare(bill, 3), amounts(QStringList(3, day).join(QLatin1Char(' '))));
    // Care and the dollar discount add back to the days' charges: 40 + 20 = 3 × 20 untaxed, 42 +
    // 21 = 3 × 21 taxed.
    QCOMPARE(bill.care + bill.dollarDiscount, dollars(qPrintable(day)).times(3));
    // The center's charges for the run equal the discounted care, not the days' sum.
    QCOMPARE(result.centerCharges, dollars(qPrintable(care)));

    // The child's history row in Billing.MDB: the period's amount is discounted, while each day's
    // amount keeps its share of the undiscounted price.
    const Row history = *Database::open(center.data, QStringLiteral("Billing.MDB"))
                             .selectFirst(QStringLiteral("SELECT * FROM Weekly WHERE ChildID = ?"), {child});
    QCOMPARE(history.money(QStringLiteral("PeriodCoPay")), dollars(qPrintable(care)));
    for (const char *field : {"CoPay1", "CoPay2", "CoPay3"})
        QCOMPARE(history.money(QLatin1String(field)), dollars(qPrintable(day)));
    QCOMPARE(ledgerBilling(center.data, family), dollars(qPrintable(care)));
}

void BillingRulesTest::weeklyMinimumIsDiscountedForASibling()
{
    BillingFixture center;
    center.setSetting(QStringLiteral("Discounts"), {{QStringLiteral("2ndChild"), 10.0}});
    QHash<QString, FieldValues> tables = inEveryHourTable(hourPrices(10));
    tables.insert(QStringLiteral("special rates"), {{QStringLiteral("min weekly"), 100.0}});
    const qint64 rate = center.addProgressive(QStringLiteral("Steps"), tables);
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    const qint64 first = center.addChild(family, QStringLiteral("Ann"), BillingType::Progressive, rate);
    const qint64 second = center.addChild(family, QStringLiteral("Bo"), BillingType::Progressive, rate);
    center.addStay(first, monday, QStringLiteral("08:00"), QStringLiteral("11:00"));
    center.addStay(second, monday, QStringLiteral("08:00"), QStringLiteral("11:00"));
    center.addStay(second, monday.addDays(1), QStringLiteral("08:00"), QStringLiteral("16:00"));
    const BillingResult result = center.bill(monday, sunday, today);
    // Ann's three hours, 30.00, are lifted to the weekly minimum of 100.00.
    QCOMPARE(billOf(result, first).care, dollars("100"));
    // 27.00 + 72.00 is below the minimum but above the minimum less 10 %: it stays.
    QCOMPARE(billOf(result, second).care, dollars("99"));

    // Raising the minimum to 200 changes the rate in the store; the next run uses the new value.
    Database::open(center.data, QStringLiteral("Rateinfo.Mdb"))
        .execute(QStringLiteral("UPDATE \"special rates\" SET \"min weekly\" = 200"));
    // 99.00 is now below 200 less 10 %, 180.00, so the week is raised to 180.00; the 81.00
    // difference is charged on Friday, day 4.
    const ChildBill &raised = billOf(center.bill(monday, sunday, today), second);
    QCOMPARE(raised.care, dollars("180"));
    QCOMPARE(raised.days[4].care, dollars("81"));
}

void BillingRulesTest::genericChargesOncePerChildAndFamily()
{
    BillingFixture center;
    // A generic charge of 2.00 for every child and 5.00 for every family.
    center.setSetting(QStringLiteral("Discounts"),
                      {{QStringLiteral("ChildAmount"), QVariant::fromValue(dollars("2"))},
                       {QStringLiteral("ClientAmount"), QVariant::fromValue(dollars("5"))}});
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    // Both children are weekly with rate 0, so they have no care; Ann also has a tuition of
    // 100.00, used only by the tuition run below.
    const qint64 first = center.addChild(family, QStringLiteral("Ann"), BillingType::Weekly, 0, BillingType::Hourly, 0,
                                         {{QStringLiteral("TuitionAmount"), 100.0}});
    const qint64 second = center.addChild(family, QStringLiteral("Bo"), BillingType::Weekly, 0);
    const BillingResult result = center.bill(monday, sunday, today, true);
    // Ann carries the family's 5.00 as well as her own 2.00: 7.00, against Bo's 2.00; the ledger
    // gets 9.00.
    QCOMPARE(billOf(result, first).extras, dollars("7"));
    QCOMPARE(billOf(result, second).extras, dollars("2"));
    QCOMPARE(billOf(result, first).days[4].extra, dollars("7")); // the last day, moved to Friday
    QCOMPARE(ledgerBilling(center.data, family), dollars("9"));

    // Billing the second child again alone charges the family's amount no second time.
    BillingRequest secondOnly = center.everyone(monday, sunday, today);
    secondOnly.post = true;
    secondOnly.allFamiliesSelected = false;
    secondOnly.children.remove(first);
    // Bo alone is charged only his 2.00, and the family ledger still has one billing row of 9.00.
    QCOMPARE(billOf(runBilling(center.data, secondOnly), second).extras, dollars("2"));
    QCOMPARE(ledgerBilling(center.data, family), dollars("9"));

    // Tuition replaces all of the first child's charges, so the family's amount goes with
    // the second.
    BillingRequest tuitions = center.everyone(monday, sunday, today);
    tuitions.post = true;
    tuitions.tuitions = true;
    const BillingResult withTuition = runBilling(center.data, tuitions);
    // With tuitions, Ann's care and extras together are exactly her tuition of 100.00; Bo now
    // carries the family's 5.00 with his 2.00.
    QCOMPARE(billOf(withTuition, first).care + billOf(withTuition, first).extras, dollars("100"));
    QCOMPARE(billOf(withTuition, second).extras, dollars("7"));
    QCOMPARE(ledgerBilling(center.data, family), dollars("107"));
    // The history rows of the family sum to the same 107.00 as the ledger.
    const Row history = *Database::open(center.data, QStringLiteral("Billing.MDB"))
                             .selectFirst(QStringLiteral("SELECT sum(PeriodCoPay + PeriodOvercharges) FROM Weekly "
                                                         "WHERE ClientID = ?"), {family});
    QCOMPARE(history.money(0), dollars("107"));
}

void BillingRulesTest::familyAbsentRule_data()
{
    QTest::addColumn<QVariant>("chargeAbsent");
    QTest::addColumn<bool>("tuition");
    QTest::addColumn<QString>("charged"); // care and extras of the period
    // The child has no stays, so the whole family is absent. FamilyAbsent "No" charges nothing.
    QTest::newRow("\"No\": nothing") << QVariant(false) << false << "0";
    // "Yes" charges the weekly 100.00 and the generic 2.00 per child: 102.00.
    QTest::newRow("\"Yes\": the rate and the generic charge") << QVariant(true) << false << "102";
    // With the Preferences rows deleted, the run charges the same as with "Yes".
    QTest::newRow("no preferences row: charged") << QVariant() << false << "102";
    // A tuition child is charged the tuition, 150.00, even under "No", and the generic 2.00 is not
    // added to it.
    QTest::newRow("\"No\" never clears a tuition child") << QVariant(false) << true << "150";
}

void BillingRulesTest::familyAbsentRule()
{
    QFETCH(QVariant, chargeAbsent);
    QFETCH(bool, tuition);
    QFETCH(QString, charged);
    BillingFixture center;
    // Each row either sets FamilyAbsent or deletes every Preferences row, the case with no row at
    // all.
    if (chargeAbsent.isValid())
        center.setSetting(QStringLiteral("Preferences"), {{QStringLiteral("FamilyAbsent"), chargeAbsent}});
    else
        Database::open(center.data, QStringLiteral("Rateinfo.Mdb")).execute(QStringLiteral("DELETE FROM Preferences"));
    center.setSetting(QStringLiteral("Discounts"), {{QStringLiteral("ChildAmount"), QVariant::fromValue(dollars("2"))}});
    const qint64 weekly = center.addRate(QStringLiteral("Weekly"), QStringLiteral("Week"), {{QStringLiteral("weekly rate"), 100.0}});
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    const qint64 child = center.addChild(family, QStringLiteral("Ann"), BillingType::Weekly, weekly, BillingType::Hourly, 0,
                                         {{QStringLiteral("TuitionAmount"), 150.0}});
    BillingRequest request = center.everyone(monday, sunday, today);
    request.post = true;
    request.tuitions = tuition;
    request.answeredYes = {BillingQuestion::PostNothing}; // the "nothing" rows post $0.00 on purpose
    const BillingResult result = runBilling(center.data, request);
    const ChildBill &bill = billOf(result, child);
    // Care and extras together, because the expected figure includes the generic charge.
    QCOMPARE(bill.care + bill.extras, dollars(qPrintable(charged)));
    QCOMPARE(ledgerBilling(center.data, family), dollars(qPrintable(charged)));
    // A child charged nothing has no result line.
    QCOMPARE(result.lines.contains(resultLine(bill)), !bill.care.isZero());
}

void BillingRulesTest::familyAbsentRuleNeedsTheWholeFamilyAbsent()
{
    BillingFixture center;
    center.setSetting(QStringLiteral("Preferences"), {{QStringLiteral("FamilyAbsent"), false}});
    const qint64 weekly = center.addRate(QStringLiteral("Weekly"), QStringLiteral("Week"), {{QStringLiteral("weekly rate"), 100.0}});
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    // Ann never comes, but Bo attends on Monday, so the family is not absent as a whole.
    const qint64 away = center.addChild(family, QStringLiteral("Ann"), BillingType::Weekly, weekly);
    const qint64 present = center.addChild(family, QStringLiteral("Bo"), BillingType::Weekly, weekly);
    center.addStay(present, monday, QStringLiteral("08:00"), QStringLiteral("15:00"));
    const BillingResult result = center.bill(monday, sunday, today, true);
    // Both are charged their weekly 100.00, Ann included: the rule needs every child of the family
    // away.
    QCOMPARE(billOf(result, away).care, dollars("100"));
    QCOMPARE(billOf(result, present).care, dollars("100"));
    QCOMPARE(ledgerBilling(center.data, family), dollars("200"));
}

void BillingRulesTest::latePickupBands_data()
{
    QTest::addColumn<double>("grace");
    QTest::addColumn<QString>("bands"); // minutes:per minute:maximum, band 1 first
    QTest::addColumn<int>("minutesLate");
    QTest::addColumn<QString>("penalty");
    // Three bands, written as minutes:per minute:maximum: 10 minutes at 1.00 capped at 10.00, 20
    // minutes at 2.00 capped at 30.00, and 30 minutes at 0.50 with a maximum of 0.
    const QString three = QStringLiteral("10:1:10 20:2:30 30:0.5:0");
    // Lateness is counted past the grace period: 6 minutes late with a grace of 5 is one minute in
    // band 1, 1.00; 15 minutes late fills band 1, 10.00.
    QTest::newRow("within the grace period") << 5.0 << three << 5 << "0";
    QTest::newRow("a minute past the grace period") << 5.0 << three << 6 << "1";
    QTest::newRow("band 1 in full") << 5.0 << three << 15 << "10";
    // 22 late is 17 past the grace: 10 minutes in band 1 (10.00) and 7 in band 2 at 2.00 (14.00),
    // 24.00.
    QTest::newRow("into band 2") << 5.0 << three << 22 << "24";
    // 45 late is 40 past: band 1 gives 10.00, and band 2's 20 minutes at 2.00 would be 40.00,
    // capped at 30.00: 40.00 in all.
    QTest::newRow("band 2 at its maximum") << 5.0 << three << 45 << "40";
    // At 70 late, band 3 is reached, but its maximum of 0 makes it charge nothing: still 40.00.
    QTest::newRow("a band without a maximum charges nothing") << 5.0 << three << 70 << "40";
    // Twenty minutes late with one band: 10 minutes at 1.00 is 10.00, capped at 8.00; the minutes
    // past the only band add nothing.
    QTest::newRow("a maximum below the band's price") << 0.0 << "10:1:8" << 20 << "8";
    QTest::newRow("left on time") << 0.0 << three << 0 << "0";
    QString ten;
    for (int k = 1; k <= 10; ++k)
        ten += QStringLiteral("%1:1:%2 ").arg(k).arg(k - 0.5);
    // 54 late: bands 1 to 9 take 45 minutes, each at its cap, 45 − 4.5 = 40.50; the last 9 minutes
    // in band 10 are 9.00, under its 9.50 cap: 49.50.
    QTest::newRow("ten bands, the last one part way") << 0.0 << ten << 54 << "49.50";
    // 120 late fills all ten bands at their caps: 55 − 5 = 50.00.
    QTest::newRow("ten bands, each at its maximum") << 0.0 << ten << 120 << "50";
}

void BillingRulesTest::latePickupBands()
{
    QFETCH(double, grace);
    QFETCH(QString, bands);
    QFETCH(int, minutesLate);
    QFETCH(QString, penalty);
    BillingFixture center;
    FieldValues pastClosing = {{QStringLiteral("GracePeriod"), grace}};
    // Bands are numbered from 1 in the order they are written, which gives the field name suffixes
    // below.
    int k = 0;
    for (const QString &band : bands.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = band.split(QLatin1Char(':'));
        ++k;
        // Three fields for each band, named by its number: its minutes, its amount per minute and
        // its maximum.
        pastClosing.append({QStringLiteral("MinutesforPeriod%1").arg(k), parts[0].toDouble()});
        pastClosing.append({QStringLiteral("AmountPerMinuteforPeriod%1").arg(k), QVariant::fromValue(*Money::parse(parts[1]))});
        pastClosing.append({QStringLiteral("MaximumAmountforPeriod%1").arg(k), QVariant::fromValue(*Money::parse(parts[2]))});
    }
    center.setSetting(QStringLiteral("PastClosing"), pastClosing);
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         BillingType::Hourly, 0);
    // The stay ends `minutesLate` minutes after 18:00.
    center.addStay(child, monday, QStringLiteral("08:00"), clockTime(18 * 60 + minutesLate));
    const ChildBill &bill = billOf(center.bill(monday, sunday, today), child);
    // The day counts 600 minutes, 08:00 to 18:00, however late the pickup; the late minutes show
    // only as the extra.
    QCOMPARE(bill.days[0].minutes, 600);
    QCOMPARE(bill.days[0].extra, dollars(qPrintable(penalty)));
}

void BillingRulesTest::flatOvertimeKeepsTheLatePickupPenalty()
{
    BillingFixture center;
    center.setSetting(QStringLiteral("PastClosing"),
                      {{QStringLiteral("MinutesforPeriod1"), 30.0},
                       {QStringLiteral("AmountPerMinuteforPeriod1"), QVariant::fromValue(dollars("1"))},
                       {QStringLiteral("MaximumAmountforPeriod1"), QVariant::fromValue(dollars("30"))}});
    // Four dollars an hour, overtime at 5.00, and a roundoff of 999, which the expected extra
    // shows as one flat overtime charge.
    const qint64 hourly = center.addRate(QStringLiteral("Hourly"), QStringLiteral("Hours"),
                                         {{QStringLiteral("hourly rate"), 4.0},
                                          {QStringLiteral("overtime"), 5.0},
                                          {QStringLiteral("roundoff"), 999.0}});
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         BillingType::Hourly, hourly);
    center.registerDays(child, {monday});
    // The task covers 08:00 to 12:00, and care is charged for those four hours: 4 × 4.00 = 16.00.
    // The stay runs to 18:10, ten minutes past 18:00, which the single band charges at 1.00 a
    // minute.
    center.addTask(child, monday, QStringLiteral("08:00"), QStringLiteral("12:00"));
    center.addStay(child, monday, QStringLiteral("08:00"), QStringLiteral("18:10"));
    const ChildBill &bill = billOf(center.bill(monday, sunday, today), child);
    QCOMPARE(bill.days[0].care, dollars("16"));
    QCOMPARE(bill.days[0].extra, dollars("15")); // the flat overtime and ten minutes late
}

void BillingRulesTest::tax_data()
{
    QTest::addColumn<double>("tax");
    // A tax of 5 and a tax of 0.05 both mean 5 %.
    QTest::newRow("a percentage") << 5.0;
    QTest::newRow("a fraction") << 0.05;
    // The field is a Single: 0.05 comes back as 0.0500000007, which would tip 10.605 to 10.61.
    QTest::newRow("a fraction as a Single holds it") << static_cast<double>(0.05f);
}

void BillingRulesTest::tax()
{
    QFETCH(double, tax);
    BillingFixture center;
    // The tax also falls on the generic charge: 10.00 per child becomes 10.50.
    center.setSetting(QStringLiteral("Discounts"), {{QStringLiteral("Tax"), tax},
                                                    {QStringLiteral("ChildAmount"), QVariant::fromValue(dollars("10"))}});
    const qint64 weekly = center.addRate(QStringLiteral("Weekly"), QStringLiteral("Week"), {{QStringLiteral("weekly rate"), 100.0}});
    const qint64 agency = center.addRate(QStringLiteral("Weekly Sub"), QStringLiteral("Agency"), {{QStringLiteral("weekly rate"), 30.0}});
    // A three-day price of 30.30, 10.10 a day.
    const qint64 daily = center.addRate(QStringLiteral("Daily"), QStringLiteral("Day"), {{QStringLiteral("day 3"), 30.30}});
    const qint64 family = center.addFamily(QStringLiteral("Avery"));
    const qint64 first = center.addChild(family, QStringLiteral("Ann"), BillingType::Weekly, weekly, BillingType::Weekly, agency);
    const qint64 second = center.addChild(family, QStringLiteral("Bo"), BillingType::Weekly, weekly);
    const qint64 third = center.addChild(family, QStringLiteral("Cy"), BillingType::Daily, daily);
    for (int day = 0; day < 3; ++day)
        center.addStay(third, monday.addDays(day), QStringLiteral("08:00"), QStringLiteral("15:00"));
    const BillingResult result = center.bill(monday, sunday, today, true);
    for (qint64 child : {first, second, third})
        QCOMPARE(billOf(result, child).extras, dollars("10.50"));
    // The weekly rate taxed is 105.00. The subsidy of 30.00 is not taxed, and Ann's care is still
    // the full 105.00.
    QCOMPARE(billOf(result, first).care, dollars("105"));
    QCOMPARE(billOf(result, second).care, dollars("105"));
    QCOMPARE(billOf(result, first).subsidy, dollars("30"));
    // 30.30 taxed is 31.815, 31.82 to the cent; each 10.10 day alone gives 10.605, 10.60, so
    // the last day carries the cent the days' rounding leaves over.
    QCOMPARE(billOf(result, third).care, dollars("31.82"));
    QCOMPARE(dayCare(billOf(result, third), 3), amounts("10.60 10.60 10.62"));
    // The family ledger: 105 + 105 + 31.82 for care and 3 × 10.50 for the generic charges, 273.32.
    QCOMPARE(ledgerBilling(center.data, family), dollars("273.32"));
}

void BillingRulesTest::taxAfterTuition()
{
    BillingFixture center;
    center.setSetting(QStringLiteral("Discounts"), {{QStringLiteral("Tax"), 5.0}});
    const qint64 weekly = center.addRate(QStringLiteral("Weekly"), QStringLiteral("Week"), {{QStringLiteral("weekly rate"), 100.0}});
    const qint64 child = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"),
                                         BillingType::Weekly, weekly, BillingType::Hourly, 0,
                                         {{QStringLiteral("TuitionAmount"), 150.0}});
    BillingRequest request = center.everyone(monday, sunday, today);
    request.tuitions = true;
    const ChildBill bill = billOf(runBilling(center.data, request), child);
    // The tuition replaces the weekly rate and is taxed: 150 × 1.05 = 157.50, all of it on the
    // first day.
    QCOMPARE(bill.care, dollars("157.50"));
    QCOMPARE(bill.days[0].care, dollars("157.50"));
}

// Runs the slots with a QCoreApplication and no GUI; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(BillingRulesTest)
#include "tst_billingrules.moc"
