#pragma once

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
    const char *name;
    const char *summary;
    int (*run)(CommandContext &context);
};

const QList<Command> &commands();

} // namespace ketora::cli
