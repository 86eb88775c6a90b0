#pragma once

#include "shell/framework/WindowName.h"

// The names the ledger windows are registered, opened and found by: `window::LedgerReviewEdit`,
// ..., and all of them in `window::ledgerWindows`.
// Not built yet, and opened as such: SecurityDeposit.
#define KETORA_LEDGER_WINDOW_NAMES(name) \
    name(LedgerReviewEdit)               \
    name(Addtrans)                       \
    name(ReceiptNote)                    \
    name(ReviewArchives)                 \
    name(ChartofAccounts)                \
    name(AddChartofAccounts)             \
    name(SecurityDeposit)

KETORA_DECLARE_WINDOW_NAMES(ledgerWindows, KETORA_LEDGER_WINDOW_NAMES)

namespace ketora {

// What the archives window (`ReviewArchives`) is opened for: an earlier year's family ledger,
// or the year of one of the yearly reports.
enum class ArchivesUse { Ledgers, YearlyFinancialStatement, YearlyIncomeDetail, YearlyIncomeSummary };

} // namespace ketora
