/*
 * Draws one page of a report document into a widget whose fixed size follows the paper's
 * proportions at the width it is given. The document is held by pointer and not owned. setDocument
 * goes back to the first page and resizes, and each paint fills white, hands the page to paintPage
 * and outlines the edge.
 */
#include "reports/windows/ReportPageView.h"

#include "reports/PagePainter.h"

#include <QPainter>

namespace ketora {

ReportPageView::ReportPageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("reportPage"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReportPageView::setDocument(const ReportDocument *document)
{
    m_document = document;
    m_page = 0;
    setPageWidth(m_width);
}

void ReportPageView::setPage(int page)
{
    m_page = page;
    update();
}

void ReportPageView::setPageWidth(int width)
{
    // The width is never below 100 pixels, and the fixed size keeps layouts from stretching or
    // squeezing the page.
    m_width = std::max(100, width);
    setFixedSize(sizeHint());
    update();
}

QSize ReportPageView::sizeHint() const
{
    // With no paper size, an 8:11 portrait shape is used, so a width of 612 gives a height of 612
    // * 11 / 8 = 841.
    if (!m_document || m_document->pageSize.isEmpty())
        return QSize(m_width, m_width * 11 / 8);
    return QSize(m_width, qRound(m_width * m_document->pageSize.height() / m_document->pageSize.width()));
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_document)
        paintPage(painter, *m_document, m_page, QRectF(rect()));
    painter.setPen(QColor(0x9a, 0xa4, 0xb0));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace ketora
