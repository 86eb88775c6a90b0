#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

// Every date text the system shows, parses or stores. Month/day/year throughout, built and
// read digit by digit, so neither the system locale nor the user's short-date setting can
// change them.
namespace ketora::dates {

enum class DateText {
    MonthDayYear,       // "03/05/2024", date boxes and KETORA_TODAY
    MonthDayYearDashed, // "03-05-2024", halves of a period text
    ShortYear,          // "03/05/24", lists and the "##/##/##" boxes
    Brief,              // "3/5/24", billing history days; parsing also takes "03/05/24"
    Formula,            // "Date(2024,03,05)", report selection formulas
};

// Two-digit years 00..29 are 2000..2029 and 30..99 are 1930..1999, the window the office's
// earlier system used, so dates typed there read back the same.
inline constexpr int twoDigitYearPivot = 30;
int fullYear(int twoDigitYear);

QString format(QDate date, DateText form);
// Strict: the exact shape of the form (digits, separators, length) and a real calendar date;
// nullopt for anything else, including 02/30/2024 and "03-05-2024" read as MonthDayYear.
std::optional<QDate> parse(QStringView text, DateText form);
// What a user may type as a date: month, day and year separated by "/" or "-" (one
// separator used twice), month and day of one or two digits, a year of two or four.
std::optional<QDate> parseTyped(QStringView text);

// A billing or report period, both days included.
struct Period {
    QDate first;
    QDate last;

    bool contains(QDate date) const { return date >= first && date <= last; }
    qint64 dayCount() const { return first.daysTo(last) + 1; }
    friend bool operator==(const Period &, const Period &) = default;
};

// "03-04-2024 to 03-10-2024"
QString periodText(const Period &period);
// Strict as parse(); a period whose last day is before its first is refused.
std::optional<Period> parsePeriod(QStringView text);

// Stored Date/Time values: "2024-03-05 14:30:00"; a date alone has "00:00:00", a time alone
// has the date 1899-12-30. Seconds are kept, milliseconds dropped.
QString storedDateTime(const QDateTime &dateTime);
QString storedDate(QDate date);
QString storedTime(QTime time);
// Accepts "YYYY-MM-DD HH:MM:SS" and "YYYY-MM-DD". The result is wall-clock time marked
// Qt::UTC, so a stored time inside a daylight-saving gap is not shifted: read it through
// date() and time(), not as an instant.
std::optional<QDateTime> parseStoredDateTime(QStringView text);

} // namespace ketora::dates
