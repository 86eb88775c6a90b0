#pragma once

#include "base/Dates.h"
#include "store/DataFolder.h"

#include <QString>

#include <optional>

namespace ketora {

// What some layouts need in this desk's Temp.MDB before they are shown: a copy of a year's
// ledger (the ledger reports, statements, receipts and daily transactions read the copy, so
// a long report never holds the ledger other desks write), the subsidy rows appended to it
// (daily transactions), and each receipt's payments of the year so far (receipts); the doses
// due of an immunization notices run (the due-notice letters, see prepareDosesDue).
struct ReportPreparation {
    enum class Ledger { None, Family, Subsidy };
    Ledger ledger = Ledger::None;
    bool subsidyRows = false;
    bool receiptTotals = false;
    bool dosesDue = false;

    // Whether a ledger copy is needed.
    bool isNeeded() const { return ledger != Ledger::None; }
};

// The preparation a layout needs; `caption` decides between the family and the subsidy
// ledger for the ledger layouts ("Subsidy Ledger Report" reads Sub<yy>.MDB).
ReportPreparation preparationFor(const QString &layoutName, const QString &caption);

// Makes Temp.MDB afresh for the range: the copy of the ledger of the year `range.last`
// falls in, then the additions. Throws ReportError with the program's messages when the
// year's ledger is missing ("Ledger file for year specified not found. Choose another date
// range.") or held by another desk, and StoreError for other failures.
void prepareReport(const DataFolder &folder, const ReportPreparation &preparation, const dates::Period &range);

// The due-notice letters read what this desk's last immunization notices run wrote; when it
// made none, a run for `today` without months of screening writes them now (a command that
// prints the letters by themselves).
void prepareDosesDue(const DataFolder &folder, QDate today);

// The first "{...} in Date(...) to Date(...)" range of a selection formula, or nullopt; the
// ledger reports' selections carry the range the report covers.
std::optional<dates::Period> selectionDateRange(const QString &selection);

} // namespace ketora
