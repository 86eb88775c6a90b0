#pragma once

#include "store/DataFolder.h"
#include "store/StoreError.h"

#include <QStringList>

#include <optional>

namespace ketora {

// What the start-up compatibility checks found. The main window turns a failure into its
// message box; the checks themselves only look and repair.
struct UpgradeReport {
    enum class Outcome {
        Compatible,   // every file checked; fields appended where a table was short
        Incompatible, // Clients.MDB has no AutoPay table: the folder is of an older version
        Failed,       // a step failed; `failure` says how and names the file
    };
    Outcome outcome = Outcome::Compatible;
    std::optional<StoreError> failure;
    // "File: table: field" for each field appended, in the order appended.
    QStringList appended;
    // Steps passed over because the file could not be reached (access refused).
    QStringList skipped;
};

// Brings the tables that later versions widened up to date in place, then checks that the
// folder is of a compatible version. A short table gets its missing fields appended once:
// the count is taken again under an exclusive lock, so two desks starting together after an
// upgrade cannot both append a field.
UpgradeReport runUpgradeChecks(const DataFolder &folder);

} // namespace ketora
