#pragma once

#include "shell/framework/WindowName.h"

// The names the report windows are registered, opened and found by: `window::CrystalReports`,
// ..., and all of them in `window::reportsWindows`.
// Not built yet, and opened as such: ReportOptions, WeeklyReportOptions, ByClientReportOptions,
// ByClientReportOptions2.
#define KETORA_REPORTS_WINDOW_NAMES(name) \
    name(CrystalReports)                  \
    name(ReportOptions)                   \
    name(WeeklyReportOptions)             \
    name(ByClientReportOptions)           \
    name(ByClientReportOptions2)

KETORA_DECLARE_WINDOW_NAMES(reportsWindows, KETORA_REPORTS_WINDOW_NAMES)
