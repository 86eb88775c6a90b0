/*
 * Builds the standard Ok, Cancel and Help buttons of a working window, either loose or in a
 * right-aligned row.
 */
#include "shell/windows/WorkingWindow.h"

#include "shell/windows/WindowManager.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace ketora {

WorkingWindow::DialogButtons WorkingWindow::makeDialogButtons(const std::function<void()> &onOk)
{
    // All three are parented to the window, so Qt deletes them with it.
    DialogButtons buttons{new QPushButton(QStringLiteral("&Ok"), this),
                          new QPushButton(QStringLiteral("&Cancel"), this),
                          new QPushButton(QStringLiteral("&Help"), this)};
    buttons.ok->setObjectName(QStringLiteral("Command3D1"));
    buttons.ok->setDefault(true);
    buttons.cancel->setObjectName(QStringLiteral("Command3D2"));
    buttons.help->setObjectName(QStringLiteral("SSCommand1"));
    connect(buttons.ok, &QPushButton::clicked, this, onOk);
    // Cancel goes through close(), so closeEvent runs and windowClosed is emitted only if the
    // close is accepted.
    connect(buttons.cancel, &QPushButton::clicked, this, &QWidget::close);
    // helpTopic() is virtual and read at click time, so the subclass's topic is used.
    connect(buttons.help, &QPushButton::clicked, this, [this] { windows().showHelp(helpTopic()); });
    return buttons;
}

QHBoxLayout *WorkingWindow::dialogButtonRow(const std::function<void()> &onOk)
{
    const DialogButtons buttons = makeDialogButtons(onOk);
    // Returned without a parent; the caller adds it to a layout, which then owns it.
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(buttons.ok);
    row->addWidget(buttons.cancel);
    row->addWidget(buttons.help);
    return row;
}

} // namespace ketora
