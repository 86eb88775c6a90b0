/*
 * Reads and stores the twelve attendance-period times kept in the single AttendTimes row of
 * Groups.Mdb. fieldName turns a box index into its column name for both reading and saving, so
 * both use the same columns.
 */
#include "attendance/AttendancePeriods.h"

#include "base/ClockTime.h"
#include "store/SingleRowTable.h"

namespace ketora {

namespace {

const QString groupsFile = QStringLiteral("Groups.Mdb");
const QString table = QStringLiteral("AttendTimes");

QString fieldName(int box)
{
    // Even boxes are starts and odd boxes are ends of period box/2+1: box 0 is Period1Start, box 5
    // is Period3End, box 11 is Period6End.
    return QStringLiteral("Period%1%2").arg(box / 2 + 1).arg(box % 2 == 0 ? QStringLiteral("Start")
                                                                          : QStringLiteral("End"));
}

} // namespace

AttendancePeriods readAttendancePeriods(const DataFolder &folder)
{
    AttendancePeriods periods;
    const auto row = readSingleRow(Database::open(folder, groupsFile), table);
    // With no stored row, every box stays empty.
    if (!row)
        return periods;
    for (int box = 0; box < 12; ++box) {
        if (!row->isNull(fieldName(box)))
            periods[box] = row->time(fieldName(box));
    }
    return periods;
}

std::optional<QString> saveAttendancePeriods(const DataFolder &folder,
                                             const std::array<QString, 12> &typed)
{
    FieldValues values;
    for (int box = 0; box < 12; ++box) {
        const QString text = typed[box].trimmed();
        // Blank boxes and bare mask separators are skipped, so their stored time stays as it is.
        if (text.isEmpty() || text == QLatin1String(":") || text == QLatin1String("__:__"))
            continue;
        const std::optional<QTime> time = readClockTime(text);
        // Returns at the first bad box before anything is written; box 3 is named as the end time
        // of period #2.
        if (!time) {
            return QStringLiteral("The %1 time of period #%2 is not a time of day (hh:mm).")
                .arg(box % 2 == 0 ? QStringLiteral("start") : QStringLiteral("end"))
                .arg(box / 2 + 1);
        }
        values.append({fieldName(box), *time});
    }
    if (!values.isEmpty())
        writeSingleRow(folder, groupsFile, table, values);
    return std::nullopt;
}

} // namespace ketora
