#include "base/MoneyLimits.h"

#include <QRegularExpression>

#include <algorithm>

namespace ketora {

namespace {

// The decimals Money keeps.
constexpr qsizetype keptDecimals = 4;

QString fractionOfCentMessage(const QString &typed)
{
    return QStringLiteral("%1 has a fraction of a cent: an amount is typed in dollars and cents, at most two decimals.")
        .arg(typed);
}

QString tooManyDecimalsMessage(const QString &typed)
{
    return QStringLiteral("%1 has more than four decimals: a rate is typed with at most four.").arg(typed);
}

QString outOfBoundsMessage(const QString &typed)
{
    return QStringLiteral("%1 is out of bounds: an amount is at most %2 and at least %3.")
        .arg(typed, typedMoneyMaximum.toFixedText(true), typedMoneyMinimum.toFixedText(true));
}

// The shape of a number Money::parse() refuses only for its size or its decimals: an
// optional bracket, sign and dollar sign, digits with separators, a point and decimals.
const QRegularExpression &numberShape()
{
    static const QRegularExpression shape(QStringLiteral("^\\(?-?\\$?([0-9][0-9,]*)?(\\.([0-9]*))?\\)?$"));
    return shape;
}

// Why `amount` cannot be taken, said with `shown`: the text as the user typed it.
std::optional<QString> problemOf(Money amount, MoneyPlaces places, const QString &shown)
{
    if (places == MoneyPlaces::Cents && amount != amount.roundedToCents())
        return fractionOfCentMessage(shown);
    if (amount > typedMoneyMaximum || amount < typedMoneyMinimum)
        return outOfBoundsMessage(shown);
    return std::nullopt;
}

} // namespace

TypedMoney parseTypedMoney(QStringView text, MoneyPlaces places)
{
    const QString typed = text.trimmed().toString();
    if (const std::optional<Money> amount = Money::parse(typed)) {
        if (const std::optional<QString> problem = problemOf(*amount, places, typed))
            return {std::nullopt, *problem};
        return {amount, QString()};
    }
    const QRegularExpressionMatch match = numberShape().match(typed);
    if (!match.hasMatch() || (match.capturedLength(1) == 0 && match.capturedLength(3) == 0))
        return {};
    const QString fraction = match.captured(3);
    if (fraction.size() > keptDecimals) {
        const bool pastKept = std::any_of(fraction.cbegin() + keptDecimals, fraction.cend(),
                                          [](QChar c) { return c != u'0'; });
        if (pastKept)
            return {std::nullopt, places == MoneyPlaces::Cents ? fractionOfCentMessage(typed) : tooManyDecimalsMessage(typed)};
        // Zeros past the fourth decimal say nothing more.
        QString shorter = typed;
        shorter.remove(match.capturedStart(3) + keptDecimals, fraction.size() - keptDecimals);
        return parseTypedMoney(shorter, places);
    }
    // Well-formed digits that Money::parse() still refuses are beyond its range.
    if (match.captured(1).remove(u',').size() > 14)
        return {std::nullopt, outOfBoundsMessage(typed)};
    return {};
}

std::optional<QString> typedMoneyProblem(Money amount, MoneyPlaces places)
{
    return problemOf(amount, places, amount.toPlainText());
}

} // namespace ketora
