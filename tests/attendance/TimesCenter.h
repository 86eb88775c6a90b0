#pragma once

#include "attendance/ClockEvents.h"
#include "base/ClockTime.h"
#include "store/Database.h"
#include "store/PeriodFiles.h"

namespace ketora {

// A center for the time tests: one family (ClientID 40, "Avery, Ann") and its child
// (ChildID 7 "Avery, Cal": classroom 2, program 3, weekly rate 5, subsidy type 1 number 6),
// another family's child 8 in classroom 1, an employee 30 ("Cole, Eve") of classroom 2, and
// the classrooms Toddlers (2, ratio 4) and Infants (1, ratio 3).
inline void seedTimesCenter(const DataFolder &data)
{
    Database::open(data, QStringLiteral("Clients.MDB"))
        .execute(QStringLiteral("INSERT INTO \"Parents Information\" (ClientID, \"Mother Last Name\", "
                                "\"Mother First Name\") VALUES (40, 'Avery', 'Ann'), (41, 'Baker', 'Bo')"));
    Database::open(data, QStringLiteral("Children.MDB"))
        .execute(QStringLiteral("INSERT INTO \"Children Information\" (ClientID, ChildID, ChildLastName, "
                                "ChildFirstName, Class, Program, BillTypeRate, Rate, BillTypeSub, Subsidy) "
                                "VALUES (40, 7, 'Avery', 'Cal', 2, 3, 2, 5, 1, 6), "
                                "(41, 8, 'Baker', 'Dee', 1, 3, 2, 5, 0, 0)"));
    Database::open(data, QStringLiteral("Employee.MDB"))
        .execute(QStringLiteral("INSERT INTO \"Employee Information\" (EmployeeID, \"Emp Last Name\", "
                                "\"Emp First Name\", Class) VALUES (30, 'Cole', 'Eve', 2)"));
    Database::open(data, QStringLiteral("Groups.Mdb"))
        .execute(QStringLiteral("INSERT INTO Classrooms (\"Classroom Counter\", \"Classroom Name\", Ratio) "
                                "VALUES (2, 'Toddlers', 4), (1, 'Infants', 3)"));
}

// Writes one event as the time clock (signerType above 0) or this program would.
inline void writeClockEvent(const DataFolder &data, Person kind, qint64 person, QDate date,
                            const char *time, bool in, int signerType = 0,
                            const FieldValues &more = {})
{
    kind.ensureTimeFile(data, date);
    FieldValues values{{kind.keyField(), person},
                       {QStringLiteral("TheDate"), date},
                       {QStringLiteral("Out"), in},
                       {QStringLiteral("Time"), *readClockTime(QLatin1String(time))},
                       {QStringLiteral("SignerType"), signerType}};
    values.append(more);
    Database::open(data, kind.timeFileName(date)).insert(QStringLiteral("TimeTable"), values);
}

} // namespace ketora
