#pragma once

#include "store/DataFolder.h"
#include "people/Person.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace ketora {

// How the health windows name their owner: "First Last" (an employee's middle initial between)
// and the birthday as the lists show it ("mm/dd/yyyy" for a child, as typed for an employee).
struct OwnerNames {
    QString name;
    QString birthday;
};

// The dates of the ten vaccines' five doses: dose d (1..5) of vaccine r (1..10) at index
// 5(r-1) + d - 1. An invalid date is a dose not given.
using ImmunizationDates = std::array<QDate, 50>;
constexpr int doseIndex(int vaccine, int dose) { return 5 * (vaccine - 1) + dose - 1; }

// The health history of one owner: twenty conditions named by `HealthNames`, the exam dates
// as typed ("mm/dd/yy") and the medications.
struct HealthHistoryRecord {
    std::array<bool, 20> conditions{};
    QString examDate;
    QString dentalDate;
    QString medications;
};

// Which of the two contact tables: `EmergencyInfo` (three contacts of eight fields) or
// `MedicalInfo` (allergies, doctor, hospital, dentist and insurances).
enum class ContactTable { Emergency, Medical };

// Reads and stores one owner's emergency contacts, medical information, health history and
// immunizations: a child's, kept in Children.MDB under its `ChildID`, or an employee's, kept
// in Employee.MDB under its `EmployeeID`. Both files hold the same tables. Store failures
// throw StoreError.
class HealthRecords {
public:
    HealthRecords(DataFolder folder, PersonId owner)
        : m_folder(std::move(folder)), m_person(owner.kind), m_id(owner.id) {}

    // The owner's name and birthday; nullopt when there is no such child or employee.
    std::optional<OwnerNames> ownerNames() const;

    // The fields after the owner's number: 24 of `EmergencyInfo`, 25 of `MedicalInfo`.
    static int fieldCount(ContactTable table);
    // The places (0-based, after the owner's number) that hold phone numbers, kept as digits.
    static const QList<int> &phoneFields(ContactTable table);
    // The size of the text field at a place.
    static int fieldSize(ContactTable table, int place);

    // The owner's row, its texts trimmed; nullopt when the owner has none.
    std::optional<QStringList> contacts(ContactTable table) const;
    // Changes the owner's row, or adds one when there is none and at least one field holds
    // something. Phone places keep their digits only. Text longer than its field is refused
    // by the store, storing nothing.
    void saveContacts(ContactTable table, const QStringList &fields);

    // The owner's row, added empty first when the owner has none, so that what the window
    // shows is always the owner's own row.
    HealthHistoryRecord healthHistory();
    void saveHealthHistory(const HealthHistoryRecord &record);

    // nullopt when the owner has no `Immunizations` row.
    std::optional<ImmunizationDates> immunizations() const;
    // Replaces the owner's row in one transaction: a set with no date leaves the owner
    // without a row, as a row exists only while it holds a date.
    void saveImmunizations(const ImmunizationDates &dates);

private:
    DataFolder m_folder;
    Person m_person;
    qint64 m_id;
};

// The names the health windows show, one list in the file of each kind of person, and the due
// ages of the doses.
class HealthSetup {
public:
    explicit HealthSetup(DataFolder folder) : m_folder(std::move(folder)) {}

    // The ten vaccine names (`BoosterNames`), each as stored; empty texts when there is no row.
    QStringList boosterNames(Person person) const;
    // Sets vaccine `index` (0..9) to the first ten characters of `name`, adding the row when
    // the file has none. Returns the name as stored.
    QString setBoosterName(Person person, int index, const QString &name);

    // The twenty condition names (`HealthNames`).
    QStringList healthNames(Person person) const;
    void saveHealthNames(Person person, const QStringList &names);

    // The age in months at which each dose falls due (`SetupAges`), by doseIndex(); 0 where
    // none is set, meaning the dose is never due.
    std::array<int, 50> dueAges() const;
    void saveDueAges(const std::array<int, 50> &ages);

private:
    DataFolder m_folder;
};

} // namespace ketora
