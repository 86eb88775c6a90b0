/*
 * Names a new rate or renames an existing one, the mode chosen by the window name the constructor
 * gets. A new rate needs a type, picked from the radio buttons or passed to startNaming, before Ok
 * is enabled; renaming hides the type buttons and takes type and rate from startRenaming. save()
 * checks the name, then adds or renames through the rate setup of the session's side, and saved()
 * hands the result to the rates window if it is open.
 */
#include "billing/windows/RateNameWindow.h"

#include "base/TextRules.h"
#include "billing/windows/BillingWindowNames.h"
#include "billing/windows/RateEditorLayouts.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/ProperCaseBox.h"
#include "shell/framework/WindowManager.h"
#include "store/StoreError.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ketora {

RateNameWindow::RateNameWindow(const QString &name, Session &session, Prompter &prompter,
                               WindowManager &windows, const WindowRequest &request,
                               QWidget *parent)
    : EditingWindow(name, session, prompter, windows, request, parent),
      m_renaming(name == window::EditRateName)
{
    setWindowTitle(m_renaming ? QStringLiteral("Edit Names") : QStringLiteral("Name Rate Table"));

    auto *typeFrame = new QGroupBox(QStringLiteral("Rate Type:"), this);
    typeFrame->setObjectName(QStringLiteral("Frame1"));
    auto *typeLayout = new QVBoxLayout(typeFrame);
    const QStringList typeNames = {QStringLiteral("Hourly"), QStringLiteral("Daily"),
                                   QStringLiteral("Weekly"), biweeklyWord(session.center.useSemiMonthly),
                                   QStringLiteral("Monthly"), QStringLiteral("Progressive")};
    for (BillingType type : billingTypes) {
        const int number = typeNumber(type);
        // typeNames is indexed by typeNumber, and startNaming looks the button up in m_types by
        // the same number, so buttons must be appended in typeNumber order.
        QRadioButton *typeOption = option(typeFrame, QStringLiteral("Option1_%1").arg(number), typeNames[number]);
        connect(typeOption, &QRadioButton::clicked, this, [this, type] { chooseType(type); });
        // Sized to its text, so a click beside the text does not look like a choice.
        typeLayout->addWidget(typeOption, 0, Qt::AlignLeft);
        m_types.append(typeOption);
    }
    // Renaming keeps the rate's type, so the choice is hidden and m_billingType comes only from
    // startRenaming.
    typeFrame->setVisible(!m_renaming);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text1"));
    // rateNameMaxLength caps both typed and pasted text.
    m_name->setMaxLength(rateNameMaxLength);
    ketora::keepProperCase(m_name);
    auto *nameLayout = new QFormLayout;
    nameLayout->addRow(QStringLiteral("Table name:"), m_name);

    QHBoxLayout *buttons = dialogButtonRow();
    // A new rate needs a type before it can be added.
    okButton()->setEnabled(m_renaming);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(typeFrame);
    layout->addLayout(nameLayout);
    layout->addLayout(buttons);
    m_name->setFocus(Qt::OtherFocusReason);
}

void RateNameWindow::startNaming(std::optional<BillingType> type)
{
    // With no type the buttons stay unchecked and Ok stays disabled until the user clicks one.
    if (type) {
        m_types[typeNumber(*type)]->setChecked(true);
        chooseType(*type);
    }
}

void RateNameWindow::startRenaming(BillingType type, const RateEntry &rate)
{
    m_billingType = type;
    m_rate = rate;
    m_name->setText(rate.name);
    // Selected, so typing replaces the old name at once.
    m_name->selectAll();
}

void RateNameWindow::chooseType(BillingType type)
{
    m_billingType = type;
    okButton()->setEnabled(true);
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

bool RateNameWindow::save()
{
    // Without a type, save is refused with no message.
    if (!nameIsAccepted() || !m_billingType)
        return false;
    // Subsidy mode decides which side's rates are added or renamed.
    RateSetup setup(session().dataFolder, session().subsidyRateMode ? Side::Subsidy : Side::Parent);
    m_rate.name = m_name->text();
    // Renaming keeps the rate's number; adding stores the number the setup gives back, so saved()
    // passes the new rate with it.
    if (m_renaming)
        setup.rename(*m_billingType, m_rate.number, m_rate.name);
    else
        m_rate.number = setup.add(*m_billingType, m_rate.name);
    return true;
}

void RateNameWindow::saved()
{
    auto *rates = dynamic_cast<RatesWindowApi *>(windows().find(window::ParentRates));
    // If the rates window is not open, or no type was set, there is nothing to update.
    if (!rates || !m_billingType)
        return;
    if (m_renaming)
        rates->showRenamedRate(*m_billingType, m_rate);
    else
        rates->showAddedRate(*m_billingType, m_rate);
}

} // namespace ketora
