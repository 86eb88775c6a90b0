#pragma once

#include "store/DataFolder.h"

#include <QString>
#include <QTime>

#include <array>
#include <optional>

namespace ketora {

// The six attendance periods of the day that the attendance and meal reports count by:
// start and end of period 1, start and end of period 2, ... (AttendTimes in Groups.Mdb).
using AttendancePeriods = std::array<std::optional<QTime>, 12>;

AttendancePeriods readAttendancePeriods(const DataFolder &folder);

// Stores the boxes as typed ("hh:mm"); an empty box leaves its stored time as it is. A box
// that holds no clock time refuses the whole save: the message names the box and nothing is
// stored. Returns the message, or nullopt when saved. Throws StoreError.
std::optional<QString> saveAttendancePeriods(const DataFolder &folder,
                                             const std::array<QString, 12> &typed);

} // namespace ketora
