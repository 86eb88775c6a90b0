#include "CliCommands.h"

#include "reports/ReportEngine.h"
#include "reports/ReportError.h"
#include "reports/ReportWriters.h"
#include "base/Clock.h"

namespace ketora::cli {

namespace {

const QString usage = QStringLiteral(
    "Usage: ketora-cli report NAME [--data DIR] [--selection FORMULA] [--title TEXT]\n"
    "                         [--caption TEXT] [--status A|D|B] (--pdf FILE | --csv FILE)\n\n"
    "Writes a report as the report viewer shows it: its pages to a PDF file, or its rows to a\n"
    "CSV file. NAME is the layout's file name as the Reports menu gives it (Statement.rpt);\n"
    "--status puts the status letter before it (AgedRec.rpt --status A reads AAgedRec.rpt).\n"
    "The layout is read from the data folder when it has one of that name, else the program's\n"
    "own is used. --selection narrows the rows with a formula such as\n"
    "  \"{LedgerTable.ClientID}=12 and {LedgerTable.TransDate} in Date(2024,01,01) to Date(2024,03,31)\"\n"
    "--title is handed to the layout as its title; --caption is the request's caption, which\n"
    "for the ledger layouts chooses the subsidy ledger when it begins \"Sub\". Reports that read\n"
    "a copy of a year's ledger copy the ledger of the year the selection's date range ends in\n"
    "(this year when it has none). Today is the system date, or KETORA_TODAY (mm/dd/yyyy).\n\n"
    "Exit code 0 when the file was written; 1 when the report was refused (a selection that\n"
    "cannot be read, with the place of the fault; a missing layout or ledger); 2 for a wrong\n"
    "command line.\n\n");

} // namespace

int writeReport(CommandContext &context, const DataFolder &folder, const ReportJob &job, const QString &pdf,
                const QString &csv)
{
    const QDate today = Clock::fromEnvironment().today();
    try {
        const LoadedReport report = loadReport(folder, job, today);
        if (!csv.isEmpty()) {
            writeCsv(report.layout, report.content, report.texts, csv);
            context.out << "Wrote " << report.content.rows.size() << " rows to " << csv << "\n";
        }
        if (!pdf.isEmpty()) {
            const ReportDocument document = layOutReport(folder, report);
            writePdf(document, pdf);
            context.out << "Wrote " << document.pages.size() << (document.pages.size() == 1 ? " page" : " pages")
                        << " to " << pdf << "\n";
        }
    } catch (const ReportError &error) {
        context.err << error.message() << "\n";
        return 1;
    }
    return 0;
}

int runReport(CommandContext &context)
{
    QCommandLineParser parser;
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("The data folder."), QStringLiteral("DIR"));
    const QCommandLineOption selection(QStringLiteral("selection"), QStringLiteral("A selection formula."), QStringLiteral("FORMULA"));
    const QCommandLineOption title(QStringLiteral("title"), QStringLiteral("The title handed to the layout."), QStringLiteral("TEXT"));
    const QCommandLineOption caption(QStringLiteral("caption"), QStringLiteral("The request's caption."), QStringLiteral("TEXT"));
    const QCommandLineOption status(QStringLiteral("status"), QStringLiteral("A, D or B before the layout's name."), QStringLiteral("LETTER"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("Write the pages to this PDF file."), QStringLiteral("FILE"));
    const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("Write the rows to this CSV file."), QStringLiteral("FILE"));
    parser.addOptions({data, selection, title, caption, status, pdf, csv});
    parser.addPositionalArgument(QStringLiteral("NAME"), QStringLiteral("The layout, e.g. Statement.rpt."));
    if (auto exitCode = parseOptions(parser, context, usage))
        return *exitCode;
    if (parser.positionalArguments().size() != 1) {
        context.err << "ketora-cli report: give exactly one layout name.\n" << usage;
        return 2;
    }
    if (parser.isSet(pdf) == parser.isSet(csv)) {
        context.err << "ketora-cli report: give either --pdf FILE or --csv FILE.\n";
        return 2;
    }
    const QString letter = parser.value(status).toUpper();
    if (parser.isSet(status) && letter != QLatin1String("A") && letter != QLatin1String("D") && letter != QLatin1String("B")) {
        context.err << "ketora-cli report: --status is A (active), D (deactivated) or B (both).\n";
        return 2;
    }
    const DataFolder folder = DataFolder::resolve(parser.isSet(data) ? std::optional(parser.value(data)) : std::nullopt);
    ReportJob job{letter + parser.positionalArguments().first(), parser.value(selection), parser.value(title),
                  parser.value(caption)};
    try {
        prepareReport(folder, job, Clock::fromEnvironment().today());
    } catch (const ReportError &error) {
        context.err << error.message() << "\n";
        return 1;
    }
    return writeReport(context, folder, job, parser.value(pdf), parser.value(csv));
}

} // namespace ketora::cli
