#pragma once

#include "store/DataFolder.h"

#include <QString>

#include <functional>

namespace ketora {

struct CenterMoveReport {
    int dataFiles = 0;
    int tables = 0;
    qint64 rows = 0;
    int storedFiles = 0;    // files kept beside the databases (pictures, layouts, KetPaper.bmp)
    int ledgerFamilies = 0; // family balances found equal in both stores
};

// Copies a center whole from a data folder into an empty server database: every data file
// and year with its rows in their order and its Counter numbers, and the files kept beside the
// databases. Then compares both stores: the row count of every table and every family's
// balance (sum and last running balance) in every ledger. A target that already holds a
// center is refused. Until its very last step the target carries the mark of a move under way
// (Database::beginCenterMove), so no program opens a center whose move was interrupted (a
// killed process, a stopped server); a move that fails part way takes what it made away
// again, and a move onto a target left marked by one that did not finish clears it first and
// moves the center anew. Throws StoreError with the reason; `progress` hears one line per step.
CenterMoveReport moveCenter(const DataFolder &from, const DataFolder &to,
                            const std::function<void(const QString &)> &progress);

} // namespace ketora
