#include "shell/framework/GridEditing.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTableWidget>

namespace ketora {

namespace {

// Sees the grid's keys while no cell is being edited (an open editor has the focus and its
// own keys).
class DeleteClearsCell : public QObject {
public:
    explicit DeleteClearsCell(QTableWidget *grid) : QObject(grid), m_grid(grid) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_grid || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Delete && key->key() != Qt::Key_Backspace)
            || key->modifiers() != Qt::NoModifier)
            return false;
        QTableWidgetItem *item = m_grid->currentItem();
        if (!item || !(item->flags() & Qt::ItemIsEditable))
            return false;
        if (!item->text().isEmpty())
            item->setText(QString());
        return true;
    }

private:
    QTableWidget *m_grid;
};

} // namespace

void clearCellOnDelete(QTableWidget *grid)
{
    grid->installEventFilter(new DeleteClearsCell(grid));
}

} // namespace ketora
