/*
 * Formats and parses the system's date texts and stored Date/Time values by hand. Parsing uses a
 * forward-only Reader, so no locale decides a digit or a separator. Each parse form checks the
 * exact shape first, then dateOf checks that the calendar date exists, and two-digit years go
 * through fullYear. Stored values are written into preallocated strings by putDigits.
 */
#include "base/Dates.h"

#include <algorithm>

namespace ketora::dates {

namespace {

// Reads a text left to right; every step either consumes what it expects or fails.
class Reader {
public:
    explicit Reader(QStringView text) : m_text(text) {}

    struct Number {
        int value = 0;
        int digits = 0;
    };

    // ASCII digits only: QChar::isDigit would also take other scripts' digits.
    std::optional<Number> number(int minDigits, int maxDigits)
    {
        Number number;
        // Stops at maxDigits, at the end or at the first non-digit. For example, number(1, 2) on
        // "12/5" reads 12 and leaves the position on '/'.
        while (number.digits < maxDigits && m_position < m_text.size()) {
            const QChar c = m_text[m_position];
            if (c < u'0' || c > u'9')
                break;
            number.value = number.value * 10 + (c.unicode() - u'0');
            ++number.digits;
            ++m_position;
        }
        if (number.digits < minDigits)
            return std::nullopt;
        return number;
    }

    std::optional<int> fixed(int digits)
    {
        // Minimum and maximum are equal, so exactly that many digits are needed: fixed(2) on "3/"
        // fails.
        const auto read = number(digits, digits);
        return read ? std::optional<int>(read->value) : std::nullopt;
    }

    bool literal(QStringView expected)
    {
        if (!m_text.sliced(m_position).startsWith(expected))
            return false;
        m_position += expected.size();
        return true;
    }

    bool literal(QChar expected)
    {
        if (m_position >= m_text.size() || m_text[m_position] != expected)
            return false;
        ++m_position;
        return true;
    }

    std::optional<QChar> oneOf(QStringView choices)
    {
        if (m_position >= m_text.size() || !choices.contains(m_text[m_position]))
            return std::nullopt;
        // The post-increment both returns the matched character and consumes it.
        return m_text[m_position++];
    }

