#pragma once

#include "reports/ReportDocument.h"

class QPainter;
class QRectF;

namespace ketora {

// Draws one page of a report into `target` (in the painter's coordinates), scaled to fit its
// width: the same drawing for the viewer, the printer and a PDF file.
void paintPage(QPainter &painter, const ReportDocument &document, int page, const QRectF &target);

} // namespace ketora
