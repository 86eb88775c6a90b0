/*
 * Supplies two stateless helpers the ledger windows share. The first sets a list and its heading
 * into matching fixed-pitch columns. The second opens the account window modally and ties a
 * callback to its closing. Each works only on the widgets and window manager passed in.
 */
#include "ledger/windows/LedgerWindowSupport.h"

#include "base/TextRules.h"
#include "ledger/windows/LedgerWindowNames.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/WindowManager.h"
#include "shell/framework/WorkingWindow.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>

namespace ketora::ledgerwindows {

void setUpColumns(QListWidget *list, QLabel *heading, int columns)
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    list->setFont(fixed);
    heading->setFont(fixed);
    // The indent is the list's frame, plus the style's focus-frame margin, plus one pixel, so the
    // heading's text starts where an entry's text does.
    const int indent = list->frameWidth()
        + list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    heading->setIndent(indent);
    // The width is `columns` zero digits in the fixed font, the indent on both sides, and room for
    // a vertical scroll bar, so that many characters fit even while the bar shows.
    list->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(columns, QLatin1Char('0'))) + 2 * indent
                          + list->verticalScrollBar()->sizeHint().width());
}

void openAccountWindow(WindowManager &windows, const QListWidget *accounts, bool edit, QObject *receiver,
                       const std::function<void()> &closed)
{
    WindowRequest request = edit ? WindowRequest::toEdit() : WindowRequest::toAdd();
    if (edit) {
        const QListWidgetItem *item = accounts->currentItem();
        // An edit with no current account returns before anything is opened or connected, so
        // `closed` is not called.
        if (!item)
            return;
        request.recordId = item->data(accountRole).toLongLong();
    }
    WorkingWindow *accountWindow = windows.openModal(window::AddChartofAccounts, request);
    QObject::connect(accountWindow, &WorkingWindow::windowClosed, receiver, closed);
}

} // namespace ketora::ledgerwindows
