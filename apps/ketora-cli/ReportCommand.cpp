/*
 * Implements the report command and the shared writeReport. runReport checks the options and
 * builds a ReportJob from the layout name (with any status letter put in front), the selection,
 * the title and the caption. It calls prepareReport with that job and then writeReport, which
 * loads the report and writes the CSV and/or PDF file. Each step catches ReportError, prints its
 * message on the error stream and returns 1. Each step takes today's date from
 * Clock::fromEnvironment.
 */
#include "ReportCommand.h"

#include "CommandLine.h"

#include "reports/ReportEngine.h"
#include "reports/ReportError.h"
#include "reports/ReportWriters.h"
#include "base/Clock.h"

namespace ketora::cli {

namespace {

const QString usage = QStringLiteral(
    "Usage: ketora-cli report [--data DIR] NAME [--selection FORMULA] [--title TEXT]\n"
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
    // Read here and again in runReport, so both steps go by the same system date or KETORA_TODAY.
    const QDate today = Clock::fromEnvironment().today();
    try {
        // Loaded once; the CSV writer and the PDF layout both use this one report.
        const LoadedReport report = loadReport(folder, job, today);
        // The CSV is written before the PDF. With both paths given, a ReportError from the PDF
        // step returns 1 after the CSV file has already been written.
        if (!csv.isEmpty()) {
            writeCsv(report.layout, report.content, report.texts, csv);
            context.out << "Wrote " << report.content.rows.size() << " rows to " << csv << "\n";
        }
        if (!pdf.isEmpty()) {
            // Page layout is done only for PDF output, so a CSV-only call skips it.
            const ReportDocument document = layOutReport(folder, report);
            writePdf(document, pdf);
            // The word follows the count: 1 gives "1 page", 3 gives "3 pages".
            context.out << "Wrote " << document.pages.size() << (document.pages.size() == 1 ? " page" : " pages")
                        << " to " << pdf << "\n";
        }
    } catch (const ReportError &error) {
        // Only ReportError is caught here, and it becomes exit code 1 with the report's own
        // message.
        context.err << error.message() << "\n";
        return 1;
    }
    return 0;
}

namespace {

int runReport(CommandContext &context)
{
    CommandLine line(context, QStringLiteral("report"), usage);
    line.takeDataFolder();
    const QCommandLineOption selection =
        line.textOption(QStringLiteral("selection"), QStringLiteral("A selection formula."), QStringLiteral("FORMULA"));
    const QCommandLineOption title = line.textOption(QStringLiteral("title"),
                                                     QStringLiteral("The title handed to the layout."),
                                                     QStringLiteral("TEXT"));
    const QCommandLineOption caption =
        line.textOption(QStringLiteral("caption"), QStringLiteral("The request's caption."), QStringLiteral("TEXT"));
    const QCommandLineOption status = line.textOption(QStringLiteral("status"),
                                                      QStringLiteral("A, D or B before the layout's name."),
                                                      QStringLiteral("LETTER"));
    const QCommandLineOption pdf =
        line.textOption(QStringLiteral("pdf"), QStringLiteral("Write the pages to this PDF file."), QStringLiteral("FILE"));
    const QCommandLineOption csv =
        line.textOption(QStringLiteral("csv"), QStringLiteral("Write the rows to this CSV file."), QStringLiteral("FILE"));
    line.positional(QStringLiteral("NAME"), QStringLiteral("The layout, e.g. Statement.rpt."));
    if (const auto exitCode = line.parse())
        return *exitCode;
    if (line.positionalArguments().size() != 1)
        line.wrong(QStringLiteral("give exactly one layout name."));
    // The two results are equal when both options or neither are given; either case is rejected.
    // writeReport could write both files, but this command allows only one.
    if (line.isSet(pdf) == line.isSet(csv))
        line.wrong(QStringLiteral("give either --pdf FILE or --csv FILE."));
    // Upper-casing accepts "--status a". The check applies only when --status was given; "--status
    // a" with AgedRec.rpt then gives AAgedRec.rpt.
    const QString letter = line.text(status).toUpper();
    if (line.isSet(status) && letter != QLatin1String("A") && letter != QLatin1String("D") && letter != QLatin1String("B"))
        line.wrong(QStringLiteral("--status is A (active), D (deactivated) or B (both)."));
    const DataFolder folder = line.dataFolder();
    // The ReportJob fields go in this order: name with its letter, selection, title, caption.
    ReportJob job{letter + line.positionalArguments().constFirst(), line.text(selection), line.text(title),
                  line.text(caption)};
    try {
        // prepareReport runs on the same job before writing, and its refusal returns 1 before any
        // file is written.
        prepareReport(folder, job, Clock::fromEnvironment().today());
    } catch (const ReportError &error) {
        context.err << error.message() << "\n";
        return 1;
    }
    return writeReport(context, folder, job, line.text(pdf), line.text(csv));
}

// Adds the command's name, summary, handler and the alwaysDraws value to the command list.
const CommandRegistration registration({QStringLiteral("report"), QStringLiteral("Write a report to a PDF or CSV file."),
                                        runReport, alwaysDraws});

} // namespace

} // namespace ketora::cli
