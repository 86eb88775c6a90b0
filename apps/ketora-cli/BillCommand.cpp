/*
 * Implements the bill command by turning the command line into a BillingRequest, running it
 * through runBilling and printing the result as text lines or JSON. The request holds the period,
 * the post, print and tuition flags, the pre-answered questions, today, and the chosen families
 * and children. Named children are first resolved to their families, which narrows those families
 * to just the named children, while families named with --family keep all their billable children.
 * A refusal, an unanswered question or a family that could not be posted ends with exit code 1.
 * With --pdf, the run's billing sheets are then written through the shared report writer.
 */
#include "Command.h"
#include "CommandLine.h"
#include "JsonWriter.h"
#include "ReportCommand.h"

#include "base/Clock.h"
#include "billing/BillingChoices.h"
#include "billing/BillingRun.h"
#include "people/FamilyLookup.h"

#include <QSet>

#include <algorithm>

namespace ketora::cli {

namespace {

const QString usage = QStringLiteral(
    "Usage: ketora-cli bill [--data DIR] --period \"mm-dd-yyyy to mm-dd-yyyy\"\n"
    "                       [--family ID]... [--child ID]... [--post] [--print] [--tuitions]\n"
    "                       [--pdf FILE] [--yes] [--json] [--timing]\n\n"
    "Bills families for a period exactly as the billing window does, and prints the result\n"
    "list. With no --family and no --child every active family is billed with all its\n"
    "children. --family bills a family with all its children; --child bills that child's\n"
    "family with only the children named (the family is still posted). --post stores the\n"
    "charges (billing history and the family and subsidy ledgers) and ends the list with\n"
    "the families posted and the amounts of their ledger rows; --print fills the\n"
    "statement tables; without either nothing is stored. --pdf FILE fills them and writes\n"
    "the billing sheets of the run to FILE, as the billing window prints them. Today is the\n"
    "system date, or KETORA_TODAY (mm/dd/yyyy). --timing prints on stderr where the run's\n"
    "time went: reading its input rows, the preview's work (reading and billing) and, with\n"
    "--post, the whole run.\n\n"
    "--yes answers yes to the questions the billing window asks before it posts:\n"
    "  - posting a period that ends next year (\"WARNING!\");\n"
    "  - posting a run that would bill every family $0.00 (a period typed in the wrong\n"
    "    year, or a month whose attendance was never recorded).\n"
    "Without --yes such a posting prints the question, stores nothing and exits 1.\n"
    "A posting is refused when a month of the period that has begun has no attendance file\n"
    "(Time<mm><yy>.MDB); a preview then prints that on stderr and goes on.\n\n"
    "Exit code 0 when the run completed with every family posted; 1 when it was refused,\n"
    "asked a question --yes was not given for, or a family could not be posted; 2 for a\n"
    "wrong command line.\n\n");

// Maps each clocking kind to the fixed word used in the JSON output. Stays breaks out to the
// return after the switch, which also covers any value not listed.
QString clockingText(DayBill::Clocking clocking)
{
    switch (clocking) {
    case DayBill::Clocking::NoEvents:
        return QStringLiteral("none");
    case DayBill::Clocking::SingleEvent:
        return QStringLiteral("singleEvent");
    case DayBill::Clocking::BrokenSequence:
        return QStringLiteral("brokenSequence");
    case DayBill::Clocking::Stays:
        break;
    }
    return QStringLiteral("stays");
}

// Writes one JSON object: the period, each billed child with its per-day detail, the center totals
// and the families not posted. Dates are written month, day, year through dates::format.
void writeJson(QTextStream &out, const BillingRequest &request, const BillingResult &result)
{
    const auto date = [](QDate day) { return dates::format(day, dates::DateText::MonthDayYear); };
    JsonWriter json(out);
    json.beginObject();
    json.key(QStringLiteral("period")).beginObject();
    json.key(QStringLiteral("start")).value(date(request.period.first));
    json.key(QStringLiteral("end")).value(date(request.period.last));
    json.endObject();
    json.key(QStringLiteral("children")).beginArray();
    for (const ChildBill &child : result.children) {
        json.beginObject();
        json.key(QStringLiteral("childId")).value(child.childId);
        json.key(QStringLiteral("clientId")).value(child.clientId);
        // At child level "minutes" holds periodMinutes, the period's total, while the same key
        // inside each day holds that day's minutes.
        json.key(QStringLiteral("minutes")).value(child.periodMinutes);
        json.key(QStringLiteral("care")).value(child.care);
        json.key(QStringLiteral("extras")).value(child.extras);
        json.key(QStringLiteral("subsidy")).value(child.subsidy);
        json.key(QStringLiteral("dollarDiscount")).value(child.dollarDiscount);
        json.key(QStringLiteral("days")).beginArray();
        for (const DayBill &day : child.days) {
            json.beginObject();
            json.key(QStringLiteral("date")).value(date(day.date));
            json.key(QStringLiteral("minutes")).value(day.minutes);
            json.key(QStringLiteral("care")).value(day.care);
            json.key(QStringLiteral("subsidy")).value(day.subsidy);
            json.key(QStringLiteral("extra")).value(day.extra);
            json.key(QStringLiteral("rateLabel")).value(day.rateLabel);
            json.key(QStringLiteral("subsidyLabel")).value(day.subsidyLabel);
            json.key(QStringLiteral("clocking")).value(clockingText(day.clocking));
            json.key(QStringLiteral("attendedSeconds")).value(day.attendedSeconds);
            json.endObject();
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
    json.key(QStringLiteral("centerCharges")).value(result.centerCharges);
    json.key(QStringLiteral("centerSubsidy")).value(result.centerSubsidy);
    // Each family that could not be posted is listed with its reason. Any entry here makes the
    // command exit 1.
    json.key(QStringLiteral("notPosted")).beginArray();
    for (const FamilyNotPosted &family : result.notPosted) {
        json.beginObject();
        json.key(QStringLiteral("clientId")).value(family.clientId);
        json.key(QStringLiteral("reason")).value(family.reason);
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

// The family each named child belongs to; a child that is not an active child of an active
// family is refused.
QHash<qint64, qint64> familiesOfChildren(const DataFolder &folder, const QList<qint64> &childIds,
                                         const CommandLine &line)
{
    QHash<qint64, qint64> families;
    for (qint64 childId : childIds) {
        const std::optional<qint64> clientId = clientOfChild(folder, childId);
        // A child with no family gets an empty list, so the any_of below fails and the child is
        // refused like an inactive one. This also keeps *clientId from being read when
        // clientOfChild found nothing.
        const QList<ChosenChild> billable = clientId ? billingChildren(folder, *clientId) : QList<ChosenChild>();
        const bool active = std::any_of(billable.cbegin(), billable.cend(),
                                        [childId](const ChosenChild &child) { return child.childId == childId; });
        if (!active)
            throw line.refusal(QStringLiteral("there is no active child %1.").arg(childId));
        // Keyed by child, so the caller can both collect the families to bill and test whether a
        // given child was named.
        families.insert(childId, *clientId);
    }
    return families;
}

int runBill(CommandContext &context)
{
    CommandLine line(context, QStringLiteral("bill"), usage);
    line.takeDataFolder();
    const auto period = line.option(QStringLiteral("period"), QStringLiteral("The billing period."), kinds::billingPeriod());
    const auto family = line.option(QStringLiteral("family"), QStringLiteral("Bill this family (ClientID)."),
                                    kinds::recordNumber());
    const auto child = line.option(QStringLiteral("child"), QStringLiteral("Bill this child (ChildID)."),
                                   kinds::recordNumber());
    const QCommandLineOption post = line.flag(QStringLiteral("post"), QStringLiteral("Store the charges."));
    const QCommandLineOption print = line.flag(QStringLiteral("print"), QStringLiteral("Fill the statement tables."));
    const QCommandLineOption pdf = line.textOption(QStringLiteral("pdf"),
                                                   QStringLiteral("Write the billing sheets to this PDF file."),
                                                   QStringLiteral("FILE"));
    const QCommandLineOption tuitions = line.flag(QStringLiteral("tuitions"), QStringLiteral("Charge tuitions."));
    const QCommandLineOption yes = line.flag(QStringLiteral("yes"),
                                             QStringLiteral("Answer yes to the run's questions (see above)."));
    line.takeJson();
    const QCommandLineOption timing = line.flag(QStringLiteral("timing"),
                                                QStringLiteral("Print the run's times on stderr."));
    if (const auto exitCode = line.parse())
        return *exitCode;
    line.takeNoArguments();
    const dates::Period chosenPeriod = line.required(period);
    const QList<qint64> familyIds = line.values(family);
    const QList<qint64> childIds = line.values(child);

    const DataFolder folder = line.dataFolder();
    BillingRequest request;
    request.period = chosenPeriod;
    request.post = line.isSet(post);
    // --pdf needs the statement tables filled, so it turns on printing even without --print.
    request.print = line.isSet(print) || line.isSet(pdf);
    request.tuitions = line.isSet(tuitions);
    // --yes pre-answers both questions at once. Without it, a run that would ask comes back as
    // AskFirst.
    if (line.isSet(yes))
        request.answeredYes = {BillingQuestion::PostIntoNextYear, BillingQuestion::PostNothing};
    request.today = Clock::fromEnvironment().today();

    // Named children are resolved before the family list is read, so a missing or inactive child
    // is refused before any billing work starts.
    const QHash<qint64, qint64> childFamilies = familiesOfChildren(folder, childIds, line);
    const QList<BillingFamily> listed = billingFamilies(folder);
    // The families to bill are the union of the --family IDs and the families of the --child IDs.
    // For example, --family 5 --child 42, where child 42 belongs to family 9, chooses {5, 9}.
    QSet<qint64> chosenFamilies(familyIds.cbegin(), familyIds.cend());
    for (qint64 clientId : childFamilies)
        chosenFamilies.insert(clientId);
    // With no --family and no --child every listed family is billed, and allFamiliesSelected
    // passes that fact on to runBilling.
    const bool everyone = chosenFamilies.isEmpty();
    request.allFamiliesSelected = everyone;
    QSet<qint64> known;
    // request.families follows the order of billingFamilies, not the order the IDs were typed.
    // known collects every listed family for the check further down.
    for (const BillingFamily &entry : listed) {
        known.insert(entry.clientId);
        if (!everyone && !chosenFamilies.contains(entry.clientId))
            continue;
        request.families.append(entry.clientId);
    }
    const QHash<qint64, QList<ChosenChild>> children = billingChildren(folder, request.families);
    for (qint64 clientId : std::as_const(request.families)) {
        // Naming a child narrows its family to the children named.
        const bool narrowed = std::find(childFamilies.cbegin(), childFamilies.cend(), clientId)
            != childFamilies.cend();
        // With --family 5 --child 42 (family 9), only child 42 of family 9 is added, while family
        // 5 keeps all its children. A family given with --family that also has a named child is
        // still narrowed to the named children.
        for (const ChosenChild &chosen : children.value(clientId)) {
            if (!narrowed || childFamilies.contains(chosen.childId))
                request.children.insert(chosen.childId, chosen);
        }
    }
    // An --family ID absent from billingFamilies is refused. IDs that came from --child were
    // already checked in familiesOfChildren.
    for (qint64 clientId : familyIds) {
        if (!known.contains(clientId))
            throw line.refusal(QStringLiteral("there is no active family %1.").arg(clientId));
    }

    BillingResult result;
    // Refusals raised inside runBilling are printed on stderr and give exit code 1. Refusals
    // thrown by the command-line checks above happen outside this block.
    try {
        result = runBilling(folder, request);
    } catch (const Refusal &refusal) {
        context.err << refusal.text() << "\n";
        return 1;
    }
    // The run asked a question that --yes did not pre-answer. Its text is printed and the command
    // stops before printing any list or writing a PDF.
    if (result.outcome == BillingResult::Outcome::AskFirst) {
        context.err << result.question << "\n"
                    << "Give --yes to post anyway.\n";
        return 1;
    }
    for (const QString &warning : std::as_const(result.warnings))
        context.err << warning << "\n";
    if (line.isSet(timing)) {
        const BillingTimings &times = result.timings;
        // The preview time is reading plus billing, and the whole-run figure adds storing only
        // when posting; otherwise -1 is passed. For example, reading 0.4 and billing 1.1 give a
        // preview of 1.5, and with storing 0.5 the whole run is 2.0.
        const double preview = times.reading + times.billing;
        for (const QString &text : timingLines(times.reading, preview, request.post ? preview + times.storing : -1))
            context.err << text << "\n";
    }
    if (line.json()) {
        writeJson(context.out, request, result);
    } else {
        // Plain output is the run's own result lines, followed by one line for each family not
        // posted.
        for (const QString &line : result.lines)
            context.out << line << "\n";
        for (const FamilyNotPosted &notPosted : result.notPosted)
            context.out << "Family " << notPosted.clientId << " was not posted: " << notPosted.reason << "\n";
    }
    if (line.isSet(pdf)) {
        // The sheets come from the run's own report file, selection and caption, so the PDF shows
        // the run just billed. The CSV path is empty, so only the PDF is written.
        const ReportJob sheets{result.reportFile, result.reportSelection, QString(), result.reportCaption};
        // A non-zero exit code from the report writer is returned in place of the posting result.
        if (const int exitCode = writeReport(context, folder, sheets, line.text(pdf), QString()))
            return exitCode;
    }
    // Exit 1 when any family was not posted, even though the rest of the run completed and was
    // printed.
    return result.notPosted.isEmpty() ? 0 : 1;
}

const CommandRegistration registration({QStringLiteral("bill"),
                                        QStringLiteral("Bill families for a period, as the billing window does."),
                                        runBill, drawsWithPdf});

} // namespace

} // namespace ketora::cli
