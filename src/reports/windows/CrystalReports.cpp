/*
 * A report viewer window. Its constructor builds a row of page navigation, zoom, print and save
 * controls above a scroll area holding a ReportPageView, then loads the report named in the
 * session's request. load prepares, reads and lays out the report into m_document, which the page
 * view, printing and PDF saving all paint from; CSV saving goes back to the loaded report in
 * m_report. Navigation by buttons, the page box or keys goes through showPage, which clamps the
 * page and refreshes the controls, while zoom changes and viewport resizes go through fitPage.
 * When loading fails, the window shows the error and closes itself.
 */
#include "reports/windows/CrystalReports.h"

#include "reports/PagePainter.h"
#include "reports/ReportError.h"
#include "reports/ReportWriters.h"
#include "reports/windows/ReportPageView.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/BusyCursor.h"
#include "store/StoreError.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace ketora {

namespace {

const QString viewerTitle = QStringLiteral("KETORA Zevuve Report Viewer");

// The room around the page inside the scroll area, in pixels.
constexpr int pageMargin = 16;

} // namespace

CrystalReports::CrystalReports(Session &session, Prompter &prompter, WindowManager &windows,
                               const WindowRequest &request, QWidget *parent)
    : WorkingWindow(QStringLiteral("CrystalReports"), session, prompter, windows, request, parent)
{
    setWindowTitle(viewerTitle);

    m_captionLabel = new QLabel(this);
    m_captionLabel->setObjectName(QStringLiteral("reportCaption"));
    QFont captionFont = m_captionLabel->font();
    captionFont.setBold(true);
    m_captionLabel->setFont(captionFont);

    m_firstButton = button(tr("|<"), QStringLiteral("firstPage"));
    m_firstButton->setToolTip(tr("First page (Home)"));
    m_previousButton = button(tr("<"), QStringLiteral("previousPage"));
    m_previousButton->setToolTip(tr("Previous page (Page Up)"));
    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("pageNumber"));
    m_pageBox->setMinimum(1);
    // With keyboard tracking off, the page box signals only once typing is finished, so entering
    // "12" does not first jump to page 1.
    m_pageBox->setKeyboardTracking(false);
    m_pageCountLabel = new QLabel(this);
    m_pageCountLabel->setObjectName(QStringLiteral("pageCount"));
    m_nextButton = button(tr(">"), QStringLiteral("nextPage"));
    m_nextButton->setToolTip(tr("Next page (Page Down)"));
    m_lastButton = button(tr(">|"), QStringLiteral("lastPage"));
    m_lastButton->setToolTip(tr("Last page (End)"));
    for (QPushButton *navigation : {m_firstButton, m_previousButton, m_nextButton, m_lastButton})
        navigation->setFixedWidth(34);
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("zoom"));
    // Each entry carries its Zoom value as item data, which the zoom handler reads and setZoom
    // looks up.
    m_zoomBox->addItem(tr("Page width"), int(Zoom::PageWidth));
    m_zoomBox->addItem(tr("Whole page"), int(Zoom::WholePage));
    m_zoomBox->addItem(tr("100%"), int(Zoom::ActualSize));
    m_printButton = button(tr("&Print..."), QStringLiteral("printReport"));
    m_pdfButton = button(tr("Save as P&DF..."), QStringLiteral("savePdf"));
    m_csvButton = button(tr("Save as &CSV..."), QStringLiteral("saveCsv"));
    QPushButton *closeButton = button(tr("&Close"), QStringLiteral("closeViewer"));

    // The viewer's own buttons stand in a small frame at the top right.
    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("viewerButtons"));
    auto *buttons = new QHBoxLayout(frame);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_firstButton, m_previousButton, m_pageBox, m_pageCountLabel,
                                                            m_nextButton, m_lastButton, m_zoomBox, m_printButton,
                                                            m_pdfButton, m_csvButton, closeButton})
        buttons->addWidget(widget);
    auto *top = new QHBoxLayout;
    top->addWidget(m_captionLabel);
    top->addStretch();
    top->addWidget(frame);

    m_pageView = new ReportPageView;
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("reportView"));
    m_scrollArea->setWidget(m_pageView);
    m_scrollArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scrollArea->setBackgroundRole(QPalette::Dark);
    m_scrollArea->viewport()->setStyleSheet(QStringLiteral("background: #6b7480;"));
    // The filter on the viewport lets the page be refitted whenever the visible area changes size.
    m_scrollArea->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    layout->addWidget(m_scrollArea, 1);

    connect(m_firstButton, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(m_previousButton, &QPushButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(m_nextButton, &QPushButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(m_lastButton, &QPushButton::clicked, this, [this] { showPage(pageCount() - 1); });
    // The box numbers pages from 1, while the view counts from 0.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) { showPage(page - 1); });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this,
            [this] { setZoom(Zoom(m_zoomBox->currentData().toInt())); });
    connect(m_printButton, &QPushButton::clicked, this, &CrystalReports::printWithDialog);
    connect(m_pdfButton, &QPushButton::clicked, this, &CrystalReports::choosePdf);
    connect(m_csvButton, &QPushButton::clicked, this, &CrystalReports::chooseCsv);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    resize(900, 700);
    // Loading runs inside the constructor, before the window is shown.
    load();
}

void CrystalReports::load()
{
    // The report to show comes from the session's report request.
    const ReportRequest &request = session().report;
    const ReportJob job{request.reportFile, request.reportSelection, request.reportTitle, request.reportCaption};
    try {
        BusyCursor busy;
        // Preparation runs first. The report is then loaded, given the user mode through
        // showPersonalDataFor, and only then laid out into pages. Each step that takes a date uses
        // today's date from the session's clock.
        prepareReport(session().dataFolder, job, session().clock.today());
        m_report = loadReport(session().dataFolder, job, session().clock.today());
        showPersonalDataFor(*m_report, session().userMode);
        m_document = layOutReport(session().dataFolder, *m_report);
    } catch (const ReportError &error) {
        // Clearing m_report keeps the print and save buttons disabled below, even when the failure
        // came after the report itself had loaded.
        m_report.reset();
        // Said once the window is on the screen, which then closes: the report is not shown.
        const QString message = error.message();
        // A zero-time timer defers the message until the event loop runs, after the constructor
        // has returned. The window then closes.
        QTimer::singleShot(0, this, [this, message] {
            prompter().warning(message, viewerTitle);
            close();
        });
    } catch (const StoreError &error) {
        m_report.reset();
        const QString message = error.text();
        // Store failures are shown as errors rather than warnings, and they close the window the
        // same way.
        QTimer::singleShot(0, this, [this, message] {
            prompter().error(message, viewerTitle);
            close();
        });
    }
    // These steps run whether or not loading succeeded.
    m_captionLabel->setText(m_document.caption);
    m_pageView->setDocument(&m_document);
    // The page box's minimum is 1, so its maximum must be at least 1 even for a report with no
    // pages.
    m_pageBox->setMaximum(std::max(1, pageCount()));
    m_pageCountLabel->setText(tr("of %1").arg(pageCount()));
    for (QPushButton *writer : {m_printButton, m_pdfButton, m_csvButton})
        writer->setEnabled(m_report.has_value());
    fitPage();
    updateNavigation();
}

int CrystalReports::currentPage() const
{
    return m_pageView->page();
}

void CrystalReports::showPage(int page)
{
    // With no pages, nothing changes. Otherwise a request past either end lands on the first or
    // last page, so Page Down on the last page stays there.
    if (pageCount() == 0)
        return;
    page = std::clamp(page, 0, pageCount() - 1);
    m_pageView->setPage(page);
    // Each newly shown page starts at its top.
    m_scrollArea->verticalScrollBar()->setValue(0);
    updateNavigation();
}

void CrystalReports::updateNavigation()
{
    const int page = currentPage();
    const bool any = pageCount() > 0;
    m_firstButton->setEnabled(any && page > 0);
    m_previousButton->setEnabled(any && page > 0);
    m_nextButton->setEnabled(any && page < pageCount() - 1);
    m_lastButton->setEnabled(any && page < pageCount() - 1);
    // Without the blocker, setting the box would emit valueChanged and call showPage again.
    const QSignalBlocker quiet(m_pageBox);
    m_pageBox->setValue(page + 1);
}

void CrystalReports::setZoom(Zoom zoom)
{
    m_zoom = zoom;
    const QSignalBlocker quiet(m_zoomBox);
    // Blocked so that setting the index does not emit currentIndexChanged and call setZoom again.
    m_zoomBox->setCurrentIndex(m_zoomBox->findData(int(zoom)));
    fitPage();
}

// Page width: the page fills the width of the view. Whole page: all of it is in sight. 100%:
// an inch of paper is an inch of screen.
void CrystalReports::fitPage()
{
    const QSize room = m_scrollArea->viewport()->size() - QSize(2 * pageMargin, 2 * pageMargin);
    // Page sizes are in points, 72 to the inch. With no document, Letter's 612 by 792 is assumed.
    const QSizeF paper = m_document.pageSize.isEmpty() ? QSizeF(612, 792) : m_document.pageSize;
    int width = room.width();
    if (m_zoom == Zoom::WholePage)
        width = std::min(room.width(), int(room.height() * paper.width() / paper.height()));
    else if (m_zoom == Zoom::ActualSize)
        width = qRound(paper.width() / 72.0 * logicalDpiX());
    m_pageView->setPageWidth(width);
}

// The page follows the view's size, which changes with the window and with the scroll bars.
bool CrystalReports::eventFilter(QObject *watched, QEvent *event)
{
    // The event is never consumed here; it always goes on to the base class filter.
    if (watched == m_scrollArea->viewport() && event->type() == QEvent::Resize)
        fitPage();
    return WorkingWindow::eventFilter(watched, event);
}

void CrystalReports::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: showPage(currentPage() + 1); break;
    case Qt::Key_PageUp: showPage(currentPage() - 1); break;
    case Qt::Key_Home: showPage(0); break;
    case Qt::Key_End: showPage(pageCount() - 1); break;
    // Other keys go to the base class, which decides whether they are accepted.
    default: WorkingWindow::keyPressEvent(event); return;
    }
    event->accept();
}

