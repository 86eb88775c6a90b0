#pragma once

#include "attendance/TimesReview.h"
#include "scheduling/Rosters.h"
#include "store/DataFolder.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace ketora {

// Clocking the children of chosen rosters in or out together: one event each, at one typed
// time of today. An event that would break the IN/OUT alternation of the child's day is
// refused and listed for the error report. Throws StoreError.
namespace rosterclocking {

// A child of the clocking list: who, and under which roster it is listed.
struct Entry {
    qint64 childId = 0;
    qint64 rosterNo = 0;
    QString childName;    // "Last, First"
    QString rosterName;
    QString text;         // as the list shows it, see entryText
};

// "(" + the roster's name (its first 26 characters) + ")", padded on the left with blanks to
// 28 characters, the child's "Last, First" (padded to 30 characters), 12 blanks and the
// roster number.
QString entryText(const QString &rosterName, const QString &childName, qint64 rosterNo);

// The active children on the rosters, each once under the first roster that holds it.
QList<Entry> clockingList(const DataFolder &folder, const QList<NamedList> &rosters);

struct Refusal {
    qint64 childId = 0;
    qint64 rosterNo = 0;
    QString message;   // " is NOT clocked IN.", ...
};

struct Written {
    qint64 childId = 0;
    qint64 rosterNo = 0;
};

struct Result {
    QList<Written> written;
    QList<Refusal> refused;
};

// Clocks each entry's child at `time` of `today`, in the direction given: each child's
// events of the day are read and its event written in one transaction, so two desks
// clocking the same child at once cannot both write it. With no event today an OUT is
// refused (" is NOT clocked IN."); after an event of the other direction the new time must
// be at least a minute later (" attempted OUT is before current IN.", " attempted IN is
// before current OUT."); after one of the same direction it is refused (" is NOT clocked
// OUT." for an IN, " is NOT clocked IN." for an OUT). A written event is entered here
// (SignerType 0), signed with the family's number, and carries the child's classroom,
// program and rates. Refusals do not stop the others.
Result clock(const DataFolder &folder, const QList<Entry> &entries, Direction direction, QTime time, QDate today);

// Makes this desk's Temp.MDB afresh with the refusals in `RostersTemp`, which the error
// report reads.
void writeErrorTable(const DataFolder &folder, const QList<Refusal> &refused);

// The error report: its layout, its caption and its title ("07:45 in", "16:30 out").
inline const QString errorReportLayout = QStringLiteral("RosterErrors.rpt");
inline const QString errorReportCaption = QStringLiteral("Roster Clocking Errors");
QString errorReportTitle(QTime time, Direction direction);

} // namespace rosterclocking
} // namespace ketora
