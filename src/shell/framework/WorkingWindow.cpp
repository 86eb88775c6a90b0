/*
 * Gives every working window the same building blocks and key handling. Buttons are made as
 * children of the window, and the help button asks the window manager for the window's own
 * helpTopic. Escape and Enter are mapped to the window's buttons as in a dialog. Refusals and
 * store errors are shown through the prompter. holdsField tags a box with a dynamic property, and
 * showRefusal reads that tag back so the focus goes to the box the refusal names.
 */
#include "shell/framework/WorkingWindow.h"

#include "shell/framework/Prompter.h"
#include "shell/framework/WindowManager.h"

#include <QAbstractItemView>
#include <QKeyEvent>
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

QAbstractButton *WorkingWindow::escapeButton() const
{
    static const QStringList cancelling = {QStringLiteral("Cancel"), QStringLiteral("Exit"),
                                           QStringLiteral("Close")};
    for (QPushButton *candidate : findChildren<QPushButton *>()) {
        // Mnemonic ampersands are stripped and the case is ignored, so "E&xit" matches "Exit". The
        // first match in findChildren order wins.
        const QString text = QString(candidate->text()).remove(QLatin1Char('&')).trimmed();
        if (candidate->isVisibleTo(this) && candidate->isEnabled()
            && cancelling.contains(text, Qt::CaseInsensitive))
            return candidate;
    }
    return nullptr;
}

void WorkingWindow::keyPressEvent(QKeyEvent *event)
{
    // Enter on the numeric keypad carries KeypadModifier, so that modifier is masked off and
    // keypad Enter counts as plain Enter.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        if (QAbstractButton *cancel = escapeButton())
            cancel->click();
        else
            close();
        return;
    }
    // Enter in a list or grid is the entry's own (it opens or edits it), never the window's Ok.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && modifiers == Qt::NoModifier && !qobject_cast<QAbstractItemView *>(focusWidget())) {
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        // A focused push button counts only when it is this window's own, not another widget's.
        QPushButton *pressed = focused && isAncestorOf(focused) ? focused : nullptr;
        // With no focused button, the first visible, enabled default button in child order is
        // pressed.
        for (QPushButton *candidate : findChildren<QPushButton *>()) {
            if (pressed)
                break;
            if (candidate->isDefault() && candidate->isVisibleTo(this) && candidate->isEnabled())
                pressed = candidate;
        }
        if (pressed) {
            pressed->click();
            return;
        }
    }
    // Other keys, and Enter with no button to press, go to QWidget's own handling, which passes
    // them up to the parent.
    QWidget::keyPressEvent(event);
}

void WorkingWindow::showRefusal(const Refusal &refusal)
{
    m_prompter.refusal(refusal);
    if (refusal.field().isEmpty())
        return;
    for (QWidget *box : findChildren<QWidget *>()) {
        // Boxes never tagged by holdsField read as an empty string, and the refused field is known
        // to be non-empty here, so they never match.
        if (box->property(fieldProperty).toString() != refusal.field())
            continue;
        box->setFocus(Qt::OtherFocusReason);
        if (auto *edit = qobject_cast<QLineEdit *>(box))
            edit->selectAll();
        // Only the first tagged box for the field gets the focus.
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
