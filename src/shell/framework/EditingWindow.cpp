#include "shell/framework/EditingWindow.h"

#include "shell/framework/Prompter.h"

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
                                                          const QString &cancelName, Help help,
                                                          const QString &helpName)
{
    m_buttons = {button(QStringLiteral("&Ok"), okName), button(QStringLiteral("&Cancel"), cancelName),
                 help == Help::Shown ? helpButton(helpName) : nullptr};
    m_buttons.ok->setDefault(true);
    connect(m_buttons.ok, &QPushButton::clicked, this, &EditingWindow::saveAndClose);
    connect(m_buttons.cancel, &QPushButton::clicked, this, &QWidget::close);
    return m_buttons;
}

QHBoxLayout *EditingWindow::dialogButtonRow(const QString &okName, const QString &cancelName,
                                            Help help, const QString &helpName)
{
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

bool EditingWindow::saveAndClose()
{
    bool stored = false;
    if (!guarded([&] { stored = save(); }) || !stored)
        return false;
    close();
    saved();
    return true;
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

// An empty box leaves `value` unset; text `parse` cannot read is refused.
template <typename T, typename Parse>
bool EditingWindow::take(QLineEdit *box, std::optional<T> &value, Parse parse)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty()) {
        value.reset();
        return true;
    }
    const std::optional<T> read = parse(text);
    if (!read) {
        refuse(box, invalidNumberMessage());
        return false;
    }
    value = read;
    return true;
}

bool EditingWindow::takeNumber(QLineEdit *box, std::optional<double> &value)
{
    return take(box, value, [](const QString &text) -> std::optional<double> {
        bool ok = false;
        const double number = text.toDouble(&ok);
        return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    });
}

bool EditingWindow::takeWholeNumber(QLineEdit *box, std::optional<qint64> &value)
{
    return take(box, value, [](const QString &text) -> std::optional<qint64> {
        bool ok = false;
        const qint64 number = text.toLongLong(&ok);
        return ok ? std::optional<qint64>(number) : std::nullopt;
    });
}

bool EditingWindow::takeAmount(QLineEdit *box, std::optional<Money> &value)
{
    return take(box, value, [](const QString &text) { return Money::parse(text); });
}

void EditingWindow::refuse(QWidget *box, const QString &message)
{
    prompter().error(message);
    box->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->selectAll();
}

QString EditingWindow::numberText(const std::optional<double> &value)
{
    return value ? QString::number(*value, 'g', 15) : QString();
}

QString EditingWindow::amountText(const std::optional<Money> &value)
{
    if (!value)
        return QString();
    return *value == value->roundedToCents() ? value->toFixedText() : value->toPlainText();
}

} // namespace ketora
