/*
 * Turns a ReportJob into a laid-out ReportDocument in four steps that a caller runs in order.
 * prepareReport fills this desk's scratch data for the layouts that read it. loadReport reads the
 * layout and its rows. showPersonalDataFor rewrites Social Security numbers in the loaded rows for
 * the user's mode. layOutReport builds pages from what was loaded.
 */
#include "reports/ReportEngine.h"

#include "reports/LayoutLibrary.h"
#include "reports/LayoutReader.h"
#include "reports/ReportPreparation.h"
#include "reports/ReportReader.h"

namespace ketora {

void prepareReport(const DataFolder &folder, const ReportJob &job, QDate today)
{
    const ReportPreparation preparation = preparationFor(job.layoutName, job.caption);
    // Doses due are prepared before the isNeeded check because the due-notice letters need no
    // ledger copy, so isNeeded is false for them and the function would return first.
    if (preparation.dosesDue)
        prepareDosesDue(folder, today);
    if (!preparation.isNeeded())
        return;
    // With no date range in the selection, the ledger of today's whole calendar year is copied.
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

void showPersonalDataFor(LoadedReport &report, UserMode mode)
{
    // The employee's Social Security number, however the layout's SELECT names it.
    static const QString socialSecurityField = QStringLiteral("emp soc sec");
    ReportRows &rows = report.content.rows;
    for (int field = 0; field < rows.names().size(); ++field) {
        const QString name = rows.names().at(field).toLower();
        // The match ignores case and accepts a table prefix, so both "EMP SOC SEC" and
        // "Employees.emp soc sec" are rewritten.
        if (name != socialSecurityField && !name.endsWith(QLatin1Char('.') + socialSecurityField))
            continue;
        for (QVariantList &row : rows.rows()) {
            // Rows shorter than the names list are left alone, and null values stay null.
            if (field < row.size() && !row[field].isNull())
                row[field] = shownSocialSecurityNumber(row[field].toString(), mode);
        }
    }
}

ReportDocument layOutReport(const DataFolder &folder, const LoadedReport &report)
{
    return buildReport(report.layout, report.content, report.texts, folder);
}

} // namespace ketora
