/*
 * Holds the option parsing shared by commands built on a bare QCommandLineParser, the init and
 * data-format commands, the mm/yyyy month parser, and the table of commands with their summaries,
 * entry points and draw tests. parseOptions parses at once, so a command must add its own options
 * and positional arguments before calling it. A non-empty result from parseOptions is the exit
 * code to return without running the command.
 */
#include "CliCommands.h"

#include "base/Clock.h"
#include "base/Dates.h"
#include "ledger/Ledger.h"
#include "store/DataFolder.h"
#include "store/DataFolderSetup.h"
#include "store/DataFormatDocument.h"

#include <QCommandLineParser>
#include <QDir>

#include <algorithm>

namespace ketora::cli {

std::optional<int> parseOptions(QCommandLineParser &parser, CommandContext &context,
                                const QString &usage)
{
    // Single-dash words such as -force are read as long options, not as bundles of one-letter
    // flags.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    parser.addOption(help);
    // The parser expects the program name first and context.arguments excludes it, so a
    // placeholder name is put in front.
    if (!parser.parse(QStringList{QStringLiteral("ketora-cli")} + context.arguments)) {
        context.err << parser.errorText() << "\n" << usage;
        return 2;
    }
    if (parser.isSet(help)) {
        // Qt's help text starts with its own usage line and a blank line. Taking the text from the
        // third line on keeps only the option list, which then follows the command's own usage
        // text.
        context.out << usage << parser.helpText().section(QLatin1Char('\n'), 2);
        return 0;
    }
    return std::nullopt;
}

namespace {

int runInit(CommandContext &context)
{
    const QString usage = QStringLiteral(
        "Usage: ketora-cli init DIR|URL [--force]\n\n"
        "Makes a complete, empty data folder in DIR (created when missing), or a center in the\n"
        "PostgreSQL database URL (postgresql://user@host:port/dbname): every database\n"
        "file with all its tables, and this year's family and subsidy ledgers. It makes no\n"
        "password file, scratch file or monthly time file (those are made when first needed).\n"
        "Today is the system date, or KETORA_TODAY (mm/dd/yyyy).\n\n");
    QCommandLineParser parser;
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("Add only what is missing to a folder that "
                                                  "already holds data files."));
    parser.addOption(force);
    parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("The data folder."));
    if (auto exitCode = parseOptions(parser, context, usage))
        return *exitCode;
    if (parser.positionalArguments().size() != 1) {
        context.err << "ketora-cli init: give exactly one folder.\n" << usage;
        return 2;
    }
    const QDate today = Clock::fromEnvironment().today();
    // The single positional argument is handed to DataFolder as given, whether it is a folder path
    // or a database URL.
    const DataFolder folder(parser.positionalArguments().first());
    // --force lets setup add what is missing to a folder that already holds data files. The
    // report's created files and added tables are printed so the user sees what changed.
    const SetupReport report = setUpDataFolder(folder, parser.isSet(force));
    ensureYearLedgers(folder, today, today);
    for (const QString &file : report.createdFiles)
        context.out << "created " << file << "\n";
    for (const QString &table : report.addedTables)
        context.out << "added " << table << "\n";
    context.out << folder.description() << "\n";
    return 0;
}

int runDataFormat(CommandContext &context)
{
    const QString usage = QStringLiteral(
        "Usage: ketora-cli data-format [--update FILE]\n\n"
        "Prints every file and table layout of the data folder as Markdown, or writes it into\n"
        "FILE after its generated-part marker (docs/data-format.md).\n\n");
    QCommandLineParser parser;
    const QCommandLineOption update(QStringLiteral("update"),
                                    QStringLiteral("The document to update."),
                                    QStringLiteral("FILE"));
    parser.addOption(update);
    if (auto exitCode = parseOptions(parser, context, usage))
        return *exitCode;
    if (!parser.isSet(update)) {
        context.out << dataFormatTables();
        return 0;
    }
    QString error;
    // The error text is printed with the command's name. Exit 1 marks a failed update, as distinct
    // from a wrong command line (2).
    if (!updateDataFormatDocument(parser.value(update), &error)) {
        context.err << "ketora-cli data-format: " << error << "\n";
        return 1;
    }
    return 0;
}

// Draw test for commands that lay out pages on every run, whatever their arguments.
bool always(const QStringList &)
{
    return true;
}

// A run draws only when --pdf appears, as a separate word or in --pdf=FILE form. "--pdf out.pdf"
// and "--pdf=out.pdf" both match, while "--pdfx" does not.
bool writesPdf(const QStringList &arguments)
{
    return std::any_of(arguments.cbegin(), arguments.cend(), [](const QString &argument) {
        return argument == QLatin1String("--pdf") || argument.startsWith(QLatin1String("--pdf="));
    });
}

} // namespace

// Requires exactly one slash and builds a first-of-month date text for dates::parse, so "3/2024"
// becomes "3/01/2024". Whether one-digit months or two-digit years pass is decided by
// dates::parse.
std::optional<QDate> parseMonth(const QString &text)
{
    if (text.count(QLatin1Char('/')) != 1)
        return std::nullopt;
    return dates::parse(QStringLiteral("%1/01/%2").arg(text.section(QLatin1Char('/'), 0, 0),
                                                       text.section(QLatin1Char('/'), 1)),
                        dates::DateText::MonthDayYear);
}

const QList<Command> &commands()
{
    // Built once on the first call, with the same reference returned afterwards. Entries without a
    // draw test have a null draws, meaning they never draw.
    static const QList<Command> all = {
        {"init", "Make a new, empty data folder.", runInit},
        {"data-format", "Print the layouts of the data files as Markdown.", runDataFormat},
        {"demo", "Make a sample center with families, rates, schedules and attendance.", runDemo},
        {"bill", "Bill families for a period, as the billing window does.", runBill, writesPdf},
        {"ledger", "Add, list, delete and import a family's ledger rows.", runLedger},
        {"report", "Write a report to a PDF or CSV file.", runReport, always},
        {"family", "Show a family, or add one with its children.", runFamily},
        {"deactivate", "Deactivate a family or a child.", runDeactivate},
        {"activate", "Activate a family or a child again.", runActivate},
        {"times", "Print a child's or an employee's clock times of a month.", runTimes},
        {"ratios", "Print each classroom's staff and children at a minute of a day.", runRatios},
        {"schedule", "Print a child's scheduled days and time blocks for a month.", runSchedule},
        {"immunizations", "Run the immunization notices: the doses children are due.", runImmunizations, writesPdf},
        {"clock", "Clock the children of rosters in or out, as the roster clocking window does.", runClock},
        {"migrate", "Move a center from a data folder onto a PostgreSQL server.", runMigrate},
    };
    return all;
}

} // namespace ketora::cli
