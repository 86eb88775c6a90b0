/*
 * Prints the data folder's file and table layouts as Markdown from dataFormatTables, or, with
 * --update, passes the named file to updateDataFormatDocument and turns a failure into a refusal.
 * The static CommandRegistration at the end makes the command known.
 */
#include "Command.h"
#include "CommandLine.h"

#include "store/DataFormatDocument.h"

namespace ketora::cli {

namespace {

const QString usage = QStringLiteral(
    "Usage: ketora-cli data-format [--update FILE]\n\n"
    "Prints every file and table layout of the data folder as Markdown, or writes it into\n"
    "FILE after its generated-part marker (docs/data-format.md). It reads no data folder.\n\n"
    "Exit code 0 when done; 1 when FILE cannot be read or written or has no marker; 2 for a\n"
    "wrong command line.\n\n");

int runDataFormat(CommandContext &context)
{
    CommandLine line(context, QStringLiteral("data-format"), usage);
    const QCommandLineOption update =
        line.textOption(QStringLiteral("update"), QStringLiteral("The document to update."), QStringLiteral("FILE"));
    if (const auto exitCode = line.parse())
        return *exitCode;
    // Without --update the tables go straight to standard output and no file is touched.
    if (!line.isSet(update)) {
        context.out << dataFormatTables();
        return 0;
    }
    QString error;
    // On failure, the error text set by the call becomes the refusal's message.
    if (!updateDataFormatDocument(line.text(update), &error))
        throw line.refusal(error);
    return 0;
}

const CommandRegistration registration({QStringLiteral("data-format"),
                                        QStringLiteral("Print the layouts of the data files as Markdown."),
                                        runDataFormat});

} // namespace

} // namespace ketora::cli
