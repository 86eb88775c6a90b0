/*
 * Reads and stores client families in the `Parents Information` table of Clients.MDB, lists their
 * children from Children.MDB and checks their PINs. A save runs in a fixed order. First
 * checkFamily refuses missing names and over-long texts before any file is opened. Then
 * openForSave opens the family files, attaching this year's ledger when a fee is charged. Inside a
 * write transaction, storeFamily requires an existing family, looks for a PIN clash, inserts or
 * updates the row and posts the fee. A clash returns before any write and skips the commit.
 * addWithChildren takes the same path and adds each child through ChildRecords::store before its
 * single commit.
 */
#include "records/ClientRecord.h"

#include "base/Dates.h"
#include "center/CenterSetup.h"
#include "ledger/Ledger.h"
#include "records/ChildRecord.h"
#include "records/FamilyFiles.h"
#include "records/ListsEngine.h"

namespace ketora {

namespace {

// The width the "Last,First" part of a child entry is padded and cut to, so that the birthdays
// line up in a fixed-pitch list.
constexpr int listNameWidth = 35;

// The name, case number, PIN and payor columns are the prefix followed by a fixed suffix. The
// birthday column does not follow that pattern (ClientBirthday, SpouseBirthday), so it is passed
// separately. Texts are trimmed; the PIN and payor flag are taken as stored.
FamilyAdult adultOf(const Row &row, const char *prefix, const char *birthdayField)
{
    const QString start = QLatin1String(prefix);
    FamilyAdult adult;
    adult.lastName = row.text(start + QLatin1String(" Last Name")).trimmed();
    adult.firstName = row.text(start + QLatin1String(" First Name")).trimmed();
    adult.caseNumber = row.text(start + QLatin1String(" Case Number")).trimmed();
    adult.pin = row.integer(start + QLatin1String(" Pin"));
    adult.payor = row.boolean(start + QLatin1String(" Payor"));
    adult.birthday = row.text(QLatin1String(birthdayField)).trimmed();
    return adult;
}

PinHolder holderOf(const FamilyAdult &adult, PinHolder::Role role)
{
    // Parents take holder index 0; sponsors carry their slot number instead.
    return {role, 0, adult.firstName, adult.lastName, adult.caseNumber, adult.birthday, adult.pin};
}

// The family's sponsors as stored: the client window leaves them as they are.
QList<PinHolder> storedSponsors(const Database &files, qint64 clientId)
{
    QList<PinHolder> sponsors;
    const QList<Row> rows = files.select(
        QStringLiteral("SELECT * FROM {clients.Sponsors} WHERE ClientID = ?"), {clientId});
    for (const Row &row : rows) {
        // One sponsors row holds five numbered slots. All five are appended, empty ones included,
        // each with its slot number k so that a clash can name the slot. Sponsors have no case
        // number.
        for (int k = 1; k <= 5; ++k) {
            sponsors.append({PinHolder::Role::Sponsor, k, row.text(QStringLiteral("FirstName%1").arg(k)),
                             row.text(QStringLiteral("LastName%1").arg(k)), QString(),
                             row.text(QStringLiteral("Birthday%1").arg(k)),
                             row.integer(QStringLiteral("PIN%1").arg(k))});
        }
    }
    return sponsors;
}

// The clash the family's two PINs meet among every PIN of every family; `files` reaches
// Clients.MDB as familyfile::clients.
std::optional<PinClash> clashOf(const Database &files, const ClientRecord &record)
{
    const QList<PinHolder> parents = {holderOf(record.parent, PinHolder::Role::Parent),
                                      holderOf(record.spouse, PinHolder::Role::Spouse)};
    // A family that is not stored yet has no sponsors row, so clientId 0 skips the query.
    const QList<PinHolder> sponsors =
        record.clientId == 0 ? QList<PinHolder>() : storedSponsors(files, record.clientId);
    return findPinClash(files, familyfile::clients, record.clientId, parents, sponsors);
}

// Only Clients.MDB is opened, with no children file, waiting list or ledger. A plain family save
// and pinClash touch no child rows.
FamilyFileSet clientsOnly()
{
    FamilyFileSet files;
    files.children = false;
    return files;
}

} // namespace

QString FamilyChildEntry::text() const
{
    return text(lastName, firstName, birthday);
}

QString FamilyChildEntry::text(const QString &lastName, const QString &firstName, QDate birthday)
{
    // Example: "Smith" and " Ann" give "Smith,Ann" padded with blanks to 35 characters, followed
    // by the birthday. A name part longer than 35 is cut, because the truncate flag is true. An
    // invalid birthday adds nothing.
    const QString name = (lastName.trimmed() + QLatin1Char(',') + firstName.trimmed())
                             .leftJustified(listNameWidth, QLatin1Char(' '), true);
    return name + (birthday.isValid() ? dates::format(birthday, dates::DateText::MonthDayYear) : QString());
}

std::optional<ClientRecord> ClientRecords::read(qint64 clientId) const
{
    const Database clients = Database::open(m_folder, QStringLiteral("Clients.MDB"));
    const std::optional<Row> row = clients.selectFirst(
        QStringLiteral("SELECT * FROM \"Parents Information\" WHERE ClientID = ?"), {clientId});
    if (!row)
        return std::nullopt;
    ClientRecord record;
    record.clientId = clientId;
    record.startDate = row->date(QStringLiteral("Client Start Date"));
    // The primary adult is held in the Mother columns, the second adult in the Father columns.
    record.parent = adultOf(*row, "Mother", "ClientBirthday");
    record.spouse = adultOf(*row, "Father", "SpouseBirthday");
    record.cashOnly = row->boolean(QStringLiteral("Cash Only"));
    record.lockout = row->boolean(QStringLiteral("Lockout"));
    // Taken as stored; recountActiveChildren keeps this column up to date.
    record.numberOfChildren = static_cast<int>(row->integer(QStringLiteral("Number of Children")));
    record.deactivated = row->boolean(QStringLiteral("Delete"));
    return record;
}

QList<FamilyChildEntry> ClientRecords::children(qint64 clientId, Listing listing) const
{
    const Database children = Database::open(m_folder, QStringLiteral("Children.MDB"));
    // ChildID keeps children that share a ChildOrder in a stable order.
    const QList<Row> rows = children.select(
        QStringLiteral("SELECT * FROM \"Children Information\" WHERE ClientID = ? "
                       "ORDER BY ChildOrder, ChildID"),
        {clientId});
    QList<FamilyChildEntry> entries;
    for (const Row &row : rows) {
        const QString orderField = QStringLiteral("ChildOrder");
        // A null ChildOrder gives no order, so such a child never counts as waiting.
        const std::optional<int> order =
            row.isNull(orderField) ? std::nullopt
                                   : std::optional<int>(static_cast<int>(row.integer(orderField)));
        const bool waiting = order && *order >= ListsEngine::waitingListOrder;
        // The Waiting listing goes by ChildOrder alone and never looks at `Delete`. The Active
        // listing goes by `Delete` alone.
        const bool listed = listing == Listing::Waiting ? waiting : !row.boolean(QStringLiteral("Delete"));
        if (!listed)
            continue;
        entries.append({row.integer(QStringLiteral("ChildID")),
                        row.text(QStringLiteral("ChildLastName")).trimmed(),
                        row.text(QStringLiteral("ChildFirstName")).trimmed(),
                        row.date(QStringLiteral("ChildBirthday")),
                        row.text(QStringLiteral("Photo")).trimmed(), order});
    }
    return entries;
}

RegistrationFee ClientRecords::defaultRegistration() const
{
    const PreferencesRecord preferences = readPreferences(m_folder);
    RegistrationFee fee;
    // An amount of zero, a negative amount or no amount leaves the fee at Money(), which save
    // never posts. An unset account gives 0.
    if (preferences.registrationAmount && *preferences.registrationAmount > Money())
        fee.amount = *preferences.registrationAmount;
    fee.account = preferences.registrationAccount.value_or(0);
    return fee;
}

namespace {

// The fields of `Parents Information` the client window edits.
FieldValues familyValues(const ClientRecord &record)
{
    // The same list feeds the insert or update and the length check in checkFamily, so every field
    // written has been checked. `Number of Children` and `Delete` are absent here, so an update
    // leaves them unchanged.
    return {
        {QStringLiteral("Client Start Date"), record.startDate},
        {QStringLiteral("Mother Last Name"), record.parent.lastName.trimmed()},
        {QStringLiteral("Mother First Name"), record.parent.firstName.trimmed()},
        {QStringLiteral("Mother Case Number"), record.parent.caseNumber.trimmed()},
        {QStringLiteral("Mother Pin"), record.parent.pin},
        {QStringLiteral("Mother Payor"), record.parent.payor},
        {QStringLiteral("Father Last Name"), record.spouse.lastName.trimmed()},
        {QStringLiteral("Father First Name"), record.spouse.firstName.trimmed()},
        {QStringLiteral("Father Case Number"), record.spouse.caseNumber.trimmed()},
        {QStringLiteral("Father Pin"), record.spouse.pin},
        {QStringLiteral("Father Payor"), record.spouse.payor},
        {QStringLiteral("Cash Only"), record.cashOnly},
        {QStringLiteral("Lockout"), record.lockout},
    };
}

// The refusals of a save that need no file.
void checkFamily(const ClientRecord &record)
{
    // The last name is checked first, so when both names are empty the refusal names `Mother Last
    // Name`. Names are trimmed first, so a name of only blanks counts as missing.
    if (record.parent.lastName.trimmed().isEmpty())
        throw Refusal(ClientRecords::missingParentNamesMessage(), Refusal::Icon::Warning, QStringLiteral("Mother Last Name"));
    if (record.parent.firstName.trimmed().isEmpty())
        throw Refusal(ClientRecords::missingParentNamesMessage(), Refusal::Icon::Warning, QStringLiteral("Mother First Name"));
    refuseTooLongTexts(QStringLiteral("Clients.MDB"), QStringLiteral("Parents Information"), familyValues(record));
}

// Opens the family's files, this year's ledger among them when a fee is posted (made first
// when missing).
Database openForSave(const DataFolder &folder, FamilyFileSet files, bool charging, QDate today)
{
    // The ledger file must exist before openFamilyFiles attaches it. today is passed as both
    // dates, so only this year's ledger is ensured.
    if (charging) {
        ensureYearLedgers(folder, today, today);
        files.ledgerFile = ledgerFileName(LedgerKind::Family, today);
    }
    return openFamilyFiles(folder, files);
}

// What save() does inside the caller's write transaction.
ClientRecords::SaveResult storeFamily(Database &database, const ClientRecord &record, const RegistrationFee &fee,
                                      bool charging, QDate today)
{
    const bool adding = record.clientId == 0;
    // A family removed since it was read throws StoreError here, before anything is written.
    if (!adding)
        requireFamily(database, record.clientId);

    // The clash check runs inside the write transaction, after the read of pinClash, and its
    // result decides. On a clash the unchanged id is returned and nothing is written.
    if (auto clash = clashOf(database, record))
        return {record.clientId, clash};

    FieldValues values = familyValues(record);
    qint64 clientId = record.clientId;
    if (adding) {
        // A new family starts active with no children counted. Storing a child recounts the
        // number.
        values += {{QStringLiteral("Number of Children"), 0}, {QStringLiteral("Delete"), false}};
        // The insert yields the new ClientID, which the ledger row and any children are stored
        // under.
        clientId = database.insert(QStringLiteral("Parents Information"), values, familyfile::clients);
    } else {
        database.update(QStringLiteral("Parents Information"), values, QStringLiteral("ClientID"),
                        clientId, familyfile::clients);
    }
    if (charging) {
        // A debit dated today on the fee's account, written to the attached ledger within the same
        // transaction as the family row.
        LedgerWriter(database, familyfile::ledger)
            .add({clientId, today, transtype::debit, fee.account, ClientRecords::registrationFeeText(), fee.amount});
    }
    return {clientId, std::nullopt};
}

} // namespace

ClientRecords::SaveResult ClientRecords::save(const ClientRecord &record, const RegistrationFee &fee,
                                              QDate today)
{
    checkFamily(record);
    // Only a new family is charged, and only for an amount above zero. Saving an existing family
    // never posts a fee, whatever fee is passed.
    const bool charging = record.clientId == 0 && fee.amount > Money();
    Database database = openForSave(m_folder, clientsOnly(), charging, today);
    WriteTransaction transaction(database);
    const SaveResult saved = storeFamily(database, record, fee, charging, today);
    // A StoreError thrown by storeFamily also leaves the transaction uncommitted.
    if (!saved.clash)
        transaction.commit();
    return saved;
}

ClientRecords::NewFamily ClientRecords::addWithChildren(const ClientRecord &record, const RegistrationFee &fee,
                                                        const QList<ChildDetails> &children, QDate today)
{
    // Precondition: the family is new. The charge below therefore tests only the amount.
    Q_ASSERT(record.clientId == 0);
    checkFamily(record);
    // Every child is checked before any file is opened, so one bad child refuses the whole family
    // with nothing written.
    for (const ChildDetails &child : children)
        ChildRecords::check(child);
    const bool charging = fee.amount > Money();
    // The default FamilyFileSet attaches Children.MDB, which ChildRecords::store writes and
    // recounts in.
    Database database = openForSave(m_folder, FamilyFileSet(), charging, today);
    WriteTransaction transaction(database);
    NewFamily added;
    const SaveResult saved = storeFamily(database, record, fee, charging, today);
    // On a clash the result keeps clientId 0 and no child ids, and nothing is committed.
    if (saved.clash) {
        added.clash = saved.clash;
        return added;
    }
    added.clientId = saved.clientId;
    for (ChildDetails child : children) {
        // Each child is forced to be a new insert into the family just stored, never onto the
        // waiting list.
        child.childId = 0;
        child.clientId = added.clientId;
        added.childIds.append(ChildRecords::store(database, child, false));
    }
    transaction.commit();
    return added;
}

std::optional<PinClash> ClientRecords::pinClash(const ClientRecord &record) const
{
    // Read outside any transaction, so the answer can be overtaken by a save that runs later.
    const Database files = openFamilyFiles(m_folder, clientsOnly());
    return clashOf(files, record);
}

bool ClientRecords::deactivateIfNoActiveChild(qint64 clientId)
{
    Database files = openFamilyFiles(m_folder);
    WriteTransaction transaction(files);
    // One query returns all of the family's children and the active ones, where a null `Delete`
    // counts as active.
    const std::optional<Row> counts = files.selectFirst(
        QStringLiteral("SELECT count(*), sum(CASE WHEN COALESCE(\"Delete\", 0) = 0 THEN 1 ELSE 0 END) "
                       "FROM {children.Children Information} WHERE ClientID = ?"),
        {clientId});
    // No row is treated as no children.
    const qint64 children = counts ? counts->integer(0) : 0;
    const qint64 active = counts ? counts->integer(1) : 0;
    // A family with no children is never deactivated, nor is one with any active child. Example:
    // three children all with `Delete` True give 3 and 0, so the family's `Delete` is set True and
    // true is returned.
    if (children == 0 || active > 0)
        return false;
    files.update(QStringLiteral("Parents Information"), {{QStringLiteral("Delete"), true}},
                 QStringLiteral("ClientID"), clientId, familyfile::clients);
    transaction.commit();
    return true;
}

QString ClientRecords::missingParentNamesMessage()
{
    return QStringLiteral("You must have Parent's First & Last Names completed before proceeding.");
}

} // namespace ketora
