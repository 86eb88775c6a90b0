/*
 * Implements child find. It checks that the positional arguments are exactly "find" and a search
 * text, asks findChildren for the matching children, active or not, and prints each one as a
 * tab-separated line or as an element of a JSON array. Matching is left entirely to findChildren;
 * this code only checks the arguments and formats the output.
 */
#include "Command.h"
#include "CommandLine.h"
#include "JsonWriter.h"

#include "records/RecordSearch.h"

namespace ketora::cli {

namespace {

const QString usage = QStringLiteral(
    "Usage: ketora-cli child [--data DIR] find TEXT [--json]\n\n"
    "find lists the children, active or not, whose name holds TEXT (\"LAST, FIRST\" or a part\n"
    "of it, in any case), each with its ChildID and its family's ClientID. A child counts as\n"
    "active when neither it nor its family is deactivated.\n\n"
    "Exit code 0 when done, also when nothing matches; 1 when the data cannot be read; 2 for a\n"
    "wrong command line.\n\n");

int runChild(CommandContext &context)
{
    CommandLine line(context, QStringLiteral("child"), usage);
    line.takeDataFolder();
    line.takeJson();
    line.positional(QStringLiteral("find"), QStringLiteral("What to do."));
    line.positional(QStringLiteral("TEXT"), QStringLiteral("The name, or a part of it."));
    if (const auto exitCode = line.parse())
        return *exitCode;
    const QStringList positional = line.positionalArguments();
    // value(0) yields an empty string rather than failing on an empty list, so both tests can run
    // on any argument count. For example, "find" alone and "find SMITH extra" both fail the size
    // test.
    if (positional.value(0) != QLatin1String("find") || positional.size() != 2)
        line.wrong(QStringLiteral("say find TEXT."));

    // An empty result still gives exit code 0, printing an empty array with --json and nothing
    // otherwise.
    const QList<FoundChild> children = findChildren(line.dataFolder(), positional[1]);
    if (line.json()) {
        JsonWriter json(context.out);
        json.beginObject();
        json.key(QStringLiteral("children")).beginArray();
        for (const FoundChild &child : children) {
            json.beginObject();
            json.key(QStringLiteral("childId")).value(child.childId);
            json.key(QStringLiteral("clientId")).value(child.clientId);
            json.key(QStringLiteral("lastName")).value(child.lastName);
            json.key(QStringLiteral("firstName")).value(child.firstName);
            json.key(QStringLiteral("active")).boolean(child.active);
            json.endObject();
        }
        json.endArray();
        json.endObject();
        return 0;
    }
    for (const FoundChild &child : children) {
        // Deactivated children get a fourth tab-separated column, while active ones end after the
        // family column, as in "12\tDOE, ANN\tfamily 4".
        context.out << child.childId << "\t" << child.lastName << ", " << child.firstName << "\tfamily "
                    << child.clientId << (child.active ? "" : "\tdeactivated") << "\n";
    }
    return 0;
}

const CommandRegistration registration({QStringLiteral("child"), QStringLiteral("Find a child by name."), runChild});

} // namespace

} // namespace ketora::cli
