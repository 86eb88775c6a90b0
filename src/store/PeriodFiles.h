#pragma once

#include "store/DataFolder.h"

#include <QDate>
#include <QString>

namespace ketora {

// The database files kept per year (the family and the subsidy ledger) and per month (the
// children's and the employees' clock events), named from the date they cover:
// Ledger24.MDB and Sub24.MDB for 2024, Time0324.MDB and ETme0324.MDB for March 2024. The
// year is its last two digits, so 2099 gives Ledger99.MDB and 2100 Ledger00.MDB.
namespace periodfiles {

QString ledgerFileName(QDate date);
QString subsidyLedgerFileName(QDate date);
QString childTimeFileName(QDate date);
QString employeeTimeFileName(QDate date);

// Make sure the month's clock-event file exists, creating it with an empty TimeTable when
// missing. Returns true when it was created now. Made whole or not at all; a failure to
// create it throws StoreError and is never taken to mean the file exists.
bool ensureChildTimeFile(const DataFolder &folder, QDate month);
bool ensureEmployeeTimeFile(const DataFolder &folder, QDate month);

} // namespace periodfiles
} // namespace ketora
