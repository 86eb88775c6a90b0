/*
 * Handles the family command in three forms chosen by the first positional word. show reads one
 * ClientRecord with its children, sponsors and custodial address and prints it as text or JSON.
 * find prints the matches of findFamilies. add builds a ClientRecord, its ChildDetails and a
 * RegistrationFee from the options and stores them in one call to ClientRecords::addWithChildren.
 * Names are typed as "LAST, FIRST" and split by nameOf, and PINs are checked as five digits by
 * pinKind.
 */
#include "Command.h"
#include "CommandLine.h"
#include "JsonWriter.h"

#include "base/Clock.h"
#include "base/Dates.h"
#include "records/Addresses.h"
#include "records/ChildRecord.h"
#include "records/ClientRecord.h"
#include "records/RecordSearch.h"
#include "records/Sponsors.h"
#include "store/DataFolder.h"

#include <QRegularExpression>

namespace ketora::cli {

namespace {

const QString usage = QStringLiteral(
    "Usage: ketora-cli family [--data DIR] show ID [--json]\n"
    "       ketora-cli family [--data DIR] find TEXT [--json]\n"
    "       ketora-cli family [--data DIR] add --parent \"LAST, FIRST\" [--case NUMBER]\n"
    "                         [--pin PIN] [--spouse \"LAST, FIRST\"] [--spouse-pin PIN]\n"
    "                         [--fee AMOUNT] [--child \"LAST, FIRST\"]... [--json]\n\n"
    "show prints a family as the client window shows it: the parents, the family's flags, its\n"
    "children, its sponsors and its home address. PINs are never printed, only whether one\n"
    "is set.\n\n"
    "find lists the families, active or deactivated, whose parent's or spouse's name holds\n"
    "TEXT (\"LAST, FIRST\" or a part of it, in any case), each with its ClientID.\n\n"
    "add stores a new family as the client window does, with its children in the order given.\n"
    "PINs are five digits and are checked against every PIN of every family when the family is\n"
    "stored. --fee is the registration fee posted to this year's ledger with the family; without\n"
    "it the default registration amount of the preferences is charged. The family, its children\n"
    "and its fee are stored together or not at all: a name longer than its field is refused,\n"
    "naming the field, and nothing is stored. Today is the system date, or KETORA_TODAY\n"
    "(mm/dd/yyyy).\n\n"
    "Exit code 0 when done (find: also when nothing matches); 1 when the family does not\n"
    "exist or was refused (a PIN in use, a name too long); 2 for a wrong command line.\n\n");

// A name split at its first comma; when made by nameOf, both parts are trimmed and non-empty.
struct Name {
    QString last;
    QString first;
};

std::optional<Name> nameOf(const QString &text)
{
    // Section 0 alone is the text before the first comma, and section 1 onward keeps everything
    // after it. For example, "Lee, Ann, Jr" gives last "Lee" and first "Ann, Jr".
    const QString last = text.section(QLatin1Char(','), 0, 0).trimmed();
    const QString first = text.section(QLatin1Char(','), 1).trimmed();
    // Text with no comma leaves first empty, and ", Ann" leaves last empty; either is rejected, so
    // a lone surname is not a name.
    if (last.isEmpty() || first.isEmpty())
        return std::nullopt;
    return Name{last, first};
}

// A PIN as typed: five digits.
ValueKind<qint64> pinKind()
{
    return {QStringLiteral("five digits"), QStringLiteral("PIN"), [](const QString &text) -> std::optional<qint64> {
                // The anchored pattern refuses four or six digits and signs, so only five plain
                // digits reach toLongLong; leading zeros are lost in the number, e.g. "01234"
                // becomes 1234.
                static const QRegularExpression fiveDigits(QStringLiteral("^[0-9]{5}$"));
                return fiveDigits.match(text).hasMatch() ? std::optional(text.toLongLong()) : std::nullopt;
            }};
}

// "LAST, FIRST".
ValueKind<Name> nameKind()
{
    // nameOf is the reader, so a value lacking either part fails when the command line is parsed,
    // before anything is stored.
    return {QStringLiteral("a name"), QStringLiteral("\"LAST, FIRST\""), nameOf};
}

// Writes one parent or spouse as a nested object; pinSet is a comparison with noPin, so the PIN
// itself never reaches the output.
void writeAdult(JsonWriter &json, const QString &key, const FamilyAdult &adult)
{
    json.key(key).beginObject();
    json.key(QStringLiteral("lastName")).value(adult.lastName);
    json.key(QStringLiteral("firstName")).value(adult.firstName);
    json.key(QStringLiteral("caseNumber")).value(adult.caseNumber);
    json.key(QStringLiteral("pinSet")).boolean(adult.pin != noPin);
    json.key(QStringLiteral("payor")).boolean(adult.payor);
    json.endObject();
}

// Reads the family first and refuses an unknown ClientID before the children, sponsors or address
// are read.
int show(const DataFolder &folder, qint64 clientId, const CommandLine &line, CommandContext &context)
{
    const std::optional<ClientRecord> family = ClientRecords(folder).read(clientId);
    if (!family)
        throw line.refusal(QStringLiteral("there is no family %1.").arg(clientId));
    const bool json = line.json();
    const auto date = [](QDate day) {
        // An invalid date, such as an unset start date or birthday, prints as an empty string
        // rather than as a formatted invalid date.
        return day.isValid() ? dates::format(day, dates::DateText::MonthDayYear) : QString();
    };
    const QList<FamilyChildEntry> children = ClientRecords(folder).children(clientId);
    const SponsorsRecord sponsors = Sponsors(folder).read(clientId);
    // Only the custodial household's address is read; it may be absent, and the outputs below then
    // leave it empty or out.
    const std::optional<AddressRecord> home = AddressBook(folder).read(clientId, Household::Custodial);
    const QStringList relationships = Sponsors::relationships();

    if (json) {
        JsonWriter writer(context.out);
        writer.beginObject();
        writer.key(QStringLiteral("clientId")).value(clientId);
        writer.key(QStringLiteral("startDate")).value(date(family->startDate));
        writeAdult(writer, QStringLiteral("parent"), family->parent);
        writeAdult(writer, QStringLiteral("spouse"), family->spouse);
        writer.key(QStringLiteral("cashOnly")).boolean(family->cashOnly);
        writer.key(QStringLiteral("lockout")).boolean(family->lockout);
        writer.key(QStringLiteral("deactivated")).boolean(family->deactivated);
        writer.key(QStringLiteral("numberOfChildren")).value(family->numberOfChildren);
        writer.key(QStringLiteral("children")).beginArray();
        for (const FamilyChildEntry &child : children) {
            writer.beginObject();
            writer.key(QStringLiteral("childId")).value(child.childId);
            // A child without a stored order is written as 0.
            writer.key(QStringLiteral("childOrder")).value(child.childOrder.value_or(0));
            writer.key(QStringLiteral("lastName")).value(child.lastName);
            writer.key(QStringLiteral("firstName")).value(child.firstName);
            writer.key(QStringLiteral("birthday")).value(date(child.birthday));
            writer.endObject();
        }
        writer.endArray();
        writer.key(QStringLiteral("sponsors")).beginArray();
        // The loop starts at FirstSponsor rather than at 0, and unnamed slots are skipped.
        for (int person = SponsorsRecord::FirstSponsor; person < SponsorsRecord::personCount; ++person) {
            const SponsorPerson &sponsor = sponsors.people[person];
            if (!sponsor.named())
                continue;
            writer.beginObject();
            writer.key(QStringLiteral("lastName")).value(sponsor.lastName);
            writer.key(QStringLiteral("firstName")).value(sponsor.firstName);
            // QStringList::value returns an empty string for an out-of-range index, so a
            // relationship of -1 gives empty text instead of reading outside the list.
            writer.key(QStringLiteral("relationship")).value(relationships.value(sponsor.relationship));
            writer.key(QStringLiteral("pinSet")).boolean(sponsor.pin != noPin);
            writer.endObject();
        }
        writer.endArray();
        // Only the first address field goes into the JSON; an absent address gives an empty
        // string.
        writer.key(QStringLiteral("homeAddress")).value(home ? home->fields[0] : QString());
        writer.endObject();
        return 0;
    }
    const auto adult = [&](const char *role, const FamilyAdult &person) {
        // An adult with neither name part, such as a family without a spouse, prints no line at
        // all.
        if (person.lastName.isEmpty() && person.firstName.isEmpty())
            return;
        context.out << role << person.lastName << ", " << person.firstName
                    << (person.caseNumber.isEmpty() ? QString() : QStringLiteral("  case ") + person.caseNumber)
                    << (person.pin != noPin ? "  PIN set" : "  no PIN") << (person.payor ? "  payor" : "")
                    << "\n";
    };
    context.out << "Family " << clientId << (family->deactivated ? " (deactivated)" : "") << ", started "
                << date(family->startDate) << "\n";
    adult("Parent:  ", family->parent);
    adult("Spouse:  ", family->spouse);
    if (family->cashOnly || family->lockout)
        context.out << (family->cashOnly ? "Cash only. " : "") << (family->lockout ? "Time-clock lockout." : "")
                    << "\n";
    // The count in parentheses is the stored numberOfChildren, while the list below is every entry
    // children() returned.
    context.out << "Children (" << family->numberOfChildren << " active):\n";
    for (const FamilyChildEntry &child : children)
        context.out << "  " << child.childId << "  " << child.text() << "\n";
    for (int person = SponsorsRecord::FirstSponsor; person < SponsorsRecord::personCount; ++person) {
        const SponsorPerson &sponsor = sponsors.people[person];
        if (sponsor.named())
            context.out << "Sponsor: " << sponsor.lastName << ", " << sponsor.firstName
                        << (sponsor.relationship >= 0 ? QStringLiteral(" (%1)").arg(relationships.value(sponsor.relationship))
                                                      : QString())
                        << "\n";
    }
    // A stored address whose first field is empty prints no Home line.
    if (home && !home->fields[0].isEmpty())
        context.out << "Home:    " << home->fields[0] << ", " << home->fields[2] << " " << home->fields[3] << "\n";
    return 0;
}

// Lists every match findFamilies returns for the text, as JSON objects or as tab-separated lines;
// an empty result prints nothing and still exits 0.
int find(const DataFolder &folder, const QString &text, const CommandLine &line, CommandContext &context)
{
    const QList<FoundFamily> families = findFamilies(folder, text);
    if (line.json()) {
        JsonWriter json(context.out);
        json.beginObject();
        json.key(QStringLiteral("families")).beginArray();
        for (const FoundFamily &family : families) {
            json.beginObject();
            json.key(QStringLiteral("clientId")).value(family.clientId);
            json.key(QStringLiteral("lastName")).value(family.lastName);
            json.key(QStringLiteral("firstName")).value(family.firstName);
            json.key(QStringLiteral("spouseLastName")).value(family.spouseLastName);
            json.key(QStringLiteral("spouseFirstName")).value(family.spouseFirstName);
            json.key(QStringLiteral("active")).boolean(family.active);
            json.endObject();
        }
        json.endArray();
        json.endObject();
        return 0;
    }
    for (const FoundFamily &family : families) {
        context.out << family.clientId << "\t" << family.lastName << ", " << family.firstName;
        if (!family.spouseLastName.isEmpty() || !family.spouseFirstName.isEmpty())
            context.out << " and " << family.spouseLastName << ", " << family.spouseFirstName;
        context.out << (family.active ? "" : "\tdeactivated") << "\n";
    }
    return 0;
}

int runFamily(CommandContext &context)
{
    CommandLine line(context, QStringLiteral("family"), usage);
    // All options are declared before parse, whichever form is used, so show and find also accept
    // --parent and the rest and ignore them.
    line.takeDataFolder();
    const auto parent = line.option(QStringLiteral("parent"), QStringLiteral("The parent, \"LAST, FIRST\"."), nameKind());
    const QCommandLineOption caseNumber = line.textOption(QStringLiteral("case"), QStringLiteral("The parent's case number."),
                                                          QStringLiteral("NUMBER"));
    const auto pin = line.option(QStringLiteral("pin"), QStringLiteral("The parent's PIN."), pinKind());
    const auto spouse = line.option(QStringLiteral("spouse"), QStringLiteral("The spouse, \"LAST, FIRST\"."), nameKind());
    const auto spousePin = line.option(QStringLiteral("spouse-pin"), QStringLiteral("The spouse's PIN."), pinKind());
    const auto fee = line.option(QStringLiteral("fee"), QStringLiteral("The registration fee."),
                                 kinds::amountNotBelowZero());
    const auto child = line.option(QStringLiteral("child"), QStringLiteral("A child, \"LAST, FIRST\"."), nameKind());
    line.takeJson();
    line.positional(QStringLiteral("show|find|add"), QStringLiteral("What to do."));
    if (const auto exitCode = line.parse())
        return *exitCode;
    const QStringList positional = line.positionalArguments();
    const DataFolder folder = line.dataFolder();

    // show and find need exactly one argument after the word. Anything else falls through to the
    // add check and is refused there unless it is exactly "add".
    if (positional.value(0) == QLatin1String("show") && positional.size() == 2) {
        const std::optional<qint64> clientId = kinds::recordNumber().read(positional[1]);
        // The dereference below relies on line.wrong ending the command when the text is not a
        // record number.
        if (!clientId)
            line.wrong(QStringLiteral("a family is a number, not \"%1\".").arg(positional[1]));
        return show(folder, *clientId, line, context);
    }
    if (positional.value(0) == QLatin1String("find") && positional.size() == 2)
        return find(folder, positional[1], line, context);
    if (positional != QStringList{QStringLiteral("add")})
        line.wrong(QStringLiteral("say show ID, find TEXT or add."));

    ClientRecord record;
    // The parent is the one required name of add; the message is the one ClientRecords gives for
    // missing parent names.
    if (!line.isSet(parent))
        line.wrong(ClientRecords::missingParentNamesMessage());
    const Name parentName = line.required(parent);
    record.parent.lastName = parentName.last;
    record.parent.firstName = parentName.first;
    record.parent.caseNumber = line.text(caseNumber);
    // The parent is always marked as payor; the spouse keeps the ClientRecord default.
    record.parent.payor = true;
    if (const std::optional<Name> spouseName = line.value(spouse)) {
        record.spouse.lastName = spouseName->last;
        record.spouse.firstName = spouseName->first;
    }
    // Without --pin the field keeps the record's default, and likewise for --spouse-pin.
    record.parent.pin = line.value(pin).value_or(record.parent.pin);
    record.spouse.pin = line.value(spousePin).value_or(record.spouse.pin);
    const QList<Name> childNames = line.values(child);
    const QDate today = Clock::fromEnvironment().today();
    record.startDate = today;
    ClientRecords families(folder);
    // The registration starts from the preferences' default, and --fee replaces only its amount.
    // For example, --fee 25 keeps the default's other fields but charges 25.
    RegistrationFee registration = families.defaultRegistration();
    registration.amount = line.value(fee).value_or(registration.amount);

    // Children keep the order of their --child options and all start today, like the family.
    QList<ChildDetails> children;
    for (const Name &name : childNames) {
        ChildDetails details;
        details.lastName = name.last;
        details.firstName = name.first;
        details.startDate = today;
        children.append(details);
    }
    // The family, its children and its fee go to addWithChildren in one call. A clash, such as a
    // PIN already in use, comes back as a message and becomes a refusal.
    const ClientRecords::NewFamily saved = families.addWithChildren(record, registration, children, today);
    if (saved.clash)
        throw line.refusal(saved.clash->message);
    const QList<qint64> &childIds = saved.childIds;
    if (line.json()) {
        JsonWriter json(context.out);
        json.beginObject();
        json.key(QStringLiteral("clientId")).value(saved.clientId);
        json.key(QStringLiteral("childIds")).beginArray();
        for (qint64 childId : std::as_const(childIds))
            json.value(childId);
        json.endArray();
        json.endObject();
    } else {
        context.out << "Family " << saved.clientId << " added";
        // The first child id is preceded by " with children " and each later one by a comma, e.g.
        // "Family 7 added with children 5, 6."; with no children only the family number prints.
        for (qsizetype i = 0; i < childIds.size(); ++i)
            context.out << (i == 0 ? " with children " : ", ") << childIds[i];
        context.out << ".\n";
    }
    return 0;
}

const CommandRegistration registration({QStringLiteral("family"),
                                        QStringLiteral("Show or find a family, or add one with its children."), runFamily});

} // namespace

} // namespace ketora::cli
