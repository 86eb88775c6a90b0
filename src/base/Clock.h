#pragma once

#include <QDate>

#include <optional>

namespace ketora {

// The one source of "today" for every engine, so a test or a reproducible run can fix the
// date while the program itself follows the calendar.
class Clock {
public:
    // The system date, unless KETORA_TODAY holds a date as "mm/dd/yyyy". An unset or empty
    // variable means the system date; any other text throws ConfigError naming the variable.
    static Clock fromEnvironment();
    // Always the given date; throws std::invalid_argument for an invalid date.
    static Clock fixed(QDate today);

    // A system clock asks the system on every call, so a program left running past midnight
    // moves on to the next day.
    QDate today() const;
    bool isFixed() const { return m_fixed.has_value(); }

private:
    explicit Clock(std::optional<QDate> fixedDay) : m_fixed(fixedDay) {}

    std::optional<QDate> m_fixed;
};

} // namespace ketora
