/*
 * Builds the Subsidy Options window from two frames of paired radio buttons. The constructor
 * checks the stored choices, and save writes both choices back as booleans. Each pair stands for
 * one yes/no field: in the charge frame the second button means true (rate less subsidy), and in
 * the credit frame Yes means true (credit accumulates).
 */
#include "billing/windows/SubOptions.h"

#include "billing/BillingSettings.h"
#include "shell/framework/Session.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ketora {

SubOptions::SubOptions(Session &session, Prompter &prompter, WindowManager &windows,
                        const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("SubOptions"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Subsidy Options"));
    auto *chargeFrame = new QGroupBox(QStringLiteral("Parents are charged the:"), this);
    chargeFrame->setObjectName(QStringLiteral("Frame1"));
    m_rateInTable = option(chargeFrame, QStringLiteral("Option1_0"), QStringLiteral("Rate in table"));
    m_rateMinusSubsidy = option(chargeFrame, QStringLiteral("Option1_1"),
                                QStringLiteral("Rate in table minus subsidy"));
    auto *chargeLayout = new QVBoxLayout(chargeFrame);
    chargeLayout->addWidget(m_rateInTable, 0, Qt::AlignLeft);
    chargeLayout->addWidget(m_rateMinusSubsidy, 0, Qt::AlignLeft);

    auto *creditFrame =
        new QGroupBox(QStringLiteral("Accumulates credit from subsidy payments:"), this);
    creditFrame->setObjectName(QStringLiteral("Frame2"));
    // Yes is named Option2_1 and No Option2_0, so each suffix matches the stored value even though
    // Yes is listed first.
    m_creditYes = option(creditFrame, QStringLiteral("Option2_1"), QStringLiteral("Yes"));
    m_creditNo = option(creditFrame, QStringLiteral("Option2_0"), QStringLiteral("No"));
    auto *creditLayout = new QVBoxLayout(creditFrame);
    creditLayout->addWidget(m_creditYes, 0, Qt::AlignLeft);
    creditLayout->addWidget(m_creditNo, 0, Qt::AlignLeft);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(chargeFrame);
    layout->addWidget(creditFrame);
    layout->addStretch();
    layout->addLayout(dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2")));
    resize(340, 240);

    loadRecord();
}

void SubOptions::loadRecord()
{
    SubsidyOptionsRecord record;
    guarded([&] { record = readSubsidyOptions(session().dataFolder); });
    // An unset field leaves its group without a choice.
    if (record.rateMinusSubsidy)
        (*record.rateMinusSubsidy ? m_rateMinusSubsidy : m_rateInTable)->setChecked(true);
    if (record.accumulateCredit)
        (*record.accumulateCredit ? m_creditYes : m_creditNo)->setChecked(true);
}

bool SubOptions::save()
{
    SubsidyOptionsRecord record;
    // Only one button of each pair is read, so a group left with no choice is saved as false,
    // which reads back as "Rate in table" and "No".
    record.rateMinusSubsidy = m_rateMinusSubsidy->isChecked();
    record.accumulateCredit = m_creditYes->isChecked();
    saveSubsidyOptions(session().dataFolder, record);
    return true;
}

} // namespace ketora
