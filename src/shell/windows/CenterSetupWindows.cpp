#include "shell/windows/CenterSetupWindows.h"

#include "shell/windows/CenterInfo.h"
#include "shell/windows/CenterTimes.h"
#include "shell/windows/ClosedDaysWindow.h"
#include "shell/windows/PreferencesWindow.h"
#include "shell/framework/WindowManager.h"

namespace ketora {

void registerCenterSetupWindows(WindowManager &windows, Session &session, Prompter &prompter)
{
    registerWindow<CenterInfo>(windows, session, prompter, QStringLiteral("CenterInfo"));
    registerWindow<CenterTimes>(windows, session, prompter, QStringLiteral("CenterTimes"));
    registerWindow<PreferencesWindow>(windows, session, prompter, QStringLiteral("Preferences"));
    registerWindow<ClosedDaysWindow>(windows, session, prompter, QStringLiteral("Closed"));
}

} // namespace ketora
