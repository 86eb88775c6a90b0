/*
 * Maps a person, child or employee, to where that kind's records and related tables live. Each
 * kind's facts sit in one static table, and most accessors pick the table by isEmployee and return
 * a field, so a new fact must be filled in for both kinds. The family number and the time files
 * are handled separately. When hasFamily holds, the family is looked up through the child's row;
 * otherwise the id stands for the family. Time-file names and their creation come from the
 * period-file helpers.
 */
#include "people/Person.h"

#include "people/FamilyLookup.h"
#include "store/PeriodFiles.h"

namespace ketora {

namespace {

// Everything that differs between the two kinds, side by side.
struct KindFacts {
    RecordPlace record;
    RecordPlace family;
    QString middleInitialField;
    QString birthdayField;
    QString noteTable;
    QString closedTablePrefix;
    QString noun;
    QString pluralNoun;
    QString aNoun;
};

// Function-local statics are built once, on first use, and the references handed out stay valid
// for the rest of the run.
const KindFacts &childFacts()
{
    // A child's record is in Children.MDB and its family's in Clients.MDB under the mother's
    // names. Children have no middle-initial field and no prefix on the schedule, task and
    // vacation tables.
    static const KindFacts facts{
        {QStringLiteral("Children.MDB"), QStringLiteral("Children Information"), QStringLiteral("ChildID"),
         QStringLiteral("ChildLastName"), QStringLiteral("ChildFirstName")},
        {QStringLiteral("Clients.MDB"), QStringLiteral("Parents Information"), QStringLiteral("ClientID"),
         QStringLiteral("Mother Last Name"), QStringLiteral("Mother First Name")},
        QString(),
        QStringLiteral("ChildBirthday"),
        QStringLiteral("Clients"),
        QString(),
        QStringLiteral("Child"),
        QStringLiteral("Children"),
        QStringLiteral("a child"),
    };
    return facts;
}

const KindFacts &employeeFacts()
{
    // One place serves as both record and family for employees.
    static const RecordPlace employee{QStringLiteral("Employee.MDB"), QStringLiteral("Employee Information"),
                                      QStringLiteral("EmployeeID"), QStringLiteral("Emp Last Name"),
                                      QStringLiteral("Emp First Name")};
    // The trailing space in the prefix "Employee " gives table names such as "Employee
    // Scheduling".
    static const KindFacts facts{
        employee,
        employee,
        QStringLiteral("Emp Middle Initial"),
        QStringLiteral("EmployeeBirthday"),
        QStringLiteral("Employees"),
        QStringLiteral("Employee "),
        QStringLiteral("Employee"),
        QStringLiteral("Employees"),
        QStringLiteral("an employee"),
    };
    return facts;
}

const KindFacts &factsOf(const Person &person)
{
    return person.isEmployee() ? employeeFacts() : childFacts();
}

} // namespace

Person Person::child()
{
    return Person(Kind::Child);
}

Person Person::employee()
{
    return Person(Kind::Employee);
}

Person Person::of(bool employees)
{
    return employees ? employee() : child();
}

const RecordPlace &Person::record() const
{
    return factsOf(*this).record;
}

QString Person::middleInitialField() const
{
    return factsOf(*this).middleInitialField;
}

QString Person::birthdayField() const
{
    return factsOf(*this).birthdayField;
}

const RecordPlace &Person::family() const
{
    return factsOf(*this).family;
}

std::optional<qint64> Person::familyNumber(const DataFolder &folder, qint64 id) const
{
    // When hasFamily is false the id itself is returned, so only the other case reads the data
    // folder and can throw StoreError.
    return hasFamily() ? clientOfChild(folder, id) : std::optional<qint64>(id);
}

QString Person::noteTable() const
{
    return factsOf(*this).noteTable;
}

QString Person::timeFileName(QDate month) const
{
    // Time files are named, and created, by the period-file helpers for each kind, not read from
    // the fact tables.
    return isEmployee() ? periodfiles::employeeTimeFileName(month) : periodfiles::childTimeFileName(month);
}

bool Person::ensureTimeFile(const DataFolder &folder, QDate month) const
{
    return isEmployee() ? periodfiles::ensureEmployeeTimeFile(folder, month)
                        : periodfiles::ensureChildTimeFile(folder, month);
}

QString Person::scheduleTable() const
{
    // A child gets "Scheduling" and an employee "Employee Scheduling"; the task and vacation
    // tables follow the same pattern.
    return factsOf(*this).closedTablePrefix + QStringLiteral("Scheduling");
}

QString Person::taskTable() const
{
    return factsOf(*this).closedTablePrefix + QStringLiteral("Tasks");
}

QString Person::vacationTable() const
{
    return factsOf(*this).closedTablePrefix + QStringLiteral("Vacations");
}

QString Person::noun() const
{
    return factsOf(*this).noun;
}

QString Person::pluralNoun() const
{
    return factsOf(*this).pluralNoun;
}

QString Person::aNoun() const
{
    return factsOf(*this).aNoun;
}

} // namespace ketora
