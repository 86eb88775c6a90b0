#pragma once

namespace ketora {

class Prompter;
class WindowManager;
struct Session;

// Registers the time windows under their names: the times window `TimesReviewEdit`, the event
// details `TimeInfo` (children) and `TimeEmpInfo` (employees), the staff ratios `StaffRatio`
// and the attendance periods `AttendInfo`.
void registerAttendanceWindows(WindowManager &windows, Session &session, Prompter &prompter);

} // namespace ketora
