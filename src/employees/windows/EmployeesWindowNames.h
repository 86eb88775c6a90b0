#pragma once

#include "shell/framework/WindowName.h"

// The names the employee windows are registered, opened and found by: `window::AddNewEmployee`,
// ..., and all of them in `window::employeesWindows`.
// None is built yet; each opens as a window that says so.
#define KETORA_EMPLOYEES_WINDOW_NAMES(name) \
    name(AddNewEmployee)                    \
    name(TrainingDetails)                   \
    name(PayWindowTimes)

KETORA_DECLARE_WINDOW_NAMES(employeesWindows, KETORA_EMPLOYEES_WINDOW_NAMES)
