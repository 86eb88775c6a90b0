#pragma once

#include "reports/ReportLayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

namespace ketora {

// The font a style draws with, in points, unhinted, so that text measured while laying pages
// out takes the same room on the screen, on paper and in a PDF file.
QFont reportFont(const LayoutStyle &style);

// Measures text of one style in points.
class TextMeasure {
public:
    explicit TextMeasure(const LayoutStyle &style);

    qreal width(const QString &text) const;
    qreal lineHeight() const { return m_lineHeight; }
    // The lines a text takes in `width` points: broken at its line breaks and between words,
    // and inside a word that is wider than a line on its own.
    QStringList wrap(const QString &text, qreal width) const;

private:
    QFontMetricsF m_metrics;
    qreal m_lineHeight = 0;
};

} // namespace ketora
