#include "CliCommands.h"
#include "JsonWriter.h"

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
    "charges (billing history and the family and subsidy ledgers), --print fills the\n"
    "statement tables; without either nothing is stored. --pdf FILE fills them and writes\n"
    "the billing sheets of the run to FILE, as the billing window prints them. Posting a\n"
    "period that ends next year needs --yes. Today is the system date, or KETORA_TODAY\n"
    "(mm/dd/yyyy). --timing prints on stderr where the run's time went: reading its input\n"
    "rows, the preview's work (reading and billing) and, with --post, the whole run.\n\n"
    "Exit code 0 when the run completed with every family posted; 1 when it was refused or\n"
    "a family could not be posted; 2 for a wrong command line.\n\n");

std::optional<QList<qint64>> numbers(const QStringList &texts, CommandContext &context,
                                     const char *what)
{
    QList<qint64> result;
    for (const QString &text : texts) {
        bool ok = false;
        const qint64 number = text.toLongLong(&ok);
        if (!ok || number <= 0) {
            context.err << "ketora-cli bill: " << what << " must be a number, not \"" << text << "\".\n";
            return std::nullopt;
        }
        result.append(number);
    }
    return result;
}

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
            json.key(QStringLiteral("status")).value(day.status);
            json.endObject();
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
    json.key(QStringLiteral("centerCharges")).value(result.centerCharges);
    json.key(QStringLiteral("centerSubsidy")).value(result.centerSubsidy);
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

// The family each named child belongs to, or nullopt (with a message) for a child that is
// not an active child of an active family.
std::optional<QHash<qint64, qint64>> familiesOfChildren(const DataFolder &folder,
                                                        const QList<qint64> &childIds,
                                                        CommandContext &context)
{
    QHash<qint64, qint64> families;
    for (qint64 childId : childIds) {
        const std::optional<qint64> clientId = clientOfChild(folder, childId);
        const QList<ChosenChild> billable = clientId ? billingChildren(folder, *clientId) : QList<ChosenChild>();
        const bool active = std::any_of(billable.cbegin(), billable.cend(),
                                        [childId](const ChosenChild &child) { return child.childId == childId; });
        if (!active) {
            context.err << "ketora-cli bill: there is no active child " << childId << ".\n";
            return std::nullopt;
        }
        families.insert(childId, *clientId);
    }
    return families;
}

} // namespace

int runBill(CommandContext &context)
{
    QCommandLineParser parser;
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("The data folder."), QStringLiteral("DIR"));
    const QCommandLineOption period(QStringLiteral("period"), QStringLiteral("The billing period."), QStringLiteral("PERIOD"));
    const QCommandLineOption family(QStringLiteral("family"), QStringLiteral("Bill this family (ClientID)."), QStringLiteral("ID"));
    const QCommandLineOption child(QStringLiteral("child"), QStringLiteral("Bill this child (ChildID)."), QStringLiteral("ID"));
    const QCommandLineOption post(QStringLiteral("post"), QStringLiteral("Store the charges."));
    const QCommandLineOption print(QStringLiteral("print"), QStringLiteral("Fill the statement tables."));
    const QCommandLineOption tuitions(QStringLiteral("tuitions"), QStringLiteral("Charge tuitions."));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("Write the billing sheets to this PDF file."), QStringLiteral("FILE"));
    const QCommandLineOption yes(QStringLiteral("yes"), QStringLiteral("Post although the period ends next year."));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print the result as JSON."));
    const QCommandLineOption timing(QStringLiteral("timing"), QStringLiteral("Print the run's times on stderr."));
    parser.addOptions({data, period, family, child, post, print, pdf, tuitions, yes, json, timing});
    if (auto exitCode = parseOptions(parser, context, usage))
        return *exitCode;
    if (!parser.positionalArguments().isEmpty()) {
        context.err << "ketora-cli bill: unexpected argument \"" << parser.positionalArguments().first() << "\".\n";
        return 2;
    }
    const std::optional<dates::Period> chosenPeriod = dates::parsePeriod(parser.value(period));
    if (!chosenPeriod) {
        context.err << "ketora-cli bill: give the period as \"mm-dd-yyyy to mm-dd-yyyy\".\n";
        return 2;
    }
    const auto familyIds = numbers(parser.values(family), context, "--family");
    const auto childIds = numbers(parser.values(child), context, "--child");
    if (!familyIds || !childIds)
        return 2;

    const DataFolder folder = DataFolder::resolve(parser.isSet(data) ? std::optional(parser.value(data)) : std::nullopt);
    BillingRequest request;
    request.period = *chosenPeriod;
    request.post = parser.isSet(post);
    request.print = parser.isSet(print) || parser.isSet(pdf);
    request.tuitions = parser.isSet(tuitions);
    request.postAlthoughNextYear = parser.isSet(yes);
    request.today = Clock::fromEnvironment().today();

    const auto childFamilies = familiesOfChildren(folder, *childIds, context);
    if (!childFamilies)
        return 1;
    const QList<BillingFamily> listed = billingFamilies(folder);
    QSet<qint64> chosenFamilies(familyIds->cbegin(), familyIds->cend());
    for (qint64 clientId : *childFamilies)
        chosenFamilies.insert(clientId);
    const bool everyone = chosenFamilies.isEmpty();
    request.allFamiliesSelected = everyone;
    QSet<qint64> known;
    for (const BillingFamily &entry : listed) {
        known.insert(entry.clientId);
        if (!everyone && !chosenFamilies.contains(entry.clientId))
            continue;
        request.families.append(entry.clientId);
    }
    const QHash<qint64, QList<ChosenChild>> children = billingChildren(folder, request.families);
    for (qint64 clientId : std::as_const(request.families)) {
        // Naming a child narrows its family to the children named.
        const bool narrowed = std::find(childFamilies->cbegin(), childFamilies->cend(), clientId)
            != childFamilies->cend();
        for (const ChosenChild &chosen : children.value(clientId)) {
            if (!narrowed || childFamilies->contains(chosen.childId))
                request.children.insert(chosen.childId, chosen);
        }
    }
    for (qint64 clientId : *familyIds) {
        if (!known.contains(clientId)) {
            context.err << "ketora-cli bill: there is no active family " << clientId << ".\n";
            return 1;
        }
    }

    BillingResult result;
    try {
        result = runBilling(folder, request);
    } catch (const Refusal &refusal) {
        context.err << refusal.text() << "\n";
        return 1;
    }
    if (result.outcome == BillingResult::Outcome::AskFirst) {
        context.err << result.question << "\n"
                    << "Give --yes to post anyway.\n";
        return 1;
    }
    if (parser.isSet(timing)) {
        const BillingTimings &times = result.timings;
        const double preview = times.reading + times.billing;
        for (const QString &line : timingLines(times.reading, preview, request.post ? preview + times.storing : -1))
            context.err << line << "\n";
    }
    if (parser.isSet(json)) {
        writeJson(context.out, request, result);
    } else {
        for (const QString &line : result.lines)
            context.out << line << "\n";
        for (const FamilyNotPosted &notPosted : result.notPosted)
            context.out << "Family " << notPosted.clientId << " was not posted: " << notPosted.reason << "\n";
    }
    if (parser.isSet(pdf)) {
        const ReportJob sheets{result.reportFile, result.reportSelection, QString(), result.reportCaption};
        if (const int exitCode = writeReport(context, folder, sheets, parser.value(pdf), QString()))
            return exitCode;
    }
    return result.notPosted.isEmpty() ? 0 : 1;
}

} // namespace ketora::cli
