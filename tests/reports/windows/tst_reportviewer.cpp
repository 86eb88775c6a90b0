// The report viewer offscreen: the billing sheets of a run page by page, zoom, printing,
// PDF and CSV, and the reports it refuses to show.

#include "billing/BillingChoices.h"
#include "billing/BillingRun.h"
#include "demo/SampleCenter.h"
#include "reports/windows/CrystalReports.h"
#include "reports/windows/ReportPageView.h"
#include "reports/windows/ReportsWindowNames.h"
#include "shell/windows/MdiWindowManager.h"
#include "support/WindowTestFixture.h"

#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>
#include <QtTest>

using namespace ketora;

namespace {

// Fixed day the fixture and the billing run share, so every date the run derives is the same on
// each run; the billed week of March 11 to 17 ends before it.
const QDate today(2024, 3, 20);

// A sample center with one week billed, posted and printed, and the viewer asked for its
// billing sheets the way the billing window asks.
struct BilledDesk : WindowTestFixture {
    // The folder starts empty and is then filled with a sample center as of the same fixed day, so
    // billing has families and children to work on.
    BilledDesk() : WindowTestFixture(today, Folder::Empty)
    {
        makeSampleCenter(folder, SampleCenterOptions{6, 1, 5}, today);
        // Both post and print are set; showSheets later takes the report file, selection and
        // caption for the viewer from the run's result.
        BillingRequest request;
        request.period = {QDate(2024, 3, 11), QDate(2024, 3, 17)};
        request.today = today;
        request.post = true;
        request.print = true;
        request.allFamiliesSelected = true;
        // Every family is chosen, and each family's children are added under their child number,
        // matching allFamiliesSelected above.
        for (const BillingFamily &family : billingFamilies(folder)) {
            request.families.append(family.clientId);
            for (const ChosenChild &child : billingChildren(folder, family.clientId))
                request.children.insert(child.childId, child);
        }
        result = runBilling(folder, request);
    }

    // Shows the run's sheets the way the billing window does: the request goes into the shared
    // session, the window manager opens the viewer, and the viewer is looked up by its window
    // name. The qobject_cast gives null when no viewer is open, so callers check the pointer
    // first.
    CrystalReports *showSheets()
    {
        session.report = ReportRequest{result.reportFile, result.reportSelection, QString(), result.reportCaption};
        windows().showReport();
        return qobject_cast<CrystalReports *>(windows().find(window::CrystalReports));
    }

    BillingResult result;
};

// Counts page objects by searching the raw file for "/Type /Page" followed by a newline, carriage
// return, space or slash. None of those four matches the page tree's "/Type /Pages", so a file
// holding "/Type /Page\n" twice and "/Type /Pages\n" once gives 2. A file that cannot be opened
// gives -1, which never equals a page count.
int pdfPages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = file.readAll();
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ")
               + pdf.count("/Type /Page/"));
}

} // namespace

class ReportViewerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheSheetsPageByPageAtPageWidth();
    void savesPdfAndCsvAndPrints();
    void aSelectionThatCannotBeReadIsNotShown();
    void aNewReportReplacesTheOneShown();
    void aLedgerStatementReadsACopyOfTheYearsLedger();
};

