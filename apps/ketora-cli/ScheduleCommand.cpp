/*
 * Registers the schedule command, which prints one child's month as ScheduleBook keeps it, either
 * as text or as JSON. After parsing, it checks through clientOfChild that the child exists, and
 * only then reads the month's days. Both outputs walk the same list of ScheduledDay values, with
 * block times shown as HH:mm and dates in month/day/year form.
 */
#include "Command.h"
#include "CommandLine.h"
#include "JsonWriter.h"

#include "base/Dates.h"
#include "people/FamilyLookup.h"
#include "scheduling/Schedules.h"


namespace ketora::cli {

namespace {

const QString usage = QStringLiteral(
    "Usage: ketora-cli schedule [--data DIR] --child ID --month mm/yyyy [--json]\n\n"
    "Prints the child's schedule for the month as the scheduling window keeps it: each day\n"
    "marked as scheduled or holding time blocks, with its blocks (HH:MM-HH:MM). A day with\n"
    "blocks but no mark is shown as \"not marked\"; billing counts its blocks all the same.\n\n"
    "Exit code 0 when printed; 1 when there is no such child; 2 for a wrong command line.\n\n");

// A block reads as begin and end joined by a dash, in 24-hour time, for example 08:30-12:00.
QString blockText(const TaskBlock &block)
{
    return block.begin.toString(QStringLiteral("HH:mm")) + QLatin1Char('-') + block.end.toString(QStringLiteral("HH:mm"));
}

int runSchedule(CommandContext &context)
{
    CommandLine line(context, QStringLiteral("schedule"), usage);
    line.takeDataFolder();
    const auto child = line.option(QStringLiteral("child"), QStringLiteral("The child (ChildID)."), kinds::recordNumber());
    const auto month = line.option(QStringLiteral("month"), QStringLiteral("The month."), kinds::month());
    line.takeJson();
    if (const auto exitCode = line.parse())
        return *exitCode;
    // Called after parse; any positional argument counts as a wrong command line.
    line.takeNoArguments();
    const qint64 childId = line.required(child);
    // The month option gives a QDate; the command uses it for monthDays, for the month heading and
    // for the year.
    const QDate first = line.required(month);

    const DataFolder folder = line.dataFolder();
    // An unknown ChildID is thrown as a refusal before the schedule is read.
    if (!clientOfChild(folder, childId))
        throw line.refusal(QStringLiteral("there is no child %1.").arg(childId));
    // Person::child() makes the book read child schedules; the same childId picks the child among
    // them.
    const QList<ScheduledDay> days = ScheduleBook(folder, Person::child()).monthDays(childId, first);
    // A single formatter is shared by the JSON and text outputs, so their dates match.
    const auto date = [](QDate day) { return dates::format(day, dates::DateText::MonthDayYear); };
    // The JSON branch returns on its own, so none of the text lines below are printed with --json.
    if (line.json()) {
        JsonWriter json(context.out);
        json.beginObject();
        json.key(QStringLiteral("childId")).value(childId);
        // The month is written as MM/yyyy, for example 03/2024.
        json.key(QStringLiteral("month")).value(first.toString(QStringLiteral("MM/yyyy")));
        json.key(QStringLiteral("days")).beginArray();
        for (const ScheduledDay &day : days) {
            json.beginObject();
            json.key(QStringLiteral("date")).value(date(day.date));
            json.key(QStringLiteral("marked")).boolean(day.marked);
            json.key(QStringLiteral("blocks")).beginArray();
            for (const TaskBlock &block : day.blocks) {
                json.beginObject();
                json.key(QStringLiteral("begin")).value(block.begin.toString(QStringLiteral("HH:mm")));
                json.key(QStringLiteral("end")).value(block.end.toString(QStringLiteral("HH:mm")));
                // The minutes come from the TaskBlock itself and are not computed from the two
                // printed times.
                json.key(QStringLiteral("minutes")).value(block.minutes());
                json.endObject();
            }
            json.endArray();
            json.endObject();
        }
        json.endArray();
        json.endObject();
        return 0;
    }
    // monthNames is indexed by month minus one, since QDate months run from 1 to 12: March gives
    // index 2.
    context.out << "Child " << childId << ", " << monthNames()[first.month() - 1] << " " << first.year() << "\n";
    // With no days, this line is the only one after the heading, because the loop below does
    // nothing.
    if (days.isEmpty())
        context.out << "No day scheduled.\n";
    for (const ScheduledDay &day : days) {
        QStringList blocks;
        for (const TaskBlock &block : day.blocks)
            blocks.append(blockText(block));
        // "scheduled " carries a trailing space so it has the same ten characters as "not marked",
        // which keeps the block column aligned.
        context.out << date(day.date) << "  " << day.date.toString(QStringLiteral("ddd")) << "  "
                    << (day.marked ? QStringLiteral("scheduled ") : QStringLiteral("not marked")) << "  "
                    << (blocks.isEmpty() ? QStringLiteral("(no blocks)") : blocks.join(QLatin1Char(' '))) << "\n";
    }
    return 0;
}

const CommandRegistration registration({QStringLiteral("schedule"),
                                        QStringLiteral("Print a child's scheduled days and time blocks for a month."),
                                        runSchedule});

} // namespace

} // namespace ketora::cli
