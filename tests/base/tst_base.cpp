/*
 * Checks the shared base layer with Qt Test. It covers fixed-point Money with its rounding,
 * parsing and texts, the bounds on typed money, date texts and stored forms, the 366-place
 * YearDays mark string, the text rules for names, phones, masks, quote marks and control
 * characters, and the Clock that KETORA_TODAY can pin. Each case is a private slot; a slot ending
 * in _data builds a row table, and QTest runs the matching slot once per row, fetching columns by
 * name with QFETCH. ScopedEnvironment guards every change to TZ or KETORA_TODAY so each case
 * leaves the process environment as it found it. Expected amounts are written as whole
 * ten-thousandths through units().
 */
#include "base/Clock.h"
#include "base/ClockTime.h"
#include "base/Dates.h"
#include "base/DayString.h"
#include "base/Errors.h"
#include "base/Money.h"
#include "base/MoneyLimits.h"
#include "base/TextRules.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>

namespace ketora {
// Lets QCOMPARE show both amounts when they differ.
char *toString(const Money &money)
{
    // QTest finds this overload by argument-dependent lookup in Money's namespace and frees the
    // returned string with delete[], so the copy must come from qstrdup and not point into a
    // temporary QByteArray.
    return qstrdup(money.toPlainText().toUtf8().constData());
}
} // namespace ketora

using namespace ketora;
using dates::DateText;

namespace {

// One Money unit is a ten-thousandth of a dollar, so units(10000) is 1.00 and units(123450) is
// 12.345; expectations are built this way so no double rounding enters the expected side.
Money units(qint64 tenThousandths)
{
    return Money::fromTenThousandths(tenThousandths);
}

// Restores an environment variable after a test that changes it.
class ScopedEnvironment {
public:
    // Whether the variable exists is recorded separately from its old value, because qgetenv
    // returns the same empty bytes for an unset variable and for one set to empty.
    ScopedEnvironment(const char *name, const QByteArray &value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(m_name, value);
    }
    ~ScopedEnvironment()
    {
        // An absent variable is removed rather than restored as empty, since an empty value and no
        // value are not the same state for later readers.
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    // Copying is deleted so the restore in the destructor runs once for each change made.
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; every use here passes a string
    // literal.
    const char *m_name;
    bool m_wasSet;
    QByteArray m_old;
};

} // namespace

// Each private slot is one case, run in declaration order; a slot named X_data fills the rows that
// X runs once per row.
class TestBase : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void moneyFromDouble_data();
    void moneyFromDouble();
    void moneyDoubleRoundTrip();
    void moneyRoundedToCents_data();
    void moneyRoundedToCents();
    void moneyTexts_data();
    void moneyTexts();
    void moneyPlainTextReadsBack_data();
    void moneyPlainTextReadsBack();
    void moneyParse_data();
    void moneyParse();
    void moneyMultipliedBy_data();
    void moneyMultipliedBy();
    void moneyFromRateTerms_data();
    void moneyFromRateTerms();
    void moneyScaledBy_data();
    void moneyScaledBy();
    void moneyWithTax_data();
    void moneyWithTax();
    void moneyArithmeticIsExact();
    void moneyRefusesOverflowAndNonsense();
    void typedMoney_data();
    void typedMoney();
    void typedBoundsKeepBalancesExact();

    void dateFormatsReadBack_data();
    void dateFormatsReadBack();
    void dateParseIsStrict_data();
    void dateParseIsStrict();
    void dateTwoDigitYears_data();
    void dateTwoDigitYears();
    void dateTyped_data();
    void dateTyped();
    void periodText();
    void periodParseIsStrict_data();
    void periodParseIsStrict();
    void storedForms();
    void storedParseIsStrict_data();
    void storedParseIsStrict();
    void storedTimeInDaylightSavingGapKeepsWallClock();
    void textsIgnoreDefaultLocale();

    void yearDaysMonthLayout_data();
    void yearDaysMonthLayout();
    void yearDaysMarchExample();
    void yearDaysFebruary29InEveryYear();
    void yearDaysRefusesDaysWithoutPlace_data();
    void yearDaysRefusesDaysWithoutPlace();
    void yearDaysMonthsFitTheirWidths();
    void yearDaysSetMarked();

    void properCase_data();
    void properCase();
    void phoneStoredAndShownBack_data();
    void phoneStoredAndShownBack();
    void phoneOlderStoredForms_data();
    void phoneOlderStoredForms();
    void maskedIsEmpty_data();
    void maskedIsEmpty();
    void quoteMarks_data();
    void quoteMarks();
    void controlCharacters_data();
    void controlCharacters();

    void clockHonoursKetoraToday();
    void clockRefusesMalformedKetoraToday_data();
    void clockRefusesMalformedKetoraToday();
    void clockWithoutKetoraTodayFollowsSystem_data();
    void clockWithoutKetoraTodayFollowsSystem();
    void clockFixed();
    void clockNowKeepsTheFixedDate();
    void clockTimeIsReadOneWay_data();
    void clockTimeIsReadOneWay();
};

// --- Money -------------------------------------------------------------------------------

void TestBase::moneyFromDouble_data()
{
    // halvesAway is what fromDouble must give and halvesEven what currencyFromDouble must give.
    // For 0.00025 the exact value is 2.5 units: away from zero gives 3, to even gives 2. For
    // 0.00015 (1.5 units) both give 2, because 2 is both the even neighbour and the one away from
    // zero.
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("halvesAway");
    QTest::addColumn<qint64>("halvesEven");

    QTest::newRow("stored 12.345") << 12.345 << qint64(123450) << qint64(123450);
    // Neither 12.345 nor 0.1 is exact in binary, yet both must land on exact unit counts, so the
    // conversion rounds at the fourth decimal rather than truncating.
    QTest::newRow("0.1 has no exact double") << 0.1 << qint64(1000) << qint64(1000);
    QTest::newRow("below half") << 1.00004 << qint64(10000) << qint64(10000);
    QTest::newRow("above half") << 1.000051 << qint64(10001) << qint64(10001);
    QTest::newRow("half, even below") << 0.00005 << qint64(1) << qint64(0);
    QTest::newRow("half, odd below") << 0.00015 << qint64(2) << qint64(2);
    QTest::newRow("half, even below 2") << 0.00025 << qint64(3) << qint64(2);
    QTest::newRow("half above a whole") << 2.00005 << qint64(20001) << qint64(20000);
    QTest::newRow("negative half") << -0.00025 << qint64(-3) << qint64(-2);
    QTest::newRow("negative half odd") << -0.00035 << qint64(-4) << qint64(-4);
    QTest::newRow("large") << 123456789.1234 << qint64(1234567891234) << qint64(1234567891234);
    // 1e-300 is far below half a unit and must come out as zero units.
    QTest::newRow("tiny") << 1e-300 << qint64(0) << qint64(0);
    QTest::newRow("zero") << 0.0 << qint64(0) << qint64(0);
}

void TestBase::moneyFromDouble()
{
    QFETCH(double, value);
    QFETCH(qint64, halvesAway);
    QFETCH(qint64, halvesEven);
    // The same double goes to both converters, so each row shows where the two halving rules part.
    QCOMPARE(Money::fromDouble(value), units(halvesAway));
    QCOMPARE(Money::currencyFromDouble(value), units(halvesEven));
}

void TestBase::moneyDoubleRoundTrip()
{
    for (const qint64 value : {qint64(123450), qint64(-1), qint64(1), qint64(99999999),
                               qint64(-12345678901234), qint64(1000)}) {
        const Money money = units(value);
        QCOMPARE(Money::fromDouble(money.toDouble()), money);
    }
}

