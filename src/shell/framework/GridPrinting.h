#pragma once

#include <QDateTime>
#include <QFont>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QWidget;

namespace ketora {

// A table as the grid windows print it: a header line, the column headings (repeated on
// every page), the rows, and "Printed <date> <time>" at the end.
struct PrintedGrid {
    QString header;
    QStringList columns;
    QList<QStringList> rows;
    QString printedAt;   // "Printed 03/20/2024 10:15"
};

// "Printed 03/20/2024 10:15" for the moment given (the session clock's now()).
QString printedAt(const QDateTime &moment);

// How a grid sits on the page: each column as wide as its widest text plus a margin, the
// widths stretched to fill the page's width, or the font made smaller until they fit in it.
// No text is ever wrapped.
struct GridLayout {
    QFont font;              // the cells' font; the headings are its bold form
    QList<qreal> columnWidths;
    qreal rowHeight = 0;
    qreal padding = 0;       // left of a cell's text
};
GridLayout layOutGrid(const PrintedGrid &grid, QPaintDevice *device, qreal pageWidth);

// Paints the grid on pages of `page` (in the painter's device units), the header and the
// headings on each one; `newPage` moves the painter's device on to the next page.
void paintGrid(QPainter &painter, const QSizeF &page, const PrintedGrid &grid,
               const std::function<void()> &newPage);
// The grid on a printer or PDF writer, on its page as its layout gives it.
void paintGrid(QPagedPaintDevice &device, const PrintedGrid &grid);

// Shows the print preview of the grid, from which the user prints it; half-inch margins at
// the sides, quarter-inch ones at top and bottom.
void printGrid(QWidget *parent, const PrintedGrid &grid);

} // namespace ketora
