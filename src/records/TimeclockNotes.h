#pragma once

#include "records/ListsEngine.h"
#include "store/DataFolder.h"
#include "people/Person.h"

#include <QList>
#include <QSet>
#include <QString>

namespace ketora {

// The notes the time clock shows a family or an employee when they clock in (`Clients` and
// `Employees` of Notes.MDB, one row per family or employee): for children the notes of
// their families, for employees their own. Store failures throw StoreError.
class TimeclockNotes {
public:
    static constexpr int maxLength = 255;

    TimeclockNotes(DataFolder folder, Person person) : m_folder(std::move(folder)), m_person(person) {}

    // Active families (or employees) as the Lists window lists them, carrying their number;
    // with `onlyWithNotes` only those whose note holds more than blanks.
    QList<ListEntry> people(bool onlyWithNotes) const;
    // The families with an active child in one of the classrooms (or programs) given.
    QSet<qint64> familiesInGroups(ListFilter::Kind kind, const QList<qint64> &groupIds) const;

    // The note without its trailing blanks; empty when there is none.
    QString note(qint64 id) const;
    // Stores `text` (at most 255 characters) as the note of each of `ids`, adding the rows
    // that are missing, in one transaction. An empty text clears the notes.
    void setNotes(const QList<qint64> &ids, const QString &text);

private:
    QString table() const;
    QString ownerField() const;

    DataFolder m_folder;
    Person m_person;
};

} // namespace ketora
