#pragma once

// The data folder's store: one SQLite file per data file (see Database.h for how it is used).

#include "store/Backend.h"

namespace ketora {

const Backend &sqliteBackend();

} // namespace ketora
