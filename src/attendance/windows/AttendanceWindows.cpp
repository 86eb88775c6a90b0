/*
 * Registers each of the six attendance windows with the window manager under the string it is
 * opened by. Every call passes the same manager, session and prompter, which are the arguments
 * each window's constructor takes apart from its request and parent.
 */
#include "attendance/windows/AttendanceWindows.h"

#include "attendance/windows/AttendInfo.h"
#include "attendance/windows/ClockRosters.h"
#include "attendance/windows/StaffRatio.h"
#include "attendance/windows/TimeDetailWindows.h"
#include "attendance/windows/TimesReviewEdit.h"
#include "shell/framework/WindowManager.h"

namespace ketora {

void registerAttendanceWindows(WindowManager &windows, Session &session, Prompter &prompter)
{
    registerWindow<TimesReviewEdit>(windows, session, prompter, QStringLiteral("TimesReviewEdit"));
    registerWindow<TimeInfo>(windows, session, prompter, QStringLiteral("TimeInfo"));
    registerWindow<TimeEmpInfo>(windows, session, prompter, QStringLiteral("TimeEmpInfo"));
    registerWindow<StaffRatio>(windows, session, prompter, QStringLiteral("StaffRatio"));
    registerWindow<AttendInfo>(windows, session, prompter, QStringLiteral("AttendInfo"));
    registerWindow<ClockRosters>(windows, session, prompter, QStringLiteral("ClockRosters"));
}

} // namespace ketora
