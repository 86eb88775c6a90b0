#pragma once

#include "store/DataFolder.h"

#include <QDate>
#include <QList>

namespace ketora {

// The years whose family ledger (Ledger<yy>.MDB) the folder holds, other than today's: the
// archives. A file's year is the latest year with its two digits that is not after today's
// (Ledger99.MDB is 1999 in 2024). Oldest first.
QList<int> archivedLedgerYears(const DataFolder &folder, QDate today);

// The years the yearly reports may cover: last year and this year, those whose family
// ledger the folder holds. Oldest first.
QList<int> reportLedgerYears(const DataFolder &folder, QDate today);

} // namespace ketora
