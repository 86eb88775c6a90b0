/*
 * Keeps the program's command registry. CommandRegistration objects built at namespace scope
 * append to a function-local list, which commands() copies and sorts by name and findCommand
 * searches. runCommand calls a command's run function and turns what it throws into stderr text
 * and an exit code. drawsWithPdf and alwaysDraws are ready-made predicates for Command::draws.
 */
#include "Command.h"

#include "CommandLine.h"

#include "base/Refusal.h"
#include "store/StoreError.h"

#include <algorithm>
#include <exception>

namespace ketora::cli {

namespace {

// Filled while the program's static objects are made, before main runs; read-only after.
QList<Command> &registry()
{
    // A function-local static is built on first use, so registrations from any file's static
    // initializers find it already constructed.
    static QList<Command> registered;
    return registered;
}

} // namespace

CommandRegistration::CommandRegistration(const Command &command)
{
    // Names are not checked for duplicates; findCommand returns the first one registered.
    registry().append(command);
}

QList<Command> commands()
{
    // Sorting a copy leaves the registry's order, and the pointers findCommand hands out,
    // untouched.
    QList<Command> sorted = registry();
    std::sort(sorted.begin(), sorted.end(), [](const Command &a, const Command &b) { return a.name < b.name; });
    return sorted;
}

const Command *findCommand(const QString &name)
{
    const QList<Command> &all = registry();
    const auto found = std::find_if(all.cbegin(), all.cend(), [&name](const Command &command) {
        return command.name == name;
    });
    // The pointer points into the registry itself, which is only appended to before main runs.
    return found == all.cend() ? nullptr : &*found;
}

int runCommand(const Command &command, CommandContext &context)
{
    const QString prefix = QStringLiteral("ketora-cli %1: ").arg(command.name);
    // UsageError derives from std::runtime_error, so its handler must come before the
    // std::exception one. A Refusal is printed without the prefix because CommandLine::refusal
    // already adds it.
    try {
        return command.run(context);
    } catch (const UsageError &error) {
        context.err << prefix << error.text() << "\n"
                    << "See ketora-cli " << command.name << " --help.\n";
        return 2;
    } catch (const Refusal &refusal) {
        context.err << refusal.text() << "\n";
        return 1;
    } catch (const StoreError &error) {
        context.err << prefix << error.text() << "\n";
        return 1;
    } catch (const std::exception &error) {
        context.err << prefix << QString::fromUtf8(error.what()) << "\n";
        return 1;
    }
}

bool drawsWithPdf(const QStringList &arguments)
{
    return std::any_of(arguments.cbegin(), arguments.cend(), [](const QString &argument) {
        // Accepts both "--pdf" and the "--pdf=VALUE" form.
        return argument == QLatin1String("--pdf") || argument.startsWith(QLatin1String("--pdf="));
    });
}

bool alwaysDraws(const QStringList &)
{
    return true;
}

} // namespace ketora::cli
