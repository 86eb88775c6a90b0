#pragma once

#include "base/Refusal.h"
#include "scheduling/Schedules.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace ketora {

// The time blocks of one open day, as the day view holds them while the day is edited: the
// rules a block obeys whether it is typed as times or drawn, moved and resized with the
// mouse. Blocks lie inside the center's hours of the day, end after they begin, and never
// overlap (billing adds up the minutes of a day's blocks, so an overlap would be charged
// twice). They are kept earliest first.
class DayPlan {
public:
    // The slot lengths the day view offers, in minutes.
    static const QList<int> &slotLengths();

    DayPlan() = default;
    DayPlan(QDate date, QTime opening, QTime closing, QList<TaskBlock> blocks = {});

    QDate date() const { return m_date; }
    QTime opening() const { return m_opening; }
    QTime closing() const { return m_closing; }
    const QList<TaskBlock> &blocks() const { return m_blocks; }
    bool isEmpty() const { return m_blocks.isEmpty(); }

    // Adds a block typed as times. Refuses it (Refusal) when its begin or end is the same as
    // another block's (a warning naming `BeginTime` or `EndTime`), or when it is not a block
    // the view can hold (an error); a refused block is not added.
    void add(const TaskBlock &block);
    void remove(int index);
    // Where a block dragged with the mouse may go, inside the free stretch it lies in
    // (between its neighbours and the day's hours): a moved block keeps its length, a
    // stretched or newly drawn one stops where the stretch ends and is at least `slotMinutes`
    // long. `index` is the block being changed, or -1 for a new one starting at
    // `wanted.begin`. nullopt when there is no room.
    enum class Drag { Move, Stretch };
    std::optional<TaskBlock> fitted(int index, const TaskBlock &wanted, Drag drag, int slotMinutes) const;
    // Puts a block where fitted() allowed it.
    void replace(int index, const TaskBlock &block);
    // Cuts blocks at the day's hours: a begin before opening becomes the opening time, an end
    // after closing the closing time. Blocks left empty are dropped.
    void clipToHours();

    // The index of the block holding `time`, or -1.
    int blockAt(QTime time) const;

    // `time` rounded down to a whole slot counted from midnight.
    static QTime snapped(QTime time, int slotMinutes);

    static QString startExistsMessage();
    static QString endExistsMessage();

private:
    void sort();
    bool overlapsOther(int index, const TaskBlock &block) const;

    QDate m_date;
    QTime m_opening;
    QTime m_closing;
    QList<TaskBlock> m_blocks;
};

} // namespace ketora
