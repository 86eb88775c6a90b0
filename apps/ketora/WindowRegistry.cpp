#include "WindowRegistry.h"

#include "BillingSettingsWindows.h"
#include "BillingWindows.h"
#include "CFiles.h"
#include "CenterSetupWindows.h"

namespace ketora {

void registerWorkingWindows(WindowManager &windows, Session &session, Prompter &prompter)
{
    registerListsWindow(windows, session, prompter);
    registerCenterSetupWindows(windows, session, prompter);
    registerBillingWindows(windows, session, prompter);
    registerBillingSettingsWindows(windows, session, prompter);
}

} // namespace ketora
