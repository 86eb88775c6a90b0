#pragma once

#include "shell/framework/WindowName.h"

// The names the time windows are registered, opened and found by: `window::TimesReviewEdit`,
// ..., and all of them in `window::attendanceWindows`.
#define KETORA_ATTENDANCE_WINDOW_NAMES(name) \
    name(TimesReviewEdit)                    \
    name(TimeInfo)                           \
    name(TimeEmpInfo)                        \
    name(StaffRatio)                         \
    name(AttendInfo)                         \
    name(ClockRosters)

KETORA_DECLARE_WINDOW_NAMES(attendanceWindows, KETORA_ATTENDANCE_WINDOW_NAMES)
