/*
 * Fills the sample children's immunization records. It first names eight child vaccines and stores
 * their due ages in a 50-slot table, five doses per vaccine, with 0 for unused slots. It then
 * reads every child in ChildID order and writes one Immunizations row per child with the dates of
 * the doses already given, all inside one transaction. Draws follow the child order, so a seed
 * gives the same shots.
 */
#include "demo/SampleHealth.h"

#include "demo/SampleRandom.h"
#include "records/HealthRecords.h"
#include "store/Database.h"
#include "store/layouts/HealthLayouts.h"

namespace ketora {

namespace {

struct Vaccine {
    const char *name;
    // A dose given at 0 months is not possible here, since a 0 means the slot is skipped.
    std::array<int, 5> dueAges;   // months; 0 for no such dose
};

// A childhood schedule in months, the kind a center's licensing asks for.
constexpr Vaccine vaccines[] = {
    {"DTaP", {2, 4, 6, 15, 48}}, {"Polio", {2, 4, 6, 48, 0}},  {"Hib", {2, 4, 6, 12, 0}},
    {"Hep B", {1, 2, 6, 0, 0}},  {"MMR", {12, 48, 0, 0, 0}},   {"Varicella", {12, 48, 0, 0, 0}},
    {"PCV", {2, 4, 6, 12, 0}},   {"Hep A", {12, 18, 0, 0, 0}},
};

} // namespace

void writeSampleImmunizations(const DataFolder &folder, QDate today, SampleRandom &random)
{
    HealthSetup setup(folder);
    // Eight vaccines fill 40 slots; the other ten stay 0 and never produce a shot.
    std::array<int, 50> ages{};
    int vaccine = 1;
    for (const Vaccine &each : vaccines) {
        // Booster names take a 0-based vaccine number, while `doseIndex` takes the 1-based one.
        setup.setBoosterName(Person::child(), vaccine - 1, QLatin1String(each.name));
        for (int dose = 1; dose <= 5; ++dose)
            ages[doseIndex(vaccine, dose)] = each.dueAges[dose - 1];
        ++vaccine;
    }
    setup.saveDueAges(ages);

    Database children = Database::open(folder, QStringLiteral("Children.MDB"));
    const QList<Row> rows = children.select(
        QStringLiteral("SELECT ChildID, ChildBirthday FROM \"Children Information\" ORDER BY ChildID"));
    WriteTransaction transaction(children);
    for (const Row &row : rows) {
        const QDate birthday = row.date(1);
        // Children without a valid birthday get no row.
        if (!birthday.isValid())
            continue;
        FieldValues values{{QStringLiteral("ChildID"), row.integer(0)}};
        for (int index = 0; index < 50; ++index) {
            const int due = ages[index];
            // Doses are given within three weeks of falling due; one in fifty is missing.
            const QDate given = birthday.addMonths(due).addDays(random.between(0, 20));
            // A DTaP third dose, due at 6 months, falls 6 months plus 0 to 20 days after birth and
            // is skipped if that date is after today.
            if (due == 0 || given > today || random.chance(2))
                continue;
            values.append({layouts::shotFieldName(index / 5 + 1, index % 5 + 1), given});
        }
        // Size 1 means ChildID alone, so a child with no shot given yet gets no row.
        if (values.size() > 1)
            children.insert(QStringLiteral("Immunizations"), values);
    }
    transaction.commit();
}

} // namespace ketora
