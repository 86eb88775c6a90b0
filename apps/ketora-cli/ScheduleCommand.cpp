#include "CliCommands.h"

#include "base/Dates.h"
#include "people/FamilyLookup.h"
#include "scheduling/Schedules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ketora::cli {

namespace {

const QString usage = QStringLiteral(
    "Usage: ketora-cli schedule [--data DIR] --child ID --month mm/yyyy [--json]\n\n"
    "Prints the child's schedule for the month as the scheduling window keeps it: each day\n"
    "marked as scheduled or holding time blocks, with its blocks (HH:MM-HH:MM). A day with\n"
    "blocks but no mark is shown as \"not marked\"; billing counts its blocks all the same.\n\n"
    "Exit code 0 when printed; 1 when there is no such child; 2 for a wrong command line.\n\n");

QString blockText(const TaskBlock &block)
{
    return block.begin.toString(QStringLiteral("HH:mm")) + QLatin1Char('-') + block.end.toString(QStringLiteral("HH:mm"));
}

} // namespace

int runSchedule(CommandContext &context)
{
    QCommandLineParser parser;
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("The data folder."), QStringLiteral("DIR"));
    const QCommandLineOption child(QStringLiteral("child"), QStringLiteral("The child (ChildID)."), QStringLiteral("ID"));
    const QCommandLineOption month(QStringLiteral("month"), QStringLiteral("The month, mm/yyyy."), QStringLiteral("MONTH"));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print the schedule as JSON."));
    parser.addOptions({data, child, month, json});
    if (auto exitCode = parseOptions(parser, context, usage))
        return *exitCode;
    if (!parser.positionalArguments().isEmpty()) {
        context.err << "ketora-cli schedule: unexpected argument \"" << parser.positionalArguments().first() << "\".\n";
        return 2;
    }
    bool numberOk = false;
    const qint64 childId = parser.value(child).toLongLong(&numberOk);
    if (!numberOk || childId <= 0) {
        context.err << "ketora-cli schedule: give the child as --child ID (a number).\n" << usage;
        return 2;
    }
    const std::optional<QDate> first = parseMonth(parser.value(month));
    if (!first) {
        context.err << "ketora-cli schedule: give the month as --month mm/yyyy.\n" << usage;
        return 2;
    }

    const DataFolder folder = DataFolder::resolve(parser.isSet(data) ? std::optional(parser.value(data)) : std::nullopt);
    if (!clientOfChild(folder, childId)) {
        context.err << "ketora-cli schedule: there is no child " << childId << ".\n";
        return 1;
    }
    const QList<ScheduledDay> days = ScheduleBook(folder, Person::child()).monthDays(childId, *first);
    const auto date = [](QDate day) { return dates::format(day, dates::DateText::MonthDayYear); };
    if (parser.isSet(json)) {
        QJsonArray list;
        for (const ScheduledDay &day : days) {
            QJsonArray blocks;
            for (const TaskBlock &block : day.blocks)
                blocks.append(QJsonObject{{QStringLiteral("begin"), block.begin.toString(QStringLiteral("HH:mm"))},
                                          {QStringLiteral("end"), block.end.toString(QStringLiteral("HH:mm"))},
                                          {QStringLiteral("minutes"), block.minutes()}});
            list.append(QJsonObject{{QStringLiteral("date"), date(day.date)},
                                    {QStringLiteral("marked"), day.marked},
                                    {QStringLiteral("blocks"), blocks}});
        }
        const QJsonObject document{{QStringLiteral("childId"), childId},
                                   {QStringLiteral("month"), first->toString(QStringLiteral("MM/yyyy"))},
                                   {QStringLiteral("days"), list}};
        context.out << QJsonDocument(document).toJson(QJsonDocument::Indented);
        return 0;
    }
    context.out << "Child " << childId << ", " << monthNames()[first->month() - 1] << " " << first->year() << "\n";
    if (days.isEmpty())
        context.out << "No day scheduled.\n";
    for (const ScheduledDay &day : days) {
        QStringList blocks;
        for (const TaskBlock &block : day.blocks)
            blocks.append(blockText(block));
        context.out << date(day.date) << "  " << day.date.toString(QStringLiteral("ddd")) << "  "
                    << (day.marked ? QStringLiteral("scheduled ") : QStringLiteral("not marked")) << "  "
                    << (blocks.isEmpty() ? QStringLiteral("(no blocks)") : blocks.join(QLatin1Char(' '))) << "\n";
    }
    return 0;
}

} // namespace ketora::cli
