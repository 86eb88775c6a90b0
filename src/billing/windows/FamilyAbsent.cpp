/*
 * Shows and saves the yes/no setting for charging a family that was absent all period. The
 * constructor builds two radio buttons and loads the stored value into them, and save writes
 * whichever button is checked.
 */
#include "billing/windows/FamilyAbsent.h"

#include "billing/BillingSettings.h"
#include "shell/framework/Session.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ketora {

FamilyAbsent::FamilyAbsent(Session &session, Prompter &prompter, WindowManager &windows,
                            const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("FamilyAbsent"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Family Absent Rule"));
    auto *frame = new QGroupBox(QStringLiteral("Charge if entire family is absent all week:"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_yes = new QRadioButton(QStringLiteral("Yes"), frame);
    m_yes->setObjectName(QStringLiteral("Option1"));
    m_no = new QRadioButton(QStringLiteral("No"), frame);
    m_no->setObjectName(QStringLiteral("Option2"));
    auto *frameLayout = new QHBoxLayout(frame);
    frameLayout->addWidget(m_yes);
    frameLayout->addWidget(m_no);
    frameLayout->addStretch();

    auto *explanation = new QLabel(
        QStringLiteral("With No, a child whose family had no attendance in the billing period "
                       "is not charged, unless the child pays a tuition."),
        this);
    explanation->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(explanation);
    layout->addStretch();
    layout->addLayout(dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2")));
    resize(380, 170);

    loadRecord();
}

void FamilyAbsent::loadRecord()
{
    std::optional<bool> charge;
    // charge is left empty unless the read assigns it a value; an empty charge shows as Yes below.
    guarded([&] { charge = readFamilyAbsent(session().dataFolder); });
    // Billing charges absent families while the rule is not set, so that is what shows.
    (charge.value_or(true) ? m_yes : m_no)->setChecked(true);
}

bool FamilyAbsent::save()
{
    // Both buttons share one parent frame, so as auto-exclusive radio buttons only one of them can
    // be checked; checking No is saved as false.
    const bool charge = m_yes->isChecked();
    saveFamilyAbsent(session().dataFolder, charge);
    // True is returned whatever was written, so this window never refuses a save.
    return true;
}

} // namespace ketora
