#include "CliCommands.h"
#include "JsonWriter.h"

#include "attendance/ClockTimes.h"
#include "attendance/RosterClocking.h"
#include "base/Clock.h"

#include <QHash>
#include <QTime>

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

} // namespace

int runClock(CommandContext &context)
{
    QCommandLineParser parser;
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("The data folder."), QStringLiteral("DIR"));
    const QCommandLineOption roster(QStringLiteral("roster"), QStringLiteral("A roster, by its name."), QStringLiteral("NAME"));
    const QCommandLineOption in(QStringLiteral("in"), QStringLiteral("Clock the children in."));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Clock the children out."));
    const QCommandLineOption time(QStringLiteral("time"), QStringLiteral("The time, HH:MM (now when not given)."),
                                  QStringLiteral("HH:MM"));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print what was clocked as JSON."));
    parser.addOptions({data, roster, in, out, time, json});
    if (auto exitCode = parseOptions(parser, context, usage))
        return *exitCode;
    if (!parser.positionalArguments().isEmpty()) {
        context.err << "ketora-cli clock: unexpected argument \"" << parser.positionalArguments().first() << "\".\n";
        return 2;
    }
    if (parser.isSet(in) == parser.isSet(out)) {
        context.err << "ketora-cli clock: give one of --in and --out.\n" << usage;
        return 2;
    }
    const QStringList rosterNames = parser.values(roster);
    if (rosterNames.isEmpty()) {
        context.err << "ketora-cli clock: name a roster with --roster NAME.\n" << usage;
        return 2;
    }
    const QString timeText = parser.isSet(time) ? parser.value(time)
                                                : QTime::currentTime().toString(QStringLiteral("HH:mm"));
    if (const auto problem = clockTimeProblem(timeText)) {
        context.err << "ketora-cli clock: " << *problem << "\n";
        return 2;
    }
    const QTime at = *readClockTime(timeText);
    const Direction direction = parser.isSet(in) ? Direction::In : Direction::Out;

    const DataFolder folder = DataFolder::resolve(parser.isSet(data) ? std::optional(parser.value(data)) : std::nullopt);
    const QList<NamedList> known = rosters::readNames(folder, rosters::Kind::Rosters);
    QList<NamedList> chosen;
    for (const QString &name : rosterNames) {
        const auto found = std::find_if(known.cbegin(), known.cend(), [&](const NamedList &each) {
            return each.name.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0;
        });
        if (found == known.cend()) {
            context.err << "ketora-cli clock: there is no roster named \"" << name << "\".\n";
            return 1;
        }
        chosen.append(*found);
    }

    const QDate today = Clock::fromEnvironment().today();
    const QList<rosterclocking::Entry> entries = rosterclocking::clockingList(folder, chosen);
    const rosterclocking::Result result = rosterclocking::clock(folder, entries, direction, at, today);

    QHash<qint64, rosterclocking::Entry> byChild;
    for (const rosterclocking::Entry &entry : entries)
        byChild.insert(entry.childId, entry);
    const QString directionText = direction == Direction::In ? QStringLiteral("IN") : QStringLiteral("OUT");
    if (parser.isSet(json)) {
        JsonWriter writer(context.out);
        writer.beginObject();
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
            writer.key(QStringLiteral("message")).value(refusal.message.trimmed());
            writer.endObject();
        }
        writer.endArray();
        writer.endObject();
        context.out << "\n";
    } else {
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
    return result.refused.isEmpty() ? 0 : 1;
}

} // namespace ketora::cli
