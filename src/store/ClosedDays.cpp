/*
 * Reads the closed-day calendars from Closed.MDB, one single-row table per kind, and turns each
 * row's twelve month texts into a year of marks.
 */
#include "store/ClosedDays.h"

#include "store/Database.h"
#include "store/SingleRowTable.h"

namespace ketora {

const std::array<QString, 2> &ClosedDays::tableNames()
{
    static const std::array<QString, 2> names{QStringLiteral("CenterClosed"),
                                              QStringLiteral("SchoolClosed")};
    return names;
}

ClosedDays readClosedDays(const DataFolder &folder)
{
    const Database closed = Database::open(folder, QStringLiteral("Closed.MDB"));
    ClosedDays days;
    for (int kind = 0; kind < 2; ++kind) {
        const auto row = readSingleRow(closed, ClosedDays::tableNames()[kind]);
        // With no saved row, the year keeps its blank default, so no day reads as closed.
        if (!row)
            continue;
        YearDays::MonthTexts months;
        for (int month = 0; month < 12; ++month)
            months[month] = row->text(month);
        days.years[kind] = YearDays::fromMonths(months);
    }
    return days;
}

} // namespace ketora