void TestBase::moneyRoundedToCents_data()
{
    // Cents rounding sends halves away from zero, unlike currencyFromDouble and multipliedBy.
    // 23250 units is 2.325, which must give 233 cents, not the even 232.
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<qint64>("cents");

    QTest::newRow("2.345 up") << qint64(23450) << qint64(235);
    QTest::newRow("-2.345 away from zero") << qint64(-23450) << qint64(-235);
    QTest::newRow("2.325 away, not to even") << qint64(23250) << qint64(233);
    QTest::newRow("2.3449 down") << qint64(23449) << qint64(234);
    QTest::newRow("-2.3449 toward zero") << qint64(-23449) << qint64(-234);
    QTest::newRow("0.0050 to a cent") << qint64(50) << qint64(1);
    QTest::newRow("-0.0049 to zero") << qint64(-49) << qint64(0);
    // 9999950 units is 999.995; the half rounds up and carries to 100000 cents, which is 1,000.00.
    QTest::newRow("999.995 carries") << qint64(9999950) << qint64(100000);
}

void TestBase::moneyRoundedToCents()
{
    QFETCH(qint64, amount);
    QFETCH(qint64, cents);
    QCOMPARE(units(amount).roundedToCents(), Money::fromCents(cents));
}

void TestBase::moneyTexts_data()
{
    // currency is toCurrencyText, fixed is toFixedText() and grouped is toFixedText(true); every
    // form shows the amount rounded to cents.
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("grouped");

    QTest::newRow("thousands") << qint64(12345000) << "$1,234.50" << "1234.50" << "1,234.50";
    // A negative currency text is wrapped in parentheses with the dollar sign inside, instead of
    // taking a minus.
    QTest::newRow("negative") << qint64(-50000) << "($5.00)" << "-5.00" << "-5.00";
    QTest::newRow("zero") << qint64(0) << "$0.00" << "0.00" << "0.00";
    QTest::newRow("cents only") << qint64(500) << "$0.05" << "0.05" << "0.05";
    QTest::newRow("half cent up") << qint64(23450) << "$2.35" << "2.35" << "2.35";
    QTest::newRow("negative half cent") << qint64(-23450) << "($2.35)" << "-2.35" << "-2.35";
    // -40 units is -0.004, which rounds to zero cents and shows no sign or parentheses, so the
    // sign is decided after rounding.
    QTest::newRow("negative rounds to zero") << qint64(-40) << "$0.00" << "0.00" << "0.00";
    // Grouping follows rounding: 999.995 becomes 1000.00 and so gains a separator.
    QTest::newRow("rounding adds a group") << qint64(9999950) << "$1,000.00" << "1000.00"
                                           << "1,000.00";
    QTest::newRow("exactly three digits") << qint64(9990000) << "$999.00" << "999.00"
                                          << "999.00";
    QTest::newRow("millions negative") << qint64(-12345678900) << "($1,234,567.89)"
                                       << "-1234567.89" << "-1,234,567.89";
    // qint64 max is 922337203685477.5807 dollars; .5807 rounds to .58, and the largest amount
    // still formats.
    QTest::newRow("largest") << std::numeric_limits<qint64>::max()
                             << "$922,337,203,685,477.58" << "922337203685477.58"
                             << "922,337,203,685,477.58";
}

void TestBase::moneyTexts()
{
    QFETCH(qint64, amount);
    QFETCH(QString, currency);
    QFETCH(QString, fixed);
    QFETCH(QString, grouped);
    QCOMPARE(units(amount).toCurrencyText(), currency);
    QCOMPARE(units(amount).toFixedText(), fixed);
    QCOMPARE(units(amount).toFixedText(true), grouped);
}

void TestBase::moneyPlainTextReadsBack_data()
{
    // toPlainText keeps up to four decimals and drops trailing zeros, and the point too when
    // nothing follows it; the same text must parse back to the exact amount.
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("text");

    QTest::newRow("trailing zeros dropped") << qint64(12345000) << "1234.5";
    QTest::newRow("negative four decimals") << qint64(-120001) << "-12.0001";
    QTest::newRow("one unit") << qint64(1) << "0.0001";
    QTest::newRow("zero") << qint64(0) << "0";
    // qint64 min has a magnitude one unit larger than max, so this row checks that parse accepts a
    // negative amount with no positive counterpart.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min()
                              << "-922337203685477.5808";
}

void TestBase::moneyPlainTextReadsBack()
{
    QFETCH(qint64, amount);
    QFETCH(QString, text);
    QCOMPARE(units(amount).toPlainText(), text);
    const std::optional<Money> parsed = Money::parse(text);
    QVERIFY(parsed);
    QCOMPARE(*parsed, units(amount));
}

void TestBase::moneyParse_data()
{
    // Accepted forms allow an optional dollar sign, a leading minus or enclosing parentheses for a
    // negative, comma groups of exactly three digits, up to four decimals and blanks only at the
    // ends. The amount column is ignored on refused rows.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("amount");

    QTest::newRow("whole") << "12" << true << qint64(120000);
    QTest::newRow("one decimal") << "12.5" << true << qint64(125000);
    QTest::newRow("negative four decimals") << "-3.1234" << true << qint64(-31234);
    QTest::newRow("grouped") << "1,234.50" << true << qint64(12345000);
    QTest::newRow("dollar grouped") << "$1,234.50" << true << qint64(12345000);
    QTest::newRow("parentheses") << "($5.00)" << true << qint64(-50000);
    QTest::newRow("minus dollar") << "-$5" << true << qint64(-50000);
    QTest::newRow("fraction only") << ".5" << true << qint64(5000);
    QTest::newRow("surrounding blanks") << "  7.25 " << true << qint64(72500);
    QTest::newRow("two groups") << "1,234,567" << true << qint64(12345670000);

    // Refused rows cover empty and symbol-only text, a fifth decimal, misplaced commas, doubled or
    // nested signs, inner blanks, exponents and values past the range.
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("junk") << "abc" << false << qint64(0);
    QTest::newRow("five decimals") << "12.34567" << false << qint64(0);
    QTest::newRow("short group") << "1,23" << false << qint64(0);
    QTest::newRow("long group") << "12,3456" << false << qint64(0);
    QTest::newRow("leading comma") << ",123" << false << qint64(0);
    QTest::newRow("two points") << "1.2.3" << false << qint64(0);
    QTest::newRow("dollar alone") << "$" << false << qint64(0);
    QTest::newRow("point alone") << "." << false << qint64(0);
    QTest::newRow("empty parentheses") << "()" << false << qint64(0);
    QTest::newRow("open parenthesis") << "(5" << false << qint64(0);
    QTest::newRow("double minus") << "--5" << false << qint64(0);
    QTest::newRow("minus in parentheses") << "(-5)" << false << qint64(0);
    QTest::newRow("trailing letter") << "12a" << false << qint64(0);
    QTest::newRow("inner blank") << "1 000" << false << qint64(0);
    QTest::newRow("exponent") << "1e5" << false << qint64(0);
    // Twenty digits exceed qint64 once scaled by 10000, so the text must be refused rather than
    // give a wrapped amount.
    QTest::newRow("beyond range") << "99999999999999999999" << false << qint64(0);
}

void TestBase::moneyParse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, amount);
    const std::optional<Money> parsed = Money::parse(text);
    // Presence is compared first, so a refused row never dereferences an empty optional.
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, units(amount));
}

void TestBase::moneyMultipliedBy_data()
{
    // The expected product is rounded once to whole units with halves to even, and each factor is
    // taken as the decimal it is written as.
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<double>("factor");
    QTest::addColumn<qint64>("product");

    QTest::newRow("10 x 0.15") << qint64(100000) << 0.15 << qint64(15000);
    // 199.90 × 1.0725 is 214.39275, exactly 2143927.5 units, so the half goes to the even 2143928.
    QTest::newRow("tax 7.25%") << qint64(1999000) << 1.0725 << qint64(2143928);
    // 1 x 0.00015 is a half in decimal but just below one in binary.
    QTest::newRow("decimal half, odd below") << qint64(10000) << 0.00015 << qint64(2);
    QTest::newRow("decimal half, even below") << qint64(10000) << 0.00025 << qint64(2);
    // 1 × 0.5 is half a unit and goes to the even 0; 3 × 0.5 is 1.5 and 5 × 0.5 is 2.5, and both
    // end at 2.
    QTest::newRow("0.0001 x 0.5 to even 0") << qint64(1) << 0.5 << qint64(0);
    QTest::newRow("0.0003 x 0.5 to even 2") << qint64(3) << 0.5 << qint64(2);
    QTest::newRow("0.0005 x 0.5 to even 2") << qint64(5) << 0.5 << qint64(2);
    // Negative halves also go to even: -1.5 and -2.5 units both give -2, whichever operand carries
    // the sign.
    QTest::newRow("negative half") << qint64(-3) << 0.5 << qint64(-2);
    QTest::newRow("negative factor") << qint64(5) << -0.5 << qint64(-2);
    // 1/3 has no finite decimal; 1000000 × 1/3 is 333333.33 units, which rounds down.
    QTest::newRow("not a half") << qint64(1000000) << 1.0 / 3.0 << qint64(333333);
    QTest::newRow("whole factor") << qint64(12345) << 1e3 << qint64(12345000);
    // A factor of 1e-200 drives the product far below half a unit, giving zero.
    QTest::newRow("vanishing factor") << qint64(10000) << 1e-200 << qint64(0);
}

