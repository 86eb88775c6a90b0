/*
 * Implements the shared save and cancel behaviour of editing windows. dialogButtons creates the
 * buttons, keeps them in m_buttons, and wires the first one to saveAndClose or saveAndStay and the
 * second to close; dialogButtonRow lays them out. Both save paths run the subclass's save() inside
 * guarded, and a save counts only when guarded returns true and save() returned true. The take
 * helpers read input boxes through accepts, which refuses a box with a problem by showing the
 * problem and focusing the box.
 */
#include "shell/framework/EditingWindow.h"

#include "shell/framework/Prompter.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace ketora {

EditingWindow::EditingWindow(const QString &name, Session &session, Prompter &prompter,
                             WindowManager &windows, const WindowRequest &request,
                             QWidget *parent)
    : WorkingWindow(name, session, prompter, windows, request, parent)
{
}

EditingWindow::DialogButtons EditingWindow::dialogButtons(const QString &okName,
                                                          const QString &cancelName, Help help,
                                                          const QString &helpName, AfterSave afterSave)
{
    const bool stays = afterSave == AfterSave::Stay;
    // Labels follow the mode: Save and Exit when the window stays open, Ok and Cancel when it
    // closes. The help slot stays nullptr when help is None.
    m_buttons = {button(stays ? QStringLiteral("&Save") : QStringLiteral("&Ok"), okName),
                 button(stays ? QStringLiteral("&Exit") : QStringLiteral("&Cancel"), cancelName),
                 help == Help::Shown ? helpButton(helpName) : nullptr};
    if (stays) {
        connect(m_buttons.ok, &QPushButton::clicked, this, &EditingWindow::saveAndStay);
    } else {
        // Only the closing Ok is made the default button; the Save of the stay mode is not.
        m_buttons.ok->setDefault(true);
        connect(m_buttons.ok, &QPushButton::clicked, this, &EditingWindow::saveAndClose);
    }
    // Cancel or Exit only closes the window and stores nothing.
    connect(m_buttons.cancel, &QPushButton::clicked, this, &QWidget::close);
    return m_buttons;
}

QHBoxLayout *EditingWindow::dialogButtonRow(const QString &okName, const QString &cancelName,
                                            Help help, const QString &helpName)
{
    // This call also stores the buttons in m_buttons, which isDialogButton and escapeButton depend
    // on.
    const DialogButtons buttons = dialogButtons(okName, cancelName, help, helpName);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(buttons.ok);
    row->addWidget(buttons.cancel);
    if (buttons.help)
        row->addWidget(buttons.help);
    return row;
}

bool EditingWindow::isDialogButton(const QWidget *widget) const
{
    return widget
        && (widget == m_buttons.ok || widget == m_buttons.cancel
            || (m_buttons.help && widget == m_buttons.help));
}

QAbstractButton *EditingWindow::escapeButton() const
{
    // A hidden or disabled cancel button falls back to the base class's choice.
    if (m_buttons.cancel && m_buttons.cancel->isVisibleTo(this) && m_buttons.cancel->isEnabled())
        return m_buttons.cancel;
    return WorkingWindow::escapeButton();
}

bool EditingWindow::saveAndClose()
{
    bool stored = false;
    // stored stays false unless save() runs to its end. A thrown failure and a false return
    // therefore both leave the window open.
    if (!guarded([&] { stored = save(); }) || !stored)
        return false;
    // close() runs before saved(), so saved() always sees the window already closed.
    close();
    saved();
    return true;
}

bool EditingWindow::saveAndStay()
{
    bool stored = false;
    return guarded([&] { stored = save(); }) && stored;
}

bool EditingWindow::accepts(InputBox *box)
{
    if (const std::optional<QString> problem = box->problem()) {
        refuse(box, *problem);
        return false;
    }
    return true;
}

bool EditingWindow::takeNumber(NumberBox *box, std::optional<double> &value)
{
    if (!accepts(box))
        return false;
    value = box->number();
    return true;
}

bool EditingWindow::takeWholeNumber(WholeNumberBox *box, std::optional<qint64> &value)
{
    if (!accepts(box))
        return false;
    value = box->number();
    return true;
}

bool EditingWindow::takeAmount(AmountBox *box, std::optional<Money> &value)
{
    if (!accepts(box))
        return false;
    value = box->amount();
    return true;
}

void EditingWindow::refuse(QWidget *box, const QString &message)
{
    prompter().error(message);
    box->setFocus(Qt::OtherFocusReason);
    // Only line edits get their text selected; other widgets just receive the focus.
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->selectAll();
}

} // namespace ketora
