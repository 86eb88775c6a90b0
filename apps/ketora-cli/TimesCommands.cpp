#include "CliCommands.h"

#include "attendance/ClockTimes.h"
#include "attendance/StaffRatios.h"
#include "attendance/TimesReview.h"
#include "base/Dates.h"
#include "base/Clock.h"
#include "store/Database.h"
#include "store/Ddl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace ketora::cli {

namespace {

const char timesUsage[] =
    "Usage: ketora-cli times [--data DIR] (--child ID | --employee ID) --month mm/yyyy [--json]\n\n"
    "Prints a child's or an employee's clock times of a month as the times window shows\n"
    "them: a row per day (up to today in the current month), IN and OUT cells in pairs, an\n"
    "empty cell where a direction is missing, and after each day its stays in minutes.\n"
    "A month without a time file has no rows. Today is the system date, or KETORA_TODAY.\n\n"
    "Exit code 0 when printed; 1 when the person is not on file; 2 for a wrong command line.\n\n";

const char ratiosUsage[] =
    "Usage: ketora-cli ratios [--data DIR] --date mm/dd/yyyy --time HH:MM [--json]\n\n"
    "Prints, for each classroom, the staff and children present at that minute of the day,\n"
    "the ratio the classroom is set up for and the children per staff member present, and\n"
    "marks a classroom whose ratio is exceeded. A date whose month has no children's time\n"
    "file prints no classrooms.\n\n"
    "Exit code 0 when printed; 2 for a wrong command line.\n\n";

DataFolder folderFrom(const QCommandLineParser &parser, const QCommandLineOption &data)
{
    return DataFolder::resolve(parser.isSet(data) ? std::optional(parser.value(data)) : std::nullopt);
}

// "Last, First", or nullopt when the person is not on file.
std::optional<QString> personName(const DataFolder &folder, const PersonId &person)
{
    const Database database = Database::open(folder, person.kind.fileName());
    const auto row = database.selectFirst(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
            .arg(ddl::quoted(person.kind.lastNameField()), ddl::quoted(person.kind.firstNameField()),
                 ddl::quoted(person.kind.table()), ddl::quoted(person.kind.keyField())),
        {person.id});
    if (!row)
        return std::nullopt;
    return row->text(0).trimmed() + QStringLiteral(", ") + row->text(1).trimmed();
}

QString stayMinutes(const QList<ClockEvent> &events)
{
    QStringList stays;
    for (const Stay &stay : pairIntoStays(events)) {
        stays.append(stay.isComplete() ? QStringLiteral("%1 min").arg(stay.minutes())
                                       : QStringLiteral("incomplete"));
    }
    return stays.join(QStringLiteral(", "));
}

QList<ClockEvent> eventsOf(const TimesDay &day)
{
    QList<ClockEvent> events;
    for (const auto &cell : day.cells) {
        if (cell)
            events.append(*cell);
    }
    return events;
}

} // namespace

int runTimes(CommandContext &context)
{
    QCommandLineParser parser;
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("The data folder."), QStringLiteral("DIR"));
    const QCommandLineOption child(QStringLiteral("child"), QStringLiteral("The child (ChildID)."), QStringLiteral("ID"));
    const QCommandLineOption employee(QStringLiteral("employee"), QStringLiteral("The employee (EmployeeID)."), QStringLiteral("ID"));
    const QCommandLineOption month(QStringLiteral("month"), QStringLiteral("The month, mm/yyyy."), QStringLiteral("MONTH"));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print the month as JSON."));
    parser.addOptions({data, child, employee, month, json});
    if (auto exitCode = parseOptions(parser, context, QString::fromLatin1(timesUsage)))
        return *exitCode;
    if (parser.isSet(child) == parser.isSet(employee)) {
        context.err << "ketora-cli times: give either --child ID or --employee ID.\n";
        return 2;
    }
    bool numberRead = false;
    PersonId person{Person::of(parser.isSet(employee)),
                    parser.value(parser.isSet(child) ? child : employee).toLongLong(&numberRead)};
    if (!numberRead || person.id <= 0) {
        context.err << "ketora-cli times: the person's number must be a whole number above 0.\n";
        return 2;
    }
    const std::optional<QDate> first = parseMonth(parser.value(month));
    if (!first) {
        context.err << "ketora-cli times: give the month as mm/yyyy.\n";
        return 2;
    }
    const DataFolder folder = folderFrom(parser, data);
    const std::optional<QString> name = personName(folder, person);
    if (!name) {
        context.err << "ketora-cli times: " << person.kind.noun().toLower() << " "
                    << person.id << " is not on file.\n";
        return 1;
    }
    const TimesMonth times = readTimesMonth(folder, person, *first, Clock::fromEnvironment().today());
    const int pairs = std::max(1, times.pairCount());

    if (parser.isSet(json)) {
        QJsonArray days;
        for (const TimesDay &day : times.days) {
            QJsonArray cells;
            for (const auto &cell : day.cells) {
                cells.append(cell ? QJsonValue(QJsonObject{{QStringLiteral("time"), clockText(cell->time)},
                                                           {QStringLiteral("in"), cell->in},
                                                           {QStringLiteral("signerType"), cell->signerType}})
                                  : QJsonValue());
            }
            QJsonArray stays;
            for (const Stay &stay : pairIntoStays(eventsOf(day))) {
                stays.append(QJsonObject{
                    {QStringLiteral("in"), stay.arrival ? clockText(stay.arrival->time) : QJsonValue()},
                    {QStringLiteral("out"), stay.departure ? clockText(stay.departure->time) : QJsonValue()},
                    {QStringLiteral("minutes"), stay.isComplete() ? QJsonValue(stay.minutes()) : QJsonValue()}});
            }
            days.append(QJsonObject{{QStringLiteral("date"), dates::format(day.date, dates::DateText::MonthDayYear)},
                                    {QStringLiteral("cells"), cells},
                                    {QStringLiteral("stays"), stays}});
        }
        const QJsonObject result{
            {person.kind.isChild() ? QStringLiteral("childId") : QStringLiteral("employeeId"), person.id},
            {QStringLiteral("name"), *name},
            {QStringLiteral("month"), first->toString(QStringLiteral("MM/yyyy"))},
            {QStringLiteral("days"), days}};
        context.out << QJsonDocument(result).toJson(QJsonDocument::Indented);
        return 0;
    }

    context.out << *name << " (" << QLocale::c().standaloneMonthName(first->month()) << " "
                << first->year() << (person.kind.isEmployee() ? " Employee" : "") << ")\n";
    QString header = QStringLiteral("Date    ");
    for (int pair = 1; pair <= pairs; ++pair)
        header += QStringLiteral("  ") + QStringLiteral("In %1").arg(pair).leftJustified(6)
            + QStringLiteral("  ") + QStringLiteral("Out %1").arg(pair).leftJustified(6);
    context.out << header.trimmed() << "\n";
    for (const TimesDay &day : times.days) {
        QString line = dates::format(day.date, dates::DateText::ShortYear);
        for (int cell = 0; cell < 2 * pairs; ++cell) {
            const QString text = cell < day.cells.size() && day.cells[cell] ? clockText(day.cells[cell]->time)
                                                                             : QStringLiteral("--");
            line += QStringLiteral("  ") + text.leftJustified(6);
        }
        const QString stays = stayMinutes(eventsOf(day));
        context.out << line.trimmed() << (stays.isEmpty() ? QString() : QStringLiteral("   ") + stays) << "\n";
    }
    return 0;
}

