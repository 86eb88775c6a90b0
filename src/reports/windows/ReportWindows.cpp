/*
 * Registers the report viewer window type with the window manager under the name CrystalReports,
 * passing the session and prompter.
 */
#include "reports/windows/ReportWindows.h"

#include "reports/windows/CrystalReports.h"
#include "shell/framework/WindowManager.h"

namespace ketora {

void registerReportWindows(WindowManager &windows, Session &session, Prompter &prompter)
{
    registerWindow<CrystalReports>(windows, session, prompter, QStringLiteral("CrystalReports"));
}

} // namespace ketora
