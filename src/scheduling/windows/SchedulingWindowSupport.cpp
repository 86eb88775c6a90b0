/*
 * Gives the scheduling windows the text of a list's first selected entry, or an empty string when
 * nothing is selected.
 */
#include "scheduling/windows/SchedulingWindowSupport.h"

#include "base/TextRules.h"


#include <QLineEdit>
#include <QListWidget>

namespace ketora::schedulingwindows {

QString selectedText(const QListWidget *list)
{
    const QList<QListWidgetItem *> chosen = list->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->text();
}

} // namespace ketora::schedulingwindows
