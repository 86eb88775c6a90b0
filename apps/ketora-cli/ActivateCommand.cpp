/*
 * Implements the activate and deactivate commands through one shared routine. It parses --family
 * or --child, then asks Activation which records the activation window would offer for that mode
 * and subject. The active flag is changed only when the given ID is among them. An ID that is not
 * offered is thrown as a refusal before anything is written. On success, one confirmation line is
 * printed and the exit code is 0.
 */
#include "Command.h"
#include "CommandLine.h"

#include "records/Activation.h"
#include "store/DataFolder.h"

#include <algorithm>

namespace ketora::cli {

namespace {

const QString activateUsage = QStringLiteral(
    "Usage: ketora-cli activate [--data DIR] (--family ID | --child ID)\n\n"
    "Activates a deactivated family or child again, as the activation window does. A family\n"
    "comes back into the lists with its children, each keeping its own flag. An activated\n"
    "child's family has its number of children recounted. A child on the waiting list is\n"
    "taken in from the waiting list, not here.\n\n"
    "Exit code 0 when done; 1 when the record does not exist, is active already or is on the\n"
    "waiting list; 2 for a wrong command line.\n\n");

const QString deactivateUsage = QStringLiteral(
    "Usage: ketora-cli deactivate [--data DIR] (--family ID | --child ID)\n\n"
    "Deactivates a family or a child, as the activation window does: it leaves the lists and\n"
    "billing, and its records stay. Deactivating a family changes only the family: its\n"
    "children keep their own flags, leave the lists with it, and come back when it is\n"
    "activated. A deactivated child's family has its number of children recounted.\n\n"
    "Exit code 0 when done; 1 when the record does not exist or is deactivated already (for\n"
    "a child, also when its family is); 2 for a wrong command line.\n\n");

// Shared body of both commands. The activating flag chooses the command name, the help text, the
// candidate mode and the wording of every message, so the two commands differ only in that flag.
int runActivation(CommandContext &context, bool activating)
{
    const QString name = activating ? QStringLiteral("activate") : QStringLiteral("deactivate");
    const QString &usage = activating ? activateUsage : deactivateUsage;
    CommandLine line(context, name, usage);
    line.takeDataFolder();
    const auto family = line.option(QStringLiteral("family"), QStringLiteral("The family's ClientID."),
                                    kinds::recordNumber());
    const auto child = line.option(QStringLiteral("child"), QStringLiteral("The child's ChildID."), kinds::recordNumber());
    if (const auto exitCode = line.parse())
        return *exitCode;
    // Exactly one of the two options must be set: equal isSet results mean neither or both were
    // given. Stray positional arguments are rejected here too.
    if (line.isSet(family) == line.isSet(child) || !line.positionalArguments().isEmpty())
        line.wrong(QStringLiteral("give either --family ID or --child ID."));
    const bool forFamily = line.isSet(family);
    // The ID is read from whichever option was set, so id and subject below always refer to the
    // same kind of record.
    const qint64 id = line.required(forFamily ? family : child);
    const DataFolder folder = line.dataFolder();
    const ActivationSubject subject = forFamily ? ActivationSubject::Families : ActivationSubject::Children;
    Activation activation(folder);
    // Only what the window would offer is changed.
    const QList<ListEntry> offered =
        activation.candidates(activating ? ActivationMode::Activate : ActivationMode::Deactivate, subject);
    // Matching is by ID within the chosen subject's candidates only, so a family and a child that
    // share a number are never confused.
    const bool listed = std::any_of(offered.begin(), offered.end(), [id](const ListEntry &entry) { return entry.id == id; });
    const QString what = forFamily ? QStringLiteral("Family") : QStringLiteral("Child");
    if (!listed) {
        // The reason given depends on mode and subject, since each case rules out different
        // states. Throwing here leaves the data unchanged.
        throw line.refusal(QStringLiteral("%1 %2 is not one that can be %3 (%4).")
                               .arg(what)
                               .arg(id)
                               .arg(activating ? QStringLiteral("activated") : QStringLiteral("deactivated"),
                                    activating ? QStringLiteral("it is active, on the waiting list or missing")
                                    : forFamily ? QStringLiteral("it is deactivated or missing")
                                                : QStringLiteral("it, or its family, is deactivated, or it is missing")));
    }
    // Reached only after the candidate check, so setActive is never given an ID the window would
    // not have offered. The single ID goes in as a one-element list.
    activation.setActive(subject, {id}, activating);
    context.out << what << " " << id << (activating ? " activated" : " deactivated") << ".\n";
    return 0;
}

int runActivate(CommandContext &context)
{
    return runActivation(context, true);
}

int runDeactivate(CommandContext &context)
{
    return runActivation(context, false);
}

// Both commands are registered at static initialisation, each as a thin wrapper around
// runActivation.
const CommandRegistration activate({QStringLiteral("activate"), QStringLiteral("Activate a family or a child again."),
                                    runActivate});
const CommandRegistration deactivate({QStringLiteral("deactivate"), QStringLiteral("Deactivate a family or a child."),
                                      runDeactivate});

} // namespace

} // namespace ketora::cli
