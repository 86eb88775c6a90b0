#pragma once

#include "reports/ReportLayout.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace ketora {

// One thing drawn on a page, placed in points from the page's top left corner.
struct PageItem {
    enum class Kind { Text, Line, Box, Fill, Image };
    Kind kind = Kind::Text;
    QRectF rect;
    QString text;
    int style = 0;                 // the document's style the text is drawn in
    Qt::Alignment align = Qt::AlignLeft;
    qreal lineWidth = 0.5;         // Line and Box
    bool dashed = false;
    QColor color;                  // Line, Box and Fill
    int image = -1;                // the document's image
};

struct ReportPage {
    QList<PageItem> items;
};

// A report laid out into pages, ready to be drawn on the screen, a printer or a PDF file
// without reading any data again.
struct ReportDocument {
    QString title;                 // the request's title, else the layout's
    QString caption;               // what the report is called where it is shown
    QSizeF pageSize;               // points: US Letter, turned for landscape layouts
    QList<LayoutStyle> styles;
    QList<QImage> images;
    QList<ReportPage> pages;
};

} // namespace ketora
