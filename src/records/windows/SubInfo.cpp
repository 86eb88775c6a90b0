/*
 * Edits one child's subsidy record: billing type, rate table, case number, five numeric limits, a
 * cut-off date and a food-program status. The constructor builds the widgets and connects the
 * billing-type box so each change refills the rate list. If a child is present, it calls load,
 * which reads the stored SubsidyInfo into m_stored and into the boxes. save checks the date and
 * the numbers, keeps the stored billing type and rate when none is chosen, and writes the record.
 * openFoodProgram opens a further modal window for the same child.
 */
#include "records/windows/SubInfo.h"

#include "rates/RateSetup.h"
#include "records/ChildRecord.h"
#include "records/windows/RecordBoxes.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/WindowManager.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ketora {

namespace {

// Matches digits with at most one decimal point and up to four digits after it, e.g. "12.5",
// ".25", "40" or the empty string; "1.23456" has five decimals and does not fully match.
const QString numberPattern = QStringLiteral("[0-9]*\\.?[0-9]{0,4}");

} // namespace

SubInfo::SubInfo(Session &session, Prompter &prompter, WindowManager &windows,
                 const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("SubInfo"), session, prompter, windows, request, parent),
      m_childId(request.childId.value_or(0))
{
    m_billingType = new QComboBox(this);
    m_billingType->setObjectName(QStringLiteral("Combo1_0"));
    m_rate = new QComboBox(this);
    m_rate->setObjectName(QStringLiteral("Combo1_1"));
    m_rate->setMinimumWidth(170);
    recordboxes::fillBillingTypes(m_billingType, session.center.useSemiMonthly);
    // Starts with no type selected. The signal is connected only on the next line, so this does
    // not run fillRates.
    m_billingType->setCurrentIndex(-1);
    // Every change of billing type, including the one load makes, clears and refills m_rate.
    // Because of this, load must select the type before the rate.
    connect(m_billingType, &QComboBox::currentIndexChanged, this, &SubInfo::fillRates);

    m_boxes[CaseNumber] = new QLineEdit(this);
    m_boxes[CaseNumber]->setObjectName(QStringLiteral("MaskedEdit1_0"));
    m_boxes[CaseNumber]->setMaxLength(50);
    // Relies on the Box enum order: HoursPerDay through ExcusedDays are indices 1 to 5, so these
    // boxes are named MaskedEdit1_1 to MaskedEdit1_5.
    for (int box = HoursPerDay; box <= ExcusedDays; ++box)
        m_boxes[box] = numberBox(QStringLiteral("MaskedEdit1_%1").arg(box), numberPattern);
    m_boxes[Cutoff] = recordboxes::dateBox(this, QStringLiteral("MaskedEdit1_6"));
    m_foodStatus = new QComboBox(this);
    m_foodStatus->setObjectName(QStringLiteral("Combo2"));
    // The item index is what is stored as foodProgramStatus, so Paid, Reduced, Free and Exempt
    // stand for 0 to 3; reordering these items changes the meaning of stored records.
    m_foodStatus->addItems({QStringLiteral("Paid"), QStringLiteral("Reduced"), QStringLiteral("Free"),
                            QStringLiteral("Exempt")});

    auto *rates = new QGroupBox(QStringLiteral("SUBSIDY RATE"), this);
    auto *ratesForm = new QFormLayout(rates);
    ratesForm->addRow(QStringLiteral("Subsidy billing type:"), m_billingType);
    ratesForm->addRow(QStringLiteral("Subsidy rate table:"), m_rate);
    ratesForm->addRow(QStringLiteral("Case #:"), m_boxes[CaseNumber]);
    auto *limits = new QGroupBox(QStringLiteral("LIMITS"), this);
    auto *limitsForm = new QFormLayout(limits);
    limitsForm->addRow(QStringLiteral("Limit - hours/day:"), m_boxes[HoursPerDay]);
    limitsForm->addRow(QStringLiteral("Limit - hours/month:"), m_boxes[HoursPerMonth]);
    limitsForm->addRow(QStringLiteral("Limit - days/month:"), m_boxes[DaysPerMonth]);
    limitsForm->addRow(QStringLiteral("Limit - $/month:"), m_boxes[DollarsPerMonth]);
    limitsForm->addRow(QStringLiteral("Excused absences - days:"), m_boxes[ExcusedDays]);
    limitsForm->addRow(QStringLiteral("Cutoff date:"), m_boxes[Cutoff]);
    auto *food = new QGroupBox(QStringLiteral("FOOD PROGRAM"), this);
    auto *foodForm = new QFormLayout(food);
    foodForm->addRow(QStringLiteral("Exempt, free, reduced or paid:"), m_foodStatus);
    QPushButton *foodButton = button(QStringLiteral("Food Program Specific Information"), QStringLiteral("Command1"));
    connect(foodButton, &QPushButton::clicked, this, &SubInfo::openFoodProgram);
    foodForm->addRow(foodButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rates);
    layout->addWidget(limits);
    layout->addWidget(food);
    layout->addLayout(dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"), Help::None));

    // load runs only when there is a child; otherwise the boxes keep their empty defaults.
    if (recordboxes::closeWithoutChild(this, prompter, m_childId))
        return;
    load();
}

void SubInfo::fillRates()
{
    // The rate list is emptied even when the new type is unusable, so a rate from the previous
    // type can never stay selected.
    m_rate->clear();
    const std::optional<qint64> stored = recordboxes::carriedValue(m_billingType);
    // A missing carried value, or one billingTypeOf does not map to a type, leaves the rate list
    // empty.
    const std::optional<BillingType> type = stored ? billingTypeOf(*stored) : std::nullopt;
    if (!type)
        return;
    guarded([&] {
        // Each rate entry carries its number as item data, which carriedValue and selectCarried
        // read back later.
        for (const RateEntry &rate : RateSetup(session().dataFolder, Side::Subsidy).list(*type))
            m_rate->addItem(rate.name, rate.number);
    });
    // No rate is preselected after a refill; load or the user picks one.
    m_rate->setCurrentIndex(-1);
}

void SubInfo::load()
{
    // info aliases m_stored, so what is read here is also what save falls back to for the billing
    // type and the rate.
    SubsidyInfo &info = m_stored;
    guarded([&] {
        info = ChildRecords(session().dataFolder).subsidyInfo(m_childId);
        if (const auto child = ChildRecords(session().dataFolder).read(m_childId))
            m_childName = child->firstName + QLatin1Char(' ') + child->lastName;
    });
    // When read returns no child, m_childName stays empty and the title ends after "for ".
    setWindowTitle(QStringLiteral("Subsidy Information for ") + m_childName);
    if (info.billTypeSub)
        recordboxes::selectCarried(m_billingType, *info.billTypeSub);
    if (info.subsidy)
        recordboxes::selectCarried(m_rate, *info.subsidy);
    m_boxes[CaseNumber]->setText(info.caseNumber);
    m_boxes[HoursPerDay]->setText(numberText(info.hoursPerDay));
    m_boxes[HoursPerMonth]->setText(numberText(info.hoursPerMonth));
    m_boxes[DaysPerMonth]->setText(numberText(info.daysPerMonth));
    m_boxes[DollarsPerMonth]->setText(amountText(info.dollarsPerMonth));
    m_boxes[ExcusedDays]->setText(numberText(info.excusedAbsenceDays));
    recordboxes::showDate(m_boxes[Cutoff], info.cutoffDate);
    m_foodStatus->setCurrentIndex(info.foodProgramStatus);
}

bool SubInfo::save()
{
    if (m_childId == 0)
        return false;
    SubsidyInfo info;
    // The cut-off date is checked before any number. A date dateOf cannot read stops the save with
    // a message before anything else is parsed.
    const std::optional<QDate> cutoff = recordboxes::dateOf(m_boxes[Cutoff]);
    if (!cutoff) {
        refuse(m_boxes[Cutoff], recordboxes::invalidDateMessage());
        return false;
    }
    // The chain stops at the first box that takeNumber or takeAmount refuses, and nothing is
    // written then.
    if (!takeNumber(m_boxes[HoursPerDay], info.hoursPerDay)
        || !takeNumber(m_boxes[HoursPerMonth], info.hoursPerMonth)
        || !takeNumber(m_boxes[DaysPerMonth], info.daysPerMonth)
        || !takeAmount(m_boxes[DollarsPerMonth], info.dollarsPerMonth)
        || !takeNumber(m_boxes[ExcusedDays], info.excusedAbsenceDays))
        return false;
    info.cutoffDate = *cutoff;
    info.caseNumber = m_boxes[CaseNumber]->text().trimmed();
    // A rate is only written when one is chosen; one whose table row is gone stays as stored.
    const std::optional<qint64> type = recordboxes::carriedValue(m_billingType);
    // Example: with no type selected and m_stored.billTypeSub equal to 3, the stored 3 is written
    // back unchanged.
    info.billTypeSub = type ? std::optional<int>(int(*type)) : m_stored.billTypeSub;
    const std::optional<qint64> rate = recordboxes::carriedValue(m_rate);
    info.subsidy = rate ? rate : m_stored.subsidy;
    // currentIndex is -1 when nothing is selected; max turns that into 0, the first item, Paid.
    info.foodProgramStatus = std::max(0, m_foodStatus->currentIndex());
    ChildRecords(session().dataFolder).saveSubsidyInfo(m_childId, info);
    return true;
}

void SubInfo::openFoodProgram()
{
    // The title uses the name load read, so it starts with an empty name if load never ran.
    WindowRequest request = WindowRequest::toEdit();
    request.childId = m_childId;
    request.title = m_childName + QStringLiteral(" - Food Program Information");
    windows().openModal(QStringLiteral("FoodProgramInfo"), request);
}

} // namespace ketora
