#pragma once

#include "store/DataFolder.h"

#include <QDate>
#include <QList>

namespace ketora {

// The year the two digits of a year ledger's name stand for: the latest year with those two
// digits that is not after today's (Ledger99.MDB is 1999 in 2024).
int ledgerFileYear(int twoDigits, QDate today);

// The years whose family ledger (Ledger<yy>.MDB) the folder holds, other than today's: the
// archives, by ledgerFileYear. Oldest first.
QList<int> archivedLedgerYears(const DataFolder &folder, QDate today);

// The years the yearly reports may cover: last year and this year, those whose family
// ledger the folder holds. Oldest first.
QList<int> reportLedgerYears(const DataFolder &folder, QDate today);

} // namespace ketora
