#include "reports/windows/ReportWindows.h"

#include "reports/windows/CrystalReports.h"
#include "reports/windows/ReportsWindowNames.h"
#include "shell/framework/WindowManager.h"

namespace ketora {

void registerReportWindows(WindowManager &windows, Session &session, Prompter &prompter)
{
    registerWindow<CrystalReports>(windows, session, prompter, window::CrystalReports);
}

} // namespace ketora