void TestBase::moneyMultipliedBy()
{
    QFETCH(qint64, amount);
    QFETCH(double, factor);
    QFETCH(qint64, product);
    QCOMPARE(units(amount).multipliedBy(factor), units(product));
}

void TestBase::moneyFromRateTerms_data()
{
    // Rows with secondRate 0 call fromRate with one term; the others call fromRateTerms with two
    // terms, the second with numerator 1, and the sum is rounded once.
    QTest::addColumn<double>("rate");
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<double>("secondRate"); // 0: no second term
    QTest::addColumn<qint64>("secondDenominator");
    QTest::addColumn<qint64>("expected");   // ten-thousandths
    // 4 × 20 / 60 is 1.33333, which is 13333 units.
    QTest::newRow("part hour") << 4.0 << qint64(20) << qint64(60) << 0.0 << qint64(1) << qint64(13333);
    // 100 × 5 / 7 is 71.4285714, which rounds up to 714286 units.
    QTest::newRow("weekly share") << 100.0 << qint64(5) << qint64(7) << 0.0 << qint64(1) << qint64(714286);
    // The expected 123000 is 4.1 × 3 = 12.3 exactly, with 4.1 taken as the decimal it is written
    // as.
    QTest::newRow("decimal rate read exactly") << 4.1 << qint64(3) << qint64(1) << 0.0 << qint64(1) << qint64(123000);
    // 0.0001 / 2 is half a unit and goes to the even 0; 0.0003 / 2 is 1.5 units and goes to 2.
    QTest::newRow("half to even down") << 0.0001 << qint64(1) << qint64(2) << 0.0 << qint64(1) << qint64(0);
    QTest::newRow("half to even up") << 0.0003 << qint64(1) << qint64(2) << 0.0 << qint64(1) << qint64(2);
    // 140/16 + 30/16 = 8.75 + 1.875 = 10.625, which is 106250 units.
    QTest::newRow("two terms, one rounding") << 140.0 << qint64(1) << qint64(16) << 30.0 << qint64(16) << qint64(106250);
    // 0.1 + 0.2 must give exactly 0.3, which is 3000 units.
    QTest::newRow("sum exact") << 0.1 << qint64(1) << qint64(1) << 0.2 << qint64(1) << qint64(3000);
    // -2.5 / 3 is -0.83333, which is -8333 units.
    QTest::newRow("negative") << -2.5 << qint64(1) << qint64(3) << 0.0 << qint64(1) << qint64(-8333);
}

void TestBase::moneyFromRateTerms()
{
    QFETCH(double, rate);
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(double, secondRate);
    QFETCH(qint64, secondDenominator);
    QFETCH(qint64, expected);
    // Because a zero second rate selects the one-term call, these rows cannot cover a real zero
    // second term.
    const Money result = secondRate == 0.0
        ? Money::fromRate(rate, numerator, denominator)
        : Money::fromRateTerms({{rate, numerator, denominator}, {secondRate, 1, secondDenominator}});
    QCOMPARE(result.tenThousandths(), expected);
}

void TestBase::moneyWithTax_data()
{
    // rate divided by per is the tax fraction, so 5 per 100 and 0.05 per 1 both mean 5%; amounts
    // are given as text and parsed.
    QTest::addColumn<QString>("amount");
    QTest::addColumn<double>("rate");
    QTest::addColumn<qint64>("per");
    QTest::addColumn<QString>("taxed");
    // Rounded once to cents, halves to even.
    QTest::newRow("5 per 100") << "100" << 5.0 << qint64(100) << "105";
    QTest::newRow("0.05 per 1") << "100" << 0.05 << qint64(1) << "105";
    QTest::newRow("half a cent down to even") << "10.10" << 5.0 << qint64(100) << "10.60";   // 10.605
    QTest::newRow("half a cent up to even") << "10.30" << 5.0 << qint64(100) << "10.82";     // 10.815
    QTest::newRow("more than half a cent") << "10.1001" << 5.0 << qint64(100) << "10.61";    // 10.605105
    QTest::newRow("a rate read as typed") << "30.30" << 0.05 << qint64(1) << "31.82";        // 31.815
    QTest::newRow("a credit, half to even") << "-10.10" << 5.0 << qint64(100) << "-10.60";
    // Even a zero rate rounds the result to cents: 12.3456 becomes 12.35.
    QTest::newRow("no tax") << "12.3456" << 0.0 << qint64(1) << "12.35";
}

void TestBase::moneyWithTax()
{
    QFETCH(QString, amount);
    QFETCH(double, rate);
    QFETCH(qint64, per);
    QFETCH(QString, taxed);
    // Every row's texts are valid, so both parsed optionals are dereferenced without a check.
    QCOMPARE(Money::parse(amount)->withTax(rate, per), *Money::parse(taxed));
}

void TestBase::moneyScaledBy_data()
{
    // The expected results multiply by numerator, divide by denominator and round once to whole
    // units, halves to even.
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<qint64>("result");

    // 1000000 / 7 is 142857.14 units, which rounds down.
    QTest::newRow("100 / 7") << qint64(1000000) << qint64(1) << qint64(7) << qint64(142857);
    // 1500000 × 5 / 7 is 1071428.57 units, which rounds up.
    QTest::newRow("weekly 150 for 5 days") << qint64(1500000) << qint64(5) << qint64(7)
                                           << qint64(1071429);
    QTest::newRow("half to even 0") << qint64(1) << qint64(1) << qint64(2) << qint64(0);
    QTest::newRow("half to even 2") << qint64(3) << qint64(1) << qint64(2) << qint64(2);
    QTest::newRow("negative half") << qint64(-3) << qint64(1) << qint64(2) << qint64(-2);
    // A negative denominator flips the sign: 5 / -2 is -2.5 units, which goes to the even -2.
    QTest::newRow("negative divisor") << qint64(5) << qint64(1) << qint64(-2) << qint64(-2);
    // Rounded once: rounding after each step would give 0.0002 * 3 = 0.0006.
    QTest::newRow("one rounding") << qint64(5) << qint64(3) << qint64(10) << qint64(2);
}

void TestBase::moneyScaledBy()
{
    QFETCH(qint64, amount);
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(qint64, result);
    QCOMPARE(units(amount).scaledBy(numerator, denominator), units(result));
    // dividedBy must agree with scaledBy only when the numerator is 1, so only those rows check
    // it.
    if (numerator == 1)
        QCOMPARE(units(amount).dividedBy(denominator), units(result));
}

void TestBase::moneyArithmeticIsExact()
{
    // A default Money is zero. Each fromDouble(0.1) is exactly 1000 units, so ten of them make
    // 10000 units, one dollar, where adding the doubles themselves would drift.
    Money sum;
    for (int i = 0; i < 10; ++i)
        sum += Money::fromDouble(0.1);
    QCOMPARE(sum, Money::fromCents(100));
    QVERIFY((sum - Money::fromCents(100)).isZero());
    // isZero is exact: one unit below zero is not zero.
    QVERIFY(!units(-1).isZero());

    Money balance = Money::fromCents(1000);
    balance -= Money::fromCents(1250);
    QCOMPARE(balance, Money::fromCents(-250));
    QCOMPARE(balance.abs(), Money::fromCents(250));
    QCOMPARE(-balance, Money::fromCents(250));
    QVERIFY(balance < Money());
    // One cent is 100 units, so it is greater than 99 units.
    QVERIFY(Money::fromCents(1) > units(99));
    // times takes a whole-number factor and keeps the sign: -3.00 × 3 is -9.00.
    QCOMPARE(Money::fromCents(-300).times(3), Money::fromCents(-900));
}

