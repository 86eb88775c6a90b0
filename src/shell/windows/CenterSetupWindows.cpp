#include "shell/windows/CenterSetupWindows.h"

#include "shell/windows/CenterInfo.h"
#include "shell/windows/CenterTimes.h"
#include "shell/windows/ClosedDaysWindow.h"
#include "shell/windows/PreferencesWindow.h"
#include "shell/windows/WindowManager.h"

namespace ketora {

void registerCenterSetupWindows(WindowManager &windows, Session &session, Prompter &prompter)
{
    windows.registerWindow(QStringLiteral("CenterInfo"), [&windows, &session, &prompter] {
        return new CenterInfo(session, prompter, windows);
    });
    windows.registerWindow(QStringLiteral("CenterTimes"), [&windows, &session, &prompter] {
        return new CenterTimes(session, prompter, windows);
    });
    windows.registerWindow(QStringLiteral("Preferences"), [&windows, &session, &prompter] {
        return new PreferencesWindow(session, prompter, windows);
    });
    windows.registerWindow(QStringLiteral("Closed"), [&windows, &session, &prompter] {
        return new ClosedDaysWindow(session, prompter, windows);
    });
}

} // namespace ketora
