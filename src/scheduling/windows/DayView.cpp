/*
 * Draws one DayPlan as a column of time slots from its opening to its closing time, with blocks
 * drawn as rectangles to the right of the hour labels, and lets the mouse move, stretch or draw
 * blocks. A press chooses a grip: a block's top or bottom edge, its body, or free space. Each drag
 * step asks DayPlan::fitted for a preview, and the release stores that preview with replace and
 * emits the change. The plan is only pointed to; showDay must be called whenever it is replaced or
 * changes length, and with no plan the view is blank.
 */
#include "scheduling/windows/DayView.h"

#include <QMouseEvent>
#include <QPainter>

namespace ketora {

namespace {

// Pixels per slot, whatever the slot's length in minutes.
constexpr int slotHeight = 22;
constexpr int hourColumn = 52;
// How many pixels above or below a block's edge still grab that edge.
constexpr int edgeGrip = 5;

int minuteOf(QTime time)
{
    // Seconds are dropped, so all geometry works in whole minutes since midnight.
    return time.hour() * 60 + time.minute();
}

} // namespace

DayView::DayView(QWidget *parent) : QWidget(parent)
{
    // Tracking lets mouseMoveEvent change the cursor over edges and blocks even when no button is
    // held.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DayView::showDay(DayPlan *plan)
{
    m_plan = plan;
    m_selected = -1;
    m_grip = Grip::None;
    m_preview.reset();
    // Fixing both heights to the hint makes the widget exactly one row per slot, so it scrolls
    // instead of stretching.
    setMinimumHeight(sizeHint().height());
    setMaximumHeight(sizeHint().height());
    updateGeometry();
    update();
}

void DayView::setSlotMinutes(int minutes)
{
    // Must be positive, since slotCount, yOf, timeAt and slotTime all divide by it. Re-running
    // showDay resizes the view and clears the selection and any drag.
    m_slotMinutes = minutes;
    showDay(m_plan);
}

void DayView::selectBlock(int index)
{
    // An index outside the plan's blocks, or no plan, clears the selection.
    m_selected = m_plan && index >= 0 && index < m_plan->blocks().size() ? index : -1;
    update();
}

int DayView::slotCount() const
{
    if (!m_plan)
        return 0;
    const int minutes = minuteOf(m_plan->closing()) - minuteOf(m_plan->opening());
    // Rounds up, so a partial last slot still gets a row. For example, 07:00 to 18:30 is 690
    // minutes; with 60-minute slots, (690 + 59) / 60 gives 12. It is never below 1.
    return std::max(1, (minutes + m_slotMinutes - 1) / m_slotMinutes);
}

QSize DayView::sizeHint() const
{
    // At least four slots tall; the extra pixel leaves room for the last boundary line.
    return {260, std::max(slotHeight * 4, slotCount() * slotHeight + 1)};
}

int DayView::yOf(QTime time) const
{
    if (!m_plan)
        return 0;
    // For example, opening 07:00, 15-minute slots and 08:30 give 90 * 22 / 15 = 132 pixels.
    return (minuteOf(time) - minuteOf(m_plan->opening())) * slotHeight / m_slotMinutes;
}

QTime DayView::timeAt(int y) const
{
    if (!m_plan)
        return {};
    // This is not snapped, and it is clamped to opening..closing. For example, opening 07:00,
    // 15-minute slots and y = 50 give 50 * 15 / 22 = 34, so 07:34.
    const int minute = std::clamp(minuteOf(m_plan->opening()) + y * m_slotMinutes / slotHeight,
                                  minuteOf(m_plan->opening()), minuteOf(m_plan->closing()));
    return QTime(minute / 60, minute % 60);
}

// The slot boundary nearest to y, in whole slots from the opening time.
QTime DayView::slotTime(int y) const
{
    if (!m_plan)
        return {};
    // Adding half a slot rounds to the nearest boundary. With y = 50, (50 + 11) / 22 is 2 slots,
    // so 07:30 for 15-minute slots from 07:00.
    const int slots = std::clamp((y + slotHeight / 2) / slotHeight, 0, slotCount());
    const int minute = std::min(minuteOf(m_plan->opening()) + slots * m_slotMinutes, minuteOf(m_plan->closing()));
    return QTime(minute / 60, minute % 60);
}

QRect DayView::blockRect(const TaskBlock &block) const
{
    const int top = yOf(block.begin);
    // At least 4 pixels tall, so a very short block can still be seen and grabbed.
    return QRect(hourColumn + 4, top, width() - hourColumn - 8, std::max(4, yOf(block.end) - top));
}

void DayView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (!m_plan)
        return;
    const QColor line = palette().mid().color();
    // The <= also draws the boundary under the last slot.
    for (int slot = 0; slot <= slotCount(); ++slot) {
        const int y = slot * slotHeight;
        const int minute = minuteOf(m_plan->opening()) + slot * m_slotMinutes;
        const bool hour = minute % 60 == 0;
        painter.setPen(hour ? line : line.lighter(125));
        painter.drawLine(hourColumn, y, width(), y);
        // Hours always get a label; with slots of 30 minutes or more, every slot does.
        if (hour || m_slotMinutes >= 30) {
            painter.setPen(palette().text().color());
            painter.drawText(QRect(0, y, hourColumn - 6, slotHeight), Qt::AlignRight | Qt::AlignVCenter,
                             QTime(minute / 60 % 24, minute % 60).toString(QStringLiteral("HH:mm")));
        }
    }
    painter.setPen(line);
    painter.drawLine(hourColumn, 0, hourColumn, height());
    const auto drawBlock = [&](const TaskBlock &block, bool selected, bool preview) {
        const QRect area = blockRect(block);
        QColor fill = selected ? palette().highlight().color() : QColor(0x9c, 0xc3, 0xe6);
        if (preview)
            fill.setAlpha(120);
        painter.fillRect(area, fill);
        painter.setPen(selected ? palette().highlightedText().color() : palette().text().color());
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        painter.drawText(area.adjusted(6, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop,
                         blockLabel() + QStringLiteral("  ") + block.begin.toString(QStringLiteral("HH:mm"))
                             + QStringLiteral("-") + block.end.toString(QStringLiteral("HH:mm")));
    };
    for (int i = 0; i < m_plan->blocks().size(); ++i) {
        // The block being dragged is drawn only as its preview, not also in its old place.
        if (!(m_preview && i == m_dragIndex))
            drawBlock(m_plan->blocks()[i], i == m_selected, false);
    }
    if (m_preview)
        drawBlock(*m_preview, true, true);
}

void DayView::mousePressEvent(QMouseEvent *event)
{
    if (!m_plan || event->button() != Qt::LeftButton)
        return;
    const int y = event->position().toPoint().y();
    m_pressTime = timeAt(y);
    // A press inside a block picks it for moving unless the loop below finds an edge.
    m_dragIndex = m_plan->blockAt(m_pressTime);
    // The grips at the edges of a block reach a few pixels outside it too.
    for (int i = 0; i < m_plan->blocks().size(); ++i) {
        const QRect area = blockRect(m_plan->blocks()[i]);
        if (std::abs(y - area.top()) <= edgeGrip) {
            m_dragIndex = i;
            m_grip = Grip::Top;
        } else if (std::abs(y - area.bottom()) <= edgeGrip) {
            m_dragIndex = i;
            m_grip = Grip::Bottom;
        }
        // The first block with an edge within reach wins.
        if (m_dragIndex == i && m_grip != Grip::None)
            break;
    }
    if (m_grip == Grip::None)
        m_grip = m_dragIndex >= 0 ? Grip::Move : Grip::Draw;
    if (m_dragIndex >= 0) {
        m_startBlock = m_plan->blocks()[m_dragIndex];
        m_selected = m_dragIndex;
        Q_EMIT blockSelected(m_dragIndex);
    } else {
        // A press on free space starts a new block one slot long, at the snapped press time but
        // not before opening.
        const QTime start = DayPlan::snapped(m_pressTime, m_slotMinutes);
        m_startBlock = {std::max(start, m_plan->opening()), std::max(start, m_plan->opening()).addSecs(m_slotMinutes * 60)};
    }
    m_preview.reset();
    update();
}

void DayView::dragTo(int y)
{
    using Drag = DayPlan::Drag;
    const QTime at = slotTime(y);
    TaskBlock wanted = m_startBlock;
    Drag drag = Drag::Stretch;
    switch (m_grip) {
    case Grip::Move: {
        // Moves in whole slots, with integer division rounding toward zero. For example, a press
        // at 09:05, the pointer at 09:40 and 15-minute slots give 35 / 15 * 15 = 30 minutes.
        const int shift = (minuteOf(timeAt(y)) - minuteOf(m_pressTime)) / m_slotMinutes * m_slotMinutes;
        wanted = {m_startBlock.begin.addSecs(shift * 60), m_startBlock.end.addSecs(shift * 60)};
        // A move that would start before midnight is dropped, since QTime::addSecs wraps around
        // the day.
        if (minuteOf(m_startBlock.begin) + shift < 0)
            return;
        drag = Drag::Move;
        break;
    }
    case Grip::Top:
        // The top edge can come no closer than one slot to the end, and the bottom edge no closer
        // than one slot to the begin.
        wanted.begin = std::min(at, m_startBlock.end.addSecs(-m_slotMinutes * 60));
        break;
    case Grip::Bottom:
        wanted.end = std::max(at, m_startBlock.begin.addSecs(m_slotMinutes * 60));
        break;
    case Grip::Draw:
        wanted.end = std::max(at, m_startBlock.begin.addSecs(m_slotMinutes * 60));
        break;
    case Grip::None:
        return;
    }
    // The plan has the last word: fitted adjusts the wanted block to fit the day and the other
    // blocks.
    m_preview = m_plan->fitted(m_dragIndex, wanted, drag, m_slotMinutes);
    update();
}

void DayView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_plan)
        return;
    const int y = event->position().toPoint().y();
    // Without a drag in progress, the pointer only changes the cursor shape; later blocks in the
    // list override earlier ones.
    if (m_grip == Grip::None || !(event->buttons() & Qt::LeftButton)) {
        Qt::CursorShape shape = Qt::ArrowCursor;
        for (const TaskBlock &block : m_plan->blocks()) {
            const QRect area = blockRect(block);
            if (std::abs(y - area.top()) <= edgeGrip || std::abs(y - area.bottom()) <= edgeGrip)
                shape = Qt::SizeVerCursor;
            else if (area.contains(event->position().toPoint()))
                shape = Qt::OpenHandCursor;
        }
        setCursor(shape);
        return;
    }
    dragTo(y);
}

void DayView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_plan || m_grip == Grip::None)
        return;
    dragTo(event->position().toPoint().y());
    m_grip = Grip::None;
    // The preview is taken out, so the view holds no preview after the release.
    const std::optional<TaskBlock> placed = std::exchange(m_preview, std::nullopt);
    // A click that moved nothing changes nothing; a new block is drawn by dragging.
    if (placed && !(*placed == m_startBlock)) {
        m_plan->replace(m_dragIndex, *placed);
        // The block is looked up again, because the plan may move it to another position in its
        // list.
        m_selected = static_cast<int>(m_plan->blocks().indexOf(*placed));
        Q_EMIT blocksChanged();
        Q_EMIT blockSelected(m_selected);
    }
    update();
}

void DayView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_plan || event->button() != Qt::LeftButton)
        return;
    // Clearing the grip keeps the press that came with the double click from turning a later move
    // into a drag.
    m_grip = Grip::None;
    m_preview.reset();
    const QTime at = timeAt(event->position().toPoint().y());
    // The signal is emitted only for free time, with the time snapped to the slot grid.
    if (m_plan->blockAt(at) < 0)
        Q_EMIT freeSlotDoubleClicked(DayPlan::snapped(at, m_slotMinutes));
}

} // namespace ketora