void TestBase::moneyRefusesOverflowAndNonsense()
{
    // Each operation past the qint64 unit range must throw std::overflow_error rather than wrap;
    // NaN, an infinite factor and division by zero must throw std::domain_error instead.
    const Money largest = units(std::numeric_limits<qint64>::max());
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, largest + units(1));
    // -largest is qint64 min plus one unit, so subtracting two units lands one below min.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, -largest - units(2));
    // qint64 min has no positive counterpart, so its absolute value overflows.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, units(std::numeric_limits<qint64>::min()).abs());
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, largest.times(2));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, largest.multipliedBy(1.5));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, largest.multipliedBy(1e20));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, largest.multipliedBy(-1.2345678901234568e20));
    // 1e300 dollars is far beyond the roughly 9.2 × 10^14 dollars that qint64 units can hold.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, Money::fromDouble(1e300));
    QVERIFY_THROWS_EXCEPTION(std::domain_error, Money::fromDouble(std::nan("")));
    QVERIFY_THROWS_EXCEPTION(std::domain_error, Money::fromCents(1).multipliedBy(INFINITY));
    QVERIFY_THROWS_EXCEPTION(std::domain_error, Money::fromCents(1).dividedBy(0));
}

// What a user types as money: dollars and cents (four places for a rate) within the typed
// bounds; a fraction of a cent is refused with a message, never rounded.
void TestBase::typedMoney_data()
{
    QTest::addColumn<bool>("rate");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("read");     // empty: refused
    QTest::addColumn<QString>("problem");  // the start of the message; empty: none

    QTest::newRow("cents") << false << "12.34" << "12.34" << "";
    // The bounds are ±99,999,999.99 inclusive; grouped input is accepted and reads back without
    // commas.
    QTest::newRow("the maximum") << false << "99,999,999.99" << "99999999.99" << "";
    QTest::newRow("the minimum") << false << "-99999999.99" << "-99999999.99" << "";
    // Zeros past the allowed places are not a fraction of a cent, so 12.3400 and 12.340000 both
    // read as 12.34.
    QTest::newRow("zeros past the cents") << false << "12.3400" << "12.34" << "";
    QTest::newRow("zeros past four places") << false << "12.340000" << "12.34" << "";
    // Each message begins with the text exactly as typed, commas included.
    QTest::newRow("a fraction of a cent") << false << "12.345" << "" << "12.345 has a fraction of a cent";
    QTest::newRow("a fraction past four places") << false << "10.00001" << "" << "10.00001 has a fraction of a cent";
    QTest::newRow("a cent over the maximum") << false << "100,000,000.00" << "" << "100,000,000.00 is out of bounds";
    QTest::newRow("a cent under the minimum") << false << "-100000000" << "" << "-100000000 is out of bounds";
    // A value too large even for Money still gets the out-of-bounds message rather than failing
    // without one.
    QTest::newRow("beyond Money's range") << false << "900000000000000000000" << ""
                                          << "900000000000000000000 is out of bounds";
    // Text that is not a number yields neither an amount nor a message, so the problem column is
    // empty on these rows.
    QTest::newRow("no number") << false << "12a" << "" << "";
    QTest::newRow("misplaced separators") << false << "1,23.00" << "" << "";
    QTest::newRow("a rate of four places") << true << "0.0833" << "0.0833" << "";
    // Rates have their own message for a fifth decimal, distinct from the fraction-of-a-cent
    // message.
    QTest::newRow("a rate of five places") << true << "0.08333" << "" << "0.08333 has more than four decimals";
    // Rates are bounded as well: 123456789 is out of bounds for a rate.
    QTest::newRow("a rate over the maximum") << true << "123456789" << "" << "123456789 is out of bounds";
}

void TestBase::typedMoney()
{
    QFETCH(bool, rate);
    QFETCH(QString, typed);
    QFETCH(QString, read);
    QFETCH(QString, problem);
    const TypedMoney result = parseTypedMoney(typed, rate ? MoneyPlaces::Rate : MoneyPlaces::Cents);
    // A missing amount becomes a null QString, which compares equal to the row's empty expected
    // text.
    QCOMPARE(result.amount ? result.amount->toPlainText() : QString(), read);
    // Only the start of the message is checked; on failure the actual message is printed.
    QVERIFY2(problem.isEmpty() ? result.problem.isEmpty() : result.problem.startsWith(problem), qPrintable(result.problem));
}

// A running balance of typed amounts stays exact: 100,000 rows at the bound are far inside the
// 64-bit range, and their cents still read back through a double as a data file stores them.
void TestBase::typedBoundsKeepBalancesExact()
{
    // 99,999,999.99 × 100,000 is exactly 9,999,999,999,000.
    const Money balance = typedMoneyMaximum.times(100'000);
    QCOMPARE(balance.toPlainText(), QStringLiteral("9999999999000"));
    // Nine million rows at the maximum come to about 9.0 × 10^14 dollars, still under qint64's
    // 922,337,203,685,477.5807, so times must not throw and the result exceeds the 100,000-row
    // balance.
    QVERIFY(typedMoneyMaximum.times(9'000'000) > balance);
    // 9,999,999,999,000.01 has 15 significant digits, within what a double keeps, so fromDouble
    // recovers the same cent.
    QCOMPARE(Money::fromDouble((balance + Money::fromCents(1)).toDouble()), balance + Money::fromCents(1));
    QCOMPARE(typedMoneyMinimum, -typedMoneyMaximum);
    // The maximum itself must raise no problem, so the bounds are inclusive.
    QVERIFY(!typedMoneyProblem(typedMoneyMaximum));
}

// --- Dates -------------------------------------------------------------------------------

void TestBase::dateFormatsReadBack_data()
{
    // Each row formats the date in the given DateText form and parses the text back in the same
    // form.
    QTest::addColumn<QDate>("date");
    QTest::addColumn<DateText>("form");
    QTest::addColumn<QString>("text");

    const QDate march5(2024, 3, 5);
    QTest::newRow("mm/dd/yyyy") << march5 << DateText::MonthDayYear << "03/05/2024";
    QTest::newRow("mm-dd-yyyy") << march5 << DateText::MonthDayYearDashed << "03-05-2024";
    // ShortYear pads month and day to two digits; Brief drops that padding and both use a
    // two-digit year.
    QTest::newRow("mm/dd/yy") << march5 << DateText::ShortYear << "03/05/24";
    QTest::newRow("m/d/yy") << march5 << DateText::Brief << "3/5/24";
    QTest::newRow("m/d/yy two digits") << QDate(2024, 12, 25) << DateText::Brief << "12/25/24";
    // Formula writes the year, then the padded month and day, separated by commas with no blanks.
    QTest::newRow("formula") << QDate(2024, 3, 15) << DateText::Formula << "Date(2024,03,15)";
    QTest::newRow("last century") << QDate(1985, 11, 30) << DateText::ShortYear << "11/30/85";
    QTest::newRow("year 2000 brief") << QDate(2000, 1, 2) << DateText::Brief << "1/2/00";
    QTest::newRow("leap day") << QDate(2024, 2, 29) << DateText::MonthDayYear << "02/29/2024";
}

void TestBase::dateFormatsReadBack()
{
    QFETCH(QDate, date);
    QFETCH(DateText, form);
    QFETCH(QString, text);
    QCOMPARE(dates::format(date, form), text);
    // value_or(QDate()) turns a refused parse into an invalid date, which never equals a row's
    // valid date.
    QCOMPARE(dates::parse(text, form).value_or(QDate()), date);
}

void TestBase::dateParseIsStrict_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<DateText>("form");

    // Each text must be refused in the stated form: impossible dates, the other form's separator,
    // missing padding, a mismatched year width, blanks at either end, digits outside ASCII, empty
    // text, and formula texts that differ in case, blanks or the closing parenthesis.
    QTest::newRow("no Feb 30") << "02/30/2024" << DateText::MonthDayYear;
    QTest::newRow("no Feb 29 in 2023") << "02/29/2023" << DateText::MonthDayYear;
    QTest::newRow("month 13") << "13/01/2024" << DateText::MonthDayYear;
    QTest::newRow("month 0") << "00/10/2024" << DateText::MonthDayYear;
    QTest::newRow("dashes for slashes") << "03-05-2024" << DateText::MonthDayYear;
    QTest::newRow("slashes for dashes") << "03/05/2024" << DateText::MonthDayYearDashed;
    QTest::newRow("no leading zeros") << "3/5/2024" << DateText::MonthDayYear;
    QTest::newRow("two-digit year") << "03/05/24" << DateText::MonthDayYear;
    QTest::newRow("trailing blank") << "03/05/2024 " << DateText::MonthDayYear;
    QTest::newRow("leading blank") << " 03/05/2024" << DateText::MonthDayYear;
    QTest::newRow("other digits") << QString::fromUtf8("٠٣/٠٥/٢٠٢٤") << DateText::MonthDayYear;
    QTest::newRow("empty") << "" << DateText::MonthDayYear;
    // ShortYear needs exactly two digits for the month, the day and the year; Brief allows one or
    // two for the month and day but still only two for the year.
    QTest::newRow("short year, one-digit month") << "3/05/24" << DateText::ShortYear;
    QTest::newRow("short year, four-digit year") << "03/05/2024" << DateText::ShortYear;
    QTest::newRow("brief, four-digit year") << "3/5/2024" << DateText::Brief;
    QTest::newRow("brief, three-digit day") << "3/005/24" << DateText::Brief;
    QTest::newRow("brief, dashes") << "3-5-24" << DateText::Brief;
    QTest::newRow("formula, month unpadded") << "Date(2024,3,15)" << DateText::Formula;
    QTest::newRow("formula, lower case") << "date(2024,03,15)" << DateText::Formula;
    QTest::newRow("formula, blanks") << "Date(2024, 03, 15)" << DateText::Formula;
    QTest::newRow("formula, unclosed") << "Date(2024,03,15" << DateText::Formula;
    QTest::newRow("formula, no such day") << "Date(2023,02,29)" << DateText::Formula;
}

