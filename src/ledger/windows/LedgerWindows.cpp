#include "ledger/windows/LedgerWindows.h"

#include "ledger/windows/AddChartofAccounts.h"
#include "ledger/windows/Addtrans.h"
#include "ledger/windows/ChartofAccounts.h"
#include "ledger/windows/LedgerReviewEdit.h"
#include "ledger/windows/LedgerWindowNames.h"
#include "ledger/windows/ReceiptNote.h"
#include "ledger/windows/ReviewArchives.h"
#include "shell/framework/WindowManager.h"

namespace ketora {

void registerLedgerWindows(WindowManager &windows, Session &session, Prompter &prompter)
{
    registerWindow<LedgerReviewEdit>(windows, session, prompter, window::LedgerReviewEdit);
    registerWindow<Addtrans>(windows, session, prompter, window::Addtrans);
    registerWindow<ReceiptNote>(windows, session, prompter, window::ReceiptNote);
    registerWindow<ReviewArchives>(windows, session, prompter, window::ReviewArchives);
    registerWindow<ChartofAccounts>(windows, session, prompter, window::ChartofAccounts);
    registerWindow<AddChartofAccounts>(windows, session, prompter, window::AddChartofAccounts);
}

} // namespace ketora