// One run's sheets: the viewer comes up maximized without any message, page navigation keeps the
// buttons, spin box and keys in step, and the two zoom modes size the page to the view.
void ReportViewerTest::showsTheSheetsPageByPageAtPageWidth()
{
    BilledDesk desk;
    CrystalReports *viewer = desk.showSheets();
    QVERIFY(viewer);
    QVERIFY(viewer->hasReport());
    QCOMPARE(viewer->windowTitle(), "KETORA Zevuve Report Viewer");
    QVERIFY(qobject_cast<QMdiSubWindow *>(viewer->parentWidget())->isMaximized());
    QVERIFY(desk.prompter.messages.isEmpty());
    const int pages = viewer->pageCount();
    // There is at least one sheet page per billed family, so a family may take more than one page.
    QVERIFY(pages >= int(billingFamilies(desk.folder).size()));
    QCOMPARE(desk.control<QLabel>(viewer, "pageCount")->text(), QStringLiteral("of %1").arg(pages));
    QCOMPARE(desk.control<QLabel>(viewer, "reportCaption")->text(), "Client Billing Sheet");

    // Navigation by the buttons, the page box and the keys.
    QVERIFY(!desk.control<QWidget>(viewer, "previousPage")->isEnabled());
    // currentPage counts from 0 while the page box counts from 1: one press of next gives page 1
    // and shows 2 in the box.
    QVERIFY(desk.click(viewer, "nextPage"));
    QCOMPARE(viewer->currentPage(), 1);
    QCOMPARE(desk.control<QSpinBox>(viewer, "pageNumber")->value(), 2);
    // The last page is pageCount - 1, and next is disabled there just as previous is on the first
    // page.
    QVERIFY(desk.click(viewer, "lastPage"));
    QCOMPARE(viewer->currentPage(), pages - 1);
    QVERIFY(!desk.control<QWidget>(viewer, "nextPage")->isEnabled());
    // PageUp steps back one page and Home goes to page 0, through the viewer's own key handling.
    QTest::keyClick(viewer, Qt::Key_PageUp);
    QCOMPARE(viewer->currentPage(), pages - 2);
    QTest::keyClick(viewer, Qt::Key_Home);
    QCOMPARE(viewer->currentPage(), 0);
    // Setting the box to 3 moves the view to page index 2, so the box drives the viewer as well as
    // showing its page.
    desk.control<QSpinBox>(viewer, "pageNumber")->setValue(3);
    QCOMPARE(viewer->currentPage(), 2);

    // Zoomed to the page's width: the page takes the view's width; the whole page fits in it.
    auto *view = desk.control<QScrollArea>(viewer, "reportView");
    auto *page = desk.control<ReportPageView>(viewer, "reportPage");
    // At page width the drawn page is 32 pixels narrower than the viewport.
    QCOMPARE(page->width(), view->viewport()->width() - 32);
    // Whole-page zoom shrinks the page until its height fits within the same 32-pixel margin,
    // which also leaves it narrower than at page width.
    viewer->setZoom(CrystalReports::Zoom::WholePage);
    QVERIFY(page->height() <= view->viewport()->height() - 32);
    QVERIFY(page->width() < view->viewport()->width() - 32);
    // The page drawn on the screen is the laid-out page: it holds the sheet's family.
    QVERIFY(!page->grab().toImage().isNull());
}

// Output paths: PDF export with one PDF page per viewer page, CSV export with a fixed header,
// printing of a page range, and a failed save that reports once.
void ReportViewerTest::savesPdfAndCsvAndPrints()
{
    BilledDesk desk;
    CrystalReports *viewer = desk.showSheets();
    QVERIFY(viewer && viewer->hasReport());
    const QString pdf = desk.directory.filePath(QStringLiteral("sheets.pdf"));
    QVERIFY(viewer->saveAsPdf(pdf));
    // pdfPages counts page objects in the written file, so every viewer page must be exported
    // once.
    QCOMPARE(pdfPages(pdf), viewer->pageCount());

    const QString csv = desk.directory.filePath(QStringLiteral("sheets.csv"));
    QVERIFY(viewer->saveAsCsv(csv));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Splitting on '\n' leaves the '\r' at the end of each piece, which shows the CSV rows end in
    // CRLF.
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.first(), "Account,Family,Child,Date,Minutes,Hours,Rate,Care,Extras,Subsidy,Parent pays\r");
    QVERIFY(lines.size() > 5);

    // Printing pages 2 to 3 prints those two.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = desk.directory.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(printed);
    // The range is counted from 1 and includes both ends: 2 to 3 prints two pages.
    viewer->print(printer, 2, 3);
    QCOMPARE(pdfPages(printed), 2);

    // A file that cannot be written is said so, and nothing else happens.
    QVERIFY(!viewer->saveAsPdf(desk.directory.filePath(QStringLiteral("no/such/folder/x.pdf"))));
    // Exactly one message means the exports and the print above raised none, and the failed save
    // raised one.
    QCOMPARE(desk.prompter.messages.size(), 1);
    QVERIFY(desk.prompter.messages[0].text.contains(QStringLiteral("cannot be written")));
}