QString CrystalReports::suggestedFile(const QString &suffix) const
{
    QString name = m_document.caption.isEmpty() ? QStringLiteral("Report") : m_document.caption;
    // A slash in the caption would be read as a folder, so it becomes a dash. The file is offered
    // in the home folder.
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return QDir(QDir::homePath()).filePath(name + suffix);
}

bool CrystalReports::saveAsPdf(const QString &path)
{
    try {
        BusyCursor busy;
        writePdf(m_document, path);
        return true;
    } catch (const ReportError &error) {
        // A failed write is shown to the user and reported by returning false.
        prompter().error(error.message(), viewerTitle);
        return false;
    }
}

bool CrystalReports::saveAsCsv(const QString &path)
{
    // CSV is built from the loaded layout and content rather than the laid-out pages, so it needs
    // a report that loaded.
    if (!m_report)
        return false;
    try {
        BusyCursor busy;
        writeCsv(m_report->layout, m_report->content, m_report->texts, path);
        return true;
    } catch (const ReportError &error) {
        prompter().error(error.message(), viewerTitle);
        return false;
    }
}

void CrystalReports::choosePdf()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save as PDF"), suggestedFile(QStringLiteral(".pdf")),
                                                      tr("PDF files (*.pdf)"));
    // Cancelling the dialog gives an empty path, and nothing is written.
    if (!path.isEmpty())
        saveAsPdf(path);
}

