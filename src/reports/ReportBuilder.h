#pragma once

#include "reports/ReportContent.h"
#include "reports/ReportDocument.h"
#include "reports/ReportLayout.h"
#include "store/DataFolder.h"

#include <QDate>
#include <QString>

namespace ketora {

// What a request hands the layout besides its rows.
struct ReportTexts {
    QString title;    // replaces the layout's title when not empty
    QString caption;  // replaces the layout's caption when not empty
    QDate today;
};

// Lays a report's rows out into pages by its layout: the report header on the first page;
// the page header and footer on every page, with page numbers that restart with each group
// the layout names; group headers and footers around their rows, each group on a page of its
// own where the layout says so; the header of an unfinished group again, marked continued,
// after a page break. A band is never split across pages unless it is longer than a page, and
// a group header never stands alone at the foot of a page.
//
// Throws ReportError when a band names a field the rows do not have.
ReportDocument buildReport(const ReportLayout &layout, const ReportContent &content, const ReportTexts &texts,
                           const DataFolder &folder);

} // namespace ketora
