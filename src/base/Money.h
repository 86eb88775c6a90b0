#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <compare>
#include <initializer_list>
#include <optional>

namespace ketora {

// An amount of money in fixed point: a whole number of ten-thousandths of a dollar in a
// 64-bit integer, so sums never drift the way doubles do.
//
// Three roundings are named because the system uses each:
// - to currency: to four decimals, halves to even (0.00005 -> 0.0000, 0.00015 -> 0.0002).
//   Every charge computation rounds its intermediate results this way.
// - to cents: to two decimals, halves away from zero (2.345 -> 2.35, -2.345 -> -2.35), the
//   way a fixed "0.00" format rounds. Ledger amounts and balances are stored so, and the
//   currency text shows amounts so.
// - a taxed amount (withTax): to two decimals, halves to even (10.605 -> 10.60,
//   10.615 -> 10.62), so that rounding a family's many taxed amounts drifts neither way.
//
// Doubles come in only from rate fields and stored values. A double is read as the shortest
// decimal that converts back to the same double (0.15 is fifteen hundredths, not its binary
// neighbour 0.1499999999999999944...), so halves are decided exactly where the decimal the
// user typed was exact.
//
// Arithmetic that would leave the 64-bit range throws std::overflow_error; a NaN or infinite
// double and a division by zero throw std::domain_error.
class Money {
public:
    constexpr Money() = default;

    static constexpr Money fromTenThousandths(qint64 value) { return Money(value); }
    constexpr qint64 tenThousandths() const { return m_value; }
    static Money fromCents(qint64 cents);

    // The nearest ten-thousandth, halves away from zero: for stored currency and rate fields,
    // which hold at most four decimals, this gives back exactly what was stored.
    static Money fromDouble(double value);
    // The nearest ten-thousandth, halves to even: rounds a computed intermediate to currency.
    static Money currencyFromDouble(double value);
    double toDouble() const;

    // Accepts "12", "12.5", "-3.1234", ".5", "1,234.50", "$1,234.50", "-$5", "($5.00)".
    // Thousands separators must stand every three digits. Refuses anything else, more than
    // four decimals and amounts beyond the 64-bit range.
    static std::optional<Money> parse(QStringView text);

    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money operator-() const;
    Money &operator+=(Money other);
    Money &operator-=(Money other);
    friend constexpr auto operator<=>(const Money &, const Money &) = default;

    constexpr bool isZero() const { return m_value == 0; }
    Money abs() const;

    // Exact: a whole number of units at this price.
    Money times(qint64 count) const;
    // The exact product with the factor's decimal value, rounded to currency.
    Money multipliedBy(double factor) const;
    // The exact quotient, rounded to currency.
    Money dividedBy(qint64 divisor) const;
    // this * numerator / denominator computed exactly and rounded to currency once, e.g. a
    // weekly rate for periodDays: weekly.scaledBy(periodDays, 7).
    Money scaledBy(qint64 numerator, qint64 denominator) const;

    // One term of a rate computation: a rate field (a double, taken as its shortest decimal)
    // times numerator / denominator.
    struct RateTerm {
        double rate = 0;
        qint64 numerator = 1;
        qint64 denominator = 1;
    };
    // The sum of the terms computed exactly and rounded to currency once, e.g. a daily price
    // for N days: fromRateTerms({{day14, q, n}, {dayR, 1, n}}). Throws std::overflow_error
    // when the exact sum leaves the range the computation can hold.
    static Money fromRateTerms(std::initializer_list<RateTerm> terms);
    static Money fromRate(double rate, qint64 numerator = 1, qint64 denominator = 1)
    {
        return fromRateTerms({RateTerm{rate, numerator, denominator}});
    }

    // Two decimals, halves away from zero.
    Money roundedToCents() const;
    // This amount with tax at `rate` / `per` added (5 per 100, or 0.05 per 1; the rate taken
    // as its shortest decimal): the exact product, rounded once to cents, halves to even.
    Money withTax(double rate, qint64 per = 1) const;

    // "$1,234.50", negatives in parentheses "($5.00)", zero "$0.00"; rounded to cents first,
    // so -0.004 shows as "$0.00".
    QString toCurrencyText() const;
    // Rounded to cents with a leading minus: "1234.50", "-5.00"; with grouping "1,234.50".
    QString toFixedText(bool groupThousands = false) const;
    // The exact value with no trailing zeros and no grouping, for storage and debugging:
    // "1234.5", "-12.0001", "0".
    QString toPlainText() const;

private:
    constexpr explicit Money(qint64 value) : m_value(value) {}

    qint64 m_value = 0;
};

} // namespace ketora
