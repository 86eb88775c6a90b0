#include "shell/framework/WorkingWindow.h"

#include "shell/framework/Prompter.h"
#include "shell/framework/WindowManager.h"

#include <QLineEdit>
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

namespace {

// The dynamic property that names the field a box shows.
constexpr char fieldProperty[] = "ketoraField";

} // namespace

void WorkingWindow::showRefusal(const Refusal &refusal)
{
    m_prompter.refusal(refusal);
    if (refusal.field().isEmpty())
        return;
    for (QWidget *box : findChildren<QWidget *>()) {
        if (box->property(fieldProperty).toString() != refusal.field())
            continue;
        box->setFocus(Qt::OtherFocusReason);
        if (auto *edit = qobject_cast<QLineEdit *>(box))
            edit->selectAll();
        return;
    }
}

void WorkingWindow::holdsField(QWidget *box, const QString &field)
{
    box->setProperty(fieldProperty, field);
}

void WorkingWindow::showStoreError(const StoreError &error)
{
    m_prompter.error(error.text());
}

} // namespace ketora
