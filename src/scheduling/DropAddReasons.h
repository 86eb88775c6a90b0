#pragma once

#include "store/DataFolder.h"

#include <QStringList>

namespace ketora {

// The center's reasons for enrolments and withdrawals: `AddReasons`.`Adds` and
// `DropReasons`.`Drops` of DropAdd.mdb, single-field lists of texts. A reason is found by its
// text, always bound as a value. Throws StoreError.
namespace dropadd {

enum class ReasonList { Adds = 0, Drops = 1 };

// The reasons of a list, sorted without regard to case; empty texts are left out.
QStringList readReasons(const DataFolder &folder, ReasonList list);
void addReason(const DataFolder &folder, ReasonList list, const QString &reason);
// Changes one row holding `oldText` (of several alike, only one); false when none holds it.
bool changeReason(const DataFolder &folder, ReasonList list, const QString &oldText, const QString &newText);
// Removes one row holding the text; false when none holds it.
bool deleteReason(const DataFolder &folder, ReasonList list, const QString &reason);

} // namespace dropadd
} // namespace ketora
