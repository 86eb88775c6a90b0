#pragma once

#include "reports/ReportEngine.h"
#include "shell/framework/WorkingWindow.h"

#include <optional>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace ketora {

class ReportPageView;

// The report viewer, "KETORA Zevuve Report Viewer": shows the session's report request (its
// layout, selection, title and caption) a page at a time, zoomed to the page width, and prints
// it with the system's print dialog or saves it as a PDF or CSV file. It stays open across
// other commands until the next report replaces it. A report that cannot be shown (a layout
// not there, a selection that cannot be read, data missing) is not shown: the viewer says why
// and closes.
class CrystalReports : public WorkingWindow {
    Q_OBJECT

public:
    enum class Zoom { PageWidth, WholePage, ActualSize };

    CrystalReports(Session &session, Prompter &prompter, WindowManager &windows,
                   const WindowRequest &request = {}, QWidget *parent = nullptr);

    bool hasReport() const { return m_report.has_value(); }
    int pageCount() const { return int(m_document.pages.size()); }
    int currentPage() const; // from 0
    void showPage(int page);
    void setZoom(Zoom zoom);
    const ReportDocument &document() const { return m_document; }

    // Write the report; a failure is shown with its text. Each returns whether it wrote.
    bool saveAsPdf(const QString &path);
    bool saveAsCsv(const QString &path);
    // Draws pages `from` to `to` (from 1) on the printer.
    void print(QPrinter &printer, int from, int to);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void load();
    void fitPage();
    void updateNavigation();
    void choosePdf();
    void chooseCsv();
    void printWithDialog();
    QString suggestedFile(const QString &suffix) const;

    std::optional<LoadedReport> m_report;
    ReportDocument m_document;
    Zoom m_zoom = Zoom::PageWidth;

    QLabel *m_captionLabel;
    QScrollArea *m_scrollArea;
    ReportPageView *m_pageView;
    QPushButton *m_firstButton;
    QPushButton *m_previousButton;
    QSpinBox *m_pageBox;
    QLabel *m_pageCountLabel;
    QPushButton *m_nextButton;
    QPushButton *m_lastButton;
    QComboBox *m_zoomBox;
    QPushButton *m_printButton;
    QPushButton *m_pdfButton;
    QPushButton *m_csvButton;
};

} // namespace ketora
