/*
 * Registers the migrate command, which copies a center from a local data folder onto a PostgreSQL
 * server. It first checks the command line: --from must be a data folder and --to a server URL. It
 * then hands both DataFolder values to moveCenter and passes that call's progress lines straight
 * through to the command's output. Once moveCenter returns, it prints the counts from the report
 * it got back.
 */
#include "Command.h"
#include "CommandLine.h"

#include "store/CenterMove.h"
#include "store/DataFolder.h"

#include <QDir>

namespace ketora::cli {

namespace {

int runMigrate(CommandContext &context)
{
    const QString usage = QStringLiteral(
        "Usage: ketora-cli migrate --from DIR --to URL\n\n"
        "Copies the center of the data folder DIR whole (every file and year, and the files kept\n"
        "beside the databases) into the empty PostgreSQL database URL\n"
        "(postgresql://user@host:port/dbname), then compares every table's row count and every\n"
        "family's ledger balance in both. A database that already holds a center is refused.\n"
        "The center on the server opens only once the move has finished: a move that fails\n"
        "leaves the database empty, and one that was interrupted (the process killed, the\n"
        "server stopped) leaves a center that no program opens. Run migrate again to finish\n"
        "it: it clears what the unfinished move left and moves the center anew. The password\n"
        "comes from ~/.pgpass or PGPASSWORD, never from the URL.\n\n"
        "Exit code 0 when the center was moved; 1 when the move was refused or failed; 2 for a\n"
        "wrong command line.\n\n");
    CommandLine line(context, QStringLiteral("migrate"), usage);
    const QCommandLineOption from = line.textOption(QStringLiteral("from"), QStringLiteral("The data folder."),
                                                    QStringLiteral("DIR"));
    const QCommandLineOption to = line.textOption(QStringLiteral("to"), QStringLiteral("The server database."),
                                                  QStringLiteral("URL"));
    // A returned exit code ends the command with that code; an empty result means the options
    // parsed and the command goes on.
    if (const auto exitCode = line.parse())
        return *exitCode;
    // Both options are required and no positional argument is accepted, so "migrate --from D --to
    // U extra" is rejected as a wrong command line.
    if (!line.isSet(from) || !line.isSet(to) || !line.positionalArguments().isEmpty())
        line.wrong(QStringLiteral("give --from DIR and --to URL."));
    const DataFolder source(line.text(from));
    const DataFolder target(line.text(to));
    // Both ends are DataFolder values, and isServer is what tells them apart. Swapped or mistyped
    // arguments are therefore caught here, before moveCenter touches either side.
    if (source.isServer() || !target.isServer())
        line.wrong(QStringLiteral("--from names a data folder and --to a postgresql:// URL."));
    // Each progress line is flushed at once, so it shows while a long move is still running. The
    // lambda's parameter named line hides the CommandLine of the same name inside its body.
    const CenterMoveReport report = moveCenter(source, target, [&context](const QString &line) {
        context.out << line << "\n";
        context.out.flush();
    });
    // The folder path is shown with native separators; the target is printed as given, since it is
    // a URL.
    context.out << "Moved " << report.dataFiles << " data files (" << report.tables << " tables, " << report.rows
                << " rows) and " << report.storedFiles << " other files from "
                << QDir::toNativeSeparators(source.path()) << " to " << target.path() << ".\n";
    // Reached only after moveCenter has returned a report.
    return 0;
}

// Adds the command's name, one-line summary and handler to the command list when this object is
// constructed.
const CommandRegistration registration({QStringLiteral("migrate"),
                                        QStringLiteral("Move a center from a data folder onto a PostgreSQL server."),
                                        runMigrate});

} // namespace

} // namespace ketora::cli
