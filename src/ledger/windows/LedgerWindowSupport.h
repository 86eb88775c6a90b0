#pragma once

#include "ledger/LedgerEntry.h"

#include <QString>

class QLabel;
class QListWidget;

namespace ketora {

class Prompter;

// What the ledger windows share: the words a window request names a ledger by (the ledger
// window's options), and how a refusal of the ledger engine is shown.
namespace ledgerwindows {

QString bookPurpose(LedgerBook book);
LedgerBook bookOfPurpose(const QString &purpose);

// Shows the refusal with the icon of its severity.
void showRefusal(Prompter &prompter, const LedgerRefusal &refusal);

// A list of entries in fixed columns of characters under a heading: both in a fixed-pitch
// font, the heading indented as far as the list indents its entries, the list wide enough
// for `columns` characters.
void setUpColumns(QListWidget *list, QLabel *heading, int columns);

} // namespace ledgerwindows
} // namespace ketora
