#pragma once

#include "shell/framework/WindowName.h"

// The names the application frame's windows are registered, opened and found by:
// `window::CenterInfo`, ..., and all of them in `window::shellWindows`.
#define KETORA_SHELL_WINDOW_NAMES(name) \
    name(CenterInfo)                    \
    name(CenterTimes)                   \
    name(Closed)                        \
    name(Preferences)                   \
    name(AskPassword)                   \
    name(Passwords)

KETORA_DECLARE_WINDOW_NAMES(shellWindows, KETORA_SHELL_WINDOW_NAMES)
