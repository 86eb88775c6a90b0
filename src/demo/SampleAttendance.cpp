/*
 * Generates sample sign-in and sign-out rows in the children's monthly time files.
 * writeChildClockEvents walks each weekday of each month in the window up to today. For each
 * active child who has already started, it asks staysOn for that day's stays. Each stay gives an
 * arrival row and a departure row, except that the day's last departure is left out when a
 * sign-out is forgotten. All draws come from one SampleRandom in a fixed order of month, day and
 * child, so one seed always gives the same rows.
 */
#include "demo/SampleAttendance.h"

#include "demo/SampleRandom.h"
#include "store/DataFolder.h"
#include "store/Database.h"
#include "store/PeriodFiles.h"

#include <algorithm>

namespace ketora::sample {

namespace {

// Latest departure on an ordinary day; later than closing time is a late pickup.
constexpr int lastOrdinaryDeparture = closingMinute - 2;

// Minutes after midnight.
struct Stay {
    int arrival = 0;
    int departure = 0;
};

// The stays of one child on one open day; none when the child does not come.
QList<Stay> staysOn(const SampleChild &child, QDate date, SampleRandom &random)
{
    QList<Stay> stays;
    // Drop-in children ignore attendsOn and never get a late pickup. Their single stay starts
    // between 8:00 and 13:00, lasts two to six hours and ends by lastOrdinaryDeparture.
    if (child.program == Program::DropIn) {
        if (!random.chance(18))
            return stays;
        const int arrival = random.between(8 * 60, 13 * 60);
        stays.append(
            {arrival, std::min(arrival + random.between(120, 360), lastOrdinaryDeparture)});
        return stays;
    }
    // An unregistered weekday makes no draw at all; on a registered one, random.chance(6) marks
    // the child absent.
    if (!child.attendsOn(date) || random.chance(6))
        return stays;
    // The registered departure is jittered by −20 to +15 minutes, then held to
    // lastOrdinaryDeparture.
    const int usualDeparture =
        std::min(child.departureMinute + random.between(-20, 15), lastOrdinaryDeparture);
    if (child.program == Program::BeforeAfterSchool) {
        // A morning stay ends between 485 and 505 minutes, that is 8:05 to 8:25. afterSchoolOnly
        // children skip it and have only the afternoon stay from 15:05–15:35.
        if (!child.afterSchoolOnly) {
            // max with openingMinute keeps a jittered arrival from falling before the center
            // opens.
            stays.append({std::max(child.arrivalMinute + random.between(-10, 10), openingMinute),
                          random.between(8 * 60 + 5, 8 * 60 + 25)});
        }
        stays.append({random.between(15 * 60 + 5, 15 * 60 + 35), usualDeparture});
    } else {
        stays.append({std::max(child.arrivalMinute + random.between(-15, 15), openingMinute),
                      usualDeparture});
    }
    // A late pickup moves only the day's last departure, to 1–35 minutes after closing.
    if (random.chance(4))
        stays.last().departure = closingMinute + random.between(1, 35);
    return stays;
}

} // namespace

int writeChildClockEvents(const DataFolder &folder, const QList<SampleChild> &children,
                          const EventWindow &window, SampleRandom &random)
{
    int written = 0;
    for (const QDate &month : window.months()) {
        periodfiles::ensureChildTimeFile(folder, month);
        Database times = Database::open(folder, periodfiles::childTimeFileName(month));
        WriteTransaction transaction(times);
        // The current month stops at today rather than at its last day.
        const QDate monthEnd = std::min(month.addMonths(1).addDays(-1), window.today);
        for (QDate date = month; date <= monthEnd; date = date.addDays(1)) {
            if (date.dayOfWeek() > 5)
                continue;
            for (const SampleChild &child : children) {
                if (!child.active || date < child.startDate)
                    continue;
                const QList<Stay> stays = staysOn(child, date, random);
                if (stays.isEmpty())
                    continue;
                // This is drawn for each child-day that has stays, before any row is written.
                const bool forgotSignOut = random.chance(2);
                const auto addEvent = [&](bool arrival, int minute) {
                    times.insert(QStringLiteral("TimeTable"),
                                 {{QStringLiteral("ChildID"), child.childId},
                                  {QStringLiteral("TheDate"), date},
                                  {QStringLiteral("Out"), arrival},
                                  {QStringLiteral("SignerID"), child.clientId},
                                  {QStringLiteral("Time"), QTime(minute / 60, minute % 60)},
                                  {QStringLiteral("Class"), child.classNumber},
                                  {QStringLiteral("Program"), child.programNumber},
                                  {QStringLiteral("BillTypeRate"), child.rate.billType},
                                  {QStringLiteral("Rate"), child.rate.number},
                                  {QStringLiteral("BillTypeSub"), child.subsidy.billType},
                                  {QStringLiteral("Subsidy"), child.subsidy.number},
                                  {QStringLiteral("SignerType"), 0}});
                    ++written;
                };
                for (int i = 0; i < stays.size(); ++i) {
                    addEvent(true, stays[i].arrival);
                    // Only the final stay's departure is dropped, so that day keeps an arrival
                    // with no matching sign-out.
                    if (!(forgotSignOut && i == stays.size() - 1))
                        addEvent(false, stays[i].departure);
                }
            }
        }
        // One commit per month file, as the rows of each month go to that month's own database.
        transaction.commit();
    }
    return written;
}

} // namespace ketora::sample
