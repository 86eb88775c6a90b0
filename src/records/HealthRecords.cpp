/*
 * Reads and writes one owner's health tables: emergency and medical contacts, health history and
 * immunizations. They live in the owner's own file, with file, table and key field all taken from
 * Person. It also reads and writes the shared name lists and due ages kept in single-row setup
 * tables. Contact field names come from the children's file layout, read once and cached. The same
 * place numbers index those names, the phone places and the field sizes. Owner writes run inside a
 * write transaction, trying an update first and inserting only when it touches no row;
 * immunizations instead delete and reinsert.
 */
#include "records/HealthRecords.h"

#include "base/Dates.h"
#include "base/TextRules.h"
#include "store/Database.h"
#include "store/Ddl.h"
#include "store/FileLayout.h"
#include "store/SingleRowTable.h"
#include "store/layouts/HealthLayouts.h"

namespace ketora {

namespace {

// Emergency maps to EmergencyInfo; any other value maps to MedicalInfo.
QString contactTableName(ContactTable table)
{
    return table == ContactTable::Emergency ? QStringLiteral("EmergencyInfo") : QStringLiteral("MedicalInfo");
}

// The fields after the owner's number, as the children's file declares them (the employees'
// file declares the same through the same builders).
const QList<FieldDef> &contactFields(ContactTable table)
{
    // Skips field 0, the owner's number, and takes the next fieldCount fields: 24 for
    // EmergencyInfo and 25 for MedicalInfo. Each static list is built on the first call only.
    static const auto fieldsOf = [](ContactTable which) {
        const TableLayout *layout = subjectFileLayout(QStringLiteral("Children.MDB"))->table(contactTableName(which));
        return layout->fields().mid(1, HealthRecords::fieldCount(which));
    };
    static const QList<FieldDef> emergency = fieldsOf(ContactTable::Emergency);
    static const QList<FieldDef> medical = fieldsOf(ContactTable::Medical);
    return table == ContactTable::Emergency ? emergency : medical;
}

QString immunizationField(int index)
{
    // Turns an index 0..49 into vaccine index/5+1 and dose index%5+1, matching doseIndex; for
    // example, index 12 gives vaccine 3, dose 3.
    return layouts::shotFieldName(index / 5 + 1, index % 5 + 1);
}

// Quotes both the table name and the owner's key field, and asks for the first matching row only.
QString selectOwnerRow(const QString &table, Person owner)
{
    return QStringLiteral("SELECT * FROM %1 WHERE %2 = ? LIMIT 1")
        .arg(ddl::quoted(table), ddl::quoted(owner.keyField()));
}

QString healthFieldName(int condition)
{
    // Maps condition 0..19 to Health1..Health20.
    return QStringLiteral("Health%1").arg(condition + 1);
}

QStringList singleRowTexts(const DataFolder &folder, Person person, const QString &table, int count)
{
    const Database database = Database::open(folder, person.fileName());
    const std::optional<Row> row = readSingleRow(database, table);
    QStringList names;
    // Columns are read by position from 0. A missing row, or one with fewer columns, yields empty
    // texts, so the list always has `count` entries.
    for (int place = 0; place < count; ++place)
        names.append(row && place < row->size() ? row->text(place) : QString());
    return names;
}

} // namespace

std::optional<OwnerNames> HealthRecords::ownerNames() const
{
    const Database database = Database::open(m_folder, m_person.fileName());
    const std::optional<Row> row = database.selectFirst(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ? LIMIT 1").arg(ddl::quoted(m_person.table()), ddl::quoted(m_person.keyField())),
        {m_id});
    if (!row)
        return std::nullopt;
    QStringList parts;
    // A kind with no middle-initial field, or a blank part, adds nothing, so names join with
    // single spaces: "Ann", "" and "Lee" give "Ann Lee".
    for (const QString &field : {m_person.firstNameField(), m_person.middleInitialField(), m_person.lastNameField()}) {
        const QString part = field.isEmpty() ? QString() : row->text(field).trimmed();
        if (!part.isEmpty())
            parts.append(part);
    }
    // A birthday stored as a date (a child's) shows as the lists show it; one kept as typed
    // (an employee's) shows as typed.
    const QDate birthday = row->date(m_person.birthdayField());
    return OwnerNames{parts.join(QLatin1Char(' ')),
                      birthday.isValid() ? dates::format(birthday, dates::DateText::MonthDayYear)
                                         : row->text(m_person.birthdayField()).trimmed()};
}

int HealthRecords::fieldCount(ContactTable table)
{
    // These counts bound contactFields; changing them changes which layout fields are read and
    // written.
    return table == ContactTable::Emergency ? 24 : 25;
}

const QList<int> &HealthRecords::phoneFields(ContactTable table)
{
    // Home, work and cell of each contact; the doctor's two phones, the dentist's and the
    // hospital's.
    static const QList<int> emergency = {5, 6, 7, 13, 14, 15, 21, 22, 23};
    static const QList<int> medical = {9, 10, 11, 17};
    return table == ContactTable::Emergency ? emergency : medical;
}

int HealthRecords::fieldSize(ContactTable table, int place)
{
    // place must be within 0..fieldCount(table)-1, because at() does no range handling.
    return contactFields(table).at(place).size;
}

std::optional<QStringList> HealthRecords::contacts(ContactTable table) const
{
    const Database database = Database::open(m_folder, m_person.fileName());
    const std::optional<Row> row = database.selectFirst(selectOwnerRow(contactTableName(table), m_person), {m_id});
    if (!row)
        return std::nullopt;
    QStringList fields;
    // Texts come in layout order, so list index n matches place n in phoneFields and fieldSize.
    for (const FieldDef &field : contactFields(table))
        fields.append(row->text(field.name).trimmed());
    return fields;
}

void HealthRecords::saveContacts(ContactTable table, const QStringList &fields)
{
    FieldValues values;
    bool anything = false;
    const QList<FieldDef> &names = contactFields(table);
    for (int place = 0; place < names.size(); ++place) {
        // fields.value gives an empty text for a missing place, so a short list blanks the
        // remaining fields. Phone places keep only what phoneDigits returns.
        QString text = fields.value(place).trimmed();
        if (phoneFields(table).contains(place))
            text = phoneDigits(text);
        anything = anything || !text.isEmpty();
        values.append({names.at(place).name, text});
    }
    Database database = Database::open(m_folder, m_person.fileName());
    WriteTransaction transaction(database);
    const QString tableName = contactTableName(table);
    // The key is prepended only for the insert. An all-blank save for an owner without a row
    // therefore adds nothing.
    if (database.update(tableName, values, m_person.keyField(), m_id) == 0 && anything)
        database.insert(tableName, FieldValues{{m_person.keyField(), m_id}} + values);
    transaction.commit();
}

HealthHistoryRecord HealthRecords::healthHistory()
{
    Database database = Database::open(m_folder, m_person.fileName());
    const QString table = QStringLiteral("HealthHistory");
    std::optional<Row> row = database.selectFirst(selectOwnerRow(table, m_person), {m_id});
    // For an owner without a row, this adds one holding only the key and twenty false conditions.
    // It then returns a default record, which matches that new row.
    if (!row) {
        WriteTransaction transaction(database);
        FieldValues values{{m_person.keyField(), m_id}};
        for (int condition = 0; condition < 20; ++condition)
            values.append({healthFieldName(condition), false});
        database.insert(table, values);
        transaction.commit();
        return {};
    }
    HealthHistoryRecord record;
    for (int condition = 0; condition < 20; ++condition)
        record.conditions[condition] = row->boolean(healthFieldName(condition));
    record.examDate = row->text(QStringLiteral("ExamDate"));
    record.dentalDate = row->text(QStringLiteral("DentalDate"));
    record.medications = row->text(QStringLiteral("Medications"));
    return record;
}

void HealthRecords::saveHealthHistory(const HealthHistoryRecord &record)
{
    FieldValues values;
    for (int condition = 0; condition < 20; ++condition)
        values.append({healthFieldName(condition), record.conditions[condition]});
    values.append({QStringLiteral("ExamDate"), record.examDate});
    values.append({QStringLiteral("DentalDate"), record.dentalDate});
    values.append({QStringLiteral("Medications"), record.medications});
    Database database = Database::open(m_folder, m_person.fileName());
    WriteTransaction transaction(database);
    const QString table = QStringLiteral("HealthHistory");
    // Unlike saveContacts, a row is inserted even when every field is false or empty.
    if (database.update(table, values, m_person.keyField(), m_id) == 0)
        database.insert(table, FieldValues{{m_person.keyField(), m_id}} + values);
    transaction.commit();
}

std::optional<ImmunizationDates> HealthRecords::immunizations() const
{
    const Database database = Database::open(m_folder, m_person.fileName());
    const std::optional<Row> row =
        database.selectFirst(selectOwnerRow(QStringLiteral("Immunizations"), m_person), {m_id});
    if (!row)
        return std::nullopt;
    ImmunizationDates dates;
    for (int index = 0; index < 50; ++index)
        dates[index] = row->date(immunizationField(index));
    return dates;
}

void HealthRecords::saveImmunizations(const ImmunizationDates &dates)
{
    // The key comes first, followed by all fifty dose fields; an invalid date is written as a null
    // value.
    FieldValues values{{m_person.keyField(), m_id}};
    bool anyDate = false;
    for (int index = 0; index < 50; ++index) {
        anyDate = anyDate || dates[index].isValid();
        values.append({immunizationField(index), dates[index].isValid() ? QVariant(dates[index]) : QVariant()});
    }
    Database database = Database::open(m_folder, m_person.fileName());
    WriteTransaction transaction(database);
    // Every existing row of the owner is deleted first. A new row is inserted only when at least
    // one date is valid.
    database.execute(QStringLiteral("DELETE FROM Immunizations WHERE %1 = ?").arg(ddl::quoted(m_person.keyField())),
                     {m_id});
    if (anyDate)
        database.insert(QStringLiteral("Immunizations"), values);
    transaction.commit();
}

QStringList HealthSetup::boosterNames(Person person) const
{
    return singleRowTexts(m_folder, person, QStringLiteral("BoosterNames"), 10);
}

QString HealthSetup::setBoosterName(Person person, int index, const QString &name)
{
    // Names are cut to ten characters; returning the stored text lets the caller show what was
    // actually kept.
    const QString stored = name.left(10);
    writeSingleRow(m_folder, person.fileName(), QStringLiteral("BoosterNames"),
                   {{QStringLiteral("BoosterName%1").arg(index + 1), stored}});
    return stored;
}

QStringList HealthSetup::healthNames(Person person) const
{
    return singleRowTexts(m_folder, person, QStringLiteral("HealthNames"), 20);
}

void HealthSetup::saveHealthNames(Person person, const QStringList &names)
{
    FieldValues values;
    // All twenty Name fields are written, with a missing entry stored as empty text.
    for (int place = 0; place < 20; ++place)
        values.append({QStringLiteral("Name%1").arg(place + 1), names.value(place).trimmed()});
    writeSingleRow(m_folder, person.fileName(), QStringLiteral("HealthNames"), values);
}

std::array<int, 50> HealthSetup::dueAges() const
{
    const Database database = Database::open(m_folder, QStringLiteral("ImmunizationDue.mdb"));
    const std::optional<Row> row = readSingleRow(database, QStringLiteral("SetupAges"));
    std::array<int, 50> ages{};
    // Without a SetupAges row, every age stays 0, which means never due.
    for (int index = 0; row && index < 50; ++index)
        ages[index] = static_cast<int>(row->integer(immunizationField(index)));
    return ages;
}

void HealthSetup::saveDueAges(const std::array<int, 50> &ages)
{
    FieldValues values;
    for (int index = 0; index < 50; ++index)
        values.append({immunizationField(index), ages[index] > 0 ? QVariant(ages[index]) : QVariant()});
    writeSingleRow(m_folder, QStringLiteral("ImmunizationDue.mdb"), QStringLiteral("SetupAges"), values);
}

} // namespace ketora
