/*
 * Registers the password command, which sets or removes the administrator or assistant password of
 * a center. It checks the command line in a fixed order: exactly one positional argument (set or
 * remove), then --role, which loginRoleNamed turns into a LoginRole. Remove calls removePassword
 * at once. Set reads the new password as one line of standard input through readPasswordLine,
 * refuses an empty one, and only then calls setPassword.
 */
#include "Command.h"
#include "CommandLine.h"

#include "center/Logins.h"
#include "store/DataFolder.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace ketora::cli {

namespace {

const QString usage = QStringLiteral(
    "Usage: ketora-cli password [--data DIR] set --role admin|assistant\n"
    "       ketora-cli password [--data DIR] remove --role admin|assistant\n\n"
    "Sets, changes or removes the password of the center's login, as the Passwords window does.\n"
    "`set` reads the password as one line from standard input (its line end is not part of it),\n"
    "never from the command line, so it stays out of the shell's history and the list of running\n"
    "programs. A password holds 1 to 14 characters. The administrator's password switches the\n"
    "login on; removing it switches the login off and removes the assistant's password too. A\n"
    "center whose administrator password is lost sets a new one here: the command acts as the\n"
    "administrator, since whoever runs it already holds the data.\n\n"
    "Exit code 0 when done; 1 when the password is empty or too long, or an assistant password\n"
    "is set while the center has no administrator password; 2 for a wrong command line.\n\n");

// One line of standard input without its line end ("\n" or "\r\n"); nothing read is an empty
// line.
QString readPasswordLine()
{
    // Reads byte by byte until a newline or the end of input. Input with no final newline, such as
    // "printf secret |", is still taken whole, and input that ends at once gives an empty string.
    std::string line;
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar())
        line.push_back(static_cast<char>(c));
    // Drops a single trailing carriage return, so "secret\r\n" gives "secret"; a '\r' anywhere
    // else stays part of the password.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // The bytes are decoded as UTF-8 into a new QString, so clearing the std::string afterwards
    // does not change the returned value.
    const QString password = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    // Overwrites the raw bytes before the buffer goes out of scope, so the plain password does not
    // stay in that buffer.
    std::fill(line.begin(), line.end(), '\0');
    return password;
}

int runPassword(CommandContext &context)
{
    CommandLine line(context, QStringLiteral("password"), usage);
    line.takeDataFolder();
    const QCommandLineOption roleOption = line.textOption(
        QStringLiteral("role"), QStringLiteral("Whose password: admin or assistant."), QStringLiteral("ROLE"));
    line.positional(QStringLiteral("set|remove"), QStringLiteral("What to do with the password."));
    if (const auto exitCode = line.parse())
        return *exitCode;
    const QStringList arguments = line.positionalArguments();
    // Exactly one positional argument is allowed, and it must be set or remove; "set remove", or
    // nothing at all, is rejected.
    if (arguments.size() != 1 || (arguments.first() != QLatin1String("set") && arguments.first() != QLatin1String("remove")))
        line.wrong(QStringLiteral("give set or remove."));
    if (!line.isSet(roleOption))
        line.wrong(QStringLiteral("give --role admin or --role assistant."));
    // loginRoleNamed gives an empty result for any other name, and the rejected text is echoed
    // back in the message.
    const std::optional<LoginRole> role = loginRoleNamed(line.text(roleOption));
    if (!role)
        line.wrong(QStringLiteral("--role is admin or assistant, not \"%1\".").arg(line.text(roleOption)));
    const DataFolder folder = line.dataFolder();
    const QString whose = *role == LoginRole::Administrator ? QStringLiteral("administrator") : QStringLiteral("assistant");
    // Remove never reads standard input, so it works with nothing piped in.
    if (arguments.first() == QLatin1String("remove")) {
        removePassword(folder, *role);
        context.out << "The " << whose << " password is removed"
                    << (*role == LoginRole::Administrator ? "; the center starts without a login.\n" : ".\n");
        return 0;
    }
    const QString password = readPasswordLine();
    // Checked before setPassword, so an empty line, or no input at all, leaves the stored
    // passwords untouched; the refusal is thrown.
    if (password.isEmpty())
        throw line.refusal(QStringLiteral("the password read from standard input is empty; nothing was changed."));
    setPassword(folder, *role, password);
    context.out << "The " << whose << " password is set.\n";
    return 0;
}

// Adds the command's name, summary and handler to the command list.
const CommandRegistration registration({QStringLiteral("password"),
                                        QStringLiteral("Set or remove a password of the center's login."),
                                        runPassword});

} // namespace

} // namespace ketora::cli
