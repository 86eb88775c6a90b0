/*
 * Registers the six ledger window types with the window manager, each under a string name that
 * matches its class.
 */
#include "ledger/windows/LedgerWindows.h"

#include "ledger/windows/AddChartofAccounts.h"
#include "ledger/windows/Addtrans.h"
#include "ledger/windows/ChartofAccounts.h"
#include "ledger/windows/LedgerReviewEdit.h"
#include "ledger/windows/ReceiptNote.h"
#include "ledger/windows/ReviewArchives.h"
#include "shell/framework/WindowManager.h"

namespace ketora {

void registerLedgerWindows(WindowManager &windows, Session &session, Prompter &prompter)
{
    // These names are the ones other windows pass when they open a window: ReviewArchives opens
    // "LedgerReviewEdit" and ReceiptQuestions opens "ReceiptNote".
    registerWindow<LedgerReviewEdit>(windows, session, prompter, QStringLiteral("LedgerReviewEdit"));
    registerWindow<Addtrans>(windows, session, prompter, QStringLiteral("Addtrans"));
    registerWindow<ReceiptNote>(windows, session, prompter, QStringLiteral("ReceiptNote"));
    registerWindow<ReviewArchives>(windows, session, prompter, QStringLiteral("ReviewArchives"));
    registerWindow<ChartofAccounts>(windows, session, prompter, QStringLiteral("ChartofAccounts"));
    registerWindow<AddChartofAccounts>(windows, session, prompter, QStringLiteral("AddChartofAccounts"));
}

} // namespace ketora