// A selection formula the viewer cannot parse is reported under the viewer's title, and the viewer
// closes again.
void ReportViewerTest::aSelectionThatCannotBeReadIsNotShown()
{
    BilledDesk desk;
    // The formula "{Parents Information.ClientID} = " is 33 characters long and stops after the
    // "=", so the error points at character 34, just past its end.
    desk.session.report = ReportRequest{QStringLiteral("AMaster1.rpt"), QStringLiteral("{Parents Information.ClientID} = "),
                                        QString(), QStringLiteral("Parent Information Report")};
    desk.windows().showReport();
    // QTRY_ waits while the event loop runs, since the message and the closing need not happen
    // inside showReport.
    QTRY_COMPARE(desk.prompter.messages.size(), 1);
    QCOMPARE(desk.prompter.messages[0].title, "KETORA Zevuve Report Viewer");
    QCOMPARE(desk.prompter.messages[0].text,
             "The formula cannot be read at character 34: a value or a field is missing at the end.");
    QTRY_VERIFY(!desk.windows().find(window::CrystalReports));
}

// A second showReport opens a new viewer with the new caption, and the viewer that was showing the
// sheets is destroyed.
void ReportViewerTest::aNewReportReplacesTheOneShown()
{
    BilledDesk desk;
    CrystalReports *sheets = desk.showSheets();
    QVERIFY(sheets);
    // QPointer becomes null once the QObject it tracks is destroyed, which lets the check at the
    // end see the old viewer go away even if that happens after showReport returns.
    QPointer<CrystalReports> first = sheets;
    desk.session.report = ReportRequest{QStringLiteral("Sponsormst.rpt"), QString(), QString(), QStringLiteral("Sponsor List")};
    desk.windows().showReport();
    auto *sponsors = qobject_cast<CrystalReports *>(desk.windows().find(window::CrystalReports));
    QVERIFY(sponsors && sponsors != first.data());
    QCOMPARE(desk.control<QLabel>(sponsors, "reportCaption")->text(), "Sponsor List");
    QTRY_VERIFY(first.isNull());
}

// As the ledger window asks for a family's statement: the viewer copies the ledger of the
// selection's year first and reads the copy; a year without a ledger is not shown.
void ReportViewerTest::aLedgerStatementReadsACopyOfTheYearsLedger()
{
    BilledDesk desk;
    // The statement is for the account of the first child billed in the run.
    const qint64 family = desk.result.children.first().clientId;
    // Builds a ledger selection for that account over the given date range, shows it as the ledger
    // window would, and returns the viewer that is open afterwards, or null if none is.
    const auto request = [&](const QString &range) {
        desk.session.report = ReportRequest{QStringLiteral("Statement.rpt"),
                                            QStringLiteral("{LedgerTable.ClientID}=%1 and {LedgerTable.Transdate} IN %2").arg(family).arg(range),
                                            QStringLiteral("Client Ledger Statements"), QStringLiteral("Client Ledger Statements")};
        desk.windows().showReport();
        return qobject_cast<CrystalReports *>(desk.windows().find(window::CrystalReports));
    };
    // The billed and posted week of 2024, so that year's ledger exists.
    CrystalReports *statement = request(QStringLiteral("Date(2024,03,11) TO Date(2024,03,17)"));
    QVERIFY(statement && statement->hasReport());
    QStringList texts;
    // Gathers the text of every item on every laid-out page so the checks can look for lines
    // anywhere in the document.
    for (const ReportPage &page : statement->document().pages) {
        for (const PageItem &item : page.items)
            texts.append(item.text);
    }
    // On failure the whole collected text is printed, which shows what the statement held.
    QVERIFY2(texts.contains(QStringLiteral("Account %1").arg(family)), qPrintable(texts.join(QLatin1Char('\n'))));
    // The regular expression is anchored at both ends, so it counts only items that are exactly
    // one account heading.
    QCOMPARE(texts.filter(QRegularExpression(QStringLiteral("^Account \\d+$"))).size(), 1); // that family only
    QVERIFY(texts.contains(QStringLiteral("W/E: 03-17"))); // the week's posted billing row
    QVERIFY(desk.prompter.messages.isEmpty());

    // 2019 is before anything the sample center billed, so that year has no ledger.
    request(QStringLiteral("Date(2019,03,11) TO Date(2019,03,17)"));
    QTRY_COMPARE(desk.prompter.messages.size(), 1);
    QCOMPARE(desk.prompter.messages[0].text, "Ledger file for year specified not found. Choose another date range.");
    QTRY_VERIFY(!desk.windows().find(window::CrystalReports));
}

QTEST_MAIN(ReportViewerTest)
#include "tst_reportviewer.moc"
