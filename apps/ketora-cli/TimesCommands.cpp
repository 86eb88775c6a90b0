/*
 * Registers the times and ratios commands. Each run function declares its options on a
 * CommandLine, parses, reads the required values, and then prints either a plain-text table or one
 * JSON document through JsonWriter. times looks the person up by ID in their kind's file and
 * refuses one who is not on file. It then reads the month's clock times and prints each day's
 * cells and the stays paired from them. ratios asks staffRatiosAt for one date and minute and
 * prints each classroom's counts, ratio and exceeded mark, plus totals. Both return 0 once
 * printed, and anything thrown is left for runCommand to turn into a message and an exit code.
 */
#include "Command.h"
#include "CommandLine.h"
#include "JsonWriter.h"

#include "base/ClockTime.h"
#include "attendance/StaffRatios.h"
#include "attendance/TimesReview.h"
#include "base/Dates.h"
#include "base/Clock.h"
#include "store/Database.h"
#include "store/Ddl.h"

#include <QLocale>

namespace ketora::cli {

namespace {

// Printed first by --help, ahead of the parser's option list; the exit codes it promises are the
// Refusal thrown in runTimes (1) and a UsageError (2), as runCommand maps them.
const char timesUsage[] =
    "Usage: ketora-cli times [--data DIR] (--child ID | --employee ID) --month mm/yyyy [--json]\n\n"
    "Prints a child's or an employee's clock times of a month as the times window shows\n"
    "them: a row per day (up to today in the current month), IN and OUT cells in pairs, an\n"
    "empty cell where a direction is missing, and after each day its stays in minutes.\n"
    "A month without a time file has no rows. Today is the system date, or KETORA_TODAY.\n\n"
    "Exit code 0 when printed; 1 when the person is not on file; 2 for a wrong command line.\n\n";

// Printed first by --help; ratios throws no Refusal of its own, so only a parse failure gives exit
// 2.
const char ratiosUsage[] =
    "Usage: ketora-cli ratios [--data DIR] --date mm/dd/yyyy --time HH:MM [--json]\n\n"
    "Prints, for each classroom, the staff and children present at that minute of the day,\n"
    "the ratio the classroom is set up for and the children per staff member present, and\n"
    "marks a classroom whose ratio is exceeded. A date whose month has no children's time\n"
    "file prints no classrooms.\n\n"
    "Exit code 0 when printed; 2 for a wrong command line.\n\n";

// "Last, First", or nullopt when the person is not on file.
std::optional<QString> personName(const DataFolder &folder, const PersonId &person)
{
    // The file comes from the person's kind, so one query serves both children and employees.
    const Database database = Database::open(folder, person.kind.fileName());
    // Table and field names come from the kind and are quoted with ddl::quoted; only the ID is
    // bound as a parameter.
    const auto row = database.selectFirst(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
            .arg(ddl::quoted(person.kind.lastNameField()), ddl::quoted(person.kind.firstNameField()),
                 ddl::quoted(person.kind.table()), ddl::quoted(person.kind.keyField())),
        {person.id});
    // No row for that key means the person is not on file.
    if (!row)
        return std::nullopt;
    // Each part is trimmed before joining, so "Smith  " and " Ann" give "Smith, Ann".
    return row->text(0).trimmed() + QStringLiteral(", ") + row->text(1).trimmed();
}

// Joins one entry per stay: "N min" for a complete stay, "incomplete" otherwise. For example, two
// complete stays of 180 and 45 minutes give "180 min, 45 min". It returns an empty string when the
// day pairs into no stays, and runTimes then prints no stays column.
QString stayMinutes(const QList<ClockEvent> &events)
{
    QStringList stays;
    for (const Stay &stay : pairIntoStays(events)) {
        stays.append(stay.isComplete() ? QStringLiteral("%1 min").arg(stay.minutes())
                                       : QStringLiteral("incomplete"));
    }
    return stays.join(QStringLiteral(", "));
}

// Drops the empty cells, so pairIntoStays sees only the recorded events, in cell order.
QList<ClockEvent> eventsOf(const TimesDay &day)
{
    QList<ClockEvent> events;
    for (const auto &cell : day.cells) {
        if (cell)
            events.append(*cell);
    }
    return events;
}

int runTimes(CommandContext &context)
{
    CommandLine line(context, QStringLiteral("times"), QString::fromLatin1(timesUsage));
    line.takeDataFolder();
    const auto child = line.option(QStringLiteral("child"), QStringLiteral("The child (ChildID)."), kinds::recordNumber());
    const auto employee = line.option(QStringLiteral("employee"), QStringLiteral("The employee (EmployeeID)."),
                                      kinds::recordNumber());
    const auto month = line.option(QStringLiteral("month"), QStringLiteral("The month."), kinds::month());
    line.takeJson();
    if (const auto exitCode = line.parse())
        return *exitCode;
    // Exactly one of the two must be given; both or neither ends here, because wrong() throws
    // UsageError (exit 2).
    if (line.isSet(child) == line.isSet(employee))
        line.wrong(QStringLiteral("give either --child ID or --employee ID."));
    // The kind follows which option is set; required() throws UsageError when the ID is not a
    // number above 0.
    const PersonId person{Person::of(line.isSet(employee)), line.required(line.isSet(child) ? child : employee)};
    // The month is read as its first day, so "03/2024" gives 03/01/2024.
    const QDate first = line.required(month);
    const DataFolder folder = line.dataFolder();
    // The lookup comes before reading times, so an unknown person is refused before anything is
    // printed.
    const std::optional<QString> name = personName(folder, person);
    if (!name) {
        // refusal() prefixes "ketora-cli times: "; runCommand prints that text and exits 1.
        throw line.refusal(QStringLiteral("%1 %2 is not on file.").arg(person.kind.noun().toLower()).arg(person.id));
    }
    // Today comes from Clock::fromEnvironment, which the usage ties to the system date or
    // KETORA_TODAY.
    const TimesMonth times = readTimesMonth(folder, person, first, Clock::fromEnvironment().today());
    // At least one In/Out pair, so even a month with no rows keeps an "In 1 Out 1" header.
    const int pairs = std::max(1, times.pairCount());

    // The JSON branch returns before any plain text is written.
    if (line.json()) {
        JsonWriter json(context.out);
        json.beginObject();
        // The key name follows the kind, so a consumer can tell children from employees.
        json.key(person.kind.isChild() ? QStringLiteral("childId") : QStringLiteral("employeeId"))
            .value(person.id);
        json.key(QStringLiteral("name")).value(*name);
        json.key(QStringLiteral("month")).value(first.toString(QStringLiteral("MM/yyyy")));
        json.key(QStringLiteral("days")).beginArray();
        for (const TimesDay &day : times.days) {
            json.beginObject();
            json.key(QStringLiteral("date")).value(dates::format(day.date, dates::DateText::MonthDayYear));
            json.key(QStringLiteral("cells")).beginArray();
            for (const auto &cell : day.cells) {
                // A missing direction is written as null rather than skipped, so cell positions
                // keep their In/Out pairing.
                if (!cell) {
                    json.null();
                    continue;
                }
                json.beginObject();
                json.key(QStringLiteral("time")).value(clockText(cell->time));
                json.key(QStringLiteral("in")).boolean(cell->in);
                json.key(QStringLiteral("signerType")).value(cell->signerType);
                json.endObject();
            }
            json.endArray();
            json.key(QStringLiteral("stays")).beginArray();
            // Stays are paired from the same events the text output uses; a missing end becomes
            // null, and minutes are null unless the stay is complete.
            for (const Stay &stay : pairIntoStays(eventsOf(day))) {
                json.beginObject();
                json.key(QStringLiteral("in"));
                // The conditional is used only for its call; both branches return the same
                // JsonWriter reference.
                stay.arrival ? json.value(clockText(stay.arrival->time)) : json.null();
                json.key(QStringLiteral("out"));
                stay.departure ? json.value(clockText(stay.departure->time)) : json.null();
                json.key(QStringLiteral("minutes"));
                stay.isComplete() ? json.value(stay.minutes()) : json.null();
                json.endObject();
            }
            json.endArray();
            json.endObject();
        }
        json.endArray();
        json.endObject();
        return 0;
    }

    // The C locale keeps the month name English whatever the system locale is.
    context.out << *name << " (" << QLocale::c().standaloneMonthName(first.month()) << " "
                << first.year() << (person.kind.isEmployee() ? " Employee" : "") << ")\n";
    QString header = QStringLiteral("Date    ");
    // Each pair adds two columns, six characters wide after two spaces. For example, pairs = 2
    // gives "Date      In 1    Out 1   In 2    Out 2", trimmed at the end.
    for (int pair = 1; pair <= pairs; ++pair)
        header += QStringLiteral("  ") + QStringLiteral("In %1").arg(pair).leftJustified(6)
            + QStringLiteral("  ") + QStringLiteral("Out %1").arg(pair).leftJustified(6);
    context.out << header.trimmed() << "\n";
    for (const TimesDay &day : times.days) {
        QString line = dates::format(day.date, dates::DateText::ShortYear);
        // Every day prints 2 * pairs cells. A cell past the day's list or left empty prints "--",
        // so the columns line up across days.
        for (int cell = 0; cell < 2 * pairs; ++cell) {
            const QString text = cell < day.cells.size() && day.cells[cell] ? clockText(day.cells[cell]->time)
                                                                             : QStringLiteral("--");
            line += QStringLiteral("  ") + text.leftJustified(6);
        }
        const QString stays = stayMinutes(eventsOf(day));
        // trimmed() removes the last cell's padding; the stays follow after three spaces only when
        // there are any.
        context.out << line.trimmed() << (stays.isEmpty() ? QString() : QStringLiteral("   ") + stays) << "\n";
    }
    return 0;
}

int runRatios(CommandContext &context)
{
    CommandLine line(context, QStringLiteral("ratios"), QString::fromLatin1(ratiosUsage));
    line.takeDataFolder();
    const auto date = line.option(QStringLiteral("date"), QStringLiteral("The date."), kinds::date());
    const auto time = line.option(QStringLiteral("time"), QStringLiteral("The minute of the day."), kinds::clockTime());
    line.takeJson();
    if (const auto exitCode = line.parse())
        return *exitCode;
    const QDate day = line.required(date);
    const QTime minute = line.required(time);
    // One table serves both outputs; hasTimes tells whether the month has a children's time file.
    const StaffRatioTable table = staffRatiosAt(line.dataFolder(), day, minute);

    if (line.json()) {
        JsonWriter json(context.out);
        json.beginObject();
        json.key(QStringLiteral("date")).value(dates::format(day, dates::DateText::MonthDayYear));
        json.key(QStringLiteral("time")).value(clockText(minute));
        json.key(QStringLiteral("classrooms")).beginArray();
        for (const ClassroomRatio &room : table.classrooms) {
            json.beginObject();
            json.key(QStringLiteral("classroom")).value(room.classroom);
            json.key(QStringLiteral("classroomId")).value(room.classroomId);
            json.key(QStringLiteral("teachers")).value(room.staff);
            json.key(QStringLiteral("children")).value(room.children);
            json.key(QStringLiteral("ratio")).value(ratioText(room.setRatio));
            json.key(QStringLiteral("current")).value(room.currentText());
            json.key(QStringLiteral("exceeded")).boolean(room.exceeded());
            json.endObject();
        }
        json.endArray();
        // Totals are written only when the month has times, matching the text output's early stop.
        if (table.hasTimes) {
            json.key(QStringLiteral("total")).beginObject();
            json.key(QStringLiteral("teachers")).value(table.staffTotal);
            json.key(QStringLiteral("children")).value(table.childTotal);
            json.endObject();
        }
        json.endObject();
        return 0;
    }

    context.out << "Staff ratios on " << dates::format(day, dates::DateText::MonthDayYear) << " at "
                << clockText(minute) << "\n";
    // Without times, the text output ends after the title line with this notice.
    if (!table.hasTimes) {
        context.out << "No children's times are on file for that month.\n";
        return 0;
    }
    // A negative field width in QString::arg left-aligns and a positive one right-aligns; these
    // widths match the rows below.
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
    // The total row fills only the first three columns.
    context.out << QStringLiteral("%1 %2 %3").arg(QStringLiteral("TOTAL"), -15).arg(table.staffTotal, 8)
                       .arg(table.childTotal, 8)
                << "\n";
    return 0;
}

// Built during static initialization, before main; no draws function is given, so it stays
// nullptr, which Command.h reads as never drawing.
const CommandRegistration times({QStringLiteral("times"),
                                 QStringLiteral("Print a child's or an employee's clock times of a month."), runTimes});
const CommandRegistration ratios({QStringLiteral("ratios"),
                                  QStringLiteral("Print each classroom's staff and children at a minute of a day."),
                                  runRatios});

} // namespace

} // namespace ketora::cli
