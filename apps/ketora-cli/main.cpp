#include "Command.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <memory>

using namespace ketora;

static void printUsage(QTextStream &out)
{
    out << "Usage: ketora-cli COMMAND [OPTIONS]\n\n"
           "The headless companion of KETORA Zevuve: it drives the program's engines on a data\n"
           "folder for scripting, scheduled jobs, tests and benchmarks.\n\nCommands:\n";
    for (const cli::Command &command : cli::commands())
        out << "  " << command.name.leftJustified(14) << command.summary << "\n";
    out << "\n`ketora-cli COMMAND --help` describes a command. Commands that work on a data folder\n"
           "take it from --data DIR, else from KETORA_DATA, else the working folder. An option's\n"
           "value is one line, without tabs or other control characters, unless its command says\n"
           "otherwise; an amount of money is dollars and cents (a fraction of a cent is refused)\n"
           "from -99,999,999.99 to 99,999,999.99.\n";
}

// A command's stderr carries its own messages only. Qt's notes about the environment it runs
// in ("XDG_RUNTIME_DIR not set", a font it substitutes) say nothing about the command's work
// and would end up in a script's error log, so only Qt's critical and fatal messages pass.
static void keepQtNotesOffStderr(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Commands that lay out pages need fonts, so they run as a GUI application without a
// screen; the others stay plain console programs.
static bool commandDraws(int argc, char **argv)
{
    if (argc < 2)
        return false;
    QStringList arguments;
    for (int i = 2; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const cli::Command *command = cli::findCommand(QString::fromLocal8Bit(argv[1]));
    return command && command->draws && command->draws(arguments);
}

static int run(int argc, char **argv)
{
    qInstallMessageHandler(keepQtNotesOffStderr);
    const bool draws = commandDraws(argc, argv);
    if (draws && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application =
        draws ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ketora-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KETORA_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help")
        || arguments.first() == QLatin1String("-h") || arguments.first() == QLatin1String("help")) {
        printUsage(arguments.isEmpty() ? err : out);
        return arguments.isEmpty() ? 2 : 0;
    }
    if (arguments.first() == QLatin1String("--version")) {
        out << "ketora-cli " << KETORA_VERSION << "\n";
        return 0;
    }
    const QString name = arguments.takeFirst();
    const cli::Command *command = cli::findCommand(name);
    if (!command) {
        err << "ketora-cli: unknown command \"" << name << "\". See ketora-cli --help.\n";
        return 2;
    }
    cli::CommandContext context{arguments, out, err};
    return cli::runCommand(*command, context);
}

int main(int argc, char **argv)
{
    // The last resort: runCommand() tells every error a command throws, so this catches only
    // what fails around it (making the application, an error of a kind no one expected). Its
    // message still goes to stderr with exit 1, never an abort.
    try {
        return run(argc, argv);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "ketora-cli: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "ketora-cli: an unexpected error stopped the program.\n");
    }
    return 1;
}
