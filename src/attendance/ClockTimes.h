#pragma once

#include <QString>
#include <QTime>

#include <optional>

namespace ketora {

// A clock time as staff type it: "hh:mm", or four digits "hhmm". Hours run 00-23 and minutes
// 00-59; anything else is no time at all.
std::optional<QTime> readClockTime(const QString &text);

// The time as the time windows show it: "hh:mm" on the 24-hour clock.
QString clockText(QTime time);

} // namespace ketora
