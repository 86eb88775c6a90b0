/*
 * Reads and stores the seven people of a family shown in the sponsors window. The two parents live
 * in the family's Parents Information row, with the mother fields for the parent and the father
 * fields for the spouse. The five sponsors live in a Sponsors row keyed by ClientID, with numbered
 * fields. Person indexes 0 and 1 map to the two parent field sets, and 2 to 6 map to sponsor
 * numbers 1 to 5. save checks all PINs with findPinClash inside its write transaction before
 * writing either table, while savePhoto writes one picture field on its own.
 */
#include "records/Sponsors.h"

#include "records/ClientRecord.h"
#include "store/Database.h"
#include "store/StoreError.h"

namespace ketora {

namespace {

const QString parentsTable = QStringLiteral("Parents Information");
const QString sponsorsTable = QStringLiteral("Sponsors");
const QString familyKey = QStringLiteral("ClientID");

// The fields of a parent: the mother fields for the parent, the father fields for the spouse.
struct ParentFields {
    const char *prefix;
    const char *birthday;
    const char *gender;
};
const ParentFields parentFields[2] = {{"Mother", "ClientBirthday", "ClientGender"},
                                      {"Father", "SpouseBirthday", "SpouseGender"}};

// Builds a spaced field name: field("Mother", "Pin") gives "Mother Pin".
QString field(const char *prefix, const char *rest)
{
    return QLatin1String(prefix) + QLatin1Char(' ') + QLatin1String(rest);
}

std::optional<Row> familyRow(const Database &clients, qint64 clientId)
{
    return clients.selectFirst(QStringLiteral("SELECT * FROM \"Parents Information\" WHERE ClientID = ?"),
                               {clientId});
}

// read, save and pinClash (through clashOf) and savePhoto all call this first, so an unknown
// family stops them with a NoCurrentRecord StoreError before anything is read or written.
Row requireFamilyRow(const Database &clients, qint64 clientId)
{
    std::optional<Row> row = familyRow(clients, clientId);
    if (!row) {
        throw StoreError(StoreErrorKind::NoCurrentRecord,
                         QStringLiteral("No current record: there is no family %1.").arg(clientId),
                         QStringLiteral("Clients.MDB"));
    }
    return *row;
}

std::optional<Row> sponsorsRow(const Database &clients, qint64 clientId)
{
    return clients.selectFirst(QStringLiteral("SELECT * FROM Sponsors WHERE ClientID = ?"), {clientId});
}

// Changes the family's sponsors row, or adds it with the family's number when it has none.
void writeSponsorsRow(Database &clients, qint64 clientId, const FieldValues &values)
{
    // The update reports how many rows it changed. 0 means the family has no sponsors row yet, so
    // one is inserted with ClientID placed before the values.
    if (clients.update(sponsorsTable, values, familyKey, clientId) == 0)
        clients.insert(sponsorsTable, FieldValues{{familyKey, clientId}} + values);
}

int sponsorNumber(int person)
{
    // Turns a Person index into a sponsor number: FirstSponsor (2) gives 1, and index 6 gives 5.
    return person - SponsorsRecord::FirstSponsor + 1;
}

PinHolder holderOf(const SponsorPerson &person, int index, const QString &caseNumber)
{
    PinHolder holder;
    holder.role = index == SponsorsRecord::Parent   ? PinHolder::Role::Parent
        : index == SponsorsRecord::Spouse           ? PinHolder::Role::Spouse
                                                    : PinHolder::Role::Sponsor;
    // Parents and spouses carry sponsor 0, since only sponsors are numbered 1 to 5.
    holder.sponsor = holder.role == PinHolder::Role::Sponsor ? sponsorNumber(index) : 0;
    holder.firstName = person.firstName;
    holder.lastName = person.lastName;
    holder.caseNumber = caseNumber;
    holder.birthday = person.birthday;
    holder.pin = person.pin;
    return holder;
}

// The clash the record's PINs meet among every PIN of every family; the parents' case
// numbers, which this window does not show, come from the family's row.
std::optional<PinClash> clashOf(const Database &clients, const SponsorsRecord &record)
{
    const Row family = requireFamilyRow(clients, record.clientId);
    QList<PinHolder> holders;
    for (int index = 0; index < SponsorsRecord::personCount; ++index) {
        // Only indexes 0 and 1 get a case number, taken as stored; sponsors get an empty one.
        const QString caseNumber = index < 2
            ? family.text(field(parentFields[index].prefix, "Case Number")).trimmed()
            : QString();
        // Holders are appended in Person order, so a clash's holder index is directly the Person
        // index the window shows.
        holders.append(holderOf(record.people[index], index, caseNumber));
    }
    // record.clientId keeps the family's own stored row out of the comparison, since its PINs are
    // the ones being replaced. All seven people are in holders, so no housemates are passed.
    return findPinClash(clients, QString(), record.clientId, holders);
}

} // namespace

QStringList Sponsors::relationships()
{
    return {QStringLiteral("Grandmother"), QStringLiteral("Grandfather"), QStringLiteral("Sister"),
            QStringLiteral("Brother"),     QStringLiteral("Aunt"),        QStringLiteral("Uncle"),
            QStringLiteral("Neighbor"),    QStringLiteral("Friend")};
}

QString Sponsors::pictureName(int person, qint64 clientId)
{
    // For example, person 4 of family 17 gets the stem "Alt3", which gives "Alt317.bmp".
    const QString stem = person == SponsorsRecord::Parent ? QStringLiteral("Client")
        : person == SponsorsRecord::Spouse ? QStringLiteral("Spouse")
                                           : QStringLiteral("Alt%1").arg(sponsorNumber(person));
    return stem + QString::number(clientId) + QLatin1String(".bmp");
}

QString Sponsors::photoField(int person)
{
    if (person == SponsorsRecord::Parent)
        return QStringLiteral("ClientPhoto");
    if (person == SponsorsRecord::Spouse)
        return QStringLiteral("SpousePhoto");
    // Sponsors use their sponsor number: person 2 gives "Alternate1Photo".
    return QStringLiteral("Alternate%1Photo").arg(sponsorNumber(person));
}

SponsorsRecord Sponsors::read(qint64 clientId) const
{
    const Database clients = Database::open(m_folder, QStringLiteral("Clients.MDB"));
    const Row family = requireFamilyRow(clients, clientId);
    SponsorsRecord record;
    record.clientId = clientId;
    for (int parent = 0; parent < 2; ++parent) {
        const ParentFields &fields = parentFields[parent];
        SponsorPerson &person = record.people[parent];
        person.lastName = family.text(field(fields.prefix, "Last Name")).trimmed();
        person.firstName = family.text(field(fields.prefix, "First Name")).trimmed();
        person.birthday = family.text(QLatin1String(fields.birthday)).trimmed();
        person.pin = family.integer(field(fields.prefix, "Pin"));
        // Gender is read only for a person with a name, so an unnamed person keeps female unset.
        if (person.named())
            person.female = family.boolean(QLatin1String(fields.gender));
        person.photo = family.text(photoField(parent)).trimmed();
    }
    // Without a sponsors row the five sponsors stay empty with no PIN, and hasSponsorsRow stays
    // false.
    if (const std::optional<Row> row = sponsorsRow(clients, clientId)) {
        record.hasSponsorsRow = true;
        for (int k = 1; k <= 5; ++k) {
            SponsorPerson &person = record.people[SponsorsRecord::FirstSponsor + k - 1];
            person.lastName = row->text(QStringLiteral("LastName%1").arg(k)).trimmed();
            person.firstName = row->text(QStringLiteral("FirstName%1").arg(k)).trimmed();
            person.birthday = row->text(QStringLiteral("Birthday%1").arg(k)).trimmed();
            person.pin = row->integer(QStringLiteral("PIN%1").arg(k));
            if (person.named())
                person.female = row->boolean(QStringLiteral("Sponsor%1Gender").arg(k));
            const QString relationship = QStringLiteral("Sponsor%1Relationship").arg(k);
            // A null relationship keeps the default -1, meaning none.
            if (!row->isNull(relationship))
                person.relationship = static_cast<int>(row->integer(relationship));
            person.photo = row->text(QStringLiteral("Alternate%1Photo").arg(k)).trimmed();
        }
    }
    return record;
}

std::optional<PinClash> Sponsors::save(const SponsorsRecord &record)
{
    const SponsorPerson &parent = record.people[SponsorsRecord::Parent];
    // Checked before the database is opened, so a refusal touches nothing.
    if (parent.lastName.trimmed().isEmpty())
        throw Refusal(ClientRecords::missingParentNamesMessage(), Refusal::Icon::Warning,
                      QStringLiteral("Mother Last Name"));
    if (parent.firstName.trimmed().isEmpty())
        throw Refusal(ClientRecords::missingParentNamesMessage(), Refusal::Icon::Warning,
                      QStringLiteral("Mother First Name"));
    Database clients = Database::open(m_folder, QStringLiteral("Clients.MDB"));
    // The PIN check runs inside this transaction and before any write, so returning a clash leaves
    // both tables as they were.
    WriteTransaction transaction(clients);
    if (std::optional<PinClash> clash = clashOf(clients, record))
        return clash;

    const auto photoOf = [](const SponsorPerson &person) {
        // A person without a name has no picture to show.
        return person.lastName.trimmed().isEmpty() || person.firstName.trimmed().isEmpty()
            ? QString()
            : person.photo;
    };
    FieldValues parents;
    for (int parent = 0; parent < 2; ++parent) {
        const ParentFields &fields = parentFields[parent];
        const SponsorPerson &person = record.people[parent];
        parents += {{field(fields.prefix, "Last Name"), person.lastName.trimmed()},
                    {field(fields.prefix, "First Name"), person.firstName.trimmed()},
                    {QLatin1String(fields.birthday), person.birthday.trimmed()},
                    {field(fields.prefix, "Pin"), person.pin},
                    {photoField(parent), photoOf(person)}};
        // An unset gender is left out of the update, so the stored mother or father gender stays
        // as it was.
        if (person.female)
            parents.append({QLatin1String(fields.gender), *person.female});
    }
    // clashOf has already required this row, so the update has a row to change.
    clients.update(parentsTable, parents, familyKey, record.clientId);

    FieldValues sponsors;
    for (int k = 1; k <= 5; ++k) {
        const int index = SponsorsRecord::FirstSponsor + k - 1;
        const SponsorPerson &person = record.people[index];
        // A place outside relationships() is stored as -1: with eight names, place 8 becomes -1.
        const int relationship =
            person.relationship >= 0 && person.relationship < relationships().size() ? person.relationship : -1;
        // Sponsors have no stored "unset" gender, so an unchosen gender is written as false.
        sponsors += {{QStringLiteral("LastName%1").arg(k), person.lastName.trimmed()},
                     {QStringLiteral("FirstName%1").arg(k), person.firstName.trimmed()},
                     {QStringLiteral("Birthday%1").arg(k), person.birthday.trimmed()},
                     {QStringLiteral("PIN%1").arg(k), person.pin},
                     {QStringLiteral("Sponsor%1Gender").arg(k), person.female.value_or(false)},
                     {QStringLiteral("Sponsor%1Relationship").arg(k), relationship},
                     {photoField(index), photoOf(person)}};
    }
    // Adds the sponsors row when the family lacks one, so a successful save always leaves one
    // behind.
    writeSponsorsRow(clients, record.clientId, sponsors);
    transaction.commit();
    return std::nullopt;
}

std::optional<PinClash> Sponsors::pinClash(const SponsorsRecord &record) const
{
    const Database clients = Database::open(m_folder, QStringLiteral("Clients.MDB"));
    return clashOf(clients, record);
}

void Sponsors::savePhoto(qint64 clientId, int person, const QString &photo)
{
    Database clients = Database::open(m_folder, QStringLiteral("Clients.MDB"));
    WriteTransaction transaction(clients);
    // Proves the family exists before writeSponsorsRow could insert a sponsors row for it.
    requireFamilyRow(clients, clientId);
    // Indexes 0 and 1 are the parents, whose picture fields are in Parents Information; every
    // other index goes to the sponsors row.
    if (person < SponsorsRecord::FirstSponsor)
        clients.update(parentsTable, {{photoField(person), photo}}, familyKey, clientId);
    else
        writeSponsorsRow(clients, clientId, {{photoField(person), photo}});
    transaction.commit();
}

} // namespace ketora