void TestBase::dateParseIsStrict()
{
    QFETCH(QString, text);
    QFETCH(DateText, form);
    QVERIFY(!dates::parse(text, form));
}

void TestBase::dateTwoDigitYears_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<DateText>("form");
    QTest::addColumn<QDate>("date");

    // Two-digit years pivot at 30: 00 to 29 become 2000 to 2029 and 30 to 99 become 1930 to 1999.
    QTest::newRow("00 is 2000") << "01/01/00" << DateText::ShortYear << QDate(2000, 1, 1);
    QTest::newRow("29 is 2029") << "12/31/29" << DateText::ShortYear << QDate(2029, 12, 31);
    QTest::newRow("30 is 1930") << "01/01/30" << DateText::ShortYear << QDate(1930, 1, 1);
    QTest::newRow("99 is 1999") << "6/15/99" << DateText::Brief << QDate(1999, 6, 15);
    // Leap days are judged on the expanded year: 2000 had 29 February and 1930 did not, so
    // 02/29/30 is refused.
    QTest::newRow("leap day of 2000") << "2/29/00" << DateText::Brief << QDate(2000, 2, 29);
    QTest::newRow("1930 had no leap day") << "02/29/30" << DateText::ShortYear << QDate();
    QTest::newRow("brief takes leading zeros") << "03/05/24" << DateText::Brief
                                               << QDate(2024, 3, 5);
}

void TestBase::dateTwoDigitYears()
{
    QFETCH(QString, text);
    QFETCH(DateText, form);
    QFETCH(QDate, date);
    // An invalid expected date stands for "refused".
    QCOMPARE(dates::parse(text, form).value_or(QDate()), date);
}

void TestBase::dateTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");

    // parseTyped accepts slashes with one- or two-digit month and day and a two- or four-digit
    // year, or the dashed mm-dd-yyyy form; the separators must not be mixed.
    QTest::newRow("m/d/yy") << "3/5/24" << QDate(2024, 3, 5);
    QTest::newRow("mm-dd-yyyy") << "03-05-2024" << QDate(2024, 3, 5);
    QTest::newRow("m/d/yyyy") << "3/5/2024" << QDate(2024, 3, 5);
    // Typed two-digit years use the same pivot, so 99 is 1999.
    QTest::newRow("yy before pivot") << "12/31/99" << QDate(1999, 12, 31);
    QTest::newRow("mixed separators") << "3/5-24" << QDate();
    QTest::newRow("three-digit year") << "3/5/202" << QDate();
    QTest::newRow("points") << "3.5.24" << QDate();
    QTest::newRow("no such day") << "02/30/24" << QDate();
    // The empty mask's placeholder text is not a date.
    QTest::newRow("masked box left empty") << "__/__/__" << QDate();
}

void TestBase::dateTyped()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(dates::parseTyped(text).value_or(QDate()), date);
}

void TestBase::periodText()
{
    // A period runs from its first day to its last, both included.
    const dates::Period week{QDate(2024, 3, 4), QDate(2024, 3, 10)};
    QCOMPARE(dates::periodText(week), u"03-04-2024 to 03-10-2024");
    QVERIFY(dates::parsePeriod(u"03-04-2024 to 03-10-2024") == week);
    // 4 March to 10 March counts both ends, giving 7 days; 10 March is inside and 11 March is not.
    QCOMPARE(week.dayCount(), 7);
    QVERIFY(week.contains(QDate(2024, 3, 10)));
    QVERIFY(!week.contains(QDate(2024, 3, 11)));

    // A period that spans the new year must also round-trip through its text.
    const dates::Period yearEnd{QDate(2024, 12, 30), QDate(2025, 1, 12)};
    QVERIFY(dates::parsePeriod(dates::periodText(yearEnd)) == yearEnd);
}

void TestBase::periodParseIsStrict_data()
{
    QTest::addColumn<QString>("text");

    // parsePeriod needs dashed dates joined by one blank, the word to and one blank, with nothing
    // after them, and a last day not before the first.
    QTest::newRow("last before first") << "03-10-2024 to 03-04-2024";
    QTest::newRow("slashes") << "03/04/2024 to 03/10/2024";
    QTest::newRow("hyphen joint") << "03-04-2024 - 03-10-2024";
    QTest::newRow("double blank") << "03-04-2024  to 03-10-2024";
    QTest::newRow("trailing blank") << "03-04-2024 to 03-10-2024 ";
    QTest::newRow("one date") << "03-04-2024";
    QTest::newRow("no such day") << "02-26-2023 to 02-29-2023";
}

void TestBase::periodParseIsStrict()
{
    QFETCH(QString, text);
    QVERIFY(!dates::parsePeriod(text));
}

void TestBase::storedForms()
{
    // The stored form is yyyy-MM-dd HH:mm:ss; the 500 ms are dropped, so 14:30:09.5 stays at :09
    // and does not round to :10.
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 30, 9, 500));
    QCOMPARE(dates::storedDateTime(moment), u"2024-03-05 14:30:09");
    // A date alone is stored at midnight and a time alone on 1899-12-30; an invalid date gives a
    // null QString.
    QCOMPARE(dates::storedDate(QDate(2024, 3, 5)), u"2024-03-05 00:00:00");
    QCOMPARE(dates::storedTime(QTime(7, 5)), u"1899-12-30 07:05:00");
    QCOMPARE(dates::storedDate(QDate()), QString());

    const auto read = dates::parseStoredDateTime(u"2024-03-05 14:30:09");
    QVERIFY(read);
    QCOMPARE(read->date(), QDate(2024, 3, 5));
    QCOMPARE(read->time(), QTime(14, 30, 9));

    // A stored time reads back on the same 1899-12-30 date, so time values survive a round trip.
    const auto time = dates::parseStoredDateTime(dates::storedTime(QTime(23, 59, 59)));
    QVERIFY(time);
    QCOMPARE(time->date(), QDate(1899, 12, 30));
    QCOMPARE(time->time(), QTime(23, 59, 59));

    // A bare yyyy-MM-dd is accepted and read as midnight.
    const auto dayAlone = dates::parseStoredDateTime(u"2024-02-29");
    QVERIFY(dayAlone);
    QCOMPARE(dayAlone->date(), QDate(2024, 2, 29));
    QCOMPARE(dayAlone->time(), QTime(0, 0));
}

