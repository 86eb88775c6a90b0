/*
 * Widens tables that older folders hold with too few fields, then checks the folder's version.
 * runUpgradeChecks walks the fixed widening steps. For each step, widen appends the step's fields
 * only when the table's field count is below the step's threshold, and declaredField copies each
 * one from the declared layouts. An access refusal skips a step, any other store error ends the
 * run as Failed, and the AutoPay check comes only after every step.
 */
#include "store/UpgradeChecks.h"

#include "store/Database.h"
#include "store/FileLayout.h"

namespace ketora {

namespace {

struct WideningStep {
    QString fileName;
    QString table;
    int fieldsExpected; // a table with fewer fields than this is widened
    QStringList fieldsToAppend;
};

QStringList dentistFields()
{
    return {QStringLiteral("DentistName"), QStringLiteral("DentistAddress"),
            QStringLiteral("DentistCity"), QStringLiteral("DentistState"),
            QStringLiteral("DentistZip"), QStringLiteral("DentalInsurance"),
            QStringLiteral("DentalPolicyNumber")};
}

QStringList rosterSlotFields()
{
    QStringList names;
    for (int slot = 6; slot <= 15; ++slot)
        names.append(QStringLiteral("Roster%1").arg(slot));
    return names;
}

QList<WideningStep> wideningSteps()
{
    // Fields are appended in list order after the table's last field. For example, a MedicalInfo
    // of owner plus 18 text fields has 19 fields, below 20, so it gains the seven dentist fields
    // at 19..25.
    return {
        {QStringLiteral("Clients.MDB"), QStringLiteral("Parents Information"), 16,
         {QStringLiteral("Lockout")}},
        {QStringLiteral("Children.MDB"), QStringLiteral("MedicalInfo"), 20, dentistFields()},
        {QStringLiteral("Children.MDB"), QStringLiteral("Rosters"), 7, rosterSlotFields()},
        {QStringLiteral("Employee.MDB"), QStringLiteral("MedicalInfo"), 20, dentistFields()},
    };
}

// The declared field, so an appended field is exactly what a new folder would have.
FieldDef declaredField(const WideningStep &step, const QString &fieldName)
{
    const FileLayout *file = subjectFileLayout(step.fileName);
    const TableLayout *table = file ? file->table(step.table) : nullptr;
    const FieldDef *field = table ? table->field(fieldName) : nullptr;
    Q_ASSERT_X(field, "declaredField", "a widened field is missing from the layouts");
    return *field;
}

void widen(const DataFolder &folder, const WideningStep &step, QStringList &appended)
{
    Database database = Database::open(folder, step.fileName);
    // The first count is taken without a lock, so an up-to-date table costs no exclusive lock. The
    // count is repeated under the lock before anything is written.
    if (database.fieldCount(step.table) >= step.fieldsExpected)
        return;
    WriteTransaction transaction(database, WriteTransaction::Lock::Exclusive);
    if (database.fieldCount(step.table) >= step.fieldsExpected)
        return; // another desk widened it while this one waited for the lock
    for (const QString &fieldName : step.fieldsToAppend) {
        database.appendField(step.table, declaredField(step, fieldName));
        appended.append(QStringLiteral("%1: %2: %3").arg(step.fileName, step.table, fieldName));
    }
    transaction.commit();
}

} // namespace

UpgradeReport runUpgradeChecks(const DataFolder &folder)
{
    UpgradeReport report;
    try {
        for (const WideningStep &step : wideningSteps()) {
            try {
                widen(folder, step, report.appended);
            } catch (const StoreError &error) {
                // Only a refused access is passed over. Any other error reaches the outer handler,
                // which stops the remaining steps.
                if (error.kind() != StoreErrorKind::PathFileAccess)
                    throw;
                report.skipped.append(QStringLiteral("%1: %2").arg(step.fileName, error.text()));
            }
        }
        // This open is outside the inner handler, so even an access refusal here makes the outcome
        // Failed.
        const Database clients = Database::open(folder, QStringLiteral("Clients.MDB"));
        if (!clients.hasTable(QStringLiteral("AutoPay")))
            report.outcome = UpgradeReport::Outcome::Incompatible;
    } catch (const StoreError &error) {
        report.outcome = UpgradeReport::Outcome::Failed;
        report.failure = error;
    }
    return report;
}

} // namespace ketora
