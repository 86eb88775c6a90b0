/*
 * Loads the center's name, weekly hours, period length and semimonthly choice from three one-row
 * tables of Rateinfo.Mdb into a CenterSettings value that starts with every day closed.
 */
#include "center/CenterSettings.h"

#include "store/Database.h"
#include "store/SingleRowTable.h"

#include <optional>

namespace ketora {

static std::optional<QTime> parseCenterTime(const QString &text)
{
    // The text is trimmed and then read as strict "HH:mm", so " 07:30 " gives 07:30, while "__:__"
    // or an empty text gives no time.
    const QTime time = QTime::fromString(text.trimmed(), QStringLiteral("HH:mm"));
    if (!time.isValid())
        return std::nullopt;
    return time;
}

CenterSettings loadCenterSettings(const DataFolder &folder)
{
    CenterSettings settings;
    const Database rates = Database::open(folder, QStringLiteral("Rateinfo.Mdb"));
    for (int day = 0; day < 7; ++day) {
        // These placeholders stay for any day without two valid times, and for every day when the
        // CenterTimes table is empty.
        settings.openingTimes[day] = QTime(0, 0);
        settings.closingTimes[day] = QTime(0, 1);
    }
    if (const auto times = readSingleRow(rates, QStringLiteral("CenterTimes"))) {
        settings.defaultPeriodLength = static_cast<int>(times->integer(14));
        for (int day = 0; day < 7; ++day) {
            const auto opening = parseCenterTime(times->text(day));
            const auto closing = parseCenterTime(times->text(day + 7));
            // Both times must parse, so "07:30" with a blank closing leaves the day closed at
            // 00:00 to 00:01 and uncounted.
            if (opening && closing) {
                settings.openingTimes[day] = *opening;
                settings.closingTimes[day] = *closing;
                settings.openDays[day] = true;
                ++settings.openDayCount;
            }
        }
    }
    if (const auto info = readSingleRow(rates, QStringLiteral("CenterInfo")))
        settings.centerName = info->text(0);
    if (const auto preferences = readSingleRow(rates, QStringLiteral("Preferences")))
        settings.useSemiMonthly = preferences->boolean(QStringLiteral("UseSemiMonthly"));
    return settings;
}

} // namespace ketora
