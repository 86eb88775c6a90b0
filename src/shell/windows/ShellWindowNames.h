#pragma once

#include "shell/framework/WindowName.h"

// The names the application frame's windows are registered, opened and found by:
// `window::CenterInfo`, ..., and all of them in `window::shellWindows`.
// Not built yet, and opened as such: AskPassword.
#define KETORA_SHELL_WINDOW_NAMES(name) \
    name(CenterInfo)                    \
    name(CenterTimes)                   \
    name(Closed)                        \
    name(Preferences)                   \
    name(AskPassword)

KETORA_DECLARE_WINDOW_NAMES(shellWindows, KETORA_SHELL_WINDOW_NAMES)
