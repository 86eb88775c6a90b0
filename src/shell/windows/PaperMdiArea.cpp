/*
 * A window area that keeps an optional background picture and rescales it to the viewport's size,
 * ignoring its aspect ratio, each time a picture is loaded and on every resize; without a picture
 * the solid colour set in the constructor stays.
 */
#include "shell/windows/PaperMdiArea.h"

#include <QResizeEvent>

namespace ketora {

PaperMdiArea::PaperMdiArea(QWidget *parent) : QMdiArea(parent)
{
    setObjectName(QStringLiteral("mdiArea"));
    setBackground(QColor(0x5a, 0x6e, 0x7f));
}

bool PaperMdiArea::loadPaper(const QByteArray &picture)
{
    QPixmap paper;
    // Empty or unreadable bytes leave any earlier picture in place.
    if (picture.isEmpty() || !paper.loadFromData(picture))
        return false;
    m_paper = paper;
    stretchPaper();
    return true;
}

void PaperMdiArea::resizeEvent(QResizeEvent *event)
{
    QMdiArea::resizeEvent(event);
    stretchPaper();
}

void PaperMdiArea::stretchPaper()
{
    // Nothing to draw before the viewport has a size, such as before the first show.
    if (m_paper.isNull() || viewport()->size().isEmpty())
        return;
    setBackground(m_paper.scaled(viewport()->size(), Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation));
    viewport()->update();
}

} // namespace ketora
