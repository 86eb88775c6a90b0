/*
 * Implements Money's fixed-point arithmetic on a 64-bit count of ten-thousandths, widening to 128
 * bits wherever a product or a power of ten could leave that range. Doubles enter through
 * shortestDecimal, which turns the shortest round-trip text into an exact mantissa and power of
 * ten. scaledByPowerOfTen and roundedQuotient then bring that value to ten-thousandths with a
 * single rounding, and narrowed throws if it does not fit qint64. Rate terms are summed as exact
 * reduced fractions and rounded once. Text goes out through centsOf and centsText and comes in
 * through parse and parseWholePart.
 */
#include "base/Money.h"

#include <QList>
#include <QtNumeric>

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace ketora {

namespace {

// Products of an amount and a 17-digit decimal mantissa need more than 64 bits.
__extension__ typedef __int128 Wide;

// One cent is 100 ten-thousandths and one dollar is 10000, matching the four decimals below.
constexpr qint64 unitsPerCent = 100;
constexpr qint64 unitsPerDollar = 10000;
constexpr int decimals = 4;

enum class Halves { ToEven, AwayFromZero };

Wide powerOfTen(int exponent)
{
    Wide result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// numerator / denominator rounded to a whole number; denominator > 0.
Wide roundedQuotient(Wide numerator, Wide denominator, Halves halves)
{
    // C++ division truncates toward zero, so the quotient is already rounded toward zero and the
    // remainder takes the numerator's sign; only the remainder's size matters here.
    Wide quotient = numerator / denominator;
    Wide remainder = numerator % denominator;
    if (remainder < 0)
        remainder = -remainder;
    const Wide twiceRemainder = 2 * remainder;
    // Rounds away when more than half remains, or exactly half under AwayFromZero or with an odd
    // quotient under ToEven. 25/10 is 2 remainder 5: ToEven stays 2, AwayFromZero gives 3. -35/10
    // is -3 with an odd quotient, so both give -4.
    const bool awayFromZero = twiceRemainder > denominator
            || (twiceRemainder == denominator
                && (halves == Halves::AwayFromZero || quotient % 2 != 0));
    if (awayFromZero)
        quotient += numerator < 0 ? -1 : 1;
    return quotient;
}

qint64 narrowed(Wide value)
{
    if (value > std::numeric_limits<qint64>::max() || value < std::numeric_limits<qint64>::min())
        throw std::overflow_error("Money: amount out of range");
    return static_cast<qint64>(value);
}

// value * 10^exponent rounded to a whole number; |value| < 2^120 < 10^37.
Wide scaledByPowerOfTen(Wide value, int exponent, Halves halves)
{
    if (value == 0)
        return 0;
    if (exponent >= 0) {
        const Wide limit = std::numeric_limits<qint64>::max();
        // Any nonzero value times 10^19 already exceeds qint64, so an exponent above 18 throws at
        // once. The two divisions check both signs without forming the product, which would
        // otherwise be narrowed and refused later anyway.
        if (exponent > 18 || value > limit / powerOfTen(exponent)
            || -value > limit / powerOfTen(exponent))
            throw std::overflow_error("Money: amount out of range");
        return value * powerOfTen(exponent);
    }
    // |value| < 10^37, so a divisor of 10^38 or more leaves less than half a unit.
    if (-exponent > 37)
        return 0;
    return roundedQuotient(value, powerOfTen(-exponent), halves);
}

// A finite double as mantissa * 10^exponent, using the shortest decimal that reads back as
// the same double.
struct Decimal {
    Wide mantissa = 0;
    int exponent = 0;
};

Decimal shortestDecimal(double value)
{
    if (!std::isfinite(value))
        throw std::domain_error("Money: not a finite number");
    char buffer[64];
    // std::to_chars with no format writes the shortest text that reads back as the same double, in
    // fixed or scientific form, e.g. "0.15" or "-1.5e-07".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    Decimal decimal;
    bool negative = false;
    bool afterPoint = false;
    const char *p = buffer;
    // Each digit joins the mantissa, and each digit after the point lowers the exponent by one:
    // "12.5" gives 125 and -1.
    for (; p != result.ptr && *p != 'e'; ++p) {
        if (*p == '-') {
            negative = true;
        } else if (*p == '.') {
            afterPoint = true;
        } else {
            decimal.mantissa = decimal.mantissa * 10 + (*p - '0');
            if (afterPoint)
                --decimal.exponent;
        }
    }
    if (p != result.ptr) {
        int written = 0;
        // Adds the exponent after the 'e', skipping a '+' that from_chars would not accept:
        // "1.5e-07" gives mantissa 15 and exponent -1 - 7 = -8.
        std::from_chars(p + 1 + (p[1] == '+'), result.ptr, written);
        decimal.exponent += written;
    }
    // Large whole numbers come out in full digits ("123456789012345683968"), so the mantissa
    // may have up to about 23 digits; trailing zeros go into the exponent.
    while (decimal.mantissa != 0 && decimal.mantissa % 10 == 0) {
        decimal.mantissa /= 10;
        ++decimal.exponent;
    }
    // The sign is applied last so that the digit loop and the trailing-zero loop only see a
    // non-negative mantissa.
    if (negative)
        decimal.mantissa = -decimal.mantissa;
    return decimal;
}

Money fromDoubleRounded(double value, Halves halves)
{
    const Decimal decimal = shortestDecimal(value);
    // Adding four to the exponent moves to ten-thousandths: 0.15 is 15 × 10^-2, giving 15 × 10^2 =
    // 1500. 0.00005 is 5 × 10^-5, giving 5/10, an exact half that ToEven rounds to 0 and
    // AwayFromZero to 1.
    return Money::fromTenThousandths(
            narrowed(scaledByPowerOfTen(decimal.mantissa, decimal.exponent + decimals, halves)));
}

QString groupedDigits(qint64 whole)
{
    // Inserts a comma every three digits from the right, so 1234567 becomes "1,234,567". Its only
    // caller passes a non-negative whole, so no minus sign is counted as a digit.
    QString digits = QString::number(whole);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

// Whole number of cents, rounded halves away from zero.
qint64 centsOf(qint64 tenThousandths)
{
    // 12345 ten-thousandths is 123 cents with 45 left over, which rounds down to 123; 12350 is an
    // exact half and gives 124, and -12350 gives -124.
    return narrowed(roundedQuotient(tenThousandths, unitsPerCent, Halves::AwayFromZero));
}

// "1234.50" for 123450 cents; the sign is the caller's.
QString centsText(qint64 absoluteCents, bool groupThousands)
{
    const qint64 whole = absoluteCents / 100;
    const qint64 cents = absoluteCents % 100;
    // Cents are padded to two digits, so 5 cents shows as ".05".
    return (groupThousands ? groupedDigits(whole) : QString::number(whole)) + u'.'
            + QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Digits with optional thousands separators: the first group one to three digits, every
// later group exactly three.
std::optional<Wide> parseWholePart(QStringView text)
{
    // Without a comma, splitting gives one group of any length. Empty text gives one empty group
    // and a whole of zero, which lets ".5" parse. With commas, ",234" and "1,23" are refused.
    const QList<QStringView> groups = text.split(u',');
    Wide value = 0;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const QStringView group = groups[g];
        if (groups.size() > 1 && (group.isEmpty() || group.size() > 3 || (g > 0 && group.size() != 3)))
            return std::nullopt;
        for (const QChar c : group) {
            if (!isDigit(c))
                return std::nullopt;
            value = value * 10 + (c.unicode() - u'0');
            // Refusing anything past the qint64 maximum after each digit keeps a long digit string
            // from overflowing Wide, and leaves room for parse's multiplication by 10000.
            if (value > std::numeric_limits<qint64>::max())
                return std::nullopt;
        }
    }
    return value;
}

} // namespace

Money Money::fromCents(qint64 cents)
{
    qint64 value = 0;
    if (qMulOverflow(cents, unitsPerCent, &value))
        throw std::overflow_error("Money: amount out of range");
    return Money(value);
}

Money Money::fromDouble(double value)
{
    return fromDoubleRounded(value, Halves::AwayFromZero);
}

Money Money::currencyFromDouble(double value)
{
    return fromDoubleRounded(value, Halves::ToEven);
}

double Money::toDouble() const
{
    // Both operands are exact doubles for any realistic amount, and one correctly rounded
    // division gives the double nearest to the decimal value.
    return static_cast<double>(m_value) / static_cast<double>(unitsPerDollar);
}

std::optional<Money> Money::parse(QStringView text)
{
    // Either a bracket pair or one leading minus is taken, then an optional dollar sign. So "-$5"
    // and "($5.00)" parse, while "$-5" and "(-5)" reach parseWholePart with a minus and are
    // refused.
    QStringView rest = text.trimmed();
    bool negative = false;
    if (rest.startsWith(u'(') && rest.endsWith(u')')) {
        negative = true;
        rest = rest.sliced(1, rest.size() - 2);
    } else if (rest.startsWith(u'-')) {
        negative = true;
        rest = rest.sliced(1);
    }
    if (rest.startsWith(u'$'))
        rest = rest.sliced(1);

    const qsizetype point = rest.indexOf(u'.');
    const QStringView wholeText = point < 0 ? rest : rest.first(point);
    const QStringView fractionText = point < 0 ? QStringView() : rest.sliced(point + 1);
    // A lone point or empty text has no digits, but "5." and ".5" each have one side.
    if (wholeText.isEmpty() && fractionText.isEmpty())
        return std::nullopt;
    if (fractionText.size() > decimals)
        return std::nullopt;

    const std::optional<Wide> whole = parseWholePart(wholeText);
    if (!whole)
        return std::nullopt;
    Wide fraction = 0;
    for (const QChar c : fractionText) {
        if (!isDigit(c))
            return std::nullopt;
        fraction = fraction * 10 + (c.unicode() - u'0');
    }
    // Scales the fraction to four places: ".5" becomes 5 × 10^3 = 5000 ten-thousandths.
    fraction *= powerOfTen(decimals - static_cast<int>(fractionText.size()));

    // The whole is at most the qint64 maximum, so multiplying it by 10^4 stays well inside 128
    // bits. The check after the sign refuses anything beyond qint64.
    Wide value = *whole * unitsPerDollar + fraction;
    if (negative)
        value = -value;
    if (value > std::numeric_limits<qint64>::max() || value < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return Money(static_cast<qint64>(value));
}

Money Money::operator+(Money other) const
{
    qint64 sum = 0;
    if (qAddOverflow(m_value, other.m_value, &sum))
        throw std::overflow_error("Money: amount out of range");
    return Money(sum);
}

Money Money::operator-(Money other) const
{
    qint64 difference = 0;
    if (qSubOverflow(m_value, other.m_value, &difference))
        throw std::overflow_error("Money: amount out of range");
    return Money(difference);
}

Money Money::operator-() const
{
    // Negating by subtraction from zero makes the lowest qint64 throw through qSubOverflow instead
    // of wrapping.
    return Money() - *this;
}

Money &Money::operator+=(Money other)
{
    return *this = *this + other;
}

Money &Money::operator-=(Money other)
{
    return *this = *this - other;
}

Money Money::abs() const
{
    return m_value < 0 ? -*this : *this;
}

Money Money::times(qint64 count) const
{
    qint64 product = 0;
    if (qMulOverflow(m_value, count, &product))
        throw std::overflow_error("Money: amount out of range");
    return Money(product);
}

Money Money::multipliedBy(double factor) const
{
    const Decimal decimal = shortestDecimal(factor);
    // A factor this large is written out in full digits, so its exponent is not negative
    // and the result could not fit anyway; the check keeps the product inside Wide.
    const Wide amount = m_value < 0 ? -Wide(m_value) : Wide(m_value);
    const Wide mantissa = decimal.mantissa < 0 ? -decimal.mantissa : decimal.mantissa;
    // Keeps |amount × mantissa| below 2^120, the bound scaledByPowerOfTen relies on.
    if (mantissa != 0 && amount > (Wide(1) << 120) / mantissa)
        throw std::overflow_error("Money: amount out of range");
    // The exact product is rounded once, halves to even: 5 ten-thousandths times 0.5 is 25 ×
    // 10^-1, an exact half, which gives 2.
    return Money(narrowed(scaledByPowerOfTen(Wide(m_value) * decimal.mantissa, decimal.exponent,
                                             Halves::ToEven)));
}

namespace {

Wide checkedProduct(Wide a, Wide b)
{
    Wide product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        throw std::overflow_error("Money: rate computation out of range");
    return product;
}

Wide greatestCommonDivisor(Wide a, Wide b)
{
    // Both callers pass a positive b, so the result is always positive, and it equals b when a is
    // zero.
    if (a < 0)
        a = -a;
    while (b != 0) {
        const Wide rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

// The exact sum of rate terms: numerator / denominator ten-thousandths.
struct ExactSum {
    Wide numerator = 0;
    Wide denominator = 1;
};

// Each term becomes mantissa × numerator × 10^(exponent + 4) / denominator in ten-thousandths:
// rate 0.15 with 1/7 gives 15 × 10^2 / 7 = 1500/7.
ExactSum exactSum(std::initializer_list<Money::RateTerm> terms)
{
    Wide sumNumerator = 0;
    Wide sumDenominator = 1;
    for (const Money::RateTerm &term : terms) {
        if (term.denominator == 0)
            throw std::domain_error("Money: division by zero");
        const Decimal decimal = shortestDecimal(term.rate);
        Wide numerator = checkedProduct(decimal.mantissa, term.numerator);
        Wide denominator = term.denominator;
        const int exponent = decimal.exponent + decimals;
        if (exponent >= 0) {
            if (exponent > 36)
                throw std::overflow_error("Money: rate computation out of range");
            numerator = checkedProduct(numerator, powerOfTen(exponent));
        } else {
            if (-exponent > 36)
                throw std::overflow_error("Money: rate computation out of range");
            denominator = checkedProduct(denominator, powerOfTen(-exponent));
        }
        // The sign moves to the numerator so that every denominator stays positive, which the
        // common-denominator step and roundedQuotient both need.
        if (denominator < 0) {
            numerator = -numerator;
            denominator = -denominator;
        }
        // Adds over the least common multiple: 1500/7 plus 1/3 has a common divisor of 1 and
        // scales of 3 and 7, giving 4507/21.
        const Wide common = greatestCommonDivisor(sumDenominator, denominator);
        const Wide sumScale = denominator / common;
        const Wide termScale = sumDenominator / common;
        Wide total = 0;
        if (__builtin_add_overflow(checkedProduct(sumNumerator, sumScale),
                                   checkedProduct(numerator, termScale), &total))
            throw std::overflow_error("Money: rate computation out of range");
        sumNumerator = total;
        sumDenominator = checkedProduct(sumDenominator, sumScale);
        // Reducing after every term keeps the numbers small, so later terms are less likely to
        // overflow the checked products.
        const Wide reduce = greatestCommonDivisor(sumNumerator, sumDenominator);
        if (reduce > 1) {
            sumNumerator /= reduce;
            sumDenominator /= reduce;
        }
    }
    // An empty list returns 0/1, so fromRateTerms gives zero.
    return {sumNumerator, sumDenominator};
}

} // namespace

Money Money::fromRateTerms(std::initializer_list<RateTerm> terms)
{
    const ExactSum sum = exactSum(terms);
    return Money(narrowed(roundedQuotient(sum.numerator, sum.denominator, Halves::ToEven)));
}

Money Money::withTax(double rate, qint64 per) const
{
    qint64 perUnits = 0;
    if (qMulOverflow(per, unitsPerDollar, &perUnits))
        throw std::overflow_error("Money: rate computation out of range");
    // The first term is the amount itself (1.0 × m_value × 10^4 / 10^4). The second is rate ×
    // m_value / per, so both are in ten-thousandths over one exact fraction.
    const ExactSum taxed = exactSum({{1.0, m_value, unitsPerDollar}, {rate, m_value, perUnits}});
    // An extra factor of 100 in the divisor rounds straight to cents: 10.10 with 5 per 100 sums to
    // 106050 ten-thousandths, or 1060.5 cents, which halves to even as 1060, giving $10.60.
    const Wide cents = roundedQuotient(taxed.numerator, checkedProduct(taxed.denominator, unitsPerCent), Halves::ToEven);
    return fromCents(narrowed(cents));
}

Money Money::dividedBy(qint64 divisor) const
{
    return scaledBy(1, divisor);
}

Money Money::scaledBy(qint64 numerator, qint64 denominator) const
{
    if (denominator == 0)
        throw std::domain_error("Money: division by zero");
    // The product of two qint64 values always fits in 128 bits. Flipping both signs gives
    // roundedQuotient the positive divisor it requires: 70000 × 3 / -7 becomes -210000 / 7 =
    // -30000.
    Wide product = Wide(m_value) * numerator;
    Wide divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    return Money(narrowed(roundedQuotient(product, divisor, Halves::ToEven)));
}

Money Money::roundedToCents() const
{
    return fromCents(centsOf(m_value));
}

QString Money::toCurrencyText() const
{
    const qint64 cents = centsOf(m_value);
    // Rounding to cents before the sign test makes -0.004 (-40 ten-thousandths) round to 0 cents,
    // so it shows "$0.00" without brackets.
    const QString text = u'$' + centsText(cents < 0 ? -cents : cents, true);
    return cents < 0 ? u'(' + text + u')' : text;
}

QString Money::toFixedText(bool groupThousands) const
{
    const qint64 cents = centsOf(m_value);
    const QString text = centsText(cents < 0 ? -cents : cents, groupThousands);
    return cents < 0 ? u'-' + text : text;
}

QString Money::toPlainText() const
{
    // Widening before negating keeps the lowest qint64 from overflowing.
    const Wide absolute = m_value < 0 ? -Wide(m_value) : Wide(m_value);
    QString text = QString::number(static_cast<quint64>(absolute / unitsPerDollar));
    const qint64 fraction = static_cast<qint64>(absolute % unitsPerDollar);
    if (fraction != 0) {
        QString digits = QStringLiteral("%1").arg(fraction, decimals, 10, QLatin1Char('0'));
        // 12.5 is 125000 ten-thousandths, whose fraction 5000 prints as "5000" and is trimmed to
        // "5".
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return m_value < 0 ? u'-' + text : text;
}

} // namespace ketora
