#pragma once

namespace ketora {

class Prompter;
class WindowManager;
struct Session;

// Registers the ledger's windows: the ledger window, transaction entry with its receipt note,
// the archives window and the chart of accounts.
void registerLedgerWindows(WindowManager &windows, Session &session, Prompter &prompter);

} // namespace ketora