void TestBase::storedParseIsStrict_data()
{
    QTest::addColumn<QString>("text");

    // The refused rows cover unpadded parts, ISO's T, missing seconds, hour 24, an impossible day,
    // month-first order, a zone suffix and empty text.
    QTest::newRow("unpadded") << "2024-3-5";
    QTest::newRow("ISO T") << "2024-03-05T14:30:00";
    QTest::newRow("no seconds") << "2024-03-05 14:30";
    QTest::newRow("hour 24") << "2024-03-05 24:00:00";
    QTest::newRow("no such day") << "2023-02-29 00:00:00";
    QTest::newRow("month/day/year") << "03/05/2024";
    QTest::newRow("trailing text") << "2024-03-05 14:30:00Z";
    QTest::newRow("empty") << "";
}

void TestBase::storedParseIsStrict()
{
    QFETCH(QString, text);
    QVERIFY(!dates::parseStoredDateTime(text));
}

void TestBase::storedTimeInDaylightSavingGapKeepsWallClock()
{
    // 02:30 does not exist on this day in New York; a stored value must still read back as
    // stored, whatever zone the workstation is in.
    std::optional<QDateTime> read;
    {
        // The C library picks up a changed TZ only at tzset, so tzset runs after the guard sets
        // TZ, and again once the block ends and the guard has restored it, so later cases see the
        // original zone.
        const ScopedEnvironment zone("TZ", "America/New_York");
        tzset();
        // The read runs inside the block so it sees the New York zone.
        read = dates::parseStoredDateTime(u"2024-03-10 02:30:00");
    }
    tzset();
    QVERIFY(read);
    QCOMPARE(read->time(), QTime(2, 30));
    // Writing the value back must give the same text, so it is not shifted across the gap.
    QCOMPARE(dates::storedDateTime(*read), u"2024-03-10 02:30:00");
}

void TestBase::textsIgnoreDefaultLocale()
{
    // German swaps the decimal point and the thousands separator; nothing here may follow it.
    const QLocale before;
    // All three results are taken while German is the default, and the old default is restored
    // before any comparison, because a failed QCOMPARE returns from the slot and would leave
    // German for later cases.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QDate date(2024, 3, 5);
    const QString currency = units(12345000).toCurrencyText();
    const QString usDate = dates::format(date, DateText::MonthDayYear);
    const auto parsedAmount = Money::parse(u"1,234.50");
    QLocale::setDefault(before);

    QCOMPARE(currency, u"$1,234.50");
    QCOMPARE(usDate, u"03/05/2024");
    QVERIFY(parsedAmount == units(12345000));
}

// --- Day strings -------------------------------------------------------------------------

void TestBase::yearDaysMonthLayout_data()
{
    // These columns give each month's place in the 366-place year text, counted from 1; February
    // always takes 29 places, so every later month starts one place after its common-year
    // position.
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("width");

    // Each start adds the previous width: 1 + 31 = 32 for February, 32 + 29 = 61 for March, and so
    // on up to 336 for December.
    const int starts[] = {1, 32, 61, 92, 122, 153, 183, 214, 245, 275, 306, 336};
    const int widths[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        QTest::addRow("month %d", m) << m << starts[m - 1] << widths[m - 1];
}

void TestBase::yearDaysMonthLayout()
{
    QFETCH(int, month);
    QFETCH(int, start);
    QFETCH(int, width);
    QCOMPARE(YearDays::monthStart(month), start);
    QCOMPARE(YearDays::monthWidth(month), width);
    QCOMPARE(YearDays::yearPosition(month, 1), start);
    // The month's last day is right before the next month's first, and December ends the year.
    const int next = month == 12 ? YearDays::yearLength + 1 : YearDays::monthStart(month + 1);
    // yearPosition(month, width) is the month's last place, so one more must be the next month's
    // first.
    QCOMPARE(YearDays::yearPosition(month, width) + 1, next);
}

void TestBase::yearDaysMarchExample()
{
    // MonthTexts is indexed from 0, so months[2] is March; a '1' marks a day and a blank leaves it
    // unmarked.
    YearDays::MonthTexts months;
    months[2] = QStringLiteral("1  1");
    const YearDays year = YearDays::fromMonths(months);

    QCOMPARE(year.text().size(), YearDays::yearLength);
    // March starts at place 61, which is index 60 of the QString, so its four characters sit at
    // indexes 60 to 63.
    QCOMPARE(year.text().mid(60, 4), u"1  1");
    QList<QDate> marked;
    // Walking every day of 2024 must find only the two marked March days, so no other month picked
    // up a mark.
    for (QDate day(2024, 1, 1); day.year() == 2024; day = day.addDays(1)) {
        if (year.isMarked(day))
            marked.append(day);
    }
    QCOMPARE(marked, (QList<QDate>{QDate(2024, 3, 1), QDate(2024, 3, 4)}));
}

void TestBase::yearDaysFebruary29InEveryYear()
{
    // 29 February has place 60 whether or not a given year has that day.
    QCOMPARE(YearDays::yearPosition(2, 29), 60);

    // The texts carry no year: 1 March is at the same place in a leap year and in another.
    YearDays year = YearDays::blank();
    // Marking by date uses only the month and day, so a 2023 date marks the same place a 2024
    // lookup reads.
    year.setMarked(QDate(2023, 3, 1), true);
    QVERIFY(year.isMarked(QDate(2024, 3, 1)));
    QVERIFY(!year.isMarked(QDate(2024, 2, 29)));
    year.setMarked(QDate(2024, 2, 29), true);
    // Marking 29 February writes a '1' at the 29th place of February's text, after 28 blanks, and
    // leaves March's mark in place.
    QCOMPARE(year.month(2), QString(28, u' ') + u'1');
    QCOMPARE(year.month(3).left(1), u"1");
}

void TestBase::yearDaysRefusesDaysWithoutPlace_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");

    // Days past a month's width, day 0, and months outside 1 to 12 have no place; both the lookup
    // and setMarked must throw std::out_of_range.
    QTest::newRow("Feb 30") << 2 << 30;
    QTest::newRow("Apr 31") << 4 << 31;
    QTest::newRow("day 0") << 1 << 0;
    QTest::newRow("month 0") << 0 << 1;
    QTest::newRow("month 13") << 13 << 1;
}

void TestBase::yearDaysRefusesDaysWithoutPlace()
{
    QFETCH(int, month);
    QFETCH(int, day);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, YearDays::yearPosition(month, day));
    YearDays year = YearDays::blank();
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, year.setMarked(month, day, true));
}

void TestBase::yearDaysMonthsFitTheirWidths()
{
    YearDays::MonthTexts months;
    // Each month starts filled with its own letter, 'a' plus the month number, so a shifted month
    // would show the wrong letter.
    for (int m = 1; m <= 12; ++m)
        months[m - 1] = QString(YearDays::monthWidth(m), QChar(u'a' + m));
    months[0] = QStringLiteral("11");          // short: filled with blanks
    months[1] = QString(31, u'1');              // long: the two extra characters dropped
    months[5] = QString();                      // null: all blanks
    // fromMonths pads or cuts each text to its month's width before joining them.
    const YearDays year = YearDays::fromMonths(months);

    QCOMPARE(year.text().size(), YearDays::yearLength);
    // January's 31 places hold the two marks and then 29 blanks.
    QCOMPARE(year.month(1), QStringLiteral("11") + QString(29, u' '));
    // February's 31 characters are cut down to its 29 places.
    QCOMPARE(year.month(2), QString(29, u'1'));
    QCOMPARE(year.month(3), QString(31, QChar(u'a' + 3)));
    QCOMPARE(year.month(6), QString(30, u' '));
    QCOMPARE(year.month(12), QString(31, QChar(u'a' + 12)));

    // Split and joined again, the year is unchanged.
    QCOMPARE(YearDays::fromMonths(year.months()), year);
    // Rebuilding from the joined text must give the same year.
    QCOMPARE(YearDays::fromYearText(year.text()), year);
    // A null year text counts as blank: all 366 places hold a space.
    QCOMPARE(YearDays::fromYearText(QString()), YearDays::blank());
    QCOMPARE(YearDays::blank().text(), QString(366, u' '));
}

