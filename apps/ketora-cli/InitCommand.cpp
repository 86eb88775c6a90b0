/*
 * Sets up every data file of one folder or database through setUpDataFolder, which --force allows
 * on a folder that already holds files. It then makes the current year's ledgers with
 * ensureYearLedgers and lists each created file and added table.
 */
#include "Command.h"
#include "CommandLine.h"

#include "base/Clock.h"
#include "ledger/Ledger.h"
#include "store/DataFolder.h"
#include "store/DataFolderSetup.h"


namespace ketora::cli {

namespace {

const QString usage = QStringLiteral(
    "Usage: ketora-cli init DIR|URL [--force]\n\n"
    "Makes a complete, empty data folder in DIR (created when missing), or a center in the\n"
    "PostgreSQL database URL (postgresql://user@host:port/dbname): every database\n"
    "file with all its tables, and this year's family and subsidy ledgers. It makes no\n"
    "password file, scratch file or monthly time file (those are made when first needed).\n"
    "Today is the system date, or KETORA_TODAY (mm/dd/yyyy).\n\n"
    "Exit code 0 when made; 1 when DIR or URL already holds data files (without --force) or\n"
    "cannot be written; 2 for a wrong command line.\n\n");

int runInit(CommandContext &context)
{
    CommandLine line(context, QStringLiteral("init"), usage);
    const QCommandLineOption force = line.flag(QStringLiteral("force"),
                                               QStringLiteral("Add only what is missing to a folder that "
                                                              "already holds data files."));
    line.positional(QStringLiteral("DIR"), QStringLiteral("The data folder."));
    if (const auto exitCode = line.parse())
        return *exitCode;
    // Exactly one folder or URL is accepted; DataFolder is built from that one argument.
    if (line.positionalArguments().size() != 1)
        line.wrong(QStringLiteral("give exactly one folder."));
    const QDate today = Clock::fromEnvironment().today();
    const DataFolder folder(line.positionalArguments().constFirst());
    const SetupReport report = setUpDataFolder(folder, line.isSet(force));
    // Ledgers are made only after the setup call returns, with today passed for both date
    // arguments.
    ensureYearLedgers(folder, today, today);
    // Created files are listed before added tables; if both lists are empty, only the description
    // line prints.
    for (const QString &file : report.createdFiles)
        context.out << "created " << file << "\n";
    for (const QString &table : report.addedTables)
        context.out << "added " << table << "\n";
    context.out << folder.description() << "\n";
    return 0;
}

const CommandRegistration registration({QStringLiteral("init"), QStringLiteral("Make a new, empty data folder."),
                                        runInit});

} // namespace

} // namespace ketora::cli
