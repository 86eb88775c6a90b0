/*
 * Reads and saves a family's two address records in Clients.MDB: one row per family in
 * `AddressInfo` or `MoreAddressInfo`. The 24 places of AddressRecord map to field names and sizes
 * taken from the declared layout of the custodial table after its `ClientID`. Before every read or
 * save, prepareTable brings an older folder's table up to that layout. On save, phone places are
 * reduced to digits and a row is added only when there is something to store.
 */
#include "records/Addresses.h"

#include "base/TextRules.h"
#include "store/Database.h"
#include "store/FileLayout.h"

namespace ketora {

namespace {

// Looks the table up by name in the declared layout of Clients.MDB.
const TableLayout &addressLayout(Household household)
{
    return *subjectFileLayout(QStringLiteral("Clients.MDB"))->table(AddressBook::tableName(household));
}

// The address fields after `ClientID`, as the table's layout declares them.
const QList<FieldDef> &addressFields()
{
    // Skips `ClientID` (field 0) and takes the next 24. The list is built once and also serves the
    // noncustodial table.
    static const QList<FieldDef> fields =
        addressLayout(Household::Custodial).fields().mid(1, AddressRecord::fieldCount);
    return fields;
}

const QString familyKey = QStringLiteral("ClientID");

// Folders of older versions may lack `MoreAddressInfo`, made on first use, or the two e-mail
// fields, appended to either table when it is short. Done once, under an exclusive lock
// taken before looking again, so two desks never both add a table or a field.
void prepareTable(Database &clients, Household household)
{
    const QString table = AddressBook::tableName(household);
    // Complete means the table exists with more than 24 fields, that is `ClientID` plus all 24
    // address fields.
    const auto complete = [&] {
        return clients.hasTable(table) && clients.fieldCount(table) > AddressRecord::fieldCount;
    };
    if (complete())
        return;
    WriteTransaction transaction(clients, WriteTransaction::Lock::Exclusive);
    // Checked again under the exclusive lock, because another desk may have finished the work
    // while this one waited.
    if (complete())
        return;
    if (!clients.hasTable(table)) {
        clients.createTable(addressLayout(household));
    } else {
        const QStringList present = clients.fieldNames(table);
        for (const FieldDef &field : addressFields()) {
            // Names are matched case-insensitively, and only the missing fields are appended at
            // the end.
            if (!present.contains(field.name, Qt::CaseInsensitive))
                clients.appendField(table, field);
        }
    }
    transaction.commit();
}

} // namespace

bool AddressRecord::isEmpty() const
{
    for (const QString &field : fields) {
        if (!field.trimmed().isEmpty())
            return false;
    }
    return true;
}

QString AddressBook::tableName(Household household)
{
    return household == Household::Custodial ? QStringLiteral("AddressInfo")
                                             : QStringLiteral("MoreAddressInfo");
}

QString AddressBook::fieldName(int index)
{
    return addressFields().at(index).name;
}

int AddressBook::fieldSize(int index)
{
    return addressFields().at(index).size;
}

const QList<int> &AddressBook::phoneFields()
{
    // Indexes into AddressRecord::fields.
    static const QList<int> phones = {5, 11, 12, 13, 19, 20, 21};
    return phones;
}

std::optional<AddressRecord> AddressBook::read(qint64 clientId, Household household) const
{
    Database clients = Database::open(m_folder, QStringLiteral("Clients.MDB"));
    prepareTable(clients, household);
    const std::optional<Row> row = clients.selectFirst(
        QStringLiteral("SELECT * FROM %1 WHERE ClientID = ? LIMIT 1").arg(tableName(household)),
        {clientId});
    if (!row)
        return std::nullopt;
    AddressRecord record;
    for (int index = 0; index < AddressRecord::fieldCount; ++index)
        record.fields[index] = row->text(fieldName(index)).trimmed();
    return record;
}

void AddressBook::save(qint64 clientId, Household household, const AddressRecord &record)
{
    FieldValues values;
    for (int index = 0; index < AddressRecord::fieldCount; ++index) {
        const QString text = record.fields[index].trimmed();
        values.append({fieldName(index), phoneFields().contains(index) ? phoneDigits(text) : text});
    }
    Database clients = Database::open(m_folder, QStringLiteral("Clients.MDB"));
    prepareTable(clients, household);
    WriteTransaction transaction(clients);
    const QString table = tableName(household);
    // An update that changes no row means the family has no row yet. An all-empty record then
    // writes nothing, so read keeps returning nullopt.
    if (clients.update(table, values, familyKey, clientId) == 0 && !record.isEmpty())
        clients.insert(table, FieldValues{{familyKey, clientId}} + values);
    transaction.commit();
}

} // namespace ketora
