#pragma once

#include "store/Database.h"
#include "store/DataFolder.h"
#include "people/Person.h"
#include "store/Row.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QTime>

#include <optional>

namespace ketora {

// One clock event: a row of a month's TimeTable. `in` is the stored `Out` field, which is
// True for an arrival.
struct ClockEvent {
    qint64 personId = 0;
    QDate date;
    QTime time;
    bool in = false;
    int signerType = 0;
    QString fileName;   // the month file it was read from
    qint64 rowId = 0;   // the order it was written in, within its file
    Row row;            // every field, for readers that need the rate or classroom copies
};

// A stay: an arrival paired with the next departure of the same person and date in time
// order. Two arrivals in a row leave the first stay without a departure; two departures in
// a row leave the second without an arrival.
struct Stay {
    QDate date;
    std::optional<ClockEvent> arrival;
    std::optional<ClockEvent> departure;

    bool isComplete() const { return arrival && departure; }
    // Minutes between arrival and departure; 0 for an incomplete stay.
    int minutes() const;
};

// Every reader of clock events goes through these, so all of them see the same order and
// the same stays. Events are read from the month files the range touches (a month without a
// file has no events), sorted by date, time and then the order written.
QList<ClockEvent> readClockEvents(const DataFolder &folder, Person person, qint64 personId,
                                  QDate first, QDate last);
// The same for every person at once, keyed by person number: for runs over many people.
QHash<qint64, QList<ClockEvent>> readAllClockEvents(const DataFolder &folder, Person person,
                                                    QDate first, QDate last);

// The same from a month file already open, so a writer reads and changes an event inside
// one transaction.
QList<ClockEvent> readClockEventsIn(const Database &monthFile, Person person, qint64 personId,
                                    QDate first, QDate last);

// TimeTable has no key of its own: an event read above is changed or removed by the place
// it was read from, inside the caller's transaction on its month file.
void updateClockEvent(Database &monthFile, const ClockEvent &event, const FieldValues &values);
void removeClockEvent(Database &monthFile, const ClockEvent &event);

// Pairs one person's events, sorted as above, into stays, date by date.
QList<Stay> pairIntoStays(const QList<ClockEvent> &events);

} // namespace ketora
