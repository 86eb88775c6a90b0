/*
 * Gives working windows that edit records a shared Ok, Cancel and Help button row, a
 * save-then-close path, and helpers that move numbers and amounts between line edits and optional
 * values. Ok runs saveAndClose, which calls the window's save() through guarded() and closes only
 * when both succeed. The take helpers treat blank text as "no value", and on text that will not
 * parse they show the invalid-number message, put the focus back in the box and return false so
 * the caller stops saving. numberText and amountText turn the stored optionals back into box text.
 */
#include "shell/windows/EditingWindow.h"

#include "shell/Prompter.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <cmath>

namespace ketora {

EditingWindow::EditingWindow(const QString &name, Session &session, Prompter &prompter,
                             WindowManager &windows, const WindowRequest &request,
                             QWidget *parent)
    : WorkingWindow(name, session, prompter, windows, request, parent)
{
}

QString EditingWindow::invalidNumberMessage()
{
    return QStringLiteral("Invalid number, please correct");
}

EditingWindow::DialogButtons EditingWindow::dialogButtons(const QString &okName,
                                                          const QString &cancelName)
{
    // Kept in m_buttons so that isDialogButton can later recognize these exact widgets.
    m_buttons = {button(QStringLiteral("&Ok"), okName), button(QStringLiteral("&Cancel"), cancelName),
                 helpButton()};
    m_buttons.ok->setDefault(true);
    // A window without a help topic shows no help button.
    m_buttons.help->setVisible(helpTopic() != 0);
    // Ok goes through the save, while Cancel below closes the window with nothing stored.
    connect(m_buttons.ok, &QPushButton::clicked, this, &EditingWindow::saveAndClose);
    connect(m_buttons.cancel, &QPushButton::clicked, this, &QWidget::close);
    return m_buttons;
}

QHBoxLayout *EditingWindow::dialogButtonRow(const QString &okName, const QString &cancelName)
{
    const DialogButtons buttons = dialogButtons(okName, cancelName);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(buttons.ok);
    row->addWidget(buttons.cancel);
    row->addWidget(buttons.help);
    return row;
}

// A null widget is never a dialog button; the comparison is against the buttons made by the latest
// dialogButtons call.
bool EditingWindow::isDialogButton(const QWidget *widget) const
{
    return widget
        && (widget == m_buttons.ok || widget == m_buttons.cancel || widget == m_buttons.help);
}

void EditingWindow::saveAndClose()
{
    bool stored = false;
    // stored stays false unless the lambda finishes, so a save that fails inside guarded() or
    // returns false leaves the window open.
    if (!guarded([&] { stored = save(); }) || !stored)
        return;
    // The window closes first and saved() is emitted only afterwards.
    close();
    saved();
}

void EditingWindow::showStoreError(const StoreError &error)
{
    prompter().error(error.text());
}

QLineEdit *EditingWindow::numberBox(const QString &objectName, const QString &pattern, int width)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(objectName);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(width);
    return box;
}

// Blank or all-space text clears the value and counts as valid; a result that is not finite, such
// as "inf", is refused like text that does not parse.
bool EditingWindow::takeNumber(QLineEdit *box, std::optional<double> &value)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty()) {
        value.reset();
        return true;
    }
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number)) {
        refuse(box, invalidNumberMessage());
        return false;
    }
    value = number;
    return true;
}

// toLongLong refuses decimals such as "2.5" and values outside the qint64 range.
bool EditingWindow::takeWholeNumber(QLineEdit *box, std::optional<qint64> &value)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty()) {
        value.reset();
        return true;
    }
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (!ok) {
        refuse(box, invalidNumberMessage());
        return false;
    }
    value = number;
    return true;
}

bool EditingWindow::takeAmount(QLineEdit *box, std::optional<Money> &value)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty()) {
        value.reset();
        return true;
    }
    const std::optional<Money> amount = Money::parse(text);
    if (!amount) {
        refuse(box, invalidNumberMessage());
        return false;
    }
    value = amount;
    return true;
}

// Only a line edit gets its text selected; any other widget just takes the focus.
void EditingWindow::refuse(QWidget *box, const QString &message)
{
    prompter().error(message);
    box->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->selectAll();
}

QString EditingWindow::numberText(const std::optional<double> &value)
{
    // Up to 15 significant digits in 'g' form: 0.1 gives "0.1", 1e20 gives "1e+20", and an empty
    // optional gives empty text.
    return value ? QString::number(*value, 'g', 15) : QString();
}

QString EditingWindow::amountText(const std::optional<Money> &value)
{
    if (!value)
        return QString();
    // An amount already at whole cents uses the fixed form; one that rounding to cents would
    // change uses the plain form.
    return *value == value->roundedToCents() ? value->toFixedText() : value->toPlainText();
}

} // namespace ketora
