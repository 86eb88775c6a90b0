#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <optional>

namespace ketora {

// The one source of "today" and of the time of day for every engine and window, so a test or
// a reproducible run can fix them while the program itself follows the calendar and the clock.
class Clock {
public:
    // The system date, unless KETORA_TODAY holds a date as "mm/dd/yyyy". An unset or empty
    // variable means the system date; any other text throws ConfigError naming the variable.
    static Clock fromEnvironment();
    // Always the given date; throws std::invalid_argument for an invalid date. The time of day
    // is the system's unless one is given too (an invalid time counts as none).
    static Clock fixed(QDate today, QTime timeOfDay = QTime());

    // A system clock asks the system on every call, so a program left running past midnight
    // moves on to the next day.
    QDate today() const;
    // Today at the time of day: the system's time, or the fixed one. KETORA_TODAY fixes the
    // date only, so a program run with it still clocks at the time the clerk sees.
    QDateTime now() const;
    bool isFixed() const { return m_fixed.has_value(); }

private:
    explicit Clock(std::optional<QDate> fixedDay, QTime fixedTime = QTime())
        : m_fixed(fixedDay), m_fixedTime(fixedTime)
    {
    }

    std::optional<QDate> m_fixed;
    QTime m_fixedTime;          // invalid: the system's time of day
};

} // namespace ketora
