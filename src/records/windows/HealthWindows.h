#pragma once

#include "records/HealthRecords.h"
#include "shell/framework/WindowRequest.h"

#include <QString>

class QLineEdit;
class QWidget;

namespace ketora {

class Prompter;
class WindowManager;
struct Session;

// Registers the health windows: `Emergency`, `Medical`, `HealthHistory`, `Immunizations` with
// `ImmuSelect`, the setup windows `HealthSetup`, `ImmunizationSetup` with `ChangeBooster`, and
// `ImmunizationNotices`.
void registerHealthWindows(WindowManager &windows, Session &session, Prompter &prompter);

namespace healthwindows {

// The child or the employee the request names: an employee when it asks for employees.
PersonId ownerOf(const WindowRequest &request);

// "Emergency Information for Ann Lee", with " whose birthday is 05/04/21" when asked.
QString caption(const QString &base, const std::optional<OwnerNames> &names, bool withBirthday);

// A window opened without its child or employee says so, greys itself and closes once shown.
// Returns whether it did.
bool closeWithoutOwner(QWidget *window, Prompter &prompter, const PersonId &owner);

// Shows the box that has the focus on light grey, as the date grids do.
void greyWhileFocused(QLineEdit *box);

// Closing a child's window while the client window works on the waiting list hands the
// waiting list back to it.
void returnToWaitingList(Session &session, const WindowRequest &request);

} // namespace healthwindows
} // namespace ketora
