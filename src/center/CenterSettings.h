#pragma once

#include "store/DataFolder.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <array>

namespace ketora {

// The center's name, hours and billing period, read from Rateinfo.Mdb at start and after a
// settings window saves. Every engine that needs the hours or the period length takes them
// from here.
struct CenterSettings {
    enum PeriodLength { Weekly = 0, Biweekly = 1, Monthly = 2 };

    QString centerName;            // empty until the center is set up
    int defaultPeriodLength = Weekly;
    bool useSemiMonthly = false;   // biweekly rates and periods are semimonthly
    // Index 0 = Monday .. 6 = Sunday. An open day has both times; a closed day (its times
    // blank "__:__" or empty) has 00:00 and 00:01, so nothing is ever inside its hours.
    std::array<QTime, 7> openingTimes;
    std::array<QTime, 7> closingTimes;
    std::array<bool, 7> openDays{};
    int openDayCount = 0;

    static int dayIndex(QDate date) { return date.dayOfWeek() - 1; }
    // The one test of whether the center opens on a date's weekday: both of its times are
    // set. Billing, late pickup and scheduling all ask this.
    bool isOpenOn(QDate date) const { return openDays[dayIndex(date)]; }
    QTime openingTime(QDate date) const { return openingTimes[dayIndex(date)]; }
    QTime closingTime(QDate date) const { return closingTimes[dayIndex(date)]; }
};

// Reads the settings. An empty settings table leaves its values at their defaults; any other
// store failure throws StoreError. A time text that is not a valid "hh:mm" from 00:00 to
// 23:59 counts as blank (a closed day).
CenterSettings loadCenterSettings(const DataFolder &folder);

} // namespace ketora
