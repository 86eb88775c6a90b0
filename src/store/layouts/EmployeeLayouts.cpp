#include "store/FileLayout.h"
#include "store/layouts/HealthLayouts.h"

namespace ketora {

using namespace layouts;

namespace {

// Field 0 is the employee number and field 2 the last name; pay method and marital status
// are reached by position at 16 and 17. The fields reached by name fill 1, 3..15 and 18 on,
// in the order below.
TableLayout employeeInformation()
{
    TableLayout table(QStringLiteral("Employee Information"));
    table.at(0, counterField(QStringLiteral("EmployeeID")))
        .at(2, required(textField(QStringLiteral("Emp Last Name"), 20)))
        .at(16, integerField(QStringLiteral("PayMethod")))        // 0 hourly, 1 salary
        .at(17, booleanField(QStringLiteral("MaritalStatus")));   // True: the second choice
    table.named(required(textField(QStringLiteral("Emp First Name"), 20)))
        .named(textField(QStringLiteral("Emp Middle Initial"), 2))
        .named(secret(textField(QStringLiteral("Emp Soc Sec"), 11), Secret::SocialSecurityNumber))
        // Four digits; the time clock writes the same text into the events' `PIN`.
        .named(secret(textField(QStringLiteral("Emp PIN"), 5), Secret::Pin))
        // Typed as a date but kept as typed, like the family birthdays.
        .named(textField(QStringLiteral("EmployeeBirthday"), 11))
        .named(textField(QStringLiteral("EmployeeNumber")))
        .named(dateField(QStringLiteral("Start Date")))
        .named(dateField(QStringLiteral("Termination Date")))
        .named(booleanField(QStringLiteral("Insurance")))
        // Street and apartment together stay under the payroll program's 40 characters.
        .named(textField(QStringLiteral("EmployeeAddress"), 30))
        .named(textField(QStringLiteral("EmployeeAptNo"), 10))
        .named(textField(QStringLiteral("EmployeeCity"), 15))
        .named(textField(QStringLiteral("EmployeeState"), 3))
        .named(textField(QStringLiteral("EmployeeZip"), 10))
        .named(textField(QStringLiteral("EmployeePhone"), 12))   // digits, up to 10
        .named(currencyField(QStringLiteral("RegularPayrate")))
        .named(currencyField(QStringLiteral("OvertimePayrate")))
        .named(longField(QStringLiteral("Class")))
        .named(textField(QStringLiteral("EmployeePhoto")))
        .named(booleanField(QStringLiteral("Delete")));
    return table;
}

// One row per training course; the course's number and its employee come first.
TableLayout training()
{
    TableLayout table(QStringLiteral("Training"));
    table.at(2, dateField(QStringLiteral("Date")))
        .at(3, textField(QStringLiteral("Description"), 255))
        .at(4, doubleField(QStringLiteral("CEU")))
        .at(5, dateField(QStringLiteral("Expiration")));
    table.named(counterField(QStringLiteral("TrainingNumber")))
        .named(longField(QStringLiteral("EmployeeID")));
    return table;
}

FileLayout employeeFile()
{
    const QString owner = QStringLiteral("EmployeeID");
    FileLayout file;
    file.name = QStringLiteral("Employee.MDB");
    file.tables = {
        {employeeInformation()},
        {medicalInfoLayout(owner)},
        {emergencyInfoLayout(owner)},
        {immunizationsLayout(owner)},
        {medicalHistoryLayout(owner)},
        {medicalNamesLayout()},
        {boosterNamesLayout()},
        {healthHistoryLayout(owner)},
        {healthNamesLayout()},
        {checkListLayout(owner)},
        {checkListNamesLayout()},
        {incidentLayout(owner)},
        {training()},
    };
    return file;
}

} // namespace

QList<FileLayout> employeeFileLayouts()
{
    return {employeeFile()};
}

} // namespace ketora
