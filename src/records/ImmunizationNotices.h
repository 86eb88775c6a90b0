#pragma once

#include "store/DataFolder.h"

#include <QDate>
#include <QList>
#include <QString>

namespace ketora {

// What a notices run does besides finding the doses due.
struct NoticeOptions {
    // Gives each family with a child missing a due dose the standing notice in its time-clock
    // note (Notes.MDB `Clients`).
    bool timeclockNotes = false;
    // Fills this desk's Temp.MDB with the doses due, for the due-notice letters (DueNotice.rpt).
    bool letters = false;
    // Months added to every child's age, to warn of doses falling due soon.
    int screeningMonths = 0;
};

struct DoseDue {
    int vaccine = 0;   // 1..10
    int dose = 0;      // 1..5
    int dueAge = 0;    // months
};

struct ChildDue {
    qint64 clientId = 0;
    qint64 childId = 0;
    QString firstName;
    QString lastName;
    QDate birthday;
    int ageMonths = 0;       // calendar months from the birthday to today, without screening
    bool deactivated = false;
    QList<DoseDue> doses;    // due (by age plus screening) and without a date
};

struct FamilyNote {
    qint64 clientId = 0;
    QString familyName;      // "Last, First"
};

struct NoticesResult {
    QList<ChildDue> children;          // families in stored order, children in family order
    QList<FamilyNote> notedFamilies;   // whose note was given the notice by this run
    // Whose note was too long to take the notice whole: its text was cut to its first
    // kNoteKeptLength characters before the notice.
    QList<FamilyNote> shortenedFamilies;
};

// Finds every child of an active family (the child itself may be deactivated) who has reached
// the due age of a dose (`SetupAges`) without a date for it, a date of 01/01/1950 counting as
// none. A child's age is the number of month boundaries from its birthday to `today`; a child
// without a birthday is never due. Notes are written in one transaction; letters replace
// this desk's Temp.MDB. Store failures throw StoreError, having written no note.
NoticesResult runImmunizationNotices(const DataFolder &folder, const NoticeOptions &options, QDate today);

// The whole calendar months from `birthday` to `today`: month boundaries crossed, so a child
// born on the 31st is a month old on the 1st.
int calendarMonthsBetween(QDate birthday, QDate today);

// The notice appended to a family's time-clock note, and how much of an older note is kept
// before it so that the note stays within its 255 characters.
QString immunizationNoticeText();
inline constexpr int kNoteKeptLength = 168;

// "1 month", "15 months"
QString ageText(int months);

// The caption of dose 1..5 as the immunization window heads its columns ("First" .. "Fifth").
QString doseName(int dose);

} // namespace ketora
