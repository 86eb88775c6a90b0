#pragma once

#include "scheduling/DropAddReasons.h"
#include "scheduling/Schedules.h"
#include "shell/windows/ProperCaseBox.h"

#include <QDate>
#include <functional>

#include <QString>

class QLineEdit;
class QListWidget;

namespace ketora {

// What the scheduling, classroom and reason windows share, and how they reach each other
// without including each other's headers.
namespace schedulingwindows {

using ketora::keepProperCase;
// The text of the list's selected entry; empty when none is selected.
QString selectedText(const QListWidget *list);
// Lists of records carry the record's number in this role of their entries.
inline constexpr int idRole = Qt::UserRole;

} // namespace schedulingwindows

// The reason window opened as `EditDropAddReason`: the reason it changes.
class ReasonEditorApi {
public:
    virtual ~ReasonEditorApi() = default;
    virtual void editReason(dropadd::ReasonList list, const QString &reason) = 0;
};

// The copy window (`CopySchedule`) in its schedule mode: the open day of the scheduling
// window and its blocks, offered for copying to other days of a month.
struct ScheduleCopySource {
    Person owner = Person::child();
    qint64 person = 0;
    QDate date;                // the open day, left out of the dates offered
    int month = 1;             // the month the scheduling window shows, chosen first
    QList<TaskBlock> blocks;
};

class ScheduleCopyApi {
public:
    virtual ~ScheduleCopyApi() = default;
    // `copied` gets the dates copied into once the user confirmed and the rows are stored.
    virtual void offerScheduleCopy(const ScheduleCopySource &source,
                                   std::function<void(const QList<QDate> &dates)> copied) = 0;
};

} // namespace ketora
