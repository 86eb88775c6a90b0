#include "scheduling/windows/SchedulingWindowSupport.h"

#include "base/TextRules.h"

#include <QLineEdit>
#include <QListWidget>

namespace ketora::schedulingwindows {

void keepProperCase(QLineEdit *box)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box] {
        const CaretText typed = properCase(box->text(), box->cursorPosition());
        box->setText(typed.text);
        box->setCursorPosition(typed.caret);
    });
}

QString selectedText(const QListWidget *list)
{
    const QList<QListWidgetItem *> chosen = list->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->text();
}

} // namespace ketora::schedulingwindows
