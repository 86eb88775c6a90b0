#include "shell/framework/WorkingWindow.h"

#include "shell/framework/Prompter.h"
#include "shell/framework/WindowManager.h"

#include <QPushButton>
#include <QRadioButton>

namespace ketora {

QPushButton *WorkingWindow::button(const QString &text, const QString &objectName)
{
    auto *pushButton = new QPushButton(text, this);
    pushButton->setObjectName(objectName);
    return pushButton;
}

QRadioButton *WorkingWindow::option(QWidget *frame, const QString &objectName, const QString &text)
{
    auto *optionButton = new QRadioButton(text, frame);
    optionButton->setObjectName(objectName);
    return optionButton;
}

QPushButton *WorkingWindow::helpButton(const QString &objectName)
{
    QPushButton *help = button(QStringLiteral("&Help"), objectName);
    connect(help, &QPushButton::clicked, this, [this] { m_windows.showHelp(helpTopic()); });
    return help;
}

void WorkingWindow::showStoreError(const StoreError &error)
{
    m_prompter.error(error.text());
}

} // namespace ketora