    bool atEnd() const { return m_position == m_text.size(); }

private:
    QStringView m_text;
    qsizetype m_position = 0;
};

std::optional<QDate> dateOf(int year, int month, int day)
{
    // Rejects dates that do not exist, such as month 2, day 30.
    if (!QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

QString padded(int value, int width)
{
    // The width is a minimum, not a cut: padded(5, 2) gives "05".
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// month sep day sep year, each part of exactly the given number of digits.
std::optional<QDate> parseMonthDayYear(QStringView text, QStringView separator, int yearDigits)
{
    Reader reader(text);
    const auto month = reader.fixed(2);
    if (!month || !reader.literal(separator))
        return std::nullopt;
    const auto day = reader.fixed(2);
    if (!day || !reader.literal(separator))
        return std::nullopt;
    const auto year = reader.fixed(yearDigits);
    if (!year || !reader.atEnd())
        return std::nullopt;
    // With two-digit years, "03/05/24" becomes fullYear(24) = 2024, giving 2024-03-05.
    return dateOf(yearDigits == 2 ? fullYear(*year) : *year, *month, *day);
}

std::optional<QDate> parseBrief(QStringView text)
{
    Reader reader(text);
    // Month and day take one or two digits, so both "3/5/24" and "03/05/24" read. The year must be
    // exactly two digits.
    const auto month = reader.number(1, 2);
    if (!month || !reader.literal(u"/"))
        return std::nullopt;
    const auto day = reader.number(1, 2);
    if (!day || !reader.literal(u"/"))
        return std::nullopt;
    const auto year = reader.fixed(2);
    if (!year || !reader.atEnd())
        return std::nullopt;
    return dateOf(fullYear(*year), month->value, day->value);
}

std::optional<QDate> parseFormula(QStringView text)
{
    Reader reader(text);
    if (!reader.literal(u"Date("))
        return std::nullopt;
    const auto year = reader.fixed(4);
    if (!year || !reader.literal(u","))
        return std::nullopt;
    const auto month = reader.fixed(2);
    if (!month || !reader.literal(u","))
        return std::nullopt;
    const auto day = reader.fixed(2);
    if (!day || !reader.literal(u")") || !reader.atEnd())
        return std::nullopt;
    return dateOf(*year, *month, *day);
}

// Writes a number of 0 or more as exactly `width` digits at `out`. Stored dates and times are
// written for every value a posting binds, so they are written in place.
void putDigits(QChar *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = QChar(u'0' + value % 10);
        value /= 10;
    }
}

// "yyyy-MM-dd" followed by `rest`.
QString storedDayPart(QDate date, QStringView rest = {})
{
    // The string starts filled with '-', so positions 4 and 7 already hold the dashes. The digits
    // fill 0-3, 5-6 and 8-9, and `rest` is copied from index 10. For example, 2024-03-05 plus "
    // 00:00:00".
    QString text(10 + rest.size(), u'-');
    putDigits(text.data(), date.year(), 4);
    putDigits(text.data() + 5, date.month(), 2);
    putDigits(text.data() + 8, date.day(), 2);
    std::copy(rest.begin(), rest.end(), text.data() + 10);
    return text;
}

QString storedTimePart(QTime time)
{
    // Prefilled with ':', so only the digit pairs at 0, 3 and 6 are written, giving "14:30:00".
    QString text(8, u':');
    putDigits(text.data(), time.hour(), 2);
    putDigits(text.data() + 3, time.minute(), 2);
    putDigits(text.data() + 6, time.second(), 2);
    return text;
}

} // namespace

int fullYear(int twoDigitYear)
{
    // fullYear(29) is 2029 and fullYear(30) is 1930.
    return twoDigitYear < twoDigitYearPivot ? 2000 + twoDigitYear : 1900 + twoDigitYear;
}

QString format(QDate date, DateText form)
{
    if (!date.isValid())
        return {};
    const int month = date.month();
    const int day = date.day();
    const int year = date.year();
    switch (form) {
    case DateText::MonthDayYear:
        return padded(month, 2) + u'/' + padded(day, 2) + u'/' + padded(year, 4);
    case DateText::MonthDayYearDashed:
        return padded(month, 2) + u'-' + padded(day, 2) + u'-' + padded(year, 4);
    case DateText::ShortYear:
        return padded(month, 2) + u'/' + padded(day, 2) + u'/' + padded(year % 100, 2);
    case DateText::Brief:
        // Brief leaves month and day unpadded, so March 5, 2024 becomes "3/5/24".
        return QString::number(month) + u'/' + QString::number(day) + u'/'
                + padded(year % 100, 2);
    case DateText::Formula:
        return QStringLiteral("Date(") + padded(year, 4) + u',' + padded(month, 2) + u',' + padded(day, 2)
                + u')';
    }
    // Reached only for a value outside the enum.
    return {};
}

std::optional<QDate> parse(QStringView text, DateText form)
{
    switch (form) {
    case DateText::MonthDayYear:
        return parseMonthDayYear(text, u"/", 4);
    case DateText::MonthDayYearDashed:
        return parseMonthDayYear(text, u"-", 4);
    case DateText::ShortYear:
        return parseMonthDayYear(text, u"/", 2);
    case DateText::Brief:
        return parseBrief(text);
    case DateText::Formula:
        return parseFormula(text);
    }
    return std::nullopt;
}

std::optional<QDate> parseTyped(QStringView text)
{
    Reader reader(text);
    const auto month = reader.number(1, 2);
    // The separator found here is remembered, and the second one must match it, so "03/05-2024" is
    // refused.
    const auto separator = reader.oneOf(u"/-");
    if (!month || !separator)
        return std::nullopt;
    const auto day = reader.number(1, 2);
    if (!day || !reader.literal(*separator))
        return std::nullopt;
    const auto year = reader.number(2, 4);
    // A three-digit year is refused. Two digits go through fullYear, so "3-5-24" becomes
    // 2024-03-05, and four digits are taken as they are.
    if (!year || year->digits == 3 || !reader.atEnd())
        return std::nullopt;
    return dateOf(year->digits == 2 ? fullYear(year->value) : year->value, month->value,
                  day->value);
}

QString periodText(const Period &period)
{
    return format(period.first, DateText::MonthDayYearDashed) + QStringLiteral(" to ")
            + format(period.last, DateText::MonthDayYearDashed);
}

std::optional<Period> parsePeriod(QStringView text)
{
    // Splits at the first " to ". Each half must then be a strict dashed date, and a reversed
    // period is refused.
    const qsizetype joint = text.indexOf(u" to ");
    if (joint < 0)
        return std::nullopt;
    const auto first = parse(text.first(joint), DateText::MonthDayYearDashed);
    // joint + 4 skips the four characters of " to ".
    const auto last = parse(text.sliced(joint + 4), DateText::MonthDayYearDashed);
    if (!first || !last || *last < *first)
        return std::nullopt;
    return Period{*first, *last};
}

QString storedDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    // storedTimePart writes only hours, minutes and seconds, which is where milliseconds are
    // dropped.
    return storedDayPart(dateTime.date()) + u' ' + storedTimePart(dateTime.time());
}

QString storedDate(QDate date)
{
    if (!date.isValid())
        return {};
    return storedDayPart(date, u" 00:00:00");
}

QString storedTime(QTime time)
{
    if (!time.isValid())
        return {};
    return QStringLiteral("1899-12-30 ") + storedTimePart(time);
}

std::optional<QDateTime> parseStoredDateTime(QStringView text)
{
    Reader reader(text);
    const auto year = reader.fixed(4);
    if (!year || !reader.literal(u"-"))
        return std::nullopt;
    const auto month = reader.fixed(2);
    if (!month || !reader.literal(u"-"))
        return std::nullopt;
    const auto day = reader.fixed(2);
    if (!day)
        return std::nullopt;
    const auto date = dateOf(*year, *month, *day);
    if (!date)
        return std::nullopt;
    // The date-only form ends here and reads as midnight.
    if (reader.atEnd())
        return QDateTime(*date, QTime(0, 0), Qt::UTC);

    if (!reader.literal(u" "))
        return std::nullopt;
    const auto hour = reader.fixed(2);
    if (!hour || !reader.literal(u":"))
        return std::nullopt;
    const auto minute = reader.fixed(2);
    if (!minute || !reader.literal(u":"))
        return std::nullopt;
    const auto second = reader.fixed(2);
    // QTime::isValid catches two-digit values out of range, such as hour 24 or minute 60.
    if (!second || !reader.atEnd() || !QTime::isValid(*hour, *minute, *second))
        return std::nullopt;
    return QDateTime(*date, QTime(*hour, *minute, *second), Qt::UTC);
}

} // namespace ketora::dates
