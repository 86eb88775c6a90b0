#pragma once

#include "base/DayString.h"
#include "store/DataFolder.h"

#include <array>

namespace ketora {

// The center's two closed-day calendars, `CenterClosed` and `SchoolClosed` of Closed.MDB, as
// year texts of 366 characters ("1" closed). Everything that asks whether the center or the
// schools are closed on a date reads them here.
struct ClosedDays {
    enum Kind { CenterClosed = 0, SchoolClosed = 1 };

    std::array<YearDays, 2> years{YearDays::blank(), YearDays::blank()};

    YearDays &year(Kind kind) { return years[kind]; }
    const YearDays &year(Kind kind) const { return years[kind]; }
    bool isClosed(Kind kind, QDate date) const { return years[kind].isMarked(date); }

    // The tables of each kind, in the order of `Kind`.
    static const std::array<QString, 2> &tableNames();
};

// Reads both calendars; a calendar never saved reads as blank (no day closed). Throws
// StoreError when Closed.MDB cannot be read.
ClosedDays readClosedDays(const DataFolder &folder);

} // namespace ketora
