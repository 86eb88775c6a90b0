#include "records/windows/RecordBoxes.h"

#include "base/Dates.h"
#include "base/TextRules.h"
#include "records/PinCheck.h"
#include "records/windows/RecordsWindowNames.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/ListsWindowApi.h"
#include "shell/framework/WindowManager.h"
#include "shell/framework/WorkingWindow.h"

#include <QComboBox>
#include <QTimer>

namespace ketora::recordboxes {

void fillBillingTypes(QComboBox *box, bool semiMonthly)
{
    const QStringList names = {QStringLiteral("Hourly"),  QStringLiteral("Daily"),
                               QStringLiteral("Weekly"),
                               semiMonthly ? QStringLiteral("Semimonthly") : QStringLiteral("Biweekly"),
                               QStringLiteral("Monthly"), QStringLiteral("Progressive")};
    box->clear();
    for (int type = 0; type < names.size(); ++type)
        box->addItem(names[type], type);
}

bool selectCarried(QComboBox *box, qint64 value)
{
    for (int index = 0; index < box->count(); ++index) {
        if (box->itemData(index).toLongLong() == value) {
            box->setCurrentIndex(index);
            return true;
        }
    }
    box->setCurrentIndex(-1);
    return false;
}

std::optional<qint64> carriedValue(const QComboBox *box)
{
    if (box->currentIndex() < 0)
        return std::nullopt;
    return box->currentData().toLongLong();
}

ListsWindowApi *listsWindow(WindowManager &windows)
{
    return dynamic_cast<ListsWindowApi *>(windows.find(window::CFiles));
}

bool closeWithoutChild(QWidget *window, Prompter &prompter, qint64 childId)
{
    if (childId != 0)
        return false;
    prompter.information(QStringLiteral("You must first select a child before using this option."));
    window->setEnabled(false);
    QTimer::singleShot(0, window, &QWidget::close);
    return true;
}

} // namespace ketora::recordboxes
