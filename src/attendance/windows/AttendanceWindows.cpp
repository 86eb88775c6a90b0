#include "attendance/windows/AttendanceWindows.h"

#include "attendance/windows/AttendInfo.h"
#include "attendance/windows/AttendanceWindowNames.h"
#include "attendance/windows/ClockRosters.h"
#include "attendance/windows/StaffRatio.h"
#include "attendance/windows/TimeDetailWindows.h"
#include "attendance/windows/TimesReviewEdit.h"
#include "shell/framework/WindowManager.h"

namespace ketora {

void registerAttendanceWindows(WindowManager &windows, Session &session, Prompter &prompter)
{
    registerWindow<TimesReviewEdit>(windows, session, prompter, window::TimesReviewEdit);
    registerWindow<TimeInfo>(windows, session, prompter, window::TimeInfo);
    registerWindow<TimeEmpInfo>(windows, session, prompter, window::TimeEmpInfo);
    registerWindow<StaffRatio>(windows, session, prompter, window::StaffRatio);
    registerWindow<AttendInfo>(windows, session, prompter, window::AttendInfo);
    registerWindow<ClockRosters>(windows, session, prompter, window::ClockRosters);
}

} // namespace ketora
