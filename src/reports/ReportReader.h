#pragma once

#include "reports/ReportContent.h"
#include "reports/ReportLayout.h"
#include "store/DataFolder.h"

#include <QString>

namespace ketora {

// Reads the rows a layout shows: its tables joined over the data folder's files (and this
// desk's scratch databases), narrowed by the layout's own selection and the request's
// selection, in the layout's order; then unfolded and with the computed fields added.
//
// The selection's fields are matched to the tables the layout reads and to their stored
// columns, so only names from the layout and the store reach the SQL text; its values are
// bound. Throws FormulaError (with the position in `selection`) for a selection that cannot be
// read or names a field the report does not read, and ReportError when a file or table the
// layout reads is missing or cannot be read.
ReportContent readReportContent(const DataFolder &folder, const ReportLayout &layout, const QString &selection);

} // namespace ketora
