/*
 * Prints rows of text as a paged grid, with a heading and bold column titles repeated on every
 * page and a printed-at line at the end. layOutGrid measures each column at a 10-point font and
 * shrinks the font until the columns fit the page width or reach 5 points. It then stretches the
 * columns to fill the width. paintGrid draws through a newPage callback, so it works on any
 * QPainter; the device overload supplies that callback and the page size, and printGrid runs it
 * from a print preview dialog.
 */
#include "shell/framework/GridPrinting.h"

#include "base/ClockTime.h"
#include "base/Dates.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <numeric>

namespace ketora {

namespace {

// Starting size of the grid's text; layOutGrid only ever shrinks from here.
constexpr qreal cellPointSize = 10;
// Floor for the shrinking. At this size the grid is laid out even if it is still wider than the
// page.
constexpr qreal smallestPointSize = 5;

QFont boldOf(QFont font)
{
    font.setBold(true);
    return font;
}

QFont headerFontOf(QFont font)
{
    font.setBold(true);
    // Page headings are bold and 30% larger, so 10-point cells get a 13-point heading.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    return font;
}

// Each column's widest text, the headings in bold, without margins.
QList<qreal> naturalWidths(const PrintedGrid &grid, const QFont &font, QPaintDevice *device)
{
    const QFontMetricsF cells(font, device);
    const QFontMetricsF headings(boldOf(font), device);
    QList<qreal> widths;
    for (const QString &column : grid.columns)
        widths.append(headings.horizontalAdvance(column));
    for (const QStringList &row : grid.rows) {
        // Cells beyond the column list are ignored. Short rows leave the widths they do not reach
        // at the heading or longer rows' values.
        for (qsizetype column = 0; column < row.size() && column < widths.size(); ++column)
            widths[column] = std::max(widths[column], cells.horizontalAdvance(row[column]));
    }
    return widths;
}

} // namespace

// The date is written in month-day-year order and the time goes through clockText.
QString printedAt(const QDateTime &moment)
{
    return QStringLiteral("Printed %1 %2").arg(dates::format(moment.date(), dates::DateText::MonthDayYear),
                                               clockText(moment.time()));
}

GridLayout layOutGrid(const PrintedGrid &grid, QPaintDevice *device, qreal pageWidth)
{
    GridLayout layout;
    layout.font.setPointSizeF(cellPointSize);
    QList<qreal> widths;
    qreal needed = 0;
    for (;;) {
        const QFontMetricsF metrics(layout.font, device);
        // Padding is one average character on each side and is measured again at every font size.
        layout.padding = metrics.averageCharWidth();
        widths = naturalWidths(grid, layout.font, device);
        for (qreal &width : widths)
            width += 2 * layout.padding;
        needed = std::accumulate(widths.cbegin(), widths.cend(), qreal(0));
        // Rows are 1.4 line heights tall, which leaves space above and below the text.
        layout.rowHeight = metrics.height() * 1.4;
        const qreal size = layout.font.pointSizeF();
        // The loop stops when the grid fits or the font is at its floor, and at the floor it may
        // still overflow. Each step shrinks by the ratio but by at least a quarter point: needing
        // 1200 on a 1000-wide page at 10 pt gives about 8.33 pt, while needing 1010 gives
        // min(9.75, 9.90) = 9.75.
        if (needed <= pageWidth || size <= smallestPointSize)
            break;
        // Text width follows the font size closely; the loop settles any rounding.
        layout.font.setPointSizeF(std::max(smallestPointSize, std::min(size - 0.25, size * pageWidth / needed)));
    }
    // The room left over is shared out in proportion, so the grid spans the page.
    const qreal stretch = needed > 0 && needed < pageWidth ? pageWidth / needed : 1;
    // For example, columns needing 800 on a 1000-wide page are each scaled by 1.25. When nothing
    // is needed or the grid is too wide, the factor stays 1.
    for (qreal &width : widths)
        width *= stretch;
    layout.columnWidths = widths;
    return layout;
}

void paintGrid(QPainter &painter, const QSizeF &page, const PrintedGrid &grid,
               const std::function<void()> &newPage)
{
    // One unit in from the right, where the grid's last line is drawn.
    const GridLayout layout = layOutGrid(grid, painter.device(), page.width() - 1);
    const QFont headerFont = headerFontOf(layout.font);
    // The page heading band is 1.6 lines of the heading font tall.
    const qreal headerHeight = QFontMetricsF(headerFont, painter.device()).height() * 1.6;
    const qreal width = std::accumulate(layout.columnWidths.cbegin(), layout.columnWidths.cend(), qreal(0));
    painter.setPen(QPen(Qt::black, 0));

    // Every column gets its bordered cell even when the row has fewer texts. Text is inset by the
    // padding on both sides and kept to one line.
    const auto paintRow = [&](qreal top, const QStringList &cells, const QFont &font) {
        painter.setFont(font);
        qreal left = 0;
        for (qsizetype column = 0; column < layout.columnWidths.size(); ++column) {
            const QRectF cell(left, top, layout.columnWidths[column], layout.rowHeight);
            painter.drawRect(cell);
            if (column < cells.size())
                painter.drawText(cell.adjusted(layout.padding, 0, -layout.padding, 0),
                                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, cells[column]);
            left += layout.columnWidths[column];
        }
    };
    // Draws the heading and the bold column titles, then returns the top of the first data row.
    const auto startPage = [&] {
        painter.setFont(headerFont);
        painter.drawText(QRectF(0, 0, width, headerHeight), Qt::AlignLeft | Qt::AlignTop, grid.header);
        paintRow(headerHeight, grid.columns, boldOf(layout.font));
        return headerHeight + layout.rowHeight;
    };

    qreal top = startPage();
    for (const QStringList &row : grid.rows) {
        // A row that would cross the bottom edge starts a new page, with the heading and titles
        // drawn again.
        if (top + layout.rowHeight > page.height()) {
            newPage();
            top = startPage();
        }
        paintRow(top, row, layout.font);
        top += layout.rowHeight;
    }
    // The printed-at line needs two row heights: half a row of gap, its own row, and a margin. If
    // they do not fit, the line goes alone at the top of a new page with no heading.
    if (top + 2 * layout.rowHeight > page.height()) {
        newPage();
        top = 0;
    }
    painter.setFont(layout.font);
    painter.drawText(QRectF(0, top + layout.rowHeight * 0.5, width, layout.rowHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, grid.printedAt);
}

void paintGrid(QPagedPaintDevice &device, const PrintedGrid &grid)
{
    QPainter painter(&device);
    // The page size is the printable rectangle in device pixels at the device's logical horizontal
    // resolution.
    const QSizeF page = device.pageLayout().paintRectPixels(device.logicalDpiX()).size();
    paintGrid(painter, page, grid, [&device] { device.newPage(); });
}

void printGrid(QWidget *parent, const PrintedGrid &grid)
{
    QPrinter printer(QPrinter::HighResolution);
    // Margins are half an inch on the left and right and a quarter inch at the top and bottom.
    printer.setPageMargins(QMarginsF(0.5, 0.25, 0.5, 0.25), QPageLayout::Inch);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(grid.header);
    // The preview may ask for painting more than once. Capturing grid by reference holds because
    // exec() blocks until the dialog closes.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&grid](QPrinter *target) { paintGrid(*target, grid); });
    preview.exec();
}

} // namespace ketora
