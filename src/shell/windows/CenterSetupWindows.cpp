#include "CenterSetupWindows.h"

#include "CenterInfo.h"
#include "CenterTimes.h"
#include "ClosedDaysWindow.h"
#include "PreferencesWindow.h"
#include "WindowManager.h"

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
