#pragma once

#include "base/UserAccess.h"
#include "reports/ReportBuilder.h"
#include "reports/ReportContent.h"
#include "reports/ReportDocument.h"
#include "reports/ReportLayout.h"
#include "store/DataFolder.h"

#include <QDate>
#include <QString>

namespace ketora {

// What a window or a command asks to see.
struct ReportJob {
    QString layoutName; // the layout file, e.g. "Statement.rpt"
    QString selection;  // a selection formula, or empty
    QString title;      // handed to the layout as its title, or empty
    QString caption;    // what the report is called where it is shown, or empty
};

// A report with its layout read and its rows read, ready to be laid out into pages or saved
// as CSV.
struct LoadedReport {
    ReportLayout layout;
    ReportContent content;
    ReportTexts texts;
};

// Makes what the job's layout reads in this desk's Temp.MDB (see preparationFor): the copy of
// the ledger of the year the selection's first date range ends in, or of the year of `today`
// when it has none, with the additions the layout needs; the doses due of the due-notice
// letters when this desk has none yet. Nothing for the other layouts (the billing sheets read
// what the billing run wrote). Throws ReportError with the user's message.
void prepareReport(const DataFolder &folder, const ReportJob &job, QDate today);

// Reads the job's layout (the data folder's first, then the program's) and its rows. Throws
// FormulaError for a selection that cannot be read (its position counted in job.selection)
// and ReportError for a missing layout or data.
LoadedReport loadReport(const DataFolder &folder, const ReportJob &job, QDate today);

// Shows the Social Security numbers among the report's rows as `mode` may see them: only
// their last four digits outside Unrestricted Mode (shownSocialSecurityNumber). A window
// calls it before the report is laid out; the command line acts as the administrator.
void showPersonalDataFor(LoadedReport &report, UserMode mode);

// The loaded report laid out into pages.
ReportDocument layOutReport(const DataFolder &folder, const LoadedReport &report);

} // namespace ketora
