#pragma once

#include "scheduling/DayPlan.h"

#include <QWidget>

namespace ketora {

// The day view of the scheduling window: the hours of one day from the center's opening to
// its closing time in rows of one slot (5, 10, 20, 30 or 60 minutes), with the day's blocks
// drawn over them, labelled "Scheduled". With the mouse a block is drawn by dragging over
// free slots, moved by dragging its body and resized by dragging its top or bottom edge,
// always to whole slots and never over another block or outside the hours; a double click
// on a free slot asks for a block of one slot there. The blocks live in the DayPlan the
// window gives it; the view tells what changed.
class DayView : public QWidget {
    Q_OBJECT

public:
    explicit DayView(QWidget *parent = nullptr);

    // The day shown, or nullptr for none. The plan stays the caller's.
    void showDay(DayPlan *plan);
    void setSlotMinutes(int minutes);
    int slotMinutes() const { return m_slotMinutes; }
    int selectedBlock() const { return m_selected; }
    void selectBlock(int index);

    // Where a time is drawn, and which time a point is at (for tests and the window).
    int yOf(QTime time) const;
    QTime timeAt(int y) const;

    QSize sizeHint() const override;

    static QString blockLabel() { return QStringLiteral("Scheduled"); }

Q_SIGNALS:
    void blocksChanged();
    void blockSelected(int index);
    void freeSlotDoubleClicked(QTime start);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    enum class Grip { None, Draw, Move, Top, Bottom };
    QRect blockRect(const TaskBlock &block) const;
    int slotCount() const;
    QTime slotTime(int y) const;
    void dragTo(int y);

    DayPlan *m_plan = nullptr;
    int m_slotMinutes = 30;
    int m_selected = -1;
    Grip m_grip = Grip::None;
    int m_dragIndex = -1;
    QTime m_pressTime;
    TaskBlock m_startBlock;
    std::optional<TaskBlock> m_preview;
};

} // namespace ketora
