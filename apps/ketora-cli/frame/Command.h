#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace ketora::cli {

// The streams and arguments of one command run; arguments exclude the program and command.
struct CommandContext {
    QStringList arguments;
    QTextStream &out;
    QTextStream &err;
};

struct Command {
    QString name;
    QString summary;
    int (*run)(CommandContext &context) = nullptr;
    // Whether a run with these arguments lays out or draws pages, and so needs fonts (a GUI
    // application without a screen); nullptr for never.
    bool (*draws)(const QStringList &arguments) = nullptr;
};

// Adds a command to the program. Each command's own file registers it with one object at
// namespace scope, so adding a command changes no shared list:
//
//   const CommandRegistration registration({QStringLiteral("demo"), QStringLiteral("Make a
//                                           sample center."), runDemo});
class CommandRegistration {
public:
    explicit CommandRegistration(const Command &command);
};

// Every registered command, in name order.
QList<Command> commands();
// The command of that name; nullptr when there is none.
const Command *findCommand(const QString &name);

// Runs the command. This is the one place where what a command throws becomes a message on
// stderr and an exit code: a wrong command line (UsageError) is told after
// "ketora-cli NAME: " with a pointer to the command's help, exit 2; a Refusal prints its own
// text, exit 1; a store failure or any other error is told after "ketora-cli NAME: ", exit 1.
int runCommand(const Command &command, CommandContext &context);

// For Command::draws: commands that lay out pages only when given --pdf, and always.
bool drawsWithPdf(const QStringList &arguments);
bool alwaysDraws(const QStringList &arguments);

} // namespace ketora::cli
