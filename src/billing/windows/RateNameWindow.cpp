#include "billing/windows/RateNameWindow.h"

#include "shell/Prompter.h"
#include "billing/windows/RateEditorLayouts.h"
#include "shell/Session.h"
#include "store/StoreError.h"
#include "base/TextRules.h"
#include "shell/windows/WindowManager.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ketora {

namespace {

const QString ratesWindowName = QStringLiteral("ParentRates");

} // namespace

RateNameWindow::RateNameWindow(const QString &name, Session &session, Prompter &prompter,
                               WindowManager &windows, QWidget *parent)
    : WorkingWindow(name, session, prompter, windows, parent),
      m_renaming(name == QLatin1String("EditRateName"))
{
    setWindowTitle(m_renaming ? QStringLiteral("Edit Names") : QStringLiteral("Name Rate Table"));

    auto *typeFrame = new QGroupBox(QStringLiteral("Rate Type:"), this);
    typeFrame->setObjectName(QStringLiteral("Frame1"));
    auto *typeLayout = new QVBoxLayout(typeFrame);
    const QStringList typeNames = {QStringLiteral("Hourly"), QStringLiteral("Daily"),
                                   QStringLiteral("Weekly"), biweeklyWord(session.center.useSemiMonthly),
                                   QStringLiteral("Monthly"), QStringLiteral("Progressive")};
    for (int type = 0; type < typeNames.size(); ++type) {
        auto *option = new QRadioButton(typeNames[type], typeFrame);
        option->setObjectName(QStringLiteral("Option1_%1").arg(type));
        connect(option, &QRadioButton::clicked, this, [this, type] { chooseType(type); });
        // Sized to its text, so a click beside the text does not look like a choice.
        typeLayout->addWidget(option, 0, Qt::AlignLeft);
        m_types.append(option);
    }
    typeFrame->setVisible(!m_renaming);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text1"));
    m_name->setMaxLength(rateNameMaxLength);
    connect(m_name, &QLineEdit::textEdited, this, &RateNameWindow::keepProperCase);
    auto *nameLayout = new QFormLayout;
    nameLayout->addRow(QStringLiteral("Table name:"), m_name);

    m_okButton = new QPushButton(QStringLiteral("&Ok"), this);
    m_okButton->setObjectName(QStringLiteral("Command3D1"));
    m_okButton->setDefault(true);
    // A new rate needs a type before it can be added.
    m_okButton->setEnabled(m_renaming);
    auto *cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("Command3D2"));
    auto *helpButton = new QPushButton(QStringLiteral("&Help"), this);
    helpButton->setObjectName(QStringLiteral("SSCommand1"));
    connect(m_okButton, &QPushButton::clicked, this, &RateNameWindow::storeAndClose);
    connect(m_name, &QLineEdit::returnPressed, this, [this] {
        if (m_okButton->isEnabled())
            storeAndClose();
    });
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(helpButton, &QPushButton::clicked, this, [this] { this->windows().showHelp(helpTopic()); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(helpButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(typeFrame);
    layout->addLayout(nameLayout);
    layout->addLayout(buttons);
    m_name->setFocus(Qt::OtherFocusReason);
}

void RateNameWindow::startNaming(int billingType)
{
    if (billingType >= 0 && billingType < m_types.size()) {
        m_types[billingType]->setChecked(true);
        chooseType(billingType);
    }
}

void RateNameWindow::startRenaming(int billingType, const RateEntry &rate)
{
    m_billingType = billingType;
    m_rate = rate;
    m_name->setText(rate.name);
    m_name->selectAll();
}

void RateNameWindow::chooseType(int billingType)
{
    m_billingType = billingType;
    m_okButton->setEnabled(true);
}

void RateNameWindow::keepProperCase()
{
    const CaretText cased = properCase(m_name->text(), m_name->cursorPosition());
    if (cased.text == m_name->text())
        return;
    m_name->setText(cased.text);
    m_name->setCursorPosition(cased.caret);
}

bool RateNameWindow::nameIsAccepted()
{
    const QString name = m_name->text();
    if (name.isEmpty()) {
        prompter().error(emptyRateNameMessage());
        m_name->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (hasQuoteMarks(name)) {
        prompter().information(quoteMarksMessage());
        m_name->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void RateNameWindow::storeAndClose()
{
    if (!nameIsAccepted() || m_billingType < 0)
        return;
    RateSetup setup(session().dataFolder, session().subsidyRateMode ? Side::Subsidy : Side::Parent);
    RateEntry rate{m_rate.number, m_name->text()};
    try {
        if (m_renaming)
            setup.rename(m_billingType, rate.number, rate.name);
        else
            rate.number = setup.add(m_billingType, rate.name);
    } catch (const StoreError &error) {
        prompter().error(error.text());
        return;
    }
    const int billingType = m_billingType;
    WindowManager &manager = windows();
    close();
    if (auto *rates = dynamic_cast<RatesWindowApi *>(manager.find(ratesWindowName))) {
        if (m_renaming)
            rates->showRenamedRate(billingType, rate);
        else
            rates->showAddedRate(billingType, rate);
    }
}

} // namespace ketora
