/*
 * Gives the window manager the windows of each working area by calling that area's register
 * function in turn. Every call gets the same manager, session and prompter.
 */
#include "WindowRegistry.h"

#include "attendance/windows/AttendanceWindows.h"
#include "billing/windows/BillingSettingsWindows.h"
#include "billing/windows/BillingWindows.h"
#include "ledger/windows/LedgerWindows.h"
#include "records/windows/CFiles.h"
#include "records/windows/FamilyWindows.h"
#include "records/windows/HealthWindows.h"
#include "reports/windows/ReportWindows.h"
#include "scheduling/windows/SchedulingWindows.h"
#include "shell/windows/CenterSetupWindows.h"

namespace ketora {

void registerWorkingWindows(WindowManager &windows, Session &session, Prompter &prompter)
{
    // The calls run in this fixed order and share nothing but these three arguments; a new area
    // needs its own call added to this list.
    registerListsWindow(windows, session, prompter);
    registerFamilyWindows(windows, session, prompter);
    registerCenterSetupWindows(windows, session, prompter);
    registerBillingWindows(windows, session, prompter);
    registerBillingSettingsWindows(windows, session, prompter);
    registerLedgerWindows(windows, session, prompter);
    registerReportWindows(windows, session, prompter);
    registerAttendanceWindows(windows, session, prompter);
    registerSchedulingWindows(windows, session, prompter);
    registerHealthWindows(windows, session, prompter);
}

} // namespace ketora
