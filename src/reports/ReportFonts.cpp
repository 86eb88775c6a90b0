#include "reports/ReportFonts.h"

#include <QImage>

namespace ketora {

namespace {

// Text is measured ten times larger on a 72-dots-per-inch surface, where a dot is a point,
// so rounding to whole dots costs a tenth of what it would at the real size.
constexpr qreal measureScale = 10;

QImage *pointSurface()
{
    static QImage surface = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(72 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &surface;
}

QFont enlarged(const LayoutStyle &style)
{
    QFont font = reportFont(style);
    font.setPointSizeF(style.size * measureScale);
    return font;
}

} // namespace

QFont reportFont(const LayoutStyle &style)
{
    QFont font;
    font.setFamilies(style.fonts);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(style.size);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

TextMeasure::TextMeasure(const LayoutStyle &style)
    : m_metrics(enlarged(style), pointSurface())
    , m_lineHeight(m_metrics.lineSpacing() / measureScale)
{
}

qreal TextMeasure::width(const QString &text) const
{
    return m_metrics.horizontalAdvance(text) / measureScale;
}

QStringList TextMeasure::wrap(const QString &text, qreal width) const
{
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString &word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (this->width(candidate) <= width) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                lines.append(line);
            line = word;
            // A word wider than the line is cut where it no longer fits.
            while (this->width(line) > width && line.size() > 1) {
                qsizetype fits = line.size() - 1;
                while (fits > 1 && this->width(line.left(fits)) > width)
                    --fits;
                lines.append(line.left(fits));
                line = line.mid(fits);
            }
        }
        lines.append(line);
    }
    return lines;
}

} // namespace ketora
