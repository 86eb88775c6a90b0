/*
 * Reads clock times as staff type them, in two steps. digitPairs checks the shape and splits it
 * into hours and minutes. clockTimeProblem checks the bounds and names the first fault.
 * readClockTime builds a QTime only when no fault is found, and clockText writes a time back as
 * "HH:mm".
 */
#include "base/ClockTime.h"

namespace ketora {

namespace {

struct Typed {
    int hours = 0;
    int minutes = 0;
};

// The two digit pairs of "hh:mm" or "hhmm", before any bound is checked.
std::optional<Typed> digitPairs(const QString &text)
{
    const QString trimmed = text.trimmed();
    QString digits;
    // Example: " 09:30" trims to "09:30", the colon at index 2 is dropped and "0930" is left.
    // "9:30" is four characters long, so it is taken as digits and then fails on ':'.
    if (trimmed.size() == 5 && trimmed.at(2) == QLatin1Char(':'))
        digits = trimmed.left(2) + trimmed.mid(3);
    else if (trimmed.size() == 4)
        digits = trimmed;
    else
        return std::nullopt;
    for (const QChar c : std::as_const(digits)) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return Typed{digits.left(2).toInt(), digits.mid(2).toInt()};
}

} // namespace

std::optional<QTime> readClockTime(const QString &text)
{
    if (clockTimeProblem(text))
        return std::nullopt;
    // clockTimeProblem returns nothing only after digitPairs has read the text, so this optional
    // holds a value.
    const Typed typed = *digitPairs(text);
    return QTime(typed.hours, typed.minutes);
}

std::optional<QString> clockTimeProblem(const QString &text)
{
    const std::optional<Typed> typed = digitPairs(text);
    if (!typed)
        return QStringLiteral("Incorrect time format, try again.");
    // No lower bound is checked, because two ASCII digits can never make a negative number.
    if (typed->hours > 23)
        return QStringLiteral("There cannot be more than 24 hours in a day");
    if (typed->minutes > 59)
        return QStringLiteral("There cannot be more than 60 minutes in a day");
    return std::nullopt;
}

QString clockText(QTime time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString();
}

} // namespace ketora
