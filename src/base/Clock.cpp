/*
 * Builds the clock from KETORA_TODAY or from a given fixed date, then answers today() and now()
 * from whichever of the fixed date and fixed time is set and from the system clock for the rest.
 */
#include "base/Clock.h"

#include "base/Dates.h"
#include "base/Errors.h"

#include <QtGlobal>

#include <stdexcept>

namespace ketora {

namespace {
constexpr char todayVariable[] = "KETORA_TODAY";
}

Clock Clock::fromEnvironment()
{
    const QString value = qEnvironmentVariable(todayVariable);
    // qEnvironmentVariable gives an empty string for a variable that is not set, so unset and
    // empty both leave the clock on the system date.
    if (value.isEmpty())
        return Clock(std::nullopt);
    // The parse is strict, so "3/5/2024" or "03-05-2024" throws rather than being read loosely.
    const auto day = dates::parse(value, dates::DateText::MonthDayYear);
    if (!day)
        throw ConfigError(QStringLiteral("%1 must be a date as mm/dd/yyyy, not \"%2\"")
                                  .arg(QLatin1String(todayVariable), value));
    return Clock(day);
}

Clock Clock::fixed(QDate today, QTime timeOfDay)
{
    if (!today.isValid())
        throw std::invalid_argument("Clock: a fixed clock needs a valid date");
    return Clock(today, timeOfDay);
}

QDate Clock::today() const
{
    return m_fixed ? *m_fixed : QDate::currentDate();
}

QDateTime Clock::now() const
{
    // One reading of the system clock, so the date and the time belong to the same moment.
    const QDateTime system = QDateTime::currentDateTime();
    // Date and time are fixed independently: fromEnvironment fixes only the date and leaves the
    // time invalid, so the time comes from the same system reading.
    return QDateTime(m_fixed ? *m_fixed : system.date(), m_fixedTime.isValid() ? m_fixedTime : system.time());
}

} // namespace ketora
