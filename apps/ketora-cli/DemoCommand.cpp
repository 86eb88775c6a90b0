#include "CliCommands.h"

#include "base/Clock.h"
#include "base/Dates.h"
#include "demo/SampleCenter.h"
#include "store/DataFolder.h"

#include <QCommandLineParser>
#include <QDir>

#include <limits>
#include <optional>

namespace ketora::cli {

namespace {

// A whole-number option within its bounds, or nullopt after telling the user why not.
std::optional<qint64> boundedNumber(const QCommandLineParser &parser,
                                    const QCommandLineOption &option, qint64 least, qint64 most,
                                    CommandContext &context)
{
    bool ok = false;
    const QString text = parser.value(option);
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < least || value > most) {
        context.err << "ketora-cli demo: --" << option.names().constFirst()
                    << " must be a whole number from " << least << " to " << most << ", not \""
                    << text << "\".\n";
        return std::nullopt;
    }
    return value;
}

} // namespace

int runDemo(CommandContext &context)
{
    const QString usage = QStringLiteral(
        "Usage: ketora-cli demo DIR|URL [--families N] [--months M] [--seed S]\n\n"
        "Makes a sample center in DIR, or in the PostgreSQL database URL, which must hold no\n"
        "data files yet: center settings,\n"
        "classrooms and programs, rates of every billing type, N families with their children,\n"
        "sponsors and schedules, a few employees, the clock events of the last M months up to\n"
        "today (Monday to Friday), some payments in this year's ledger and a small chart of\n"
        "accounts. The same seed and today give the same rows; KETORA_TODAY=mm/dd/yyyy fixes\n"
        "today.\n\n");
    QCommandLineParser parser;
    const QCommandLineOption families(QStringLiteral("families"),
                                      QStringLiteral("Number of families (default 40)."),
                                      QStringLiteral("N"), QStringLiteral("40"));
    const QCommandLineOption months(
        QStringLiteral("months"),
        QStringLiteral("Months of clock events, this one included (default 3)."),
        QStringLiteral("M"), QStringLiteral("3"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Seed of the sample's chance (default 1)."),
                                  QStringLiteral("S"), QStringLiteral("1"));
    parser.addOptions({families, months, seed});
    parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("The new data folder."));
    if (auto exitCode = parseOptions(parser, context, usage))
        return *exitCode;
    if (parser.positionalArguments().size() != 1) {
        context.err << "ketora-cli demo: give exactly one folder.\n" << usage;
        return 2;
    }
    SampleCenterOptions options;
    const auto familyCount =
        boundedNumber(parser, families, 1, SampleCenterOptions::maxFamilies, context);
    const auto monthCount =
        boundedNumber(parser, months, 1, SampleCenterOptions::maxMonths, context);
    const auto seedValue =
        boundedNumber(parser, seed, 0, std::numeric_limits<quint32>::max(), context);
    if (!familyCount || !monthCount || !seedValue)
        return 2;
    options.families = static_cast<int>(*familyCount);
    options.months = static_cast<int>(*monthCount);
    options.seed = static_cast<quint32>(*seedValue);

    const QDate today = Clock::fromEnvironment().today();
    const DataFolder folder(parser.positionalArguments().constFirst());
    const SampleCenterSummary summary = makeSampleCenter(folder, options, today);
    const auto date = [](QDate day) {
        return dates::format(day, dates::DateText::MonthDayYear);
    };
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

} // namespace ketora::cli
