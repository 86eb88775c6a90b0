#pragma once

#include "shell/framework/ProperCaseBox.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace ketora {

class ListsWindowApi;
class Prompter;
class WindowManager;

// The boxes the family and child windows share, built and read one way.
namespace recordboxes {

using ketora::keepProperCase;

// A date box masked "__/__/____" (month/day/year), taking a year of two digits or four.
QLineEdit *dateBox(QWidget *parent, const QString &objectName);
// Shows the date as "mm/dd/yyyy", so no year is read in the wrong century.
void showDate(QLineEdit *box, QDate date);
bool dateBoxIsEmpty(const QLineEdit *box);
// The box's date: an invalid QDate for an empty box, nullopt for one that holds no date.
std::optional<QDate> dateOf(const QLineEdit *box);
QString invalidDateMessage();   // "Not a valid Date, please correct."

// A PIN box: five digits, shown as a password unless shown on purpose.
QLineEdit *pinBox(QWidget *parent, const QString &objectName);
// "00042" for 42; empty for no PIN.
QString pinText(qint64 pin);
// The typed PIN: 0 (no PIN) for an empty box.
qint64 pinOf(const QLineEdit *box);
// Whether the session's user may see PINs: not in restricted mode.
void showPins(const QList<QLineEdit *> &boxes, bool shown);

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
