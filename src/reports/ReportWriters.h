#pragma once

#include "reports/ReportBuilder.h"
#include "reports/ReportContent.h"
#include "reports/ReportDocument.h"
#include "reports/ReportLayout.h"

#include <QByteArray>
#include <QString>

namespace ketora {

// Writes every page to a PDF file of US Letter pages. The file is written whole or not at
// all. Throws ReportError when it cannot be written.
void writePdf(const ReportDocument &document, const QString &path);

// The report's rows as CSV (RFC 4180: comma separated, CRLF line ends, a field with a comma,
// quote mark or line break in quote marks, quote marks doubled), UTF-8, a line of column titles first.
// The columns are the layout's [csv] columns, else the cells of its detail row under their
// grid's titles. Figures stay numbers, negative amounts included ("-12.50"); a text cell that
// begins with =, +, -, @, a tab or a carriage return gets a leading apostrophe, so that a
// spreadsheet shows it instead of running it as a formula. Throws ReportError for a layout
// that shows no detail row.
QByteArray csvText(const ReportLayout &layout, const ReportContent &content, const ReportTexts &texts);
void writeCsv(const ReportLayout &layout, const ReportContent &content, const ReportTexts &texts, const QString &path);

// One field of a CSV line, quoted and neutralised as above.
QString csvField(const QString &text, bool isNumber);

} // namespace ketora
