#pragma once

#include "Command.h"

#include "reports/ReportEngine.h"
#include "store/DataFolder.h"

namespace ketora::cli {

// Writes a report's pages to `pdf` and/or its rows to `csv` (empty: not written), printing
// what was written; returns the exit code, with the report's own message on a refusal.
int writeReport(CommandContext &context, const DataFolder &folder, const ReportJob &job, const QString &pdf,
                const QString &csv);

} // namespace ketora::cli
