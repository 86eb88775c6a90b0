/*
 * Implements clock by matching each --roster name to a roster on file, building the clocking list
 * for those rosters and recording one IN or OUT event for today through rosterclocking::clock. The
 * event uses the given minute, or the current one when no time is given. The entries are indexed
 * by child, so both written and refused results can be shown with the child's name and roster. A
 * child refused by the clocking rules does not stop the others, but any refusal makes the exit
 * code 1.
 */
#include "Command.h"
#include "CommandLine.h"
#include "JsonWriter.h"

#include "base/ClockTime.h"
#include "attendance/RosterClocking.h"
#include "base/Clock.h"

#include <QHash>

#include <algorithm>

namespace ketora::cli {

namespace {

const QString usage = QStringLiteral(
    "Usage: ketora-cli clock [--data DIR] --roster NAME [--roster NAME ...] (--in | --out)\n"
    "                        [--time HH:MM] [--json]\n\n"
    "Clocks the children on the rosters in or out today, as the roster clocking window does:\n"
    "each active child once, under the first roster named that holds it, gets one event at\n"
    "the time given (now when none is given). A child whose day would no longer alternate\n"
    "IN and OUT is refused and listed with the reason; the others are clocked all the same.\n"
    "Today is the system date, or KETORA_TODAY.\n\n"
    "Exit code 0 when every child was clocked; 1 when a child was refused or a roster is not\n"
    "on file; 2 for a wrong command line.\n\n");

int runClock(CommandContext &context)
{
    CommandLine line(context, QStringLiteral("clock"), usage);
    line.takeDataFolder();
    const QCommandLineOption roster =
        line.textOption(QStringLiteral("roster"), QStringLiteral("A roster, by its name."), QStringLiteral("NAME"));
    const QCommandLineOption in = line.flag(QStringLiteral("in"), QStringLiteral("Clock the children in."));
    const QCommandLineOption out = line.flag(QStringLiteral("out"), QStringLiteral("Clock the children out."));
    const auto time = line.option(QStringLiteral("time"), QStringLiteral("The time (now when not given)."),
                                  kinds::clockTime());
    line.takeJson();
    if (const auto exitCode = line.parse())
        return *exitCode;
    line.takeNoArguments();
    // Exactly one direction is required: equal isSet results mean neither or both were given.
    if (line.isSet(in) == line.isSet(out))
        line.wrong(QStringLiteral("give one of --in and --out."));
    const QStringList rosterNames = line.texts(roster);
    if (rosterNames.isEmpty())
        line.wrong(QStringLiteral("name a roster with --roster NAME."));
    // now is read once, so today's date and the default time come from the same moment. For
    // example, 08:41:37 gives a default time of 08:41.
    const QDateTime now = Clock::fromEnvironment().now();
    // Clock events are kept to the minute, as a typed time is.
    const QTime at = line.value(time).value_or(QTime(now.time().hour(), now.time().minute()));
    const Direction direction = line.isSet(in) ? Direction::In : Direction::Out;

    const DataFolder folder = line.dataFolder();
    const QList<NamedList> known = rosters::readNames(folder, rosters::Kind::Rosters);
    QList<NamedList> chosen;
    // Names compare case-insensitively with surrounding spaces ignored on both sides, so "
    // toddlers " finds "Toddlers". If names repeat, the first roster in file order wins. An
    // unknown name is thrown as a refusal before anything is clocked.
    for (const QString &name : rosterNames) {
        const auto found = std::find_if(known.cbegin(), known.cend(), [&](const NamedList &each) {
            return each.name.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0;
        });
        if (found == known.cend())
            throw line.refusal(QStringLiteral("there is no roster named \"%1\".").arg(name));
        // chosen keeps the typed order, and holds the same roster twice if it is named twice.
        chosen.append(*found);
    }

    const QDate today = now.date();
    // The entries are computed once and passed to clock, so the same list both drives the clocking
    // and names the children in the output.
    const QList<rosterclocking::Entry> entries = rosterclocking::clockingList(folder, chosen);
    const rosterclocking::Result result = rosterclocking::clock(folder, entries, direction, at, today);

    // Lookup by child ID; if two entries share a child, the later one replaces the earlier in the
    // hash.
    QHash<qint64, rosterclocking::Entry> byChild;
    for (const rosterclocking::Entry &entry : entries)
        byChild.insert(entry.childId, entry);
    const QString directionText = direction == Direction::In ? QStringLiteral("IN") : QStringLiteral("OUT");
    if (line.json()) {
        JsonWriter writer(context.out);
        writer.beginObject();
        // The date is formatted MM/dd/yyyy directly rather than through dates::format.
        writer.key(QStringLiteral("date")).value(today.toString(QStringLiteral("MM/dd/yyyy")));
        writer.key(QStringLiteral("time")).value(clockText(at));
        writer.key(QStringLiteral("direction")).value(directionText);
        writer.key(QStringLiteral("written")).beginArray();
        for (const rosterclocking::Written &written : result.written) {
            writer.beginObject();
            writer.key(QStringLiteral("childId")).value(written.childId);
            writer.key(QStringLiteral("name")).value(byChild.value(written.childId).childName);
            writer.key(QStringLiteral("roster")).value(byChild.value(written.childId).rosterName);
            writer.endObject();
        }
        writer.endArray();
        writer.key(QStringLiteral("refused")).beginArray();
        for (const rosterclocking::Refusal &refusal : result.refused) {
            writer.beginObject();
            writer.key(QStringLiteral("childId")).value(refusal.childId);
            writer.key(QStringLiteral("name")).value(byChild.value(refusal.childId).childName);
            writer.key(QStringLiteral("roster")).value(byChild.value(refusal.childId).rosterName);
            // The message is trimmed for JSON, whereas the text output prints it untrimmed right
            // after the child's name.
            writer.key(QStringLiteral("message")).value(refusal.message.trimmed());
            writer.endObject();
        }
        writer.endArray();
        writer.endObject();
    } else {
        // A summary line with both counts comes first, then one line for each clocked child and
        // each refused child.
        context.out << directionText << " at " << clockText(at) << " on " << today.toString(QStringLiteral("MM/dd/yyyy"))
                    << ": " << result.written.size() << " clocked, " << result.refused.size() << " refused\n";
        for (const rosterclocking::Written &written : result.written) {
            const rosterclocking::Entry entry = byChild.value(written.childId);
            context.out << "  " << directionText << "  " << entry.childName << " (" << entry.rosterName << ")\n";
        }
        for (const rosterclocking::Refusal &refusal : result.refused) {
            const rosterclocking::Entry entry = byChild.value(refusal.childId);
            context.out << "  refused  " << entry.childName << refusal.message << " (" << entry.rosterName << ")\n";
        }
    }
    // Exit code 1 when any child was refused, even though the others were clocked.
    return result.refused.isEmpty() ? 0 : 1;
}

const CommandRegistration registration({QStringLiteral("clock"),
                                        QStringLiteral("Clock the children of rosters in or out, as the roster clocking "
                                                       "window does."),
                                        runClock});

} // namespace

} // namespace ketora::cli
