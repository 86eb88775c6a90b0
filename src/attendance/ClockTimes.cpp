#include "attendance/ClockTimes.h"

namespace ketora {

std::optional<QTime> readClockTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    QString digits;
    if (trimmed.size() == 5 && trimmed.at(2) == QLatin1Char(':'))
        digits = trimmed.left(2) + trimmed.mid(3);
    else if (trimmed.size() == 4)
        digits = trimmed;
    else
        return std::nullopt;
    for (const QChar c : digits) {
        if (!c.isDigit())
            return std::nullopt;
    }
    const int hours = digits.left(2).toInt();
    const int minutes = digits.mid(2).toInt();
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return QTime(hours, minutes);
}

QString clockText(QTime time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString();
}

} // namespace ketora
