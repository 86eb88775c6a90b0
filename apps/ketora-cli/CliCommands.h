#pragma once

#include "reports/ReportEngine.h"
#include "store/DataFolder.h"

#include <QCommandLineParser>
#include <QDate>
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
    // Whether a run with these arguments lays out or draws pages, and so needs fonts (a GUI
    // application without a screen); nullptr for never.
    bool (*draws)(const QStringList &arguments) = nullptr;
};

const QList<Command> &commands();

// The first day of a month given as "mm/yyyy" (--month); nullopt for anything else.
std::optional<QDate> parseMonth(const QString &text);

// Parses a command's options (adding --help); prints help or the parser's complaint and
// returns the exit code when the command should not run.
std::optional<int> parseOptions(QCommandLineParser &parser, CommandContext &context,
                                const QString &usage);

int runDemo(CommandContext &context);
int runBill(CommandContext &context);
int runLedger(CommandContext &context);
int runReport(CommandContext &context);
int runFamily(CommandContext &context);

// Writes a report's pages to `pdf` and/or its rows to `csv` (empty: not written), printing
// what was written; returns the exit code, with the report's own message on a refusal.
int writeReport(CommandContext &context, const DataFolder &folder, const ReportJob &job, const QString &pdf,
                const QString &csv);
int runTimes(CommandContext &context);
int runRatios(CommandContext &context);
int runSchedule(CommandContext &context);
int runActivate(CommandContext &context);
int runDeactivate(CommandContext &context);
int runImmunizations(CommandContext &context);
int runClock(CommandContext &context);
int runMigrate(CommandContext &context);

} // namespace ketora::cli
