#pragma once

#include "ledger/LedgerEntry.h"
#include "shell/framework/ProperCaseBox.h"

#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QObject;

namespace ketora {

class WindowManager;

// What the ledger windows share: lists in fixed columns and the opening of the account window.
namespace ledgerwindows {

using ketora::keepProperCase;

// A list of entries in fixed columns of characters under a heading: both in a fixed-pitch
// font, the heading indented as far as the list indents its entries, the list wide enough
// for `columns` characters.
void setUpColumns(QListWidget *list, QLabel *heading, int columns);

// Lists of accounts carry each account's number in this role of their entries.
inline constexpr int accountRole = Qt::UserRole;
// Opens the account window to add an account, or (`edit`) on the account chosen in
// `accounts`; `closed` runs, in `receiver`'s context, once it has closed. With nothing chosen
// an edit opens nothing.
void openAccountWindow(WindowManager &windows, const QListWidget *accounts, bool edit, QObject *receiver,
                       const std::function<void()> &closed);

} // namespace ledgerwindows
} // namespace ketora
