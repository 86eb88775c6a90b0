/*
 * Binds each center set-up window class and each login window class to its window name in the
 * window manager. Every window gets the same session and prompter, so all six work on one data
 * folder and report through one prompter.
 */
#include "shell/windows/CenterSetupWindows.h"

#include "shell/windows/AskPassword.h"
#include "shell/windows/CenterInfo.h"
#include "shell/windows/CenterTimes.h"
#include "shell/windows/ClosedDaysWindow.h"
#include "shell/windows/PasswordsWindow.h"
#include "shell/windows/PreferencesWindow.h"
#include "shell/framework/WindowManager.h"
#include "shell/windows/ShellWindowNames.h"

namespace ketora {

void registerCenterSetupWindows(WindowManager &windows, Session &session, Prompter &prompter)
{
    registerWindow<CenterInfo>(windows, session, prompter, window::CenterInfo);
    registerWindow<CenterTimes>(windows, session, prompter, window::CenterTimes);
    registerWindow<PreferencesWindow>(windows, session, prompter, window::Preferences);
    registerWindow<ClosedDaysWindow>(windows, session, prompter, window::Closed);
    registerWindow<AskPassword>(windows, session, prompter, window::AskPassword);
    registerWindow<PasswordsWindow>(windows, session, prompter, window::Passwords);
}

} // namespace ketora
