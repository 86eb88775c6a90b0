#pragma once

#include <QString>
#include <QTime>

#include <optional>

namespace ketora {

// The one reading of a clock time as staff type it, in a time box, a grid cell or an option
// of the command line: "hh:mm", or four digits "hhmm" where nothing puts the colon in. Hours
// run 00-23 and minutes 00-59, always two digits each; anything else is no time at all.
std::optional<QTime> readClockTime(const QString &text);

// Why readClockTime cannot read the text, in the time windows' own words: "Incorrect time
// format, try again." for anything but two digits, a colon (or none) and two digits (the
// empty box "__:__" included), "There cannot be more than 24 hours in a day" for hours above
// 23 and "There cannot be more than 60 minutes in a day" for minutes above 59; nullopt for a
// time readClockTime reads.
std::optional<QString> clockTimeProblem(const QString &text);

// The time as the time windows show it: "hh:mm" on the 24-hour clock; empty for no time.
QString clockText(QTime time);

} // namespace ketora
