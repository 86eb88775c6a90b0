#pragma once

#include "people/ListEntry.h"
#include "store/DataFolder.h"

#include <QList>

#include <optional>

namespace ketora {

// The families as the ledger window lists them: "Last, First" of the parent, each entry
// carrying its ClientID, sorted by that text; the active families, or only the deactivated
// ones. Throws StoreError when Clients.MDB cannot be read.
enum class FamilyStatus { Active, Deactivated };
QList<ListEntry> ledgerFamilies(const DataFolder &folder, FamilyStatus status);

// Whether the family takes cash only ("Cash Only" of its record); nullopt when there is no
// such family.
std::optional<bool> familyTakesCashOnly(const DataFolder &folder, qint64 clientId);

} // namespace ketora
