#pragma once

#include "scheduling/Schedules.h"

#include <QDate>
#include <QList>

#include <functional>

namespace ketora {

// The open day of the scheduling window and its blocks, offered for copying to other days of
// a month by the copy window (`CopySchedule`) in its schedule mode. Declared with the
// schedules, below both windows libraries, so neither includes the other's headers.
struct ScheduleCopySource {
    Person owner = Person::child();
    qint64 person = 0;
    QDate date;                // the open day, left out of the dates offered
    int month = 1;             // the month the scheduling window shows, chosen first
    QList<TaskBlock> blocks;
};

// What the scheduling window asks of the copy window it opened.
class ScheduleCopyApi {
public:
    virtual ~ScheduleCopyApi() = default;
    // `copied` gets the dates copied into once the user confirmed and the rows are stored.
    virtual void offerScheduleCopy(const ScheduleCopySource &source,
                                   std::function<void(const QList<QDate> &dates)> copied) = 0;
};

} // namespace ketora
