#include "CliCommands.h"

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
    QCommandLineParser parser;
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("The data folder."), QStringLiteral("DIR"));
    const QCommandLineOption family(QStringLiteral("family"), QStringLiteral("The family's ClientID."), QStringLiteral("ID"));
    const QCommandLineOption child(QStringLiteral("child"), QStringLiteral("The child's ChildID."), QStringLiteral("ID"));
    parser.addOptions({data, family, child});
    if (auto exitCode = parseOptions(parser, context, usage))
        return *exitCode;
    if (parser.isSet(family) == parser.isSet(child) || !parser.positionalArguments().isEmpty()) {
        context.err << "ketora-cli " << name << ": give either --family ID or --child ID.\n" << usage;
        return 2;
    }
    const bool forFamily = parser.isSet(family);
    bool ok = false;
    const qint64 id = parser.value(forFamily ? family : child).toLongLong(&ok);
    if (!ok || id <= 0) {
        context.err << "ketora-cli " << name << ": a record is a number, not \""
                    << parser.value(forFamily ? family : child) << "\".\n";
        return 2;
    }
    const DataFolder folder = DataFolder::resolve(parser.isSet(data) ? std::optional<QString>(parser.value(data))
                                                                     : std::nullopt);
    const ActivationSubject subject = forFamily ? ActivationSubject::Families : ActivationSubject::Children;
    Activation activation(folder);
    // Only what the window would offer is changed.
    const QList<ListEntry> offered =
        activation.candidates(activating ? ActivationMode::Activate : ActivationMode::Deactivate, subject);
    const bool listed = std::any_of(offered.begin(), offered.end(), [id](const ListEntry &entry) { return entry.id == id; });
    const QString what = forFamily ? QStringLiteral("Family") : QStringLiteral("Child");
    if (!listed) {
        context.err << "ketora-cli " << name << ": " << what << " " << id << " is not one that can be "
                    << (activating ? "activated" : "deactivated")
                    << (activating ? " (it is active, on the waiting list or missing)"
                                   : forFamily ? " (it is deactivated or missing)"
                                               : " (it, or its family, is deactivated, or it is missing)")
                    << ".\n";
        return 1;
    }
    activation.setActive(subject, {id}, activating);
    context.out << what << " " << id << (activating ? " activated" : " deactivated") << ".\n";
    return 0;
}

} // namespace

int runActivate(CommandContext &context)
{
    return runActivation(context, true);
}

int runDeactivate(CommandContext &context)
{
    return runActivation(context, false);
}

} // namespace ketora::cli
