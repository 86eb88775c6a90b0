#pragma once

namespace ketora {

class Prompter;
class WindowManager;
struct Session;

// Registers the windows of the Setup > Billing Rules menu under their names:
// `ProgressiveOptions`, `SubOptions`, `GenChrgAndDisc`, `FamilyAbsent`, `PastClosing` and
// `SheetOptions`.
void registerBillingSettingsWindows(WindowManager &windows, Session &session, Prompter &prompter);

} // namespace ketora
