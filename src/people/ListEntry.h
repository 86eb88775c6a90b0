#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace ketora {

// One entry of a list that shows a record: the text is for the user only, the record is
// found by its number.
struct ListEntry {
    QString text;
    qint64 id = 0;        // ClientID, ChildID or EmployeeID; a sponsor's family's ClientID
    qint64 clientId = 0;  // the family the entry belongs to (0 for employees)

    friend bool operator==(const ListEntry &, const ListEntry &) = default;
};

// The texts a family, child, sponsor or employee is listed by, the same in every list of the
// program (the Lists window, the ledger, activation, incidents, group changes).
namespace listtext {

// "Last, First"
QString family(const QString &parentLastName, const QString &parentFirstName);
// "Last, First (Parent, First)", with " **CP** (" when custody papers are on file.
QString child(const QString &lastName, const QString &firstName, bool custodyPapers,
              const QString &parentLastName, const QString &parentFirstName);
// What the marks in a child's text mean, one line each ("**CP**: custody papers ..."); empty
// when the text has none.
QString childMarks(const QString &childText);
// "Last, First (family text)"
QString sponsor(const QString &lastName, const QString &firstName, const QString &familyText);
// "Last, First M", or "Blank Record, Please Correct" when both names are empty.
QString employee(const QString &lastName, const QString &firstName, const QString &middleInitial);

} // namespace listtext

// Sorts entries by their text as a user reads it: without regard to case, and records with
// the same text in number order, so the order never changes between two builds.
void sortByText(QList<ListEntry> &entries);

} // namespace ketora
