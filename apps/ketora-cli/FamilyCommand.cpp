#include "CliCommands.h"

#include "base/Clock.h"
#include "base/Dates.h"
#include "records/Addresses.h"
#include "records/ChildRecord.h"
#include "records/ClientRecord.h"
#include "records/Sponsors.h"
#include "store/DataFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ketora::cli {

namespace {

const QString usage = QStringLiteral(
    "Usage: ketora-cli family [--data DIR] show ID [--json]\n"
    "       ketora-cli family [--data DIR] add --parent \"LAST, FIRST\" [--case NUMBER]\n"
    "                         [--pin PIN] [--spouse \"LAST, FIRST\"] [--spouse-pin PIN]\n"
    "                         [--fee AMOUNT] [--child \"LAST, FIRST\"]... [--json]\n\n"
    "show prints a family as the client window shows it: the parents, the family's flags, its\n"
    "children, its sponsors and its home address. PINs are never printed, only whether one\n"
    "is set.\n\n"
    "add stores a new family as the client window does, with its children in the order given.\n"
    "PINs are five digits and are checked against every PIN of every family when the family is\n"
    "stored. --fee is the registration fee posted to this year's ledger with the family; without\n"
    "it the default registration amount of the preferences is charged. Today is the system\n"
    "date, or KETORA_TODAY (mm/dd/yyyy).\n\n"
    "Exit code 0 when done; 1 when the family does not exist or was refused (a PIN in use);\n"
    "2 for a wrong command line.\n\n");

struct Name {
    QString last;
    QString first;
};

std::optional<Name> nameOf(const QString &text)
{
    const QString last = text.section(QLatin1Char(','), 0, 0).trimmed();
    const QString first = text.section(QLatin1Char(','), 1).trimmed();
    if (last.isEmpty() || first.isEmpty())
        return std::nullopt;
    return Name{last, first};
}

// A PIN as typed: five digits; nullopt (with the message) for anything else.
std::optional<qint64> pinOf(const QString &text, CommandContext &context)
{
    static const QRegularExpression fiveDigits(QStringLiteral("^[0-9]{5}$"));
    if (!fiveDigits.match(text).hasMatch()) {
        context.err << "ketora-cli family: a PIN is five digits, not \"" << text << "\".\n";
        return std::nullopt;
    }
    return text.toLongLong();
}

QJsonObject adultJson(const FamilyAdult &adult)
{
    return {{QStringLiteral("lastName"), adult.lastName},
            {QStringLiteral("firstName"), adult.firstName},
            {QStringLiteral("caseNumber"), adult.caseNumber},
            {QStringLiteral("pinSet"), adult.pin != noPin},
            {QStringLiteral("payor"), adult.payor}};
}

int show(const DataFolder &folder, qint64 clientId, bool json, CommandContext &context)
{
    const std::optional<ClientRecord> family = ClientRecords(folder).read(clientId);
    if (!family) {
        context.err << "ketora-cli family: there is no family " << clientId << ".\n";
        return 1;
    }
    const auto date = [](QDate day) {
        return day.isValid() ? dates::format(day, dates::DateText::MonthDayYear) : QString();
    };
    const QList<FamilyChildEntry> children = ClientRecords(folder).children(clientId);
    const SponsorsRecord sponsors = Sponsors(folder).read(clientId);
    const std::optional<AddressRecord> home = AddressBook(folder).read(clientId, Household::Custodial);
    const QStringList relationships = Sponsors::relationships();

    if (json) {
        QJsonArray childList;
        for (const FamilyChildEntry &child : children)
            childList.append(QJsonObject{{QStringLiteral("childId"), child.childId},
                                         {QStringLiteral("childOrder"), child.childOrder.value_or(0)},
                                         {QStringLiteral("lastName"), child.lastName},
                                         {QStringLiteral("firstName"), child.firstName},
                                         {QStringLiteral("birthday"), date(child.birthday)}});
        QJsonArray sponsorList;
        for (int person = SponsorsRecord::FirstSponsor; person < SponsorsRecord::personCount; ++person) {
            const SponsorPerson &sponsor = sponsors.people[person];
            if (!sponsor.named())
                continue;
            sponsorList.append(QJsonObject{
                {QStringLiteral("lastName"), sponsor.lastName},
                {QStringLiteral("firstName"), sponsor.firstName},
                {QStringLiteral("relationship"), relationships.value(sponsor.relationship)},
                {QStringLiteral("pinSet"), sponsor.pin != noPin}});
        }
        const QJsonObject document{
            {QStringLiteral("clientId"), clientId},
            {QStringLiteral("startDate"), date(family->startDate)},
            {QStringLiteral("parent"), adultJson(family->parent)},
            {QStringLiteral("spouse"), adultJson(family->spouse)},
            {QStringLiteral("cashOnly"), family->cashOnly},
            {QStringLiteral("lockout"), family->lockout},
            {QStringLiteral("deactivated"), family->deactivated},
            {QStringLiteral("numberOfChildren"), family->numberOfChildren},
            {QStringLiteral("children"), childList},
            {QStringLiteral("sponsors"), sponsorList},
            {QStringLiteral("homeAddress"), home ? home->fields[0] : QString()}};
        context.out << QJsonDocument(document).toJson(QJsonDocument::Indented);
        return 0;
    }
    const auto adult = [&](const char *role, const FamilyAdult &person) {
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
    if (home && !home->fields[0].isEmpty())
        context.out << "Home:    " << home->fields[0] << ", " << home->fields[2] << " " << home->fields[3] << "\n";
    return 0;
}

} // namespace

int runFamily(CommandContext &context)
{
    QCommandLineParser parser;
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("The data folder."), QStringLiteral("DIR"));
    const QCommandLineOption parent(QStringLiteral("parent"), QStringLiteral("The parent, \"LAST, FIRST\"."), QStringLiteral("NAME"));
    const QCommandLineOption caseNumber(QStringLiteral("case"), QStringLiteral("The parent's case number."), QStringLiteral("NUMBER"));
    const QCommandLineOption pin(QStringLiteral("pin"), QStringLiteral("The parent's PIN."), QStringLiteral("PIN"));
    const QCommandLineOption spouse(QStringLiteral("spouse"), QStringLiteral("The spouse, \"LAST, FIRST\"."), QStringLiteral("NAME"));
    const QCommandLineOption spousePin(QStringLiteral("spouse-pin"), QStringLiteral("The spouse's PIN."), QStringLiteral("PIN"));
    const QCommandLineOption fee(QStringLiteral("fee"), QStringLiteral("The registration fee."), QStringLiteral("AMOUNT"));
    const QCommandLineOption child(QStringLiteral("child"), QStringLiteral("A child, \"LAST, FIRST\"."), QStringLiteral("NAME"));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print the result as JSON."));
    parser.addOptions({data, parent, caseNumber, pin, spouse, spousePin, fee, child, json});
    parser.addPositionalArgument(QStringLiteral("show|add"), QStringLiteral("What to do."));
    if (auto exitCode = parseOptions(parser, context, usage))
        return *exitCode;
    const QStringList positional = parser.positionalArguments();
    const DataFolder folder = DataFolder::resolve(parser.isSet(data) ? std::optional<QString>(parser.value(data))
                                                                     : std::nullopt);

