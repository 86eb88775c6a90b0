/*
 * Builds a sample center in a new folder or database. It reads the family, month and seed options
 * within their ranges, fills SampleCenterOptions, and calls makeSampleCenter with today's date
 * from Clock::fromEnvironment. It then prints the counts and clock-event span from the returned
 * summary, followed by the folder's description. The static CommandRegistration at the end makes
 * the command known.
 */
#include "Command.h"
#include "CommandLine.h"

#include "base/Clock.h"
#include "base/Dates.h"
#include "demo/SampleCenter.h"
#include "store/DataFolder.h"

#include <QDir>

#include <limits>

namespace ketora::cli {

namespace {

const QString usage = QStringLiteral(
    "Usage: ketora-cli demo DIR|URL [--families N] [--months M] [--seed S]\n\n"
    "Makes a sample center in DIR, or in the PostgreSQL database URL, which must hold no\n"
    "data files yet: center settings,\n"
    "classrooms and programs, rates of every billing type, N families with their children,\n"
    "sponsors and schedules, a few employees, the clock events of the last M months up to\n"
    "today (Monday to Friday), some payments in this year's ledger and a small chart of\n"
    "accounts. The same seed and today give the same rows; KETORA_TODAY=mm/dd/yyyy fixes\n"
    "today.\n\n"
    "Exit code 0 when made; 1 when DIR or URL already holds data files or cannot be written;\n"
    "2 for a wrong command line.\n\n");

int runDemo(CommandContext &context)
{
    CommandLine line(context, QStringLiteral("demo"), usage);
    // Each option carries its allowed range and a default text, so a value outside 1 to
    // maxFamilies is turned away by the command line before any data is made.
    const auto families = line.option(QStringLiteral("families"), QStringLiteral("Number of families (default 40)."),
                                      kinds::wholeNumber(1, SampleCenterOptions::maxFamilies), QStringLiteral("40"));
    const auto months = line.option(QStringLiteral("months"),
                                    QStringLiteral("Months of clock events, this one included (default 3)."),
                                    kinds::wholeNumber(1, SampleCenterOptions::maxMonths, QStringLiteral("M")),
                                    QStringLiteral("3"));
    // The seed range is exactly that of quint32, so the cast to quint32 below keeps every accepted
    // value unchanged.
    const auto seed = line.option(QStringLiteral("seed"), QStringLiteral("Seed of the sample's chance (default 1)."),
                                  kinds::wholeNumber(0, std::numeric_limits<quint32>::max(), QStringLiteral("S")),
                                  QStringLiteral("1"));
    line.positional(QStringLiteral("DIR"), QStringLiteral("The new data folder."));
    if (const auto exitCode = line.parse())
        return *exitCode;
    // No folder, or more than one, is a usage error; the single positional argument becomes the
    // DataFolder.
    if (line.positionalArguments().size() != 1)
        line.wrong(QStringLiteral("give exactly one folder."));
    SampleCenterOptions options;
    // line.required yields the parsed value, which the defaults above make present. The ranges
    // above keep families and months within int, so these casts keep each value unchanged.
    options.families = static_cast<int>(line.required(families));
    options.months = static_cast<int>(line.required(months));
    options.seed = static_cast<quint32>(line.required(seed));

    const QDate today = Clock::fromEnvironment().today();
    const DataFolder folder(line.positionalArguments().constFirst());
    const SampleCenterSummary summary = makeSampleCenter(folder, options, today);
    // Both ends of the clock-event span print in MonthDayYear form through this helper.
    const auto date = [](QDate day) {
        return dates::format(day, dates::DateText::MonthDayYear);
    };
    // Every count printed comes from the summary makeSampleCenter returned; nothing here reads the
    // folder again.
    context.out << "Families: " << summary.families << " (" << summary.activeFamilies
                << " active), children: " << summary.children << " (" << summary.activeChildren
                << " active), employees: " << summary.employees << " (" << summary.activeEmployees
                << " active)\n"
                << "Rates: " << summary.parentRates << " parent, " << summary.subsidyRates
                << " subsidy; payments: " << summary.payments << "\n"
                << "Clock events " << date(summary.firstEventDay) << " to "
                << date(summary.lastEventDay) << ": " << summary.childEvents << " of children, "
                << summary.employeeEvents << " of employees\n"
                << folder.description() << "\n";
    return 0;
}

const CommandRegistration registration({QStringLiteral("demo"),
                                        QStringLiteral("Make a sample center with families, rates, schedules and "
                                                       "attendance."),
                                        runDemo});

} // namespace

} // namespace ketora::cli
