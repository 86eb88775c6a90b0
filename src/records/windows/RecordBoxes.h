#pragma once

#include "shell/framework/ProperCaseBox.h"

#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QWidget;

namespace ketora {

class ListsWindowApi;
class Prompter;
class WindowManager;

// The lists and look-ups the family and child windows share. Their boxes (dates, PINs) are
// the input kit's (shell/framework/InputBoxes.h).
namespace recordboxes {

using ketora::keepProperCase;

// "Hourly", "Daily", "Weekly", "Biweekly" (or "Semimonthly"), "Monthly", "Progressive", each
// carrying its number 0 .. 5.
void fillBillingTypes(QComboBox *box, bool semiMonthly);
// Selects the entry carrying `value`; none when no entry does. Returns whether one did.
bool selectCarried(QComboBox *box, qint64 value);
// The value the selected entry carries, nullopt when none is selected.
std::optional<qint64> carriedValue(const QComboBox *box);

// The Lists window when it is open.
ListsWindowApi *listsWindow(WindowManager &windows);

// A window about one child opened without one: says so, greys the window and closes it once
// it is shown, so it never works on some other child instead. Returns whether it did.
bool closeWithoutChild(QWidget *window, Prompter &prompter, qint64 childId);

} // namespace recordboxes
} // namespace ketora
