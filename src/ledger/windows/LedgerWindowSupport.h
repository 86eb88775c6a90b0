#pragma once

#include "ledger/LedgerEntry.h"

#include <QString>

namespace ketora {

class Prompter;

// What the ledger windows share: the words a window request names a ledger by (the ledger
// window's options), and how a refusal of the ledger engine is shown.
namespace ledgerwindows {

QString bookPurpose(LedgerBook book);
LedgerBook bookOfPurpose(const QString &purpose);

// Shows the refusal with the icon of its severity.
void showRefusal(Prompter &prompter, const LedgerRefusal &refusal);

} // namespace ledgerwindows
} // namespace ketora
