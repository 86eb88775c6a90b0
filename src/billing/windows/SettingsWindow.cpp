/*
 * Base for small settings windows: it builds the Ok, Cancel and Help row and right-aligned number
 * boxes with a pattern validator, and converts box text to optional numbers or amounts and back.
 * Ok runs saveRecord() and closes only when it succeeds. On refusal the take functions show an
 * error, focus the box and select its text, so saveRecord() can stop at the first bad box.
 */
#include "billing/windows/SettingsWindow.h"

#include "shell/Prompter.h"
#include "shell/windows/WindowManager.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <cmath>

namespace ketora {

SettingsWindow::SettingsWindow(const QString &name, const QString &caption, int helpTopic,
                               Session &session, Prompter &prompter, WindowManager &windows,
                               QWidget *parent)
    : WorkingWindow(name, session, prompter, windows, parent), m_helpTopic(helpTopic)
{
    setWindowTitle(caption);
}

QString SettingsWindow::invalidNumberMessage()
{
    return QStringLiteral("Invalid number, please correct");
}

QHBoxLayout *SettingsWindow::buttonRow(const QString &okName, const QString &cancelName)
{
    m_okButton = new QPushButton(QStringLiteral("&Ok"), this);
    m_okButton->setObjectName(okName);
    // Default, so Enter in a box presses Ok.
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancelButton->setObjectName(cancelName);
    m_helpButton = new QPushButton(QStringLiteral("&Help"), this);
    m_helpButton->setObjectName(QStringLiteral("SSCommand1"));
    connect(m_okButton, &QPushButton::clicked, this, &SettingsWindow::saveAndClose);
    // Cancel only closes; nothing is saved.
    connect(m_cancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_helpButton, &QPushButton::clicked, this,
            [this] { this->windows().showHelp(helpTopic()); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_helpButton);
    return buttons;
}

QLineEdit *SettingsWindow::numberBox(const QString &objectName, const QString &pattern, int width)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(objectName);
    // The validator is owned by the box and goes with it; it blocks typing that cannot match, but
    // takeNumber still checks the text.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(width);
    return box;
}

bool SettingsWindow::takeNumber(QLineEdit *box, std::optional<double> &value)
{
    const QString text = box->text().trimmed();
    // Blank or whitespace-only text means not set and is accepted.
    if (text.isEmpty()) {
        value.reset();
        return true;
    }
    bool ok = false;
    const double number = text.toDouble(&ok);
    // Refuses text that does not parse, and text that parses to an infinite value.
    if (!ok || !std::isfinite(number)) {
        refuseNumber(box);
        return false;
    }
    value = number;
    return true;
}

bool SettingsWindow::takeAmount(QLineEdit *box, std::optional<Money> &value)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty()) {
        value.reset();
        return true;
    }
    const std::optional<Money> amount = Money::parse(text);
    if (!amount) {
        refuseNumber(box);
        return false;
    }
    value = amount;
    return true;
}

void SettingsWindow::refuseNumber(QLineEdit *box)
{
    prompter().error(invalidNumberMessage());
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

QString SettingsWindow::numberText(const std::optional<double> &value)
{
    // Up to 15 significant digits without trailing zeros, so 2.5 shows as "2.5", and not set shows
    // as an empty box.
    return value ? QString::number(*value, 'g', 15) : QString();
}

QString SettingsWindow::amountText(const std::optional<Money> &value)
{
    if (!value)
        return QString();
    // Whole-cent amounts use the fixed form; others use the plain form, which keeps the extra
    // decimals.
    return *value == value->roundedToCents() ? value->toFixedText() : value->toPlainText();
}

bool SettingsWindow::isButton(const QWidget *widget) const
{
    // A null widget is never a button.
    return widget && (widget == m_okButton || widget == m_cancelButton || widget == m_helpButton);
}

void SettingsWindow::saveAndClose()
{
    if (saveRecord())
        close();
}

void SettingsWindow::reportStoreError(const QString &text)
{
    prompter().error(text);
}

} // namespace ketora
