#include "Command.h"
#include "CommandLine.h"

#include "records/Activation.h"
#include "store/DataFolder.h"

#include <algorithm>

namespace ketora::cli {

namespace {

int runActivation(CommandContext &context, bool activating)
{
    const QString name = activating ? QStringLiteral("activate") : QStringLiteral("deactivate");
    const QString usage = QStringLiteral(
        "Usage: ketora-cli %1 [--data DIR] --family ID | --child ID\n\n"
        "%2 a family or a child as the activation window does. Deactivating a family changes only\n"
        "the family: its children keep their own flags and leave the lists with it, and come back\n"
        "when it is activated. A child's family has its number of children recounted. A child on\n"
        "the waiting list is taken in from the waiting list, not here.\n\n"
        "Exit code 0 when done; 1 when the record does not exist or is already %3; 2 for a wrong\n"
        "command line.\n\n")
        .arg(name, activating ? QStringLiteral("Activates") : QStringLiteral("Deactivates"),
             activating ? QStringLiteral("active") : QStringLiteral("deactivated"));
    CommandLine line(context, name, usage);
    line.takeDataFolder();
    const auto family = line.option(QStringLiteral("family"), QStringLiteral("The family's ClientID."),
                                    kinds::recordNumber());
    const auto child = line.option(QStringLiteral("child"), QStringLiteral("The child's ChildID."), kinds::recordNumber());
    if (const auto exitCode = line.parse())
        return *exitCode;
    if (line.isSet(family) == line.isSet(child) || !line.positionalArguments().isEmpty())
        line.wrong(QStringLiteral("give either --family ID or --child ID."));
    const bool forFamily = line.isSet(family);
    const qint64 id = line.required(forFamily ? family : child);
    const DataFolder folder = line.dataFolder();
    const ActivationSubject subject = forFamily ? ActivationSubject::Families : ActivationSubject::Children;
    Activation activation(folder);
    // Only what the window would offer is changed.
    const QList<ListEntry> offered =
        activation.candidates(activating ? ActivationMode::Activate : ActivationMode::Deactivate, subject);
    const bool listed = std::any_of(offered.begin(), offered.end(), [id](const ListEntry &entry) { return entry.id == id; });
    const QString what = forFamily ? QStringLiteral("Family") : QStringLiteral("Child");
    if (!listed) {
        throw line.refusal(QStringLiteral("%1 %2 is not one that can be %3 (%4).")
                               .arg(what)
                               .arg(id)
                               .arg(activating ? QStringLiteral("activated") : QStringLiteral("deactivated"),
                                    activating ? QStringLiteral("it is active, on the waiting list or missing")
                                    : forFamily ? QStringLiteral("it is deactivated or missing")
                                                : QStringLiteral("it, or its family, is deactivated, or it is missing")));
    }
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

const CommandRegistration activate({QStringLiteral("activate"), QStringLiteral("Activate a family or a child again."),
                                    runActivate});
const CommandRegistration deactivate({QStringLiteral("deactivate"), QStringLiteral("Deactivate a family or a child."),
                                      runDeactivate});

} // namespace

} // namespace ketora::cli
