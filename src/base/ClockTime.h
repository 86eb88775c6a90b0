#pragma once

#include <QString>
#include <QTime>

#include <optional>

namespace ketora {

// A clock time as staff type it: "hh:mm", or four digits "hhmm". Hours run 00-23 and minutes
// 00-59; anything else is no time at all.
std::optional<QTime> readClockTime(const QString &text);

// Why a time typed into a masked "##:##" box cannot be stored: "Incorrect time format, try
// again." for anything but two digits, a colon and two digits (the empty box "__:__"
// included), "There cannot be more than 24 hours in a day" for hours above 23 and "There
// cannot be more than 60 minutes in a day" for minutes above 59; nullopt for a good time,
// which readClockTime then reads.
std::optional<QString> clockTimeProblem(const QString &text);

// The time as the time windows show it: "hh:mm" on the 24-hour clock.
QString clockText(QTime time);

} // namespace ketora
