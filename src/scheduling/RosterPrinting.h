#pragma once

#include "store/DataFolder.h"

#include <QDate>
#include <QList>
#include <QString>

namespace ketora {

// The roster window in its printing modes: which list the report chooses from (classrooms,
// programs or rosters), which dates it asks, and the report request its choice makes. The
// window shows; this decides. Throws StoreError.
namespace rosterprinting {

enum class ListKind { Classes, Programs, Rosters };

// The list heading of each kind: "Classes to Print", "Programs to Print", "Rosters to print".
QString headingOf(ListKind kind);

// What the dates of a report mean: none; one day the sheets are for ("Date to include",
// today at first); or a range of days of the year whose birthdays or anniversaries are
// listed (January 1 to December 31 at first), with or without their year.
enum class Dates { None, OneDay, DaysOfYear };

struct PrintMode {
    ListKind list = ListKind::Classes;
    Dates dates = Dates::None;
};

// The mode of a layout of the Reports menu's roster entries ("Birthday.rpt", "Rosters.rpt",
// ...); classrooms for a layout it does not know.
PrintMode modeOf(const QString &layout);

enum class Order { ByDate, ByName };

struct PrintChoice {
    QString layout;            // as the menu names it ("Classes.rpt", "Sign.rpt")
    QList<qint64> chosen;      // Classroom Counter, Program Counter or RosterNo
    QDate from;                // the day, or the first day of the range
    QDate to;                  // the last day of the range
    bool includeYear = false;  // the range compares whole dates, not only month and day
    int openDayCount = 7;      // the center's open days: a five-day center prints 5-day sheets
};

// What the viewer is asked to show.
struct PrintRequest {
    QString file;
    QString selection;
    QString title;
};

// The request of a choice. Every selection keeps to active children of active families
// ("{Parents Information.Delete}=false and {Children Information.Delete}=False") and adds:
// - rosters: "({Rosters.RosterNo}=0 or {Rosters.RosterNo}=n ...)" (no roster has number 0);
// - classrooms: "({Children Information.Class}=n or ...)", programs the same on
//   `Program`; a child without a classroom (0) is never on a classroom's list;
// - birthdays (`ChildBirthday`), start-date anniversaries (`ChildStartDate`) and medical
//   exam dates (HealthHistory `ExamDate`, kept as typed "mm/dd/yy") of the chosen classrooms
//   whose day falls in the range: " and ({Children Information.ChildID}=0 or
//   {Children Information.ChildID}=n ...)", the children found here, since a range of days
//   of the year (December to January, say) cannot be written as one date range; with
//   includeYear the whole date must lie in the range. The title is "from - to".
// The one-day sheets (sign-in sheets, classroom check lists, clocking rosters) take the day
// as their title, "mm/dd/yyyy".
PrintRequest printRequest(const DataFolder &folder, const PrintChoice &choice);

// Whether the day of `date` lies in the range of days of the year from `from` to `to`
// (their years ignored; a range that passes the year's end wraps to January). A range ending
// on 28 February of a year without a 29th takes in 29 February.
bool inDaysOfYear(QDate date, QDate from, QDate to);

} // namespace rosterprinting
} // namespace ketora
