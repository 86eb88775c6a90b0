/*
 * Reads and writes a child's record in the `Children Information` table of Children.MDB, together
 * with its subsidy, tuition, food-program, days-attending and photo fields. save runs check, then
 * store inside one transaction over the family files. store reads the stored row and the family,
 * works out ChildOrder, writes, and recounts the family's active children. The other savers write
 * only their own fields through updateChild, or use update-then-insert for `DaysAttending`. A
 * ChildID that names no row throws NoCurrentRecord.
 */
#include "records/ChildRecord.h"

#include "base/Percentage.h"

#include "records/FamilyFiles.h"
#include "records/ListsEngine.h"
#include "store/Database.h"
#include "store/Ddl.h"
#include "store/StoreError.h"

#include <algorithm>

namespace ketora {

namespace {

const QString childTable = QStringLiteral("Children Information");
const QString childKey = QStringLiteral("ChildID");
// Index 0 is Monday, matching WeekDays; the names build the field names AttendsMonday to
// AttendsSunday.
const char *const weekDayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                    "Friday", "Saturday", "Sunday"};

StoreError noSuchChild(qint64 childId)
{
    return StoreError(StoreErrorKind::NoCurrentRecord,
                      QStringLiteral("No current record: there is no child %1.").arg(childId),
                      QStringLiteral("Children.MDB"));
}

// `schema` is given as familyfile::children when the row is read through the family files. The
// default reads Children.MDB opened on its own.
Row childRow(const Database &children, qint64 childId, const QString &schema = QString())
{
    const std::optional<Row> row = children.selectFirst(
        QStringLiteral("SELECT * FROM %1 WHERE ChildID = ?").arg(ddl::qualified(schema, childTable)),
        {childId});
    if (!row)
        throw noSuchChild(childId);
    return *row;
}

// Only declared, so only the four specializations below exist, and any other T fails to link.
template <typename T> std::optional<T> optionalOf(const Row &row, const QString &field);

template <> std::optional<qint64> optionalOf(const Row &row, const QString &field)
{
    return row.isNull(field) ? std::nullopt : std::optional<qint64>(row.integer(field));
}

template <> std::optional<int> optionalOf(const Row &row, const QString &field)
{
    return row.isNull(field) ? std::nullopt : std::optional<int>(static_cast<int>(row.integer(field)));
}

template <> std::optional<double> optionalOf(const Row &row, const QString &field)
{
    return row.isNull(field) ? std::nullopt : std::optional<double>(row.number(field));
}

template <> std::optional<Money> optionalOf(const Row &row, const QString &field)
{
    return row.isNull(field) ? std::nullopt : std::optional<Money>(row.money(field));
}

// An empty optional becomes an invalid QVariant.
template <typename T> QVariant valueOf(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// Writes without a transaction of its own. Zero changed rows is taken to mean the child does not
// exist.
void updateChild(const DataFolder &folder, qint64 childId, const FieldValues &values)
{
    Database children = Database::open(folder, QStringLiteral("Children.MDB"));
    if (children.update(childTable, values, childKey, childId) == 0)
        throw noSuchChild(childId);
}

// The place a child takes in its family when "Child #:" is not given: one after the family's
// listed (active) children, and after the highest place among them, so a gap left by a
// deactivated child never gives two listed children one place.
int nextChildOrder(const Database &files, qint64 clientId)
{
    // Counts the active, non-waiting children and their highest place; max ignores null places.
    // Places 1 and 3 give count 2 and max 3, so 4. Two children with null places plus one at 1
    // give count 3 and max 1, so also 4.
    const std::optional<Row> row = files.selectFirst(
        QStringLiteral("SELECT count(*), max(ChildOrder) FROM {children.Children Information} "
                       "WHERE ClientID = ? AND COALESCE(\"Delete\", 0) = 0 AND "
                       "(ChildOrder IS NULL OR ChildOrder < ?)"),
        {clientId, ListsEngine::waitingListOrder});
    const qint64 count = row ? row->integer(0) : 0;
    const qint64 highest = row ? row->integer(1) : 0;
    return static_cast<int>(std::max(count, highest) + 1);
}

// The place of an existing child that is not given one: its own, else one after the
// children listed before it.
int placeOf(const Database &files, const Row &stored)
{
    // A stored place is kept as it is, even a waiting one of 32000 or more.
    if (!stored.isNull(QStringLiteral("ChildOrder")))
        return static_cast<int>(stored.integer(QStringLiteral("ChildOrder")));
    return nextChildOrder(files, stored.integer(QStringLiteral("ClientID")));
}

// Sets the child's `Priority` row to waitingPriority, and adds the row when the update changes
// none.
void putOnPriorityList(Database &files, qint64 childId)
{
    const FieldValues priority = {{QStringLiteral("Priority"), ChildRecords::waitingPriority}};
    if (files.update(QStringLiteral("Priority"), priority, childKey, childId, familyfile::priority) == 0)
        files.insert(QStringLiteral("Priority"), FieldValues{{childKey, childId}} + priority,
                     familyfile::priority);
}

} // namespace

std::optional<ChildDetails> ChildRecords::read(qint64 childId) const
{
    const Database children = Database::open(m_folder, QStringLiteral("Children.MDB"));
    const std::optional<Row> row =
        children.selectFirst(QStringLiteral("SELECT * FROM \"Children Information\" WHERE ChildID = ?"),
                             {childId});
    if (!row)
        return std::nullopt;
    ChildDetails child;
    child.childId = childId;
    child.clientId = row->integer(QStringLiteral("ClientID"));
    child.lastName = row->text(QStringLiteral("ChildLastName")).trimmed();
    child.firstName = row->text(QStringLiteral("ChildFirstName")).trimmed();
    child.birthday = row->date(QStringLiteral("ChildBirthday"));
    child.startDate = row->date(QStringLiteral("ChildStartDate"));
    child.classroom = optionalOf<qint64>(*row, QStringLiteral("Class"));
    child.program = optionalOf<qint64>(*row, QStringLiteral("Program"));
    child.billTypeRate = optionalOf<int>(*row, QStringLiteral("BillTypeRate"));
    child.rate = optionalOf<qint64>(*row, QStringLiteral("Rate"));
    child.childOrder = optionalOf<int>(*row, QStringLiteral("ChildOrder"));
    child.gender = optionalOf<int>(*row, QStringLiteral("Gender"));
    child.daysRegistered = optionalOf<int>(*row, QStringLiteral("DaysRegistered"));
    child.withdrawDate = row->text(QStringLiteral("WithdrawDate")).trimmed();
    child.identificationNumber = row->text(QStringLiteral("IdentificationNumber")).trimmed();
    child.custodyPapers = row->boolean(QStringLiteral("CustodyPapers"));
    child.photo = row->text(QStringLiteral("Photo")).trimmed();
    child.deactivated = row->boolean(QStringLiteral("Delete"));
    // Waiting is derived from ChildOrder only, not from `Delete`.
    child.waiting = child.childOrder && *child.childOrder >= ListsEngine::waitingListOrder;
    return child;
}

// Validates before opening anything. The Priority file joins the set only when the child goes onto
// the waiting list.
qint64 ChildRecords::save(const ChildDetails &details, bool toWaitingList)
{
    check(details);
    FamilyFileSet set;
    set.priority = toWaitingList;
    Database files = openFamilyFiles(m_folder, set);
    WriteTransaction transaction(files);
    const qint64 childId = store(files, details, toWaitingList);
    transaction.commit();
    return childId;
}

// Refuses an empty last or first name, and any text longer than its field, before any write. Each
// Refusal names the field to return to.
void ChildRecords::check(const ChildDetails &details)
{
    if (details.lastName.trimmed().isEmpty())
        throw Refusal(missingLastNameMessage(), Refusal::Icon::Warning, QStringLiteral("ChildLastName"));
    if (details.firstName.trimmed().isEmpty())
        throw Refusal(missingFirstNameMessage(), Refusal::Icon::Warning, QStringLiteral("ChildFirstName"));
    refuseTooLongTexts(QStringLiteral("Children.MDB"), childTable,
                       {{QStringLiteral("ChildLastName"), details.lastName.trimmed()},
                        {QStringLiteral("ChildFirstName"), details.firstName.trimmed()},
                        {QStringLiteral("WithdrawDate"), details.withdrawDate.trimmed()},
                        {QStringLiteral("IdentificationNumber"), details.identificationNumber.trimmed()}});
}

qint64 ChildRecords::store(Database &files, const ChildDetails &details, bool toWaitingList)
{
    // Checked again so that callers running store within their own transaction get the same
    // refusals.
    check(details);
    // A childId of 0 means a new child.
    const bool adding = details.childId == 0;
    std::optional<Row> stored;
    qint64 clientId = details.clientId;
    if (!adding) {
        stored = childRow(files, details.childId, familyfile::children);
        // An existing child keeps its stored family, and details.clientId is ignored.
        clientId = stored->integer(QStringLiteral("ClientID"));
    }
    requireFamily(files, clientId);

    // Billing starts a child on its own start date, else its family's: a child with neither
    // would stop every billing run that chose it, so it is refused here, where it can be said.
    const bool hasStartDate = details.startDate.isValid()
        || (stored && stored->date(QStringLiteral("ChildStartDate")).isValid())
        || files.selectFirst(QStringLiteral("SELECT 1 FROM {clients.Parents Information} "
                                            "WHERE ClientID = ? AND \"Client Start Date\" IS NOT NULL"),
                             {clientId}).has_value();
    // A child that is going to or already on the waiting list may have no start date.
    if (!hasStartDate && !toWaitingList && !details.waiting)
        throw Refusal(missingStartDateMessage(), Refusal::Icon::Warning, QStringLiteral("ChildStartDate"));

    // A place given must fit the waiting list's numbering; a waiting child's own place, given
    // back unchanged, stays.
    int order = details.childOrder.value_or(0);
    // A stored 32002 given back unchanged skips the range check. A typed 32002 for a child stored
    // at 2 is refused.
    const bool unchanged = stored && !stored->isNull(QStringLiteral("ChildOrder"))
        && stored->integer(QStringLiteral("ChildOrder")) == order;
    if (order != 0 && !unchanged && (order < 1 || order > maxChildOrder))
        throw Refusal(childOrderMessage(), Refusal::Icon::Warning, QStringLiteral("ChildOrder"));
    // Zero means no place was given: a new child gets one after its family's listed children, and
    // an existing child keeps its own place.
    if (order == 0)
        order = adding ? nextChildOrder(files, clientId) : placeOf(files, *stored);
    // Catches a computed or kept place above maxChildOrder that is still below the waiting-list
    // range.
    if (order > maxChildOrder && order < ListsEngine::waitingListOrder)
        throw Refusal(childOrderMessage(), Refusal::Icon::Warning, QStringLiteral("ChildOrder"));

    // These fields are always written. The ones added by setWhenGiven below are written only when
    // set, so leaving one empty keeps its stored value.
    FieldValues values = {
        {QStringLiteral("ChildLastName"), details.lastName.trimmed()},
        {QStringLiteral("ChildFirstName"), details.firstName.trimmed()},
        {QStringLiteral("WithdrawDate"), details.withdrawDate.trimmed()},
        {QStringLiteral("IdentificationNumber"), details.identificationNumber.trimmed()},
        {QStringLiteral("CustodyPapers"), details.custodyPapers},
    };
    const auto setWhenGiven = [&values](const char *field, const QVariant &value) {
        if (value.isValid())
            values.append({QLatin1String(field), value});
    };
    setWhenGiven("ChildBirthday", details.birthday.isValid() ? QVariant(details.birthday) : QVariant());
    setWhenGiven("ChildStartDate", details.startDate.isValid() ? QVariant(details.startDate) : QVariant());
    setWhenGiven("Class", valueOf(details.classroom));
    setWhenGiven("Program", valueOf(details.program));
    setWhenGiven("BillTypeRate", valueOf(details.billTypeRate));
    setWhenGiven("Rate", valueOf(details.rate));
    setWhenGiven("Gender", valueOf(details.gender));
    setWhenGiven("DaysRegistered", valueOf(details.daysRegistered));
    if (toWaitingList) {
        // Adds the offset once: place 2 becomes 32002, and 32002 stays 32002.
        values += {{QStringLiteral("ChildOrder"),
                    order < ListsEngine::waitingListOrder ? order + ListsEngine::waitingListOrder : order},
                   {QStringLiteral("Delete"), true}};
    } else {
        // An update here leaves `Delete` as stored, so a waiting child saved unchanged stays
        // waiting.
        values.append({QStringLiteral("ChildOrder"), order});
    }

    qint64 childId = details.childId;
    if (adding) {
        values += {{QStringLiteral("ClientID"), clientId}};
        // A new waiting child already has `Delete` true from above.
        if (!toWaitingList)
            values.append({QStringLiteral("Delete"), false});
        // The insert returns the new ChildID that save hands back.
        childId = files.insert(childTable, values, familyfile::children);
    } else {
        // The changed-row count is not checked, because childRow already proved the child exists.
        files.update(childTable, values, childKey, childId, familyfile::children);
    }
    if (toWaitingList)
        putOnPriorityList(files, childId);
    // Runs on every store, so the family's count follows any change of flag or place.
    recountActiveChildren(files, clientId);
    return childId;
}

SubsidyInfo ChildRecords::subsidyInfo(qint64 childId) const
{
    const Row row = childRow(Database::open(m_folder, QStringLiteral("Children.MDB")), childId);
    SubsidyInfo info;
    info.billTypeSub = optionalOf<int>(row, QStringLiteral("BillTypeSub"));
    info.subsidy = optionalOf<qint64>(row, QStringLiteral("Subsidy"));
    info.caseNumber = row.text(QStringLiteral("SubsidyCaseNumber")).trimmed();
    info.hoursPerDay = optionalOf<double>(row, QStringLiteral("SubsidyHoursPerDay"));
    info.hoursPerMonth = optionalOf<double>(row, QStringLiteral("SubsidyHoursPerMonth"));
    info.daysPerMonth = optionalOf<double>(row, QStringLiteral("SubsidyDaysPerMonth"));
    info.dollarsPerMonth = optionalOf<Money>(row, QStringLiteral("SubsidyDollarsPerMonth"));
    info.excusedAbsenceDays = optionalOf<double>(row, QStringLiteral("ExcusedAbsenceDays"));
    info.cutoffDate = row.date(QStringLiteral("CutoffDate"));
    // Out-of-range values are clamped into 0 to 3, e.g. 5 reads as 3.
    info.foodProgramStatus =
        std::clamp(static_cast<int>(row.integer(QStringLiteral("FoodProgramStatus"))), 0, 3);
    return info;
}

void ChildRecords::saveSubsidyInfo(qint64 childId, const SubsidyInfo &info)
{
    updateChild(m_folder, childId,
                {{QStringLiteral("BillTypeSub"), valueOf(info.billTypeSub)},
                 {QStringLiteral("Subsidy"), valueOf(info.subsidy)},
                 {QStringLiteral("SubsidyCaseNumber"), info.caseNumber.trimmed()},
                 {QStringLiteral("SubsidyHoursPerDay"), valueOf(info.hoursPerDay)},
                 {QStringLiteral("SubsidyHoursPerMonth"), valueOf(info.hoursPerMonth)},
                 {QStringLiteral("SubsidyDaysPerMonth"), valueOf(info.daysPerMonth)},
                 {QStringLiteral("SubsidyDollarsPerMonth"), valueOf(info.dollarsPerMonth)},
                 {QStringLiteral("ExcusedAbsenceDays"), valueOf(info.excusedAbsenceDays)},
                 {QStringLiteral("CutoffDate"), info.cutoffDate},
                 {QStringLiteral("FoodProgramStatus"), info.foodProgramStatus}});
}

Tuition ChildRecords::tuition(qint64 childId) const
{
    const Row row = childRow(Database::open(m_folder, QStringLiteral("Children.MDB")), childId);
    return {optionalOf<Money>(row, QStringLiteral("TuitionAmount")),
            optionalOf<Money>(row, QStringLiteral("TuitionDiscount")),
            row.boolean(QStringLiteral("DiscountInDollars"))};
}

void ChildRecords::saveTuition(qint64 childId, const Tuition &tuition)
{
    // Only a percentage discount is range-checked; a dollar discount is stored as given.
    if (tuition.discount && !tuition.discountInDollars)
        requirePercentage(tuition.discount->toDouble(), QStringLiteral("TuitionDiscount"));
    updateChild(m_folder, childId,
                {{QStringLiteral("TuitionAmount"), valueOf(tuition.amount)},
                 {QStringLiteral("TuitionDiscount"), valueOf(tuition.discount)},
                 {QStringLiteral("DiscountInDollars"), tuition.discountInDollars}});
}

FoodProgram ChildRecords::foodProgram(qint64 childId) const
{
    const Row row = childRow(Database::open(m_folder, QStringLiteral("Children.MDB")), childId);
    FoodProgram food;
    food.titleXX = row.boolean(QStringLiteral("TitleXX"));
    food.infant = row.boolean(QStringLiteral("Infant"));
    food.specialDietaryStatement = row.boolean(QStringLiteral("SpecialDietaryStatement"));
    food.renewalDate = row.text(QStringLiteral("FoodRenewalDate")).trimmed();
    food.ethnicity = optionalOf<int>(row, QStringLiteral("Race"));
    food.race = optionalOf<int>(row, QStringLiteral("Ethnicity"));
    return food;
}

void ChildRecords::saveFoodProgram(qint64 childId, const FoodProgram &food)
{
    FieldValues values = {
        {QStringLiteral("TitleXX"), food.titleXX},
        {QStringLiteral("Infant"), food.infant},
        {QStringLiteral("SpecialDietaryStatement"), food.specialDietaryStatement},
        {QStringLiteral("FoodRenewalDate"), food.renewalDate.trimmed()},
    };
    if (food.ethnicity)
        values.append({QStringLiteral("Race"), *food.ethnicity});
    if (food.race)
        values.append({QStringLiteral("Ethnicity"), *food.race});
    updateChild(m_folder, childId, values);
}

WeekDays ChildRecords::daysAttending(qint64 childId) const
{
    const Database children = Database::open(m_folder, QStringLiteral("Children.MDB"));
    const std::optional<Row> row = children.selectFirst(
        QStringLiteral("SELECT * FROM DaysAttending WHERE ChildID = ?"), {childId});
    // All days are false when the child has no `DaysAttending` row.
    WeekDays days{};
    if (row) {
        for (int day = 0; day < 7; ++day)
            days[day] = row->boolean(day + 1);
    }
    return days;
}

void ChildRecords::saveDaysAttending(qint64 childId, const WeekDays &days)
{
    FieldValues values;
    for (int day = 0; day < 7; ++day)
        values.append({QStringLiteral("Attends") + QLatin1String(weekDayNames[day]), days[day]});
    Database children = Database::open(m_folder, QStringLiteral("Children.MDB"));
    WriteTransaction transaction(children);
    // Update first, and insert the child's row only when none changed, inside one transaction.
    if (children.update(QStringLiteral("DaysAttending"), values, childKey, childId) == 0)
        children.insert(QStringLiteral("DaysAttending"), FieldValues{{childKey, childId}} + values);
    transaction.commit();
}

void ChildRecords::savePhoto(qint64 childId, const QString &photo)
{
    updateChild(m_folder, childId, {{QStringLiteral("Photo"), photo}});
}

QString ChildRecords::missingLastNameMessage()
{
    return QStringLiteral("You must have Child's Last name completed before proceeding.");
}

QString ChildRecords::missingFirstNameMessage()
{
    return QStringLiteral("You must have Child's First name completed before proceeding.");
}

QString ChildRecords::missingStartDateMessage()
{
    return QStringLiteral("A child needs a start date before it can be billed: please enter the Start date.");
}

QString ChildRecords::childOrderMessage()
{
    // The upper bound follows maxChildOrder, so the message and the check in store always agree.
    return QStringLiteral("Child # must be a number from 1 to %1.").arg(maxChildOrder);
}

} // namespace ketora
