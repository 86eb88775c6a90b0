#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace ketora {

class DataFolder;

// Where one kind of record is kept and how it is named: its file, its table, the field of
// its number and its name fields.
struct RecordPlace {
    QString fileName;
    QString table;
    QString keyField;
    QString lastNameField;
    QString firstNameField;
};

// A child or an employee: the one place that knows where each kind of person is kept and how
// it is named. Children and employees have the same kinds of records (clock events,
// schedules, vacations, health records, checklists, incidents), each in the files and tables
// of its kind and keyed by the person's number (`ChildID` or `EmployeeID`); engines and
// windows take a Person and ask it, rather than choosing a file or a field themselves.
class Person {
public:
    static Person child();
    static Person employee();
    // Employees when `employees` is set, else children: what a choice between the two (the
    // Lists window's `employeeMode`, a window's Clients/Employees option) stands for.
    static Person of(bool employees);

    bool isChild() const { return m_kind == Kind::Child; }
    bool isEmployee() const { return m_kind == Kind::Employee; }
    friend bool operator==(const Person &, const Person &) = default;

    // The person's own record: `Children Information` of Children.MDB by `ChildID`, or
    // `Employee Information` of Employee.MDB by `EmployeeID`. The health, checklist and
    // incident tables stand in the same file under the same key field.
    const RecordPlace &record() const;
    QString fileName() const { return record().fileName; }
    QString table() const { return record().table; }
    QString keyField() const { return record().keyField; }
    QString lastNameField() const { return record().lastNameField; }
    QString firstNameField() const { return record().firstNameField; }
    // Empty for a child, who has none.
    QString middleInitialField() const;
    // A child's birthday is a date (`ChildBirthday`); an employee's is kept as typed.
    QString birthdayField() const;

    // The family the person belongs to: a child's family (`Parents Information` of
    // Clients.MDB by `ClientID`, the field that also stands in the child's record). An
    // employee belongs to no family and answers for themself, so there this is the
    // employee's own record: the first list of the times window, the fingerprint file and
    // the time clock's note go by it.
    bool hasFamily() const { return isChild(); }
    const RecordPlace &family() const;
    // The number of the family the person belongs to: a child's `ClientID` (nullopt when the
    // child is not on file or has none), an employee's own number. Throws StoreError.
    std::optional<qint64> familyNumber(const DataFolder &folder, qint64 id) const;

    // The time clock's note (Notes.MDB): a child's family's in `Clients` by `ClientID`, an
    // employee's in `Employees` by `EmployeeID`.
    QString noteTable() const;
    QString noteKeyField() const { return family().keyField; }

    // The month file of the clock events ("Time0324.MDB" or "ETme0324.MDB" for March 2024).
    QString timeFileName(QDate month) const;
    // Makes the month's time file when it is missing; true when it was made now. Throws
    // StoreError.
    bool ensureTimeFile(const DataFolder &folder, QDate month) const;

    // The schedule, task and vacation tables of Closed.MDB: `Scheduling`, `Tasks`,
    // `Vacations`, or the same with "Employee " before them.
    QString scheduleTable() const;
    QString taskTable() const;
    QString vacationTable() const;

    // "Child" or "Employee"; "Children" or "Employees"; "a child" or "an employee", as a
    // message names one.
    QString noun() const;
    QString pluralNoun() const;
    QString aNoun() const;

private:
    enum class Kind { Child, Employee };
    explicit Person(Kind kind) : m_kind(kind) {}

    Kind m_kind;
};

// One child or one employee: the kind, and the number of the record (its keyField's value).
struct PersonId {
    Person kind = Person::child();
    qint64 id = 0;

    friend bool operator==(const PersonId &, const PersonId &) = default;
};

} // namespace ketora
