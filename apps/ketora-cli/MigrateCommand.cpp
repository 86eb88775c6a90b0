#include "CliCommands.h"

#include "store/CenterMove.h"
#include "store/DataFolder.h"

#include <QCommandLineParser>
#include <QDir>

namespace ketora::cli {

int runMigrate(CommandContext &context)
{
    const QString usage = QStringLiteral(
        "Usage: ketora-cli migrate --from DIR --to URL\n\n"
        "Copies the center of the data folder DIR whole (every file and year, and the files kept\n"
        "beside the databases) into the empty PostgreSQL database URL\n"
        "(postgresql://user@host:port/dbname), then compares every table's row count and every\n"
        "family's ledger balance in both. A database that already holds a center is refused,\n"
        "and a move that fails leaves the database empty. The password comes from ~/.pgpass or\n"
        "PGPASSWORD, never from the URL.\n\n");
    QCommandLineParser parser;
    const QCommandLineOption from(QStringLiteral("from"), QStringLiteral("The data folder."), QStringLiteral("DIR"));
    const QCommandLineOption to(QStringLiteral("to"), QStringLiteral("The server database."), QStringLiteral("URL"));
    parser.addOptions({from, to});
    if (auto exitCode = parseOptions(parser, context, usage))
        return *exitCode;
    if (!parser.isSet(from) || !parser.isSet(to) || !parser.positionalArguments().isEmpty()) {
        context.err << "ketora-cli migrate: give --from DIR and --to URL.\n" << usage;
        return 2;
    }
    const DataFolder source(parser.value(from));
    const DataFolder target(parser.value(to));
    if (source.isServer() || !target.isServer()) {
        context.err << "ketora-cli migrate: --from names a data folder and --to a postgresql:// URL.\n";
        return 2;
    }
    const CenterMoveReport report = moveCenter(source, target, [&context](const QString &line) {
        context.out << line << "\n";
        context.out.flush();
    });
    context.out << "Moved " << report.dataFiles << " data files (" << report.tables << " tables, " << report.rows
                << " rows) and " << report.storedFiles << " other files from "
                << QDir::toNativeSeparators(source.path()) << " to " << target.path() << ".\n";
    return 0;
}

} // namespace ketora::cli
