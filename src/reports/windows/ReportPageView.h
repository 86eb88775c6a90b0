#pragma once

#include "reports/ReportDocument.h"

#include <QWidget>

namespace ketora {

// One page of a report drawn at the width the viewer gives it, white on the viewer's grey.
class ReportPageView : public QWidget {
    Q_OBJECT

public:
    explicit ReportPageView(QWidget *parent = nullptr);

    void setDocument(const ReportDocument *document);
    void setPage(int page);
    int page() const { return m_page; }
    // The page's width in pixels; its height follows the paper.
    void setPageWidth(int width);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const ReportDocument *m_document = nullptr;
    int m_page = 0;
    int m_width = 612;
};

} // namespace ketora
