/*
 * Maps month and day pairs onto one 366-character year text and reads and writes marks there. The
 * width and start tables drive every lookup: monthWidth and monthStart check the month,
 * yearPosition adds the day, and the accessors subtract one to index the zero-based QString. Every
 * builder fits its input to the widths, so each YearDays holds 366 characters.
 */
#include "base/DayString.h"

#include <stdexcept>
#include <string>

namespace ketora {

namespace {

constexpr std::array<int, 12> widths = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Each start is the previous start plus the previous width (1 + 31 = 32, 32 + 29 = 61), so this
// table must change whenever widths does.
constexpr std::array<int, 12> starts = {1, 32, 61, 92, 122, 153, 183, 214, 245, 275, 306, 336};

QString fittedTo(const QString &text, int width)
{
    // A long text keeps its first width characters and a short one is padded with blanks on the
    // right: at width 29, a 31-character text loses its last two.
    return text.size() >= width ? text.first(width) : text.leftJustified(width, u' ');
}

void checkMonth(int month)
{
    if (month < 1 || month > 12)
        throw std::out_of_range("YearDays: no month " + std::to_string(month));
}

} // namespace

YearDays YearDays::blank()
{
    return YearDays(QString(yearLength, u' '));
}

YearDays YearDays::fromMonths(const MonthTexts &months)
{
    QString text;
    text.reserve(yearLength);
    for (int m = 1; m <= 12; ++m)
        text += fittedTo(months[m - 1], monthWidth(m));
    return YearDays(text);
}

YearDays YearDays::fromYearText(const QString &text)
{
    return YearDays(fittedTo(text, yearLength));
}

int YearDays::monthWidth(int month)
{
    checkMonth(month);
    return widths[month - 1];
}

int YearDays::monthStart(int month)
{
    checkMonth(month);
    return starts[month - 1];
}

int YearDays::yearPosition(int month, int day)
{
    if (day < 1 || day > monthWidth(month))
        throw std::out_of_range("YearDays: no day " + std::to_string(day) + " in month "
                                + std::to_string(month));
    // March 1 gives 61 + 1 - 1 = 61; the result is 1-based, which is why isMarked and setMarked
    // subtract one.
    return monthStart(month) + day - 1;
}

QString YearDays::month(int month) const
{
    return m_text.sliced(monthStart(month) - 1, monthWidth(month));
}

YearDays::MonthTexts YearDays::months() const
{
    MonthTexts result;
    for (int m = 1; m <= 12; ++m)
        result[m - 1] = month(m);
    return result;
}

bool YearDays::isMarked(int month, int day) const
{
    // Only "1" counts as marked; "0", a blank or any other character reads as unmarked.
    return m_text[yearPosition(month, day) - 1] == u'1';
}

void YearDays::setMarked(int month, int day, bool marked)
{
    m_text[yearPosition(month, day) - 1] = marked ? u'1' : u'0';
}

void YearDays::clearMonth(int month)
{
    // Writes blanks rather than "0", so the month reads as it does in blank().
    m_text.replace(monthStart(month) - 1, monthWidth(month), QString(monthWidth(month), u' '));
}

} // namespace ketora
