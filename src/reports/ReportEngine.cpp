#include "reports/ReportEngine.h"

#include "reports/LayoutLibrary.h"
#include "reports/LayoutReader.h"
#include "reports/ReportPreparation.h"
#include "reports/ReportReader.h"

namespace ketora {

void prepareReport(const DataFolder &folder, const ReportJob &job, QDate today)
{
    const ReportPreparation preparation = preparationFor(job.layoutName, job.caption);
    if (preparation.dosesDue)
        prepareDosesDue(folder, today);
    if (!preparation.isNeeded())
        return;
    const dates::Period range = selectionDateRange(job.selection)
                                    .value_or(dates::Period{QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)});
    prepareReport(folder, preparation, range);
}

LoadedReport loadReport(const DataFolder &folder, const ReportJob &job, QDate today)
{
    LoadedReport report;
    report.layout = readLayout(LayoutLibrary(folder), job.layoutName);
    report.content = readReportContent(folder, report.layout, job.selection);
    report.texts = ReportTexts{job.title, job.caption, today};
    return report;
}

ReportDocument layOutReport(const DataFolder &folder, const LoadedReport &report)
{
    return buildReport(report.layout, report.content, report.texts, folder);
}

} // namespace ketora
