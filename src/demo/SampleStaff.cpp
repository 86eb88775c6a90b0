/*
 * Writes the sample center's employees to Employee.MDB, then a weekday time clock for each working
 * employee across every month of the event window. writeEmployees inserts activeCount working
 * employees plus one former employee in a single transaction. It returns the working ones together
 * with the shift details the clock needs. write then, for each month, makes sure that month's time
 * file exists, opens it, and inserts the day's clock events inside one transaction per month,
 * counting them. Every draw comes from the shared SampleRandom, so the order of these calls fixes
 * what a given seed produces.
 */
#include "demo/SampleStaff.h"

#include "base/Money.h"
#include "demo/SampleNames.h"
#include "demo/SampleRandom.h"
#include "store/DataFolder.h"
#include "store/Database.h"
#include "store/PeriodFiles.h"

#include <QSet>

#include <algorithm>

namespace ketora::sample {

namespace {

// Kept in memory only, to drive the clock events; employeeId is the number the store returned for
// the row.
struct Employee {
    qint64 employeeId = 0;
    qint64 classNumber = 0;
    QDate startDate;
    int shiftStart = 0;   // minutes after midnight
    int shiftMinutes = 0; // lunch included
    bool takesLunch = false;
};

// Converts whole cents; for example, 1325 becomes $13.25.
QVariant dollars(qint64 cents)
{
    return QVariant::fromValue(Money::fromCents(cents));
}

// Writes the employees; the former one last, who left before the event months.
QList<Employee> writeEmployees(const DataFolder &folder, int activeCount,
                               const GroupNumbers &groups, const EventWindow &window,
                               SampleRandom &random)
{
    // Shifts start from 6:45 to 10:00, in half-hour steps from 7:00 onward; an index from 0 to 7
    // picks one.
    const int shiftStarts[] = {6 * 60 + 45, 7 * 60, 7 * 60 + 30, 8 * 60,
                               8 * 60 + 30, 9 * 60, 9 * 60 + 30, 10 * 60};
    Database employees = Database::open(folder, QStringLiteral("Employee.MDB"));
    WriteTransaction transaction(employees);
    QList<Employee> working;
    QSet<int> usedPins;
    // Runs activeCount + 1 times, and the last pass writes the former employee. When activeCount
    // is 0, the only employee is both the director and the former one.
    for (int index = 0; index <= activeCount; ++index) {
        const bool former = index == activeCount;
        const bool director = index == 0;
        const bool female = random.chance(85);
        Employee employee;
        // Classrooms are assigned in turn, so employees 0 and 4 both get the first classroom.
        employee.classNumber = groups.classrooms.at(index % classroomCount);
        // One working employee in ten starts inside the window, and their clock begins on that
        // day. All others, including the former one, started 30 days to about six years before the
        // window.
        if (!former && random.chance(10))
            employee.startDate = window.first.addDays(
                random.between(0, static_cast<int>(window.first.daysTo(window.today))));
        else
            employee.startDate = window.first.addDays(-random.between(30, 6 * 365));
        const bool partTime = !director && random.chance(20);
        employee.shiftStart = director ? 8 * 60 : shiftStarts[random.between(0, 7)];
        employee.shiftMinutes = partTime ? 5 * 60 : 8 * 60 + 30;
        employee.takesLunch = !partTime && random.chance(60);
        // Draws again until the PIN is unused. There are only 9000 four-digit PINs, so activeCount
        // + 1 must stay at or below 9000 or this loop never ends.
        int pin = 0;
        do {
            pin = random.between(1000, 9999);
        } while (usedPins.contains(pin));
        usedPins.insert(pin);
        // Pay in quarters of a dollar; the director is salaried.
        const qint64 payCents = director ? 2450 : 25 * random.between(52, 79);
        const QString town = random.pick(names::towns());
        FieldValues values = {
            {QStringLiteral("Emp Last Name"), random.pick(names::lastNames())},
            {QStringLiteral("Emp First Name"),
             random.pick(female ? names::womenFirstNames() : names::menFirstNames())},
            {QStringLiteral("Emp Middle Initial"),
             random.chance(60) ? QString(QLatin1Char(char('A' + random.between(0, 25))))
                               : QString()},
            {QStringLiteral("Emp PIN"), QString::number(pin)},
            {QStringLiteral("EmployeeBirthday"), window.today.addYears(-random.between(19, 58))
                                                     .addDays(-random.between(0, 364))
                                                     .toString(QStringLiteral("MM/dd/yyyy"))},
            {QStringLiteral("Start Date"), employee.startDate},
            {QStringLiteral("Insurance"), !partTime && random.chance(70)},
            {QStringLiteral("EmployeeAddress"), QStringLiteral("%1 %2")
                                                    .arg(random.between(100, 9899))
                                                    .arg(random.pick(names::streets()))},
            {QStringLiteral("EmployeeCity"), town},
            {QStringLiteral("EmployeeState"), QStringLiteral("OH")},
            {QStringLiteral("EmployeeZip"),
             QStringLiteral("450%1").arg(60 + names::towns().indexOf(town))},
            {QStringLiteral("EmployeePhone"),
             QStringLiteral("513555%1").arg(random.between(100, 199), 4, 10, QLatin1Char('0'))},
            {QStringLiteral("RegularPayrate"), dollars(payCents)},
            {QStringLiteral("OvertimePayrate"), dollars((payCents * 3 + 1) / 2)},
            {QStringLiteral("PayMethod"), director ? 1 : 0},
            {QStringLiteral("MaritalStatus"), random.chance(50)},
            {QStringLiteral("Class"), employee.classNumber},
            {QStringLiteral("Delete"), former},
        };
        // The former employee is marked Delete, ends 1 to 25 days before the window, and is left
        // out of the returned list, so they get no clock events.
        if (former) {
            values.append(
                {QStringLiteral("Termination Date"), window.first.addDays(-random.between(1, 25))});
        }
        employee.employeeId = employees.insert(QStringLiteral("Employee Information"), values);
        if (!former)
            working.append(employee);
    }
    transaction.commit();
    return working;
}

} // namespace

SampleStaff SampleStaff::write(const DataFolder &folder, int activeCount,
                               const GroupNumbers &groups, const EventWindow &window,
                               SampleRandom &random)
{
    SampleStaff staff;
    const QList<Employee> working = writeEmployees(folder, activeCount, groups, window, random);
    // employees also counts the former one.
    staff.activeEmployees = static_cast<int>(working.size());
    staff.employees = staff.activeEmployees + 1;
    for (const QDate &month : window.months()) {
        periodfiles::ensureEmployeeTimeFile(folder, month);
        Database times = Database::open(folder, periodfiles::employeeTimeFileName(month));
        WriteTransaction transaction(times);
        // The last month is cut off at today, so no events fall in the future.
        const QDate monthEnd = std::min(month.addMonths(1).addDays(-1), window.today);
        for (QDate date = month; date <= monthEnd; date = date.addDays(1)) {
            if (date.dayOfWeek() > 5)
                continue;
            for (const Employee &employee : working) {
                // Days before the start date are skipped without a draw, because the ||
                // short-circuits. On the remaining days, 4 in 100 are absences.
                if (date < employee.startDate || random.chance(4))
                    continue;
                // The "Out" field receives the arrival flag as passed in. Each call adds one to
                // the event count.
                const auto addEvent = [&](bool arrival, int minute) {
                    times.insert(QStringLiteral("TimeTable"),
                                 {{QStringLiteral("EmployeeID"), employee.employeeId},
                                  {QStringLiteral("TheDate"), date},
                                  {QStringLiteral("Out"), arrival},
                                  {QStringLiteral("PIN"), QStringLiteral("")},
                                  {QStringLiteral("Time"), QTime(minute / 60, minute % 60)},
                                  {QStringLiteral("Class1"), employee.classNumber},
                                  {QStringLiteral("SignerType"), 0}});
                    ++staff.events;
                };
                // Arrival falls within 7 minutes early to 6 minutes late; for a 7:00 shift, that
                // is 6:53 to 7:06.
                addEvent(true, employee.shiftStart + random.between(-7, 6));
                if (employee.takesLunch) {
                    // Lunch starts about four hours in, give or take 10 minutes, and the employee
                    // returns after 30 minutes, give or take 3.
                    const int lunch = employee.shiftStart + 4 * 60 + random.between(-10, 10);
                    addEvent(false, lunch);
                    addEvent(true, lunch + 30 + random.between(-3, 3));
                }
                // In 1 day of 100 there is no clock-out, leaving that day with an arrival only.
                // Otherwise, an 8:00 full shift ends at 16:30, between 16:25 and 16:42. The latest
                // possible time is 18:42, so QTime always stays valid.
                if (!random.chance(1))
                    addEvent(false,
                             employee.shiftStart + employee.shiftMinutes + random.between(-5, 12));
            }
        }
        // Each month's file commits on its own.
        transaction.commit();
    }
    return staff;
}

} // namespace ketora::sample