void TestBase::yearDaysSetMarked()
{
    // A text of all '0' marks every day explicitly as unmarked.
    YearDays year = YearDays::fromYearText(QString(366, u'0'));
    year.setMarked(QDate(2024, 12, 31), true);
    // 31 December is the last place, and 30 December's '0' stays before it.
    QCOMPARE(year.text().right(2), u"01");
    QVERIFY(year.isMarked(12, 31));
    // Clearing writes '0' rather than a blank, so the text returns to all zeros.
    year.setMarked(12, 31, false);
    QCOMPARE(year.text(), QString(366, u'0'));
    QVERIFY(!year.isMarked(12, 31));

    // Only "1" marks a day; a blank left by a short stored text does not.
    YearDays blank = YearDays::blank();
    // Clearing a day on a blank year writes '0' at July's 4th place, index 3, and the blank on 5
    // July still reads as unmarked.
    blank.setMarked(7, 4, false);
    QCOMPARE(blank.month(7).at(3), u'0');
    QVERIFY(!blank.isMarked(7, 5));
}

// --- Text rules --------------------------------------------------------------------------

void TestBase::properCase_data()
{
    // properCase takes the text and a caret position and returns both; the caret is clamped into 0
    // to the text's length.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");

    QTest::newRow("words") << "john smith" << 10 << "John Smith" << 10;
    // Letters after a word's first letter are lowered, so text typed in capitals comes out in
    // proper case.
    QTest::newRow("caps lock") << "JOHN SMITH" << 4 << "John Smith" << 4;
    QTest::newRow("caret in the middle") << "mary" << 2 << "Mary" << 2;
    // A hyphen starts a new word.
    QTest::newRow("hyphenated") << "mARY-ann" << 8 << "Mary-Ann" << 8;
    // After an apostrophe the next letter is raised, as in O'Brien, yet a possessive 's stays
    // lower case.
    QTest::newRow("apostrophe name") << "o'brien" << 7 << "O'Brien" << 7;
    QTest::newRow("apostrophe typed so far") << "d'" << 2 << "D'" << 2;
    QTest::newRow("possessive") << "children's place" << 3 << "Children's Place" << 3;
    // A word starting with Mc gets a capital after it in either input case; Mac gets no such rule,
    // and mc inside a word is left alone.
    QTest::newRow("Mc") << "mcdonald" << 8 << "McDonald" << 8;
    QTest::newRow("Mc in capitals") << "MCDONALD" << 8 << "McDonald" << 8;
    QTest::newRow("no Mac rule") << "macdonald" << 9 << "Macdonald" << 9;
    QTest::newRow("Mc inside a word") << "tomcat" << 6 << "Tomcat" << 6;
    QTest::newRow("leading blanks") << "  ann" << 5 << "  Ann" << 5;
    // A word made of digits stays as it is, and the words after it are still capitalised.
    QTest::newRow("digits") << "123 main st" << 11 << "123 Main St" << 11;
    // Case mapping covers accented letters in both directions.
    QTest::newRow("accented") << QString::fromUtf8("émile ÉCOLE") << 3
                              << QString::fromUtf8("Émile École") << 3;
    QTest::newRow("tab separates") << "a\tb" << 3 << "A\tB" << 3;
    QTest::newRow("empty") << "" << 0 << "" << 0;
    // A caret of 9 in a three-letter text clamps to 3, and -1 clamps to 0.
    QTest::newRow("caret past the end") << "ann" << 9 << "Ann" << 3;
    QTest::newRow("negative caret") << "ann" << -1 << "Ann" << 0;
}

void TestBase::properCase()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);
    const CaretText result = ketora::properCase(text, caret);
    QCOMPARE(result.text, expected);
    QCOMPARE(result.caret, expectedCaret);
}

void TestBase::phoneStoredAndShownBack_data()
{
    // phoneDigits keeps only the digits typed into the masked box, and formatPhone must rebuild
    // the same box text from them.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    QTest::newRow("ten digits") << "(555) 123-4567" << "5551234567";
    // Partial numbers keep their place: four digits are the last four, seven fill the number
    // without an area code, and three read back as the area code alone.
    QTest::newRow("last four only") << "(___) ___-4567" << "4567";
    QTest::newRow("no area code") << "(___) 123-4567" << "1234567";
    QTest::newRow("area code only") << "(555) ___-____" << "555";
    // An empty box stores an empty string, and an empty string shows the empty mask.
    QTest::newRow("empty box") << "(___) ___-____" << "";
}

void TestBase::phoneStoredAndShownBack()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(phoneDigits(typed), stored);
    QCOMPARE(formatPhone(stored), typed);
}

void TestBase::phoneOlderStoredForms_data()
{
    // Values stored in earlier layouts must still show in the box's shape; each row fixes where
    // one older layout's digits land.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("dashes") << "555-123-4567" << "(555) 123-4567";
    QTest::newRow("blank and dash") << "555 123-4567" << "(555) 123-4567";
    QTest::newRow("blank, no dash: last four") << "555 1234567" << "(___) 555-4567";
    QTest::newRow("blank, short") << "555 12" << "(___) __5-5512";
    QTest::newRow("in the box's shape") << "(555) 123-4567" << "(555) 123-4567";
    // Eleven digits with a leading 1 lose the 1 and show as ten.
    QTest::newRow("with country code") << "15551234567" << "(555) 123-4567";
}

void TestBase::phoneOlderStoredForms()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(formatPhone(stored), shown);
}

void TestBase::maskedIsEmpty_data()
{
    // A text counts as empty when each place either matches emptyForm or holds a blank where
    // emptyForm has an underscore.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("emptyForm");
    QTest::addColumn<bool>("empty");

    QTest::newRow("phone prompt") << "(___) ___-____" << "(___) ___-____" << true;
    QTest::newRow("phone with digits") << "(___) ___-4567" << "(___) ___-____" << false;
    QTest::newRow("date prompt") << "__/__/__" << "__/__/__" << true;
    QTest::newRow("date with blanks") << "  /  /  " << "__/__/__" << true;
    QTest::newRow("date typed") << "03/05/24" << "__/__/__" << false;
    QTest::newRow("time prompt") << "__:__" << "__:__" << true;
    QTest::newRow("time typed") << "07:__" << "__:__" << false;
    // No text at all also counts as empty.
    QTest::newRow("nothing") << "" << "__/__/__" << true;
    // The blank sits where the form has a literal '/', not a placeholder, so the text is not
    // empty.
    QTest::newRow("blank literal place") << "__ __/__" << "__/__/__" << false;
}

void TestBase::maskedIsEmpty()
{
    QFETCH(QString, text);
    QFETCH(QString, emptyForm);
    QFETCH(bool, empty);
    QCOMPARE(ketora::maskedIsEmpty(text, emptyForm), empty);
}

void TestBase::quoteMarks_data()
{
    // Straight and typographic apostrophes and double quotes are all refused; plain punctuation
    // such as a hyphen passes, and so does empty text.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");

    QTest::newRow("apostrophe") << "O'Neil Rate" << true;
    QTest::newRow("double quote") << "The \"Best\" Rate" << true;
    QTest::newRow("typographic apostrophe") << QString::fromUtf8("O’Neil") << true;
    QTest::newRow("typographic quotes") << QString::fromUtf8("“Best”") << true;
    QTest::newRow("plain") << "Full Time - Infants" << false;
    QTest::newRow("empty") << "" << false;
}

