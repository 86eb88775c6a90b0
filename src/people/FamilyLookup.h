#pragma once

#include "store/DataFolder.h"

#include <QtGlobal>

#include <optional>

namespace ketora {

// The ClientID of the family the child belongs to; nullopt when there is no such child.
// Throws StoreError when Children.MDB cannot be read.
std::optional<qint64> clientOfChild(const DataFolder &folder, qint64 childId);

} // namespace ketora
