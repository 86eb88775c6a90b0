#pragma once

#include "store/DataFolder.h"

namespace ketora {

// The first-run wizard's checks of what the center has set up. A table counts as empty when
// it has no row. A file that is damaged throws StoreError (DamagedFile); a table that cannot
// be read for any other reason counts as set up, so a passing fault never drags a center
// that is in use back into the wizard.

// Groups.Mdb: both `Classrooms` and `Programs` are empty.
bool classroomsAndProgramsEmpty(const DataFolder &folder);

// Rateinfo.Mdb: how many of the six tables `hourly`, `daily`, `weekly`, `biweekly`,
// `monthly` and `reg days weekdays` are empty (0..6).
int emptyRateTableCount(const DataFolder &folder);

} // namespace ketora