    if (positional.value(0) == QLatin1String("show") && positional.size() == 2) {
        bool ok = false;
        const qint64 clientId = positional[1].toLongLong(&ok);
        if (!ok || clientId <= 0) {
            context.err << "ketora-cli family: a family is a number, not \"" << positional[1] << "\".\n";
            return 2;
        }
        return show(folder, clientId, parser.isSet(json), context);
    }
    if (positional != QStringList{QStringLiteral("add")}) {
        context.err << "ketora-cli family: say show ID or add.\n" << usage;
        return 2;
    }

    ClientRecord record;
    const std::optional<Name> parentName = nameOf(parser.value(parent));
    if (!parentName) {
        context.err << "ketora-cli family: " << ClientRecords::missingParentNamesMessage() << "\n";
        return 2;
    }
    record.parent.lastName = parentName->last;
    record.parent.firstName = parentName->first;
    record.parent.caseNumber = parser.value(caseNumber);
    record.parent.payor = true;
    if (parser.isSet(spouse)) {
        const std::optional<Name> spouseName = nameOf(parser.value(spouse));
        if (!spouseName) {
            context.err << "ketora-cli family: the spouse is \"LAST, FIRST\".\n";
            return 2;
        }
        record.spouse.lastName = spouseName->last;
        record.spouse.firstName = spouseName->first;
    }
    for (const auto &[option, adult] : {std::pair{&pin, &record.parent}, std::pair{&spousePin, &record.spouse}}) {
        if (!parser.isSet(*option))
            continue;
        const std::optional<qint64> value = pinOf(parser.value(*option), context);
        if (!value)
            return 2;
        adult->pin = *value;
    }
    QList<Name> childNames;
    for (const QString &text : parser.values(child)) {
        const std::optional<Name> name = nameOf(text);
        if (!name) {
            context.err << "ketora-cli family: a child is \"LAST, FIRST\", not \"" << text << "\".\n";
            return 2;
        }
        childNames.append(*name);
    }
    const QDate today = Clock::fromEnvironment().today();
    record.startDate = today;
    ClientRecords families(folder);
    RegistrationFee registration = families.defaultRegistration();
    if (parser.isSet(fee)) {
        const std::optional<Money> amount = Money::parse(parser.value(fee));
        if (!amount || *amount < Money()) {
            context.err << "ketora-cli family: the fee is an amount, not \"" << parser.value(fee) << "\".\n";
            return 2;
        }
        registration.amount = *amount;
    }

    const ClientRecords::SaveResult saved = families.save(record, registration, today);
    if (saved.clash) {
        context.err << "ketora-cli family: " << saved.clash->message << "\n";
        return 1;
    }
    QJsonArray childIds;
    ChildRecords children(folder);
    for (const Name &name : childNames) {
        ChildDetails details;
        details.clientId = saved.clientId;
        details.lastName = name.last;
        details.firstName = name.first;
        details.startDate = today;
        childIds.append(children.save(details, false));
    }
    if (parser.isSet(json)) {
        context.out << QJsonDocument(QJsonObject{{QStringLiteral("clientId"), saved.clientId},
                                                 {QStringLiteral("childIds"), childIds}})
                           .toJson(QJsonDocument::Compact)
                    << "\n";
    } else {
        context.out << "Family " << saved.clientId << " added";
        for (const QJsonValue &childId : childIds)
            context.out << (childId == childIds.first() ? " with children " : ", ") << childId.toInteger();
        context.out << ".\n";
    }
    return 0;
}

} // namespace ketora::cli
