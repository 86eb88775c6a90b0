#pragma once

#include "base/Refusal.h"
#include "records/ListsEngine.h"
#include "store/DataFolder.h"
#include "people/Person.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <array>
#include <optional>

namespace ketora {

// One incident of a child (`Incident` of Children.MDB) or of an employee (Employee.MDB).
struct Incident {
    static constexpr int problemLines = 6;
    static constexpr int resolutionLines = 4;

    qint64 number = 0;       // IncidentNumber; 0 for one not stored yet
    qint64 personId = 0;     // ChildID or EmployeeID
    QDate date;
    QTime time;              // invalid: not set
    QString initials;        // of whoever wrote it, at most 4 characters
    QString type;            // "Accident", "Behavior", ... or what was typed
    QString code;
    // The six problem lines, then the four resolution lines, 64 characters each.
    std::array<QString, problemLines + resolutionLines> lines{};
};

// A training course as the training history lists it.
struct TrainingCourse {
    qint64 number = 0;     // TrainingNumber
    QDate date;
    double ceu = 0;
    QDate expiration;
};

// Incidents, training courses and vacation dates of one person: what the incident list window
// shows, in the files of the person's kind. Store failures throw StoreError; a number that
// names no incident throws it as "no current record".
class Incidents {
public:
    Incidents(DataFolder folder, Person person) : m_folder(std::move(folder)), m_person(person) {}

    // The people the list offers: the active employees as the Lists window lists them, or the
    // active children of active families sorted by name, "Last, First" carrying the ChildID.
    QList<ListEntry> people() const;

    // The person's incidents in the order they were written; none when the file has no
    // `Incident` table yet.
    QList<Incident> incidentsOf(qint64 personId) const;
    std::optional<Incident> read(qint64 number) const;
    // Stores a new incident (the table is made when the file has none) and returns the number
    // its insert gave it. The initials are required (Refusal, naming `Initials`, otherwise).
    qint64 add(const Incident &incident);
    // Changes the stored incident `incident.number`, never any other: its type, its lines, and
    // its date and time where they are set. The initials and code stay as written.
    void update(const Incident &incident);
    void remove(qint64 number);

    // The employee's courses by date; the CEU total counts those that expire today or later.
    QList<TrainingCourse> coursesOf(qint64 employeeId) const;
    static double currentCeuTotal(const QList<TrainingCourse> &courses, QDate today);
    void removeCourse(qint64 trainingNumber);

    // The person's vacation dates from January 1 of `today`'s year on, in date order.
    QList<QDate> vacationsOf(qint64 personId, QDate today) const;
    // False when the person has no vacation on that date.
    bool removeVacation(qint64 personId, QDate date);

    // "JD\t03/05/24", with "\t\tCODE" after it when the incident has a code.
    static QString entryText(const Incident &incident);
    // "Accident", "Behavior", "Biting" (children only), "Medical", "Other".
    QStringList incidentTypes() const;
    static QString initialsNeededMessage() { return QStringLiteral("You must enter your initials before saving"); }

private:
    QString fileName() const;
    QString ownerField() const;

    DataFolder m_folder;
    Person m_person;
};

} // namespace ketora
