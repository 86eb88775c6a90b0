#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <utility>

namespace ketora {

// A year of day marks as schedules and closed days keep them: one character per day, "1"
// for a marked day, "0" or a blank for an unmarked one. Each month is stored as its own text
// of fixed width (February always 29, so the same text serves every year) and the twelve
// join, January first, into one 366-character year text.
//
// Positions are 1-based as the stored layout is described: month m starts at
// 1, 32, 61, 92, 122, 153, 183, 214, 245, 275, 306, 336 and day d of it is at start + d - 1.
class YearDays {
public:
    static constexpr int yearLength = 366;
    using MonthTexts = std::array<QString, 12>;

    // 366 blanks: a person without a stored row.
    static YearDays blank();
    // The twelve month texts, January first. A short or null text is filled with blanks to
    // the month's width; characters past the width are dropped, since no day stands there.
    static YearDays fromMonths(const MonthTexts &months);
    // A joined year text, filled with blanks or cut to 366 characters the same way.
    static YearDays fromYearText(const QString &text);

    // Width of month 1..12 (31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31).
    static int monthWidth(int month);
    // 1-based start of month 1..12 in the year text.
    static int monthStart(int month);
    // 1-based position of a day; throws std::out_of_range for a day the layout has no place
    // for (month outside 1..12, day outside 1..width, so 02/29 exists and 04/31 does not).
    static int yearPosition(int month, int day);

    const QString &text() const { return m_text; }
    // The month's text at its full width, blanks included.
    QString month(int month) const;
    MonthTexts months() const;

    bool isMarked(int month, int day) const;
    bool isMarked(QDate date) const { return isMarked(date.month(), date.day()); }
    // Writes "1" for marked and "0" for unmarked.
    void setMarked(int month, int day, bool marked);
    void setMarked(QDate date, bool marked) { setMarked(date.month(), date.day(), marked); }
    // Blanks every day of month 1..12.
    void clearMonth(int month);

    friend bool operator==(const YearDays &, const YearDays &) = default;

private:
    explicit YearDays(QString text) : m_text(std::move(text)) {}

    QString m_text;
};

} // namespace ketora
