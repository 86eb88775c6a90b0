#pragma once

#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace ketora::cli {

// The streams and arguments of one command run; arguments exclude the program and command.
struct CommandContext {
    QStringList arguments;
    QTextStream &out;
    QTextStream &err;
};

struct Command {
    const char *name;
    const char *summary;
    int (*run)(CommandContext &context);
};

const QList<Command> &commands();

// Parses a command's options (adding --help); prints help or the parser's complaint and
// returns the exit code when the command should not run.
std::optional<int> parseOptions(QCommandLineParser &parser, CommandContext &context,
                                const QString &usage);

int runDemo(CommandContext &context);
int runBill(CommandContext &context);
int runLedger(CommandContext &context);

} // namespace ketora::cli