void TestBase::quoteMarks()
{
    QFETCH(QString, text);
    QFETCH(bool, refused);
    QCOMPARE(hasQuoteMarks(text), refused);
    // The office has always seen this text, spelling included.
    QCOMPARE(quoteMarksMessage(), u"Apostophes and Quote marks are not allowed here.");
}

// --- Clock -------------------------------------------------------------------------------

void TestBase::controlCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("keepLineBreaks");
    QTest::addColumn<QString>("problem"); // empty: taken

    // Letters outside ASCII, commas, hyphens and parentheses are not control characters.
    QTest::newRow("plain text") << "Smith, Mary-Ann (\u00e9)" << false << "";
    // The message names the field, the kind of character, its code point and its 1-based position:
    // the tab is the sixth character of "Smith\tMary".
    QTest::newRow("a tab") << "Smith\tMary" << false << "Name holds a tab (U+0009, character 6)";
    QTest::newRow("a line break") << "Smith\nMary" << false << "Name holds a line break (U+000A";
    QTest::newRow("a carriage return") << "Smith\r" << false << "Name holds a line break (U+000D";
    QTest::newRow("NUL") << QString(QStringLiteral("Smith") + QChar(0)) << false << "Name holds a NUL character (U+0000";
    // ESC and DEL (U+007F) are both reported as control characters.
    QTest::newRow("escape") << "Smith\x1b" << false << "Name holds a control character (U+001B";
    QTest::newRow("DEL") << "Smith\x7f" << false << "Name holds a control character (U+007F";
    // LineBreaks::Kept lets CR and LF through, as a note needs, but a tab is still refused.
    QTest::newRow("a note's line breaks") << "Paid\r\nthanks" << true << "";
    QTest::newRow("a note's tab") << "Paid\tthanks" << true << "Name holds a tab";
}

void TestBase::controlCharacters()
{
    QFETCH(QString, text);
    QFETCH(bool, keepLineBreaks);
    QFETCH(QString, problem);
    const std::optional<QString> found =
        controlCharacterProblem(text, QStringLiteral("Name"), keepLineBreaks ? LineBreaks::Kept : LineBreaks::Refused);
    // A problem is expected exactly when the row's problem text is non-empty, and only its start
    // is checked.
    QCOMPARE(found.has_value(), !problem.isEmpty());
    if (found)
        QVERIFY2(found->startsWith(problem), qPrintable(*found));
}

void TestBase::clockHonoursKetoraToday()
{
    // KETORA_TODAY written as mm/dd/yyyy fixes today's date; 29 February 2024 shows that a leap
    // day is accepted.
    const ScopedEnvironment today("KETORA_TODAY", "02/29/2024");
    const Clock clock = Clock::fromEnvironment();
    QVERIFY(clock.isFixed());
    QCOMPARE(clock.today(), QDate(2024, 2, 29));
}

void TestBase::clockRefusesMalformedKetoraToday_data()
{
    QTest::addColumn<QByteArray>("value");

    // The malformed values include impossible dates, unpadded parts, a two-digit year, ISO order
    // and a lone blank.
    QTest::newRow("no such date") << QByteArray("13/45/2024");
    QTest::newRow("no Feb 29") << QByteArray("02/29/2023");
    QTest::newRow("no leading zeros") << QByteArray("3/15/2024");
    QTest::newRow("two-digit year") << QByteArray("03/15/24");
    QTest::newRow("ISO") << QByteArray("2024-03-15");
    QTest::newRow("blank") << QByteArray(" ");
}

void TestBase::clockRefusesMalformedKetoraToday()
{
    QFETCH(QByteArray, value);
    const ScopedEnvironment today("KETORA_TODAY", value);
    // fromEnvironment must throw ConfigError; if it returns normally, QFAIL ends the case.
    try {
        Clock::fromEnvironment();
        QFAIL("a malformed KETORA_TODAY was accepted");
    } catch (const ConfigError &error) {
        // The expected message quotes the raw value, rebuilt here from the same bytes.
        QCOMPARE(error.message(), QStringLiteral("KETORA_TODAY must be a date as mm/dd/yyyy, "
                                                 "not \"%1\"")
                                          .arg(QString::fromLatin1(value)));
    }
}

void TestBase::clockWithoutKetoraTodayFollowsSystem_data()
{
    // Both an unset and an empty KETORA_TODAY must leave the clock following the system date.
    QTest::addColumn<bool>("set");
    QTest::newRow("unset") << false;
    QTest::newRow("empty") << true;
}

void TestBase::clockWithoutKetoraTodayFollowsSystem()
{
    QFETCH(bool, set);
    // The guard records and later restores the real value; for the unset row the variable is
    // removed afterwards, and the destructor still restores it.
    const ScopedEnvironment today("KETORA_TODAY", "");
    if (!set)
        qunsetenv("KETORA_TODAY");

    // Today is read before and after, so a run that crosses midnight passes with either date.
    const QDate before = QDate::currentDate();
    const Clock clock = Clock::fromEnvironment();
    const QDate seen = clock.today();
    const QDate after = QDate::currentDate();
    QVERIFY(!clock.isFixed());
    QVERIFY(seen == before || seen == after);
}

void TestBase::clockFixed()
{
    QCOMPARE(Clock::fixed(QDate(2024, 3, 15)).today(), QDate(2024, 3, 15));
    // An invalid date cannot fix a clock, so std::invalid_argument is thrown.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Clock::fixed(QDate()));
}

void TestBase::clockNowKeepsTheFixedDate()
{
    // A fixed clock given a time pins both the date and the time, so now() is fully predictable.
    QCOMPARE(Clock::fixed(QDate(2024, 3, 15), QTime(7, 45)).now(), QDateTime(QDate(2024, 3, 15), QTime(7, 45)));

    // KETORA_TODAY fixes the date; the time of day stays the system's.
    const ScopedEnvironment today("KETORA_TODAY", "02/29/2024");
    // The system time is bracketed by two readings; after < before means midnight passed between
    // them, and then any time is accepted.
    const QTime before = QTime::currentTime();
    const QDateTime now = Clock::fromEnvironment().now();
    const QTime after = QTime::currentTime();
    QCOMPARE(now.date(), QDate(2024, 2, 29));
    QVERIFY((now.time() >= before && now.time() <= after) || after < before);
}

// The one reading of a typed clock time and its one message for each fault.
void TestBase::clockTimeIsReadOneWay_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("problem");
    // Every format fault shares this one message; only an hour or minute that is too large gets
    // its own.
    const QString format = QStringLiteral("Incorrect time format, try again.");
    QTest::newRow("colon") << "07:30" << "07:30" << "";
    // Four digits without a colon read as HHmm.
    QTest::newRow("four digits") << "0730" << "07:30" << "";
    // Blanks at the ends are trimmed before reading.
    QTest::newRow("spaces around") << " 23:59 " << "23:59" << "";
    QTest::newRow("empty mask") << "__:__" << "" << format;
    QTest::newRow("what a mask leaves of an empty box") << ":" << "" << format;
    // The hour needs two digits, so 7:30 is refused.
    QTest::newRow("one-digit hour") << "7:30" << "" << format;
    QTest::newRow("part typed") << "07:3_" << "" << format;
    QTest::newRow("sign") << "-1:30" << "" << format;
    // 24:00 is refused, so the last time of day is 23:59.
    QTest::newRow("hour 24") << "24:00" << "" << "There cannot be more than 24 hours in a day";
    QTest::newRow("minute 60 without colon") << "2360" << "" << "There cannot be more than 60 minutes in a day";
}

void TestBase::clockTimeIsReadOneWay()
{
    QFETCH(QString, typed);
    QFETCH(QString, read);
    QFETCH(QString, problem);
    // readClockTime and clockTimeProblem get the same text; in every row a time is read exactly
    // when no problem is reported, and clockText writes it back as HH:mm.
    const std::optional<QTime> time = readClockTime(typed);
    QCOMPARE(time ? clockText(*time) : QString(), read);
    QCOMPARE(clockTimeProblem(typed).value_or(QString()), problem);
}

// QTEST_GUILESS_MAIN builds a QCoreApplication, so no display is needed; the .moc include supplies
// the meta-object for the Q_OBJECT class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestBase)
#include "tst_base.moc"