int runRatios(CommandContext &context)
{
    QCommandLineParser parser;
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("The data folder."), QStringLiteral("DIR"));
    const QCommandLineOption date(QStringLiteral("date"), QStringLiteral("The date, mm/dd/yyyy."), QStringLiteral("DATE"));
    const QCommandLineOption time(QStringLiteral("time"), QStringLiteral("The minute of the day, HH:MM."), QStringLiteral("TIME"));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print the table as JSON."));
    parser.addOptions({data, date, time, json});
    if (auto exitCode = parseOptions(parser, context, QString::fromLatin1(ratiosUsage)))
        return *exitCode;
    const std::optional<QDate> day = dates::parse(parser.value(date), dates::DateText::MonthDayYear);
    const std::optional<QTime> minute = readClockTime(parser.value(time));
    if (!day || !minute || parser.value(time).size() != 5) {
        context.err << "ketora-cli ratios: give --date mm/dd/yyyy and --time HH:MM (00:00 to 23:59).\n";
        return 2;
    }
    const StaffRatioTable table = staffRatiosAt(folderFrom(parser, data), *day, *minute);

    if (parser.isSet(json)) {
        QJsonArray classrooms;
        for (const ClassroomRatio &room : table.classrooms) {
            classrooms.append(QJsonObject{{QStringLiteral("classroom"), room.classroom},
                                          {QStringLiteral("classroomId"), room.classroomId},
                                          {QStringLiteral("teachers"), room.staff},
                                          {QStringLiteral("children"), room.children},
                                          {QStringLiteral("ratio"), ratioText(room.setRatio)},
                                          {QStringLiteral("current"), room.currentText()},
                                          {QStringLiteral("exceeded"), room.exceeded()}});
        }
        QJsonObject result{{QStringLiteral("date"), dates::format(*day, dates::DateText::MonthDayYear)},
                           {QStringLiteral("time"), clockText(*minute)},
                           {QStringLiteral("classrooms"), classrooms}};
        if (table.hasTimes) {
            result.insert(QStringLiteral("total"), QJsonObject{{QStringLiteral("teachers"), table.staffTotal},
                                                               {QStringLiteral("children"), table.childTotal}});
        }
        context.out << QJsonDocument(result).toJson(QJsonDocument::Indented);
        return 0;
    }

    context.out << "Staff ratios on " << dates::format(*day, dates::DateText::MonthDayYear) << " at "
                << clockText(*minute) << "\n";
    if (!table.hasTimes) {
        context.out << "No children's times are on file for that month.\n";
        return 0;
    }
    context.out << QStringLiteral("%1 %2 %3 %4 %5").arg(QStringLiteral("Classroom"), -15)
                       .arg(QStringLiteral("Teachers"), 8).arg(QStringLiteral("Children"), 8)
                       .arg(QStringLiteral("Ratio"), 6).arg(QStringLiteral("Current"), 7)
                << "\n";
    for (const ClassroomRatio &room : table.classrooms) {
        context.out << QStringLiteral("%1 %2 %3 %4 %5").arg(room.classroom, -15).arg(room.staff, 8)
                           .arg(room.children, 8).arg(ratioText(room.setRatio), 6)
                           .arg(room.currentText(), 7)
                    << (room.exceeded() ? "  exceeded" : "") << "\n";
    }
    context.out << QStringLiteral("%1 %2 %3").arg(QStringLiteral("TOTAL"), -15).arg(table.staffTotal, 8)
                       .arg(table.childTotal, 8)
                << "\n";
    return 0;
}

} // namespace ketora::cli
