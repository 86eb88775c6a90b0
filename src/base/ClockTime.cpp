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

std::optional<QString> clockTimeProblem(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QString format = QStringLiteral("Incorrect time format, try again.");
    if (trimmed.size() != 5 || trimmed.at(2) != QLatin1Char(':'))
        return format;
    for (int i : {0, 1, 3, 4}) {
        if (!trimmed.at(i).isDigit())
            return format;
    }
    if (trimmed.left(2).toInt() > 23)
        return QStringLiteral("There cannot be more than 24 hours in a day");
    if (trimmed.mid(3).toInt() > 59)
        return QStringLiteral("There cannot be more than 60 minutes in a day");
    return std::nullopt;
}

} // namespace ketora
