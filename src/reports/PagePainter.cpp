/*
 * Paints one page of a report document into a target rectangle, scaling page points so the page's
 * width fills the target's width. It builds one font per document style, then draws each item on
 * the page by its kind: text, fill, line, box or image. The painter's state is saved first and
 * restored after drawing.
 */
#include "reports/PagePainter.h"

#include "reports/ReportFonts.h"

#include <QPainter>
#include <QPen>

namespace ketora {

void paintPage(QPainter &painter, const ReportDocument &document, int page, const QRectF &target)
{
    // An out-of-range page draws nothing, not even the white background.
    if (page < 0 || page >= document.pages.size())
        return;
    // Fonts are given in points, which the painter turns into dots of its device; the page is
    // scaled so that its points fill the target, and fonts are scaled by the same factor over
    // what the device makes of a point.
    const qreal scale = target.width() / document.pageSize.width();
    // At 96 dpi this is 1.333, so a 10-point style at scale 2 is set to 20 / 1.333 = 15 points.
    const qreal devicePointsPerPoint = painter.device()->logicalDpiY() / 72.0;
    painter.save();
    painter.translate(target.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), document.pageSize * scale), Qt::white);

    // Fonts are kept in the order of document.styles, so an item's style index picks its font. An
    // index out of range gets a default QFont through value().
    QList<QFont> fonts;
    for (const LayoutStyle &style : document.styles) {
        QFont font = reportFont(style);
        font.setPointSizeF(style.size * scale / devicePointsPerPoint);
        fonts.append(font);
    }
    const auto scaled = [scale](const QRectF &rect) {
        return QRectF(rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale);
    };
    for (const PageItem &item : document.pages[page].items) {
        switch (item.kind) {
        case PageItem::Kind::Text:
            painter.setFont(fonts.value(item.style));
            painter.setPen(item.color.isValid() ? item.color : QColor(Qt::black));
            // Text draws on one line and may spill past its rect.
            painter.drawText(scaled(item.rect), int(item.align) | Qt::TextDontClip | Qt::TextSingleLine, item.text);
            break;
        case PageItem::Kind::Fill:
            painter.fillRect(scaled(item.rect), item.color);
            break;
        case PageItem::Kind::Line:
        case PageItem::Kind::Box: {
            QPen pen(item.color.isValid() ? item.color : QColor(Qt::black));
            pen.setWidthF(item.lineWidth * scale);
            pen.setStyle(item.dashed ? Qt::DashLine : Qt::SolidLine);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            const QRectF rect = scaled(item.rect);
            // A line runs along the top edge of its rect, and the rect's height is ignored.
            if (item.kind == PageItem::Kind::Line)
                painter.drawLine(rect.topLeft(), rect.topRight());
            else
                painter.drawRect(rect);
            break;
        }
        case PageItem::Kind::Image:
            // An image index outside document.images draws nothing.
            if (item.image >= 0 && item.image < document.images.size())
                painter.drawImage(scaled(item.rect), document.images[item.image]);
            break;
        }
    }
    painter.restore();
}

} // namespace ketora
