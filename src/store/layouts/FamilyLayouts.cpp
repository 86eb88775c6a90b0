/*
 * Declares the layouts of Clients.MDB, Children.MDB, Notes.MDB, Priority.mdb and
 * ImmunizationDue.mdb, which familyFileLayouts returns together. Each table is a TableLayout: at()
 * places the fields whose position the program relies on, and named() adds the rest, which take
 * the lowest free positions in call order. Any gap left below the highest position becomes a
 * spare. Children.MDB shares its health tables with the employee file through the HealthLayouts
 * builders, passing ChildID as their owner field.
 */
#include "store/FileLayout.h"
#include "store/layouts/HealthLayouts.h"

namespace ketora {

using namespace layouts;

namespace {

// Picture fields hold a full path, so they get room for one.
constexpr int PathSize = 255;

// PINs are whole numbers compared exactly, so they are Long here and in `Sponsors`.
TableLayout parentsInformation()
{
    // Positions 0..21 all end up bound. In call order the five named fields take 13, 16, 17, 18
    // and 19 (Delete at 13, ClientBirthday at 16, SpousePhoto at 19), so no spare is added.
    TableLayout table(QStringLiteral("Parents Information"));
    // Lockout stays at 15 because the start-up widening appends it to a Parents Information of
    // fewer than 16 fields, so an older table ending at 14 gets it at exactly this position.
    table.at(0, counterField(QStringLiteral("ClientID")))
        .at(1, dateField(QStringLiteral("Client Start Date")))
        .at(2, textField(QStringLiteral("Mother Last Name"), 20))
        .at(3, textField(QStringLiteral("Mother First Name"), 20))
        .at(4, secret(longField(QStringLiteral("Mother Pin")), Secret::Pin))
        .at(5, textField(QStringLiteral("Mother Case Number"), 11))
        .at(6, booleanField(QStringLiteral("Mother Payor")))
        .at(7, textField(QStringLiteral("Father Last Name"), 20))
        .at(8, textField(QStringLiteral("Father First Name"), 20))
        .at(9, secret(longField(QStringLiteral("Father Pin")), Secret::Pin))
        .at(10, textField(QStringLiteral("Father Case Number"), 11))
        .at(11, booleanField(QStringLiteral("Father Payor")))
        .at(12, integerField(QStringLiteral("Number of Children")))
        .at(14, booleanField(QStringLiteral("Cash Only")))
        .at(15, booleanField(QStringLiteral("Lockout")))
        .at(20, booleanField(QStringLiteral("ClientGender")))
        .at(21, booleanField(QStringLiteral("SpouseGender")));
    // These fill the free positions 13 and 16..19.
    table.named(booleanField(QStringLiteral("Delete")))
        .named(textField(QStringLiteral("ClientBirthday"), 11))
        .named(textField(QStringLiteral("SpouseBirthday"), 11))
        .named(textField(QStringLiteral("ClientPhoto"), PathSize))
        .named(textField(QStringLiteral("SpousePhoto"), PathSize));
    return table;
}

// Home and work addresses; `MoreAddressInfo` is the same layout for a second household.
TableLayout addressInfo(const QString &tableName)
{
    // Both AddressInfo and MoreAddressInfo come from this, each with its own ClientID index. Index
    // names need to be unique only within a table.
    TableLayout table(tableName);
    struct Field { const char *name; int size; };
    const Field fields[] = {
        {"ParentAddress", 30}, {"ParentAptNo", 10}, {"ParentCity", 15}, {"ParentState", 3},
        {"ParentZip", 10}, {"ParentPhone", 12}, {"ParentCompanyName", 30},
        {"ParentCompanyAddress", 30}, {"ParentCompanyCity", 15}, {"ParentCompanyState", 3},
        {"ParentCompanyZip", 10}, {"ParentCompanyPhone1", 12}, {"ParentCompanyPhone2", 12},
        {"ParentCompanyPhone3", 12}, {"SpouseCompanyName", 30}, {"SpouseCompanyAddress", 30},
        {"SpouseCompanyCity", 15}, {"SpouseCompanyState", 3}, {"SpouseCompanyZip", 10},
        {"SpouseCompanyPhone1", 12}, {"SpouseCompanyPhone2", 12}, {"SpouseCompanyPhone3", 12},
        {"ParentEmail", 255}, {"SpouseEmail", 255},
    };
    table.at(0, longField(QStringLiteral("ClientID")));
    // Each entry takes the next position, so the 24 text fields run from 1 to 24 with no gap.
    int position = 1;
    for (const Field &field : fields)
        table.at(position++, textField(QLatin1String(field.name), field.size));
    table.index(QStringLiteral("ClientID"));
    return table;
}

// Up to five alternate sponsors. Their blocks of four fields are not contiguous: sponsors 4
// and 5 start at 17 and 22, and gender and relationship come last, at 31 + k and 36 + k.
TableLayout sponsors()
{
    TableLayout table(QStringLiteral("Sponsors"));
    table.at(0, longField(QStringLiteral("ClientID")));
    // Sponsor k's four fields start at blockStart[k-1]: 1..4, 5..8, 9..12, 17..20 and 22..25.
    // Gender then takes 32..36 and relationship 37..41, which makes 41 the highest bound position.
    const int blockStart[] = {1, 5, 9, 17, 22};
    for (int k = 1; k <= 5; ++k) {
        const int start = blockStart[k - 1];
        table.at(start, textField(QStringLiteral("LastName%1").arg(k), 20))
            .at(start + 1, textField(QStringLiteral("FirstName%1").arg(k), 20))
            .at(start + 2, textField(QStringLiteral("Birthday%1").arg(k), 11))
            .at(start + 3, secret(longField(QStringLiteral("PIN%1").arg(k)), Secret::Pin));
        table.at(31 + k, booleanField(QStringLiteral("Sponsor%1Gender").arg(k)));
        table.at(36 + k, integerField(QStringLiteral("Sponsor%1Relationship").arg(k)));
    }
    // The photos fill 13..16 and 21; 26..31 stay spare.
    for (int k = 1; k <= 5; ++k)
        table.named(textField(QStringLiteral("Alternate%1Photo").arg(k), PathSize));
    // Positions 26..31 are left free below 41 and become spares, so the table has 42 fields in
    // all.
    return table;
}

// A family's card or checking account registered with the card service.
TableLayout autoPay()
{
    // All fields are named, so they take 0..4 in call order. runUpgradeChecks reports a folder
    // whose Clients.MDB lacks this table as Incompatible.
    TableLayout table(QStringLiteral("AutoPay"));
    table.named(longField(QStringLiteral("ClientID")))
        .named(textField(QStringLiteral("Type")))
        .named(textField(QStringLiteral("Alias"), 255))   // may hold a check MICR line
        .named(textField(QStringLiteral("Number"), 4))
        .named(textField(QStringLiteral("Expires"), 4));
    return table;
}

TableLayout securityDeposits()
{
    // Every field is placed, at 0..3, so the layout has exactly four fields and no spare.
    TableLayout table(QStringLiteral("SecDep"));
    table.at(0, longField(QStringLiteral("ClientID")))
        .at(1, dateField(QStringLiteral("TransDate")))
        .at(2, textField(QStringLiteral("Desc"), 30))
        .at(3, currencyField(QStringLiteral("Amount")));
    return table;
}

FileLayout clientsFile()
{
    FileLayout file;
    file.name = QStringLiteral("Clients.MDB");
    file.tables = {
        {parentsInformation()},
        {addressInfo(QStringLiteral("AddressInfo"))},
        {addressInfo(QStringLiteral("MoreAddressInfo"))},
        {sponsors()},
        {autoPay()},
        {securityDeposits()},
    };
    // The saved query sorts families by mother's last name and then first name. Its table and
    // field names contain spaces, so they are quoted.
    file.queries = {
        {QStringLiteral("Parents Information Query"),
         QStringLiteral("SELECT * From \"Parents Information\" "
                        "ORDER BY \"Mother Last Name\" ASC, \"Mother First Name\" ASC")},
    };
    return file;
}

TableLayout childrenInformation()
{
    // Bound positions are 0, 1, 3..24 and 32..34. In call order the named fields take 2
    // (ChildOrder), then 25..31 (Gender through Race), then 35 and 36 (Ethnicity, FoodRenewalDate)
    // past the last bound one, for 37 fields and no spare.
    TableLayout table(QStringLiteral("Children Information"));
    table.at(0, longField(QStringLiteral("ClientID")))
        .at(1, counterField(QStringLiteral("ChildID")))
        .at(3, textField(QStringLiteral("ChildLastName")))
        .at(4, textField(QStringLiteral("ChildFirstName")))
        .at(5, dateField(QStringLiteral("ChildBirthday")))
        .at(6, dateField(QStringLiteral("ChildStartDate")))
        .at(7, longField(QStringLiteral("Class")))
        .at(8, longField(QStringLiteral("Program")))
        .at(9, integerField(QStringLiteral("BillTypeRate")))
        .at(10, longField(QStringLiteral("Rate")))
        .at(11, integerField(QStringLiteral("BillTypeSub")))
        .at(12, longField(QStringLiteral("Subsidy")))
        .at(13, textField(QStringLiteral("SubsidyCaseNumber")))
        .at(14, doubleField(QStringLiteral("SubsidyHoursPerDay")))
        .at(15, doubleField(QStringLiteral("SubsidyHoursPerMonth")))
        .at(16, doubleField(QStringLiteral("SubsidyDaysPerMonth")))
        .at(17, currencyField(QStringLiteral("SubsidyDollarsPerMonth")))
        .at(18, doubleField(QStringLiteral("ExcusedAbsenceDays")))
        .at(19, dateField(QStringLiteral("CutoffDate")))
        .at(20, integerField(QStringLiteral("FoodProgramStatus")))
        .at(21, integerField(QStringLiteral("DaysRegistered")))
        .at(22, currencyField(QStringLiteral("TuitionAmount")))
        // A dollar amount or a percentage, as DiscountInDollars says; both keep four decimals.
        .at(23, currencyField(QStringLiteral("TuitionDiscount")))
        .at(24, booleanField(QStringLiteral("DiscountInDollars")))
        // The food program's three check boxes are read and written by position.
        .at(32, booleanField(QStringLiteral("TitleXX")))
        .at(33, booleanField(QStringLiteral("Infant")))
        .at(34, booleanField(QStringLiteral("SpecialDietaryStatement")));
    // These fill position 2 and 25..31, the last two follow at 35 and 36.
    table.named(integerField(QStringLiteral("ChildOrder")))
        .named(integerField(QStringLiteral("Gender")))
        .named(textField(QStringLiteral("WithdrawDate")))
        .named(textField(QStringLiteral("IdentificationNumber")))
        .named(booleanField(QStringLiteral("CustodyPapers")))
        .named(booleanField(QStringLiteral("Delete")))
        .named(textField(QStringLiteral("Photo"), PathSize))
        .named(integerField(QStringLiteral("Race")))
        .named(integerField(QStringLiteral("Ethnicity")))
        .named(textField(QStringLiteral("FoodRenewalDate")));
    return table;
}

TableLayout daysAttending()
{
    // The owner at 0 is followed by AttendsMonday at 1 through AttendsSunday at 7.
    TableLayout table(QStringLiteral("DaysAttending"));
    table.at(0, longField(QStringLiteral("ChildID")));
    const char *const days[] = {
        "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday",
    };
    int position = 1;
    for (const char *day : days)
        table.at(position++, booleanField(QStringLiteral("Attends") + QLatin1String(day)));
    return table;
}

// The rosters a child is on: fifteen slots each holding a `RosterNo` of Rosters.MDB. Older
// tables have only the first five; start-up appends `Roster6` .. `Roster15`.
TableLayout childRosters()
{
    TableLayout table(QStringLiteral("Rosters"));
    // Slots take positions 1..15. The start-up widening treats a Rosters table of fewer than 7
    // fields as short: an older one of ChildId and five slots has 6 fields and gets
    // Roster6..Roster15 appended at 6..15.
    table.at(0, longField(QStringLiteral("ChildId")));
    for (int slot = 1; slot <= 15; ++slot)
        table.at(slot, longField(QStringLiteral("Roster%1").arg(slot)));
    return table;
}

FileLayout childrenFile()
{
    // This owner is passed to every shared health layout, so their owner field is ChildID here,
    // while the employee file passes EmployeeID. MedicalInfo's dentist fields at 19..25 are
    // appended at start-up to a MedicalInfo of fewer than 20 fields.
    const QString owner = QStringLiteral("ChildID");
    FileLayout file;
    file.name = QStringLiteral("Children.MDB");
    file.tables = {
        {childrenInformation()},
        {medicalInfoLayout(owner)},
        {emergencyInfoLayout(owner)},
        {immunizationsLayout(owner)},
        {medicalHistoryLayout(owner)},
        {boosterNamesLayout()},
        {medicalNamesLayout()},
        {healthHistoryLayout(owner)},
        {healthNamesLayout()},
        {checkListLayout(owner)},
        {checkListNamesLayout()},
        {daysAttending()},
        {incidentLayout(owner)},
        {childRosters()},
    };
    return file;
}

// Time-clock notes, one row per family or employee.
TableLayout notes(const QString &tableName, const QString &ownerField)
{
    TableLayout table(tableName);
    // The owner is at 0 and a note of up to 255 characters at 1.
    table.at(0, longField(ownerField)).at(1, textField(QStringLiteral("Note"), 255));
    return table;
}

FileLayout notesFile()
{
    FileLayout file;
    file.name = QStringLiteral("Notes.MDB");
    file.tables = {
        {notes(QStringLiteral("Clients"), QStringLiteral("ClientID"))},
        {notes(QStringLiteral("Employees"), QStringLiteral("EmployeeID"))},
    };
    return file;
}

FileLayout priorityFile()
{
    TableLayout table(QStringLiteral("Priority"));
    // Both fields are named, so ChildID takes 0 and Priority takes 1.
    table.named(longField(QStringLiteral("ChildID")))
        .named(integerField(QStringLiteral("Priority")));
    FileLayout file;
    file.name = QStringLiteral("Priority.mdb");
    file.tables = {{table}};
    return file;
}

// The age in months at which each dose falls due, in the order of the `Immunizations` dates
// but starting at position 0.
FileLayout immunizationDueFile()
{
    // Fifty Integer fields, one per vaccine and dose, sit at 5(v-1)+d-1, which covers 0..49. For
    // example, vaccine 2 dose 3 is at 7 here and at 8 in Immunizations, whose position 0 holds the
    // owner field.
    TableLayout table(QStringLiteral("SetupAges"));
    for (int vaccine = 1; vaccine <= 10; ++vaccine) {
        for (int dose = 1; dose <= 5; ++dose)
            table.at(5 * (vaccine - 1) + dose - 1, integerField(shotFieldName(vaccine, dose)));
    }
    FileLayout file;
    file.name = QStringLiteral("ImmunizationDue.mdb");
    file.tables = {{table}};
    return file;
}

} // namespace

QList<FileLayout> familyFileLayouts()
{
    // Builds all five file layouts afresh on each call, in this order.
    return {clientsFile(), childrenFile(), notesFile(), priorityFile(), immunizationDueFile()};
}

} // namespace ketora
