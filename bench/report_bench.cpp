// The billing sheets of a generated center to PDF, against drawing the same pages with no
// data access.
//
//   report_bench [--families N] [--runs R] [--keep DIR] [--pdf FILE]
//
// Makes a sample center of N families (1,000 unless told), bills one week with Post and Print
// (the billing history and the statement tables of this desk's Temp.MDB), then times, R times
// each (3 unless told, the two in turn), and prints the medians:
//   sheets to PDF   reading the layout and the rows, laying out the pages, drawing them to PDF
//   drawing only    drawing the pages already laid out to PDF
// and their ratio, with the time spent reading and laying out on its own.

#include "billing/BillingChoices.h"
#include "billing/BillingRun.h"
#include "demo/SampleCenter.h"
#include "reports/ReportEngine.h"
#include "reports/ReportWriters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

using namespace ketora;

namespace {

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    int families = 1000;
    int runs = 3;
    QString keep;
    QString keepPdf;
    const QStringList arguments = app.arguments();
    for (int i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--families"))
            families = arguments[i + 1].toInt();
        else if (arguments[i] == QLatin1String("--runs"))
            runs = std::max(1, arguments[i + 1].toInt());
        else if (arguments[i] == QLatin1String("--keep"))
            keep = arguments[i + 1];
        else if (arguments[i] == QLatin1String("--pdf"))
            keepPdf = arguments[i + 1];
    }
    QTemporaryDir temporary;
    const DataFolder folder(keep.isEmpty() ? temporary.path() : keep);
    const QDate today(2024, 3, 20);
    const dates::Period week{QDate(2024, 3, 11), QDate(2024, 3, 17)};

    QElapsedTimer timer;
    timer.start();
    if (!folder.exists(QStringLiteral("Clients.MDB")))
        makeSampleCenter(folder, SampleCenterOptions{families, 1, 1}, today);
    out << "Sample center of " << families << " families made in " << timer.elapsed() << " ms\n";

    BillingRequest request;
    request.period = week;
    request.today = today;
    // As an office bills a week: posted and printed.
    request.post = true;
    request.print = true;
    request.allFamiliesSelected = true;
    for (const BillingFamily &family : billingFamilies(folder)) {
        request.families.append(family.clientId);
        for (const ChosenChild &child : billingChildren(folder, family.clientId))
            request.children.insert(child.childId, child);
    }
    timer.restart();
    const BillingResult billed = runBilling(folder, request);
    out << "Week billed with Post and Print in " << timer.elapsed() << " ms (" << billed.children.size() << " children)\n";
    const ReportJob job{billed.reportFile, billed.reportSelection, QString(), billed.reportCaption};

    const QString pdf = QDir(temporary.path()).filePath(QStringLiteral("sheets.pdf"));
    QList<qint64> full;
    QList<qint64> prepared;
    QList<qint64> drawing;
    ReportDocument document;
    // The two are timed in turn, so that a machine busy with other work slows both alike.
    for (int run = 0; run < runs; ++run) {
        timer.restart();
        const LoadedReport report = loadReport(folder, job, today);
        document = layOutReport(folder, report);
        prepared.append(timer.elapsed());
        writePdf(document, pdf);
        full.append(timer.elapsed());
        timer.restart();
        writePdf(document, pdf);
        drawing.append(timer.elapsed());
    }
    if (!keepPdf.isEmpty())
        writePdf(document, keepPdf);
    const qint64 fullMs = median(full);
    const qint64 drawingMs = median(drawing);
    out << job.layoutName << ": " << document.pages.size() << " pages, PDF of " << QFileInfo(pdf).size() / 1024
        << " KiB\n";
    out << "  sheets to PDF   " << fullMs << " ms (reading and laying out " << median(prepared) << " ms)\n";
    out << "  drawing only    " << drawingMs << " ms\n";
    out << "  ratio           " << QString::number(double(fullMs) / std::max<qint64>(1, drawingMs), 'f', 2) << "\n";
    return 0;
}
