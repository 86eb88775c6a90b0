#pragma once

#include "attendance/TimesReview.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace ketora {

// What the time-detail windows change on one clock event. A child's event carries the
// classroom, program and billing types and rate tables billing reads; an employee's the
// classrooms the employee worked in, which the staff ratios count. An unset value leaves the
// stored field as it is.
struct ChildEventBilling {
    std::optional<qint64> classroom;
    std::optional<qint64> program;
    std::optional<qint64> rateType;
    std::optional<qint64> rate;
    std::optional<qint64> subsidyType;
    std::optional<qint64> subsidy;
};

using EmployeeEventClassrooms = std::array<std::optional<qint64>, 6>;

// The event's new date, time and direction (an employee's may move within the month; a
// child's stay as they are) and what it carries.
struct EventDetailsChange {
    PersonId person;
    ClockEvent event;          // as the times window found it
    QDate date;
    QString timeText;          // "hh:mm" as typed
    Direction direction = Direction::In;
    ChildEventBilling billing;          // children
    EmployeeEventClassrooms classrooms; // employees
    UserMode mode = UserMode::Unrestricted;
};

// Saves the change in one transaction. The time is checked first ("Incorrect time format, try
// again." and the hour and minute messages). A locked event (see isTimeLocked) is refused as
// the times window refuses it. An event keeps who entered it (SignerType, SignerID) while its
// date, time and direction stay; moving it marks it as entered here. An event removed
// meanwhile is refused. Refusals (Refusal, an error naming `Time` where the time is at fault)
// store nothing. Throws StoreError.
void saveEventDetails(const DataFolder &folder, const EventDetailsChange &change);

// The label of who entered an event: "Entered by Edit Times", "Entered by Parent", ... and
// for employees "Entered by Employee"; empty for a value without one.
QString signerLabel(Person person, int signerType);

} // namespace ketora
