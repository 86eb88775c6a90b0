/*
 * Keeps one day's task blocks in begin order and enforces the day's rules as blocks are typed in
 * or dragged. add() checks a typed block and throws a Refusal at the first rule it breaks.
 * fitted() only works out where a dragged block may go, and replace() then stores that result
 * without checking it again. Every change ends with a re-sort, so index neighbours stay the blocks
 * beside each other in time.
 */
#include "scheduling/DayPlan.h"

#include <algorithm>

namespace ketora {

namespace {

QString hhmm(QTime time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

int minuteOf(QTime time)
{
    return time.hour() * 60 + time.minute();
}

QTime atMinute(int minute)
{
    // Turns minutes past midnight back into a time, so 605 gives 10:05.
    return QTime(minute / 60, minute % 60);
}

} // namespace

const QList<int> &DayPlan::slotLengths()
{
    static const QList<int> lengths = {5, 10, 20, 30, 60};
    return lengths;
}

DayPlan::DayPlan(QDate date, QTime opening, QTime closing, QList<TaskBlock> blocks)
    : m_date(date), m_opening(opening), m_closing(closing), m_blocks(std::move(blocks))
{
    sort();
}

QString DayPlan::startExistsMessage()
{
    return QStringLiteral("A schedule with this start time already exists. Please type in another start "
                          "time or delete the one that already exists.");
}

QString DayPlan::endExistsMessage()
{
    return QStringLiteral("A schedule with this end time already exists. Please type in another end time "
                          "or delete the one that already exists.");
}

void DayPlan::sort()
{
    std::stable_sort(m_blocks.begin(), m_blocks.end(),
                     [](const TaskBlock &a, const TaskBlock &b) { return a.begin < b.begin; });
}

bool DayPlan::overlapsOther(int index, const TaskBlock &block) const
{
    for (int i = 0; i < m_blocks.size(); ++i) {
        // Intervals are half-open: a block ending at 10:00 does not overlap one that begins at
        // 10:00.
        if (i != index && block.begin < m_blocks[i].end && m_blocks[i].begin < block.end)
            return true;
    }
    return false;
}

void DayPlan::add(const TaskBlock &block)
{
    using Icon = Refusal::Icon;
    // Compared at the minute, as the boxes show them.
    const auto sameMinute = [](QTime a, QTime b) { return minuteOf(a) == minuteOf(b); };
    // Duplicate begins are checked before duplicate ends and before the other rules, so a block
    // that matches both is reported as a start clash.
    for (const TaskBlock &existing : m_blocks) {
        if (sameMinute(existing.begin, block.begin))
            throw Refusal(startExistsMessage(), Icon::Warning, QStringLiteral("BeginTime"));
    }
    for (const TaskBlock &existing : m_blocks) {
        if (sameMinute(existing.end, block.end))
            throw Refusal(endExistsMessage(), Icon::Warning, QStringLiteral("EndTime"));
    }
    if (!block.begin.isValid() || !block.end.isValid())
        throw Refusal(QStringLiteral("Type the start and end time as hh:mm (00:00 to 23:59)."), Icon::Error);
    if (block.end <= block.begin)
        throw Refusal(QStringLiteral("The end time must be later than the start time."), Icon::Error);
    if (block.begin < m_opening || block.end > m_closing)
        throw Refusal(QStringLiteral("The center is open from %1 to %2 on this day.").arg(hhmm(m_opening), hhmm(m_closing)),
                      Icon::Error);
    if (overlapsOther(-1, block))
        throw Refusal(QStringLiteral("This time overlaps another block of the day."), Icon::Error);
    m_blocks.append(block);
    sort();
}

void DayPlan::remove(int index)
{
    if (index >= 0 && index < m_blocks.size())
        m_blocks.removeAt(index);
}

std::optional<TaskBlock> DayPlan::fitted(int index, const TaskBlock &wanted, Drag drag, int slotMinutes) const
{
    int lower = minuteOf(m_opening);
    int upper = minuteOf(m_closing);
    if (index >= 0) {
        // Blocks never overlap and are kept in order, so the neighbours are the blocks beside.
        if (index > 0)
            lower = minuteOf(m_blocks[index - 1].end);
        if (index + 1 < m_blocks.size())
            upper = minuteOf(m_blocks[index + 1].begin);
    } else {
        // A new block may not start inside an existing one. Otherwise its free stretch runs from
        // the latest end at or before its start to the earliest begin after it.
        if (blockAt(wanted.begin) >= 0)
            return std::nullopt;
        for (const TaskBlock &block : m_blocks) {
            if (block.end <= wanted.begin)
                lower = std::max(lower, minuteOf(block.end));
            else
                upper = std::min(upper, minuteOf(block.begin));
        }
    }
    // For example, blocks ending at 9:00 and starting at 9:15 leave 15 minutes, so with 20-minute
    // slots there is no room.
    if (upper - lower < slotMinutes)
        return std::nullopt;
    int begin = 0;
    int end = 0;
    if (drag == Drag::Move && index >= 0) {
        // A moved block keeps its length, or the stretch's length if that is shorter, and is slid
        // inside the stretch. A 60-minute block dropped at 8:30 in a 9:00–12:00 stretch lands at
        // 9:00–10:00.
        const int length = std::min(m_blocks[index].minutes(), upper - lower);
        begin = std::clamp(minuteOf(wanted.begin), lower, upper - length);
        end = begin + length;
    } else {
        begin = std::clamp(minuteOf(wanted.begin), lower, upper - slotMinutes);
        // The end is at least one slot after the begin and no later than the end of the stretch.
        end = std::clamp(minuteOf(wanted.end), begin + slotMinutes, upper);
    }
    return TaskBlock{atMinute(begin), atMinute(end)};
}

void DayPlan::replace(int index, const TaskBlock &block)
{
    if (index < 0 || index >= m_blocks.size())
        m_blocks.append(block);
    else
        m_blocks[index] = block;
    sort();
}

void DayPlan::clipToHours()
{
    for (TaskBlock &block : m_blocks) {
        block.begin = std::max(block.begin, m_opening);
        block.end = std::min(block.end, m_closing);
    }
    // A block lying wholly outside the hours ends up with its end not after its begin, so it is
    // removed here.
    m_blocks.removeIf([](const TaskBlock &block) { return block.end <= block.begin; });
}

int DayPlan::blockAt(QTime time) const
{
    for (int i = 0; i < m_blocks.size(); ++i) {
        if (m_blocks[i].begin <= time && time < m_blocks[i].end)
            return i;
    }
    return -1;
}

QTime DayPlan::snapped(QTime time, int slotMinutes)
{
    // Integer division rounds down, so 10:47 with 15-minute slots gives 10:45. slotMinutes must be
    // positive.
    return atMinute(minuteOf(time) / slotMinutes * slotMinutes);
}

} // namespace ketora
