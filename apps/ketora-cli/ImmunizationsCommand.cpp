/*
 * Runs the immunization notices for the command line. With --due it calls runImmunizationNotices
 * over the data folder for today, with screening months, time-clock notes and letters as options.
 * It prints the result as text or JSON, labelling doses with the child vaccine names from
 * HealthSetup. With --pdf it then draws DueNotice.rpt through writeReport into the named file.
 */
#include "Command.h"
#include "CommandLine.h"
#include "JsonWriter.h"
#include "ReportCommand.h"

#include "base/Clock.h"
#include "base/Dates.h"
#include "records/HealthRecords.h"
#include "records/ImmunizationNotices.h"

namespace ketora::cli {

namespace {

const QString usage = QStringLiteral(
    "Usage: ketora-cli immunizations [--data DIR] --due [--months N] [--notes] [--pdf FILE] [--json]\n\n"
    "Runs the immunization notices as the notices window does: every child of an active\n"
    "family who has reached the due age of a dose (Setup > Immunizations Due) without a date\n"
    "for it, a date of 01/01/1950 counting as none. A deactivated child of an active family is\n"
    "examined like any other; a child without a birthday is never due.\n"
    "--months N adds N months to every child's age, to warn of doses falling due soon.\n"
    "--notes gives each such family the standing notice in its time-clock note, once; a note\n"
    "too long to take it whole keeps its first 168 characters, and the families whose notes\n"
    "were cut are listed.\n"
    "--pdf FILE writes the due-notice letters of this run (DueNotice.rpt). `ketora-cli report\n"
    "DueNotice.rpt --pdf FILE` writes them too, for a run without months of screening.\n"
    "Today is the system date, or KETORA_TODAY (mm/dd/yyyy).\n\n"
    "Exit code 0 when done; 1 when a report or a data file refused; 2 for a wrong command line.\n\n");

// Vaccine numbers are 1-based against the names list, so vaccine 3 takes vaccineNames[2]. A
// missing or blank name falls back to "Vaccine 3".
QString doseText(const DoseDue &dose, const QStringList &vaccineNames)
{
    const QString name = vaccineNames.value(dose.vaccine - 1).trimmed();
    return QStringLiteral("%1 %2 (due at %3)")
        .arg(name.isEmpty() ? QStringLiteral("Vaccine %1").arg(dose.vaccine) : name, doseName(dose.dose),
             ageText(dose.dueAge));
}

// Writes one JSON object: the screening months, each due child with its doses, and the noted and
// shortened families as two arrays built by the same lambda.
void writeJson(QTextStream &out, const NoticesResult &result, const QStringList &vaccineNames, int months)
{
    JsonWriter json(out);
    json.beginObject();
    json.key(QStringLiteral("screeningMonths")).value(months);
    json.key(QStringLiteral("children")).beginArray();
    for (const ChildDue &child : result.children) {
        json.beginObject();
        json.key(QStringLiteral("childId")).value(child.childId);
        json.key(QStringLiteral("clientId")).value(child.clientId);
        json.key(QStringLiteral("firstName")).value(child.firstName);
        json.key(QStringLiteral("lastName")).value(child.lastName);
        json.key(QStringLiteral("birthday")).value(dates::format(child.birthday, dates::DateText::MonthDayYear));
        json.key(QStringLiteral("ageMonths")).value(child.ageMonths);
        json.key(QStringLiteral("deactivated")).boolean(child.deactivated);
        json.key(QStringLiteral("doses")).beginArray();
        for (const DoseDue &dose : child.doses) {
            json.beginObject();
            json.key(QStringLiteral("vaccine")).value(dose.vaccine);
            // Unlike the text form, a blank or missing name is written here as an empty string,
            // with the vaccine's number beside it under "vaccine".
            json.key(QStringLiteral("vaccineName")).value(vaccineNames.value(dose.vaccine - 1).trimmed());
            json.key(QStringLiteral("dose")).value(dose.dose);
            json.key(QStringLiteral("dueAgeMonths")).value(dose.dueAge);
            json.endObject();
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
    const auto families = [&json](const QString &name, const QList<FamilyNote> &list) {
        json.key(name).beginArray();
        for (const FamilyNote &family : list) {
            json.beginObject();
            json.key(QStringLiteral("clientId")).value(family.clientId);
            json.key(QStringLiteral("family")).value(family.familyName);
            json.endObject();
        }
        json.endArray();
    };
    families(QStringLiteral("notedFamilies"), result.notedFamilies);
    families(QStringLiteral("shortenedNotes"), result.shortenedFamilies);
    json.endObject();
}

void writeText(QTextStream &out, const NoticesResult &result, const QStringList &vaccineNames, bool notes)
{
    // An empty result still prints this one line, so the text output is never blank.
    if (result.children.isEmpty())
        out << "No child is due an immunization.\n";
    for (const ChildDue &child : result.children) {
        out << child.lastName << ", " << child.firstName << " (child " << child.childId << ", family "
            << child.clientId << (child.deactivated ? ", deactivated" : "") << "), born "
            << dates::format(child.birthday, dates::DateText::ShortYear) << ", " << child.ageMonths << " months\n";
        for (const DoseDue &dose : child.doses)
            out << "    " << doseText(dose, vaccineNames) << "\n";
    }
    // The note summary appears only with --notes, whether or not any family was noted; the count
    // chooses "family" or "families".
    if (notes) {
        out << "Notice added to the time-clock notes of " << result.notedFamilies.size()
            << (result.notedFamilies.size() == 1 ? " family.\n" : " families.\n");
        // Each shortened family gets its own line naming kNoteKeptLength as the length kept.
        for (const FamilyNote &family : result.shortenedFamilies)
            out << "The note of " << family.familyName << " (family " << family.clientId << ") was cut to its first "
                << kNoteKeptLength << " characters to take the notice.\n";
    }
}

int runImmunizations(CommandContext &context)
{
    CommandLine line(context, QStringLiteral("immunizations"), usage);
    line.takeDataFolder();
    const QCommandLineOption due = line.flag(QStringLiteral("due"), QStringLiteral("Run the immunization notices."));
    // Months range from 0 to 999 and default to 0 below, so a run without --months uses each
    // child's true age.
    const auto months = line.option(QStringLiteral("months"), QStringLiteral("Months added to each child's age."),
                                    kinds::wholeNumber(0, 999));
    const QCommandLineOption notes = line.flag(QStringLiteral("notes"),
                                               QStringLiteral("Add the notice to the time-clock notes."));
    const QCommandLineOption pdf = line.textOption(QStringLiteral("pdf"),
                                                   QStringLiteral("Write the due-notice letters to this PDF file."),
                                                   QStringLiteral("FILE"));
    line.takeJson();
    if (const auto exitCode = line.parse())
        return *exitCode;
    // Called after parse; the command takes no positional arguments.
    line.takeNoArguments();
    // Without --due the command is a usage error, even when other options are given.
    if (!line.isSet(due))
        line.wrong(QStringLiteral("give --due to run the notices."));
    NoticeOptions options;
    options.timeclockNotes = line.isSet(notes);
    // Letters are asked of the notice run only when a PDF file is named, and the same flag decides
    // below whether a report is drawn.
    options.letters = line.isSet(pdf);
    options.screeningMonths = static_cast<int>(line.value(months).value_or(0));

    const DataFolder folder = line.dataFolder();
    const QDate today = Clock::fromEnvironment().today();
    const NoticesResult result = runImmunizationNotices(folder, options, today);
    // Names come from the child booster list of HealthSetup and only label the output.
    const QStringList vaccineNames = HealthSetup(folder).boosterNames(Person::child());
    if (line.json())
        writeJson(context.out, result, vaccineNames, options.screeningMonths);
    else
        writeText(context.out, result, vaccineNames, options.timeclockNotes);
    // Without --pdf the command ends after the listing with exit code 0.
    if (!options.letters)
        return 0;
    // The job names the report file and its title, with its two other fields empty.
    const ReportJob job{QStringLiteral("DueNotice.rpt"), QString(), QStringLiteral("Immunizations Due Notice"), QString()};
    // With --json the report's own line goes to stderr, so stdout stays one JSON document.
    CommandContext reportContext{context.arguments, line.json() ? context.err : context.out, context.err};
    // The command's exit code is writeReport's, so a refused report fails the run even though the
    // notices and notes were already done.
    return writeReport(reportContext, folder, job, line.text(pdf), QString());
}

const CommandRegistration registration({QStringLiteral("immunizations"),
                                        QStringLiteral("Run the immunization notices: the doses children are due."),
                                        runImmunizations, drawsWithPdf});

} // namespace

} // namespace ketora::cli