void CrystalReports::chooseCsv()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save as CSV"), suggestedFile(QStringLiteral(".csv")),
                                                      tr("CSV files (*.csv)"));
    if (!path.isEmpty())
        saveAsCsv(path);
}

void CrystalReports::printWithDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_document.caption);
    QPrintDialog dialog(&printer, this);
    // The dialog offers pages 1 to pageCount(). A page range the user picks replaces printing
    // every page.
    dialog.setMinMax(1, pageCount());
    dialog.setFromTo(1, pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const bool range = printer.printRange() == QPrinter::PageRange;
    print(printer, range ? printer.fromPage() : 1, range ? printer.toPage() : pageCount());
}

void CrystalReports::print(QPrinter &printer, int from, int to)
{
    BusyCursor busy;
    // Full-page mode puts the painter's origin at the paper's corner, matching the zero margins
    // used for PDF files.
    printer.setFullPage(true);
    printer.setPageOrientation(m_document.pageSize.width() > m_document.pageSize.height() ? QPageLayout::Landscape
                                                                                          : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer)) {
        prompter().error(tr("The printer cannot be used."), viewerTitle);
        return;
    }
    // This is the paper's whole area in device pixels at the printer's resolution.
    const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
    from = std::max(1, from);
    // From and to are numbered from 1 and are clamped to the document's pages. The page - 1 below
    // is the index from 0 that paintPage takes.
    to = std::min(pageCount(), to);
    for (int page = from; page <= to; ++page) {
        if (page > from)
            printer.newPage();
        // The page is scaled to the paper's width, so A4 paper takes a Letter page whole.
        const qreal width = std::min(paper.width(), paper.height() * m_document.pageSize.width() / m_document.pageSize.height());
        // Example: on paper of 1000 by 1400 pixels, a 612 by 792 page gets min(1000, 1400 * 612 /
        // 792 = 1082) = 1000 wide and 1000 * 792 / 612 = 1294 high, placed at the top left.
        paintPage(painter, m_document, page - 1, QRectF(0, 0, width, width * m_document.pageSize.height() / m_document.pageSize.width()));
    }
    painter.end();
}

} // namespace ketora
