/*
 * Clocks a chosen set of roster children in or out at one time of today and records the refusals
 * for an error report. clockingList turns the rosters' children into entries with a column-aligned
 * display text. clock writes one event per entry into the children's month file, checking each
 * child's day with refusalAfter inside that child's own transaction, and collects the written and
 * refused entries. writeErrorTable puts the refusals into a scratch table that the report reads,
 * and errorReportTitle gives the report its title.
 */
#include "attendance/RosterClocking.h"

#include "base/ClockTime.h"
#include "store/Database.h"
#include "store/FileLayout.h"
#include "store/PeriodFiles.h"


namespace ketora::rosterclocking {

namespace {

// The scratch file that writeErrorTable recreates on each call.
const QString scratchName = QStringLiteral("Temp.MDB");

// Why the child's next event cannot be `direction` at `time`, given its events of the day in
// time order; nullopt when it can be written.
std::optional<QString> refusalAfter(const QList<ClockEvent> &day, Direction direction, QTime time)
{
    const bool in = direction == Direction::In;
    if (day.isEmpty())
        return in ? std::nullopt : std::optional(QStringLiteral(" is NOT clocked IN."));
    const ClockEvent &last = day.last();
    // A second event in the same direction as the day's last one is refused, whichever direction
    // it is.
    if (last.in == in)
        return in ? QStringLiteral(" is NOT clocked OUT.") : QStringLiteral(" is NOT clocked IN.");
    // Whole minutes, as the times are typed: a minute later at the least.
    const int lastMinute = last.time.hour() * 60 + last.time.minute();
    const int newMinute = time.hour() * 60 + time.minute();
    // Seconds are dropped on both sides. After an OUT at 08:15, an IN at 08:15 gives 495 < 496 and
    // is refused, while an IN at 08:16 is written.
    if (newMinute < lastMinute + 1)
        return in ? QStringLiteral(" attempted IN is before current OUT.")
                  : QStringLiteral(" attempted OUT is before current IN.");
    return std::nullopt;
}

} // namespace

QString entryText(const QString &rosterName, const QString &childName, qint64 rosterNo)
{
    // Example: roster "Toddlers" becomes "(Toddlers)", which is 10 characters and is padded with
    // 18 blanks on the left. A child name longer than 30 characters is not cut, so it pushes its
    // roster number to the right.
    const QString roster = QLatin1Char('(') + rosterName.left(26) + QLatin1Char(')');
    // The names are padded to one width so the roster numbers stand in a column.
    return roster.rightJustified(28, QLatin1Char(' ')) + childName.leftJustified(30, QLatin1Char(' '))
           + QString(12, QLatin1Char(' ')) + QString::number(rosterNo);
}

QList<Entry> clockingList(const DataFolder &folder, const QList<NamedList> &rosters)
{
    QList<Entry> entries;
    for (const rosters::RosterChild &child : rosters::childrenOnRosters(folder, rosters))
        entries.append(Entry{child.childId, child.rosterNo, child.name, child.rosterName,
                             entryText(child.rosterName, child.name, child.rosterNo)});
    return entries;
}

Result clock(const DataFolder &folder, const QList<Entry> &entries, Direction direction, QTime time, QDate today)
{
    // The month's file is created if it is missing, so the first clocking of a month has a table
    // to write into. One open file serves every entry.
    periodfiles::ensureChildTimeFile(folder, today);
    Database monthFile = Database::open(folder, Person::child().timeFileName(today));
    Result result;
    for (const Entry &entry : entries) {
        // Read before the transaction, on other files: what the event copies from the record.
        FieldValues values = newClockEventValues(folder, PersonId{Person::child(), entry.childId});
        // Each child gets its own transaction, so a refused or failing child leaves the other
        // children's events as they are.
        WriteTransaction transaction(monthFile);
        const QList<ClockEvent> day = readClockEventsIn(monthFile, Person::child(), entry.childId, today, today);
        // A refused child is listed, and the loop moves on without committing, so nothing is
        // inserted for it.
        if (const auto refusal = refusalAfter(day, direction, time)) {
            result.refused.append(Refusal{entry.childId, entry.rosterNo, *refusal});
            continue;
        }
        values.append({QStringLiteral("TheDate"), today});
        // The Out field is written as true for an IN, the same way applyTimeEdit writes it.
        values.append({QStringLiteral("Out"), direction == Direction::In});
        // The seconds of the typed time are dropped, so the stored time matches the whole-minute
        // check in refusalAfter.
        values.append({QStringLiteral("Time"), QTime(time.hour(), time.minute())});
        values.append({QStringLiteral("SignerType"), 0});
        monthFile.insert(QStringLiteral("TimeTable"), values);
        transaction.commit();
        result.written.append(Written{entry.childId, entry.rosterNo});
    }
    return result;
}

void writeErrorTable(const DataFolder &folder, const QList<Refusal> &refused)
{
    const FileLayout *layout = fileLayoutOfKind(FileKind::Scratch);
    // Earlier refusals of this desk are gone once the file is recreated. An empty list leaves an
    // empty RostersTemp table for the report.
    Database scratch = Database::recreateScratch(folder, scratchName);
    WriteTransaction transaction(scratch);
    scratch.createTable(*layout->table(QStringLiteral("RostersTemp")));
    for (const Refusal &refusal : refused) {
        scratch.insert(QStringLiteral("RostersTemp"), {{QStringLiteral("ChildID"), refusal.childId},
                                                       {QStringLiteral("RosterNo"), refusal.rosterNo},
                                                       {QStringLiteral("ErrorMessage"), refusal.message}});
    }
    transaction.commit();
}

QString errorReportTitle(QTime time, Direction direction)
{
    // With Direction::Out at 16:30, the title reads "16:30 out".
    return clockText(time) + (direction == Direction::In ? QStringLiteral(" in") : QStringLiteral(" out"));
}

} // namespace ketora::rosterclocking
