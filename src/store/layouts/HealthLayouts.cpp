#include "store/layouts/HealthLayouts.h"

namespace ketora::layouts {

QString shotFieldName(int vaccine, int dose)
{
    return QStringLiteral("Shot%1Booster%2").arg(vaccine).arg(dose);
}

// Doctor, hospital and dentist of one person, all text. The dentist fields at 19..25 came
// later and are appended to older tables at start-up, so they keep their own sizes.
TableLayout medicalInfoLayout(const QString &ownerField)
{
    TableLayout table(QStringLiteral("MedicalInfo"));
    table.at(0, longField(ownerField));
    const char *const names[] = {
        "MedicalAllergies", "HospitalInsurance", "FoodAllergies", "HospitalPolicyNumber",
        "DoctorName", "DoctorAddress", "DoctorCity", "DoctorState", "DoctorZip", "DoctorPhone",
        "DentistPhone", "DoctorPhone3", "HospitalName", "HospitalAddress", "HospitalCity",
        "HospitalState", "HospitalZip", "HospitalPhone",
    };
    int position = 1;
    for (const char *name : names)
        table.at(position++, textField(QLatin1String(name)));
    table.at(19, textField(QStringLiteral("DentistName"), 64))
        .at(20, textField(QStringLiteral("DentistAddress"), 30))
        .at(21, textField(QStringLiteral("DentistCity"), 15))
        .at(22, textField(QStringLiteral("DentistState"), 3))
        .at(23, textField(QStringLiteral("DentistZip"), 10))
        .at(24, textField(QStringLiteral("DentalInsurance"), 64))
        .at(25, textField(QStringLiteral("DentalPolicyNumber"), 64));
    return table;
}

// Three emergency contacts of eight fields each; contact k fills positions 8k-7 .. 8k.
TableLayout emergencyInfoLayout(const QString &ownerField)
{
    TableLayout table(QStringLiteral("EmergencyInfo"));
    table.at(0, longField(ownerField));
    const char *const parts[] = {
        "Name", "Street", "City", "State", "Zip", "HomePhone", "WorkPhone", "CellPhone",
    };
    int position = 1;
    for (int contact = 1; contact <= 3; ++contact) {
        for (const char *part : parts) {
            table.at(position++,
                     textField(QStringLiteral("Contact%1%2").arg(contact).arg(QLatin1String(part))));
        }
    }
    return table;
}

// Dose d of vaccine r is dated at position 5(r-1) + d.
TableLayout immunizationsLayout(const QString &ownerField)
{
    TableLayout table(QStringLiteral("Immunizations"));
    table.at(0, longField(ownerField));
    for (int vaccine = 1; vaccine <= 10; ++vaccine) {
        for (int dose = 1; dose <= 5; ++dose)
            table.at(5 * (vaccine - 1) + dose, dateField(shotFieldName(vaccine, dose)));
    }
    return table;
}

// Twenty medical conditions per person, named by `MedicalNames` the way `HealthHistory` is
// named by `HealthNames`. The program does not yet read or write this table.
TableLayout medicalHistoryLayout(const QString &ownerField)
{
    TableLayout table(QStringLiteral("MedicalHistory"));
    table.named(longField(ownerField));
    for (int item = 1; item <= 20; ++item)
        table.named(booleanField(QStringLiteral("Medical%1").arg(item)));
    return table;
}

TableLayout healthHistoryLayout(const QString &ownerField)
{
    TableLayout table(QStringLiteral("HealthHistory"));
    table.named(longField(ownerField));
    for (int condition = 1; condition <= 20; ++condition)
        table.named(booleanField(QStringLiteral("Health%1").arg(condition)));
    // The exam dates are kept as typed ("mm/dd/yy"), not as dates.
    table.named(textField(QStringLiteral("Medications"), 255))
        .named(textField(QStringLiteral("ExamDate")))
        .named(textField(QStringLiteral("DentalDate")));
    return table;
}

TableLayout checkListLayout(const QString &ownerField)
{
    TableLayout table(QStringLiteral("CheckList"));
    table.named(longField(ownerField));
    for (int item = 1; item <= 30; ++item)
        table.named(booleanField(QStringLiteral("Check%1").arg(item)));
    for (int item = 1; item <= 30; ++item)
        table.named(dateField(QStringLiteral("Date%1").arg(item)));
    return table;
}

TableLayout incidentLayout(const QString &ownerField)
{
    TableLayout table(QStringLiteral("Incident"));
    table.at(0, longField(ownerField))
        .at(1, dateField(QStringLiteral("Date")))
        .at(2, textField(QStringLiteral("Initials"), 4))
        .at(3, textField(QStringLiteral("Message"), 64))
        .at(4, textField(QStringLiteral("Code"), 5))
        .at(5, dateField(QStringLiteral("Time")))
        .at(6, integerField(QStringLiteral("Type")));
    for (int line = 1; line <= 6; ++line)
        table.at(6 + line, textField(QStringLiteral("Problem %1").arg(line), 64));
    for (int line = 1; line <= 4; ++line)
        table.at(12 + line, textField(QStringLiteral("Resolution %1").arg(line), 64));
    table.at(17, required(counterField(QStringLiteral("IncidentNumber"))));
    table.index(ownerField);
    return table;
}

TableLayout boosterNamesLayout()
{
    TableLayout table(QStringLiteral("BoosterNames"));
    for (int vaccine = 1; vaccine <= 10; ++vaccine)
        table.at(vaccine - 1, textField(QStringLiteral("BoosterName%1").arg(vaccine)));
    return table;
}

// The names of the twenty `MedicalHistory` items. The program does not yet read this table.
TableLayout medicalNamesLayout()
{
    TableLayout table(QStringLiteral("MedicalNames"));
    for (int item = 1; item <= 20; ++item)
        table.at(item - 1, textField(QStringLiteral("Name%1").arg(item)));
    return table;
}

TableLayout healthNamesLayout()
{
    TableLayout table(QStringLiteral("HealthNames"));
    for (int condition = 1; condition <= 20; ++condition)
        table.at(condition - 1, textField(QStringLiteral("Name%1").arg(condition)));
    return table;
}

TableLayout checkListNamesLayout()
{
    TableLayout table(QStringLiteral("CheckListNames"));
    for (int item = 1; item <= 30; ++item)
        table.at(item - 1, textField(QStringLiteral("Name%1").arg(item), 35));
    return table;
}

} // namespace ketora::layouts
