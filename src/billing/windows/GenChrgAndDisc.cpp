/*
 * Edits the generic charges, tax and sibling discounts record. It uses five numeric boxes in
 * m_boxes indexed by the enum values, two name boxes recased as they are typed, and two pairs of
 * radio buttons for the discount rules. loadRecord fills them from readDiscounts, and the event
 * filter checks a numeric box when focus leaves it. save checks all five boxes again from top to
 * bottom before writing one DiscountsRecord with saveDiscounts. m_checking keeps the filter from
 * starting a check while another one runs.
 */
#include "billing/windows/GenChrgAndDisc.h"

#include "base/TextRules.h"
#include "billing/BillingSettings.h"
#include "shell/framework/Session.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ketora {

namespace {

// The label's own font is copied before bolding, so its size and family stay the label's defaults.
QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

GenChrgAndDisc::GenChrgAndDisc(Session &session, Prompter &prompter, WindowManager &windows,
                                const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("GenChrgAndDisc"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Generic Charges and Discounts"));
    // BoxCount bounds m_boxes, so the enum names such as ChildAmount and Tax double as indices
    // into it.
    for (int box = 0; box < BoxCount; ++box) {
        // Any text may be typed; what is not a number is refused when the box is left.
        m_boxes[box] = new QLineEdit(this);
        m_boxes[box]->setObjectName(QStringLiteral("Text1_%1").arg(box));
        m_boxes[box]->setAlignment(Qt::AlignRight);
        m_boxes[box]->setFixedWidth(80);
        // Installing the window as the filter routes each box's focus-out through eventFilter
        // below, where the box is checked.
        m_boxes[box]->installEventFilter(this);
    }
    m_childName = nameBox(QStringLiteral("MaskedEdit2"));
    m_clientName = nameBox(QStringLiteral("MaskedEdit4"));

    auto *chargesFrame = new QGroupBox(QStringLiteral("GENERIC CHARGES:"), this);
    auto *charges = new QGridLayout(chargesFrame);
    charges->addWidget(new QLabel(QStringLiteral("Amount of Weekly Child Charge"), chargesFrame), 0, 0);
    charges->addWidget(m_boxes[ChildAmount], 0, 1);
    charges->addWidget(new QLabel(QStringLiteral("Name of Weekly Child Charge"), chargesFrame), 0, 2);
    charges->addWidget(m_childName, 0, 3);
    charges->addWidget(new QLabel(QStringLiteral("Amount of Weekly Client Charge"), chargesFrame), 1, 0);
    charges->addWidget(m_boxes[ClientAmount], 1, 1);
    charges->addWidget(new QLabel(QStringLiteral("Name of Weekly Client Charge"), chargesFrame), 1, 2);
    charges->addWidget(m_clientName, 1, 3);
    charges->setColumnMinimumWidth(2, 10);
    charges->setColumnStretch(3, 1);

    auto *taxFrame = new QGroupBox(QStringLiteral("TAX:"), this);
    auto *tax = new QHBoxLayout(taxFrame);
    tax->addWidget(new QLabel(QStringLiteral("Amount"), taxFrame));
    tax->addWidget(m_boxes[Tax]);
    tax->addWidget(new QLabel(QStringLiteral("%"), taxFrame));
    tax->addStretch();

    auto *siblingFrame = new QGroupBox(QStringLiteral("DISCOUNTS (%):"), this);
    auto *siblings = new QHBoxLayout(siblingFrame);
    siblings->addWidget(new QLabel(QStringLiteral("2nd Child"), siblingFrame));
    siblings->addWidget(m_boxes[SecondChild]);
    siblings->addSpacing(12);
    siblings->addWidget(new QLabel(QStringLiteral("3rd+ Child"), siblingFrame));
    siblings->addWidget(m_boxes[ThirdChild]);
    siblings->addStretch();

    auto *rulesFrame = new QGroupBox(QStringLiteral("DISCOUNTS RULES:"), this);
    auto *ruleOneFrame = new QWidget(rulesFrame);
    m_programRate = option(ruleOneFrame, QStringLiteral("Option3D1_1"), QStringLiteral("Parent program rate"));
    m_parentPortion = option(ruleOneFrame, QStringLiteral("Option3D1_0"), QStringLiteral("Parent portion only"));
    auto *ruleOne = new QHBoxLayout(ruleOneFrame);
    ruleOne->setContentsMargins(20, 0, 0, 0);
    ruleOne->addWidget(m_programRate);
    ruleOne->addWidget(m_parentPortion);
    ruleOne->addStretch();
    auto *ruleTwoFrame = new QWidget(rulesFrame);
    m_byAttendance = option(ruleTwoFrame, QStringLiteral("Option3D2_1"),
                            QStringLiteral("Discount applies to attendance"));
    m_byEnrollment = option(ruleTwoFrame, QStringLiteral("Option3D2_0"),
                            QStringLiteral("Discount applies to enrollment"));
    auto *ruleTwo = new QHBoxLayout(ruleTwoFrame);
    ruleTwo->setContentsMargins(20, 0, 0, 0);
    ruleTwo->addWidget(m_byAttendance);
    ruleTwo->addWidget(m_byEnrollment);
    ruleTwo->addStretch();
    auto *rules = new QVBoxLayout(rulesFrame);
    rules->addWidget(boldLabel(QStringLiteral("Rule 1 - Discount applies to:"), rulesFrame));
    rules->addWidget(ruleOneFrame);
    rules->addWidget(boldLabel(QStringLiteral("*Rule 2 - For hourly and progressive rates:"), rulesFrame));
    rules->addWidget(ruleTwoFrame);

    auto *taxAndDiscounts = new QHBoxLayout;
    taxAndDiscounts->addWidget(taxFrame);
    // Stretch factor 1 gives the sibling discounts frame the spare width, while the tax frame
    // keeps its natural size.
    taxAndDiscounts->addWidget(siblingFrame, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(chargesFrame);
    layout->addLayout(taxAndDiscounts);
    layout->addWidget(rulesFrame);
    layout->addStretch();
    layout->addLayout(dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2")));
    resize(680, 370);

    // The boxes are numbered as they always were; the keyboard goes through them as they
    // stand on the window.
    setTabOrder(m_boxes[ChildAmount], m_childName);
    setTabOrder(m_childName, m_boxes[ClientAmount]);
    setTabOrder(m_boxes[ClientAmount], m_clientName);
    setTabOrder(m_clientName, m_boxes[Tax]);
    setTabOrder(m_boxes[Tax], m_boxes[SecondChild]);
    setTabOrder(m_boxes[SecondChild], m_boxes[ThirdChild]);
    setTabOrder(m_boxes[ThirdChild], m_programRate);
    setTabOrder(m_programRate, m_byAttendance);
    // Focus starts in the child amount box, the first box in the tab chain above.
    m_boxes[ChildAmount]->setFocus();

    loadRecord();
}

// Both name boxes are capped at 50 characters and recased on textEdited, which fires only for user
// edits, so the setText calls in loadRecord and properCaseName do not retrigger it.
QLineEdit *GenChrgAndDisc::nameBox(const QString &objectName)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(objectName);
    box->setMaxLength(50);
    box->setMinimumWidth(160);
    connect(box, &QLineEdit::textEdited, this, [this, box] { properCaseName(box); });
    return box;
}

void GenChrgAndDisc::properCaseName(QLineEdit *box)
{
    const CaretText cased = properCase(box->text(), box->cursorPosition());
    // Returning early when nothing changed leaves the caret where the user put it. Otherwise the
    // caret is set back after setText to the position properCase reports.
    if (cased.text == box->text())
        return;
    box->setText(cased.text);
    box->setCursorPosition(cased.caret);
}

void GenChrgAndDisc::loadRecord()
{
    DiscountsRecord record;
    // If the read does not assign record, the default-constructed DiscountsRecord fills the boxes.
    guarded([&] { record = readDiscounts(session().dataFolder); });
    m_boxes[Tax]->setText(numberText(record.tax));
    // The two amounts go through amountText and the other three boxes through numberText, matching
    // the takeAmount/takeNumber split used when they are checked.
    m_boxes[ChildAmount]->setText(amountText(record.childAmount));
    m_boxes[ClientAmount]->setText(amountText(record.clientAmount));
    m_boxes[SecondChild]->setText(numberText(record.secondChild));
    m_boxes[ThirdChild]->setText(numberText(record.thirdChild));
    m_childName->setText(record.childName);
    m_clientName->setText(record.clientName);
    (record.discountOnProgramRate ? m_programRate : m_parentPortion)->setChecked(true);
    (record.discountByAttendance ? m_byAttendance : m_byEnrollment)->setChecked(true);
}

// The parsed value is discarded; the call is made only for the check that takeAmount or takeNumber
// performs on the box's text.
void GenChrgAndDisc::checkBox(int box)
{
    std::optional<double> number;
    std::optional<Money> amount;
    if (box == ChildAmount || box == ClientAmount)
        takeAmount(m_boxes[box], amount);
    else
        takeNumber(m_boxes[box], number);
}

bool GenChrgAndDisc::eventFilter(QObject *watched, QEvent *event)
{
    // While m_checking is set, focus-outs raised during a check pass straight to the base filter,
    // so a check never starts inside another.
    if (event->type() != QEvent::FocusOut || m_checking)
        return EditingWindow::eventFilter(watched, event);
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    // Switching to another program, opening a menu or closing the window is not leaving the
    // box; a click on the buttons is left to them, so "&Cancel" closes whatever the box
    // holds and "&Ok" checks every box once.
    const bool leavingBox = isVisible() && reason != Qt::ActiveWindowFocusReason
        && reason != Qt::PopupFocusReason && !isDialogButton(QApplication::focusWidget());
    // Focus leaving a name box, or any other watched object, finds no match and is only passed on.
    const auto found = std::find(m_boxes.begin(), m_boxes.end(), watched);
    if (leavingBox && found != m_boxes.end()) {
        m_checking = true;
        // The box's position in m_boxes is its enum value, which checkBox uses to choose amount or
        // number parsing.
        checkBox(static_cast<int>(found - m_boxes.begin()));
        m_checking = false;
    }
    // The event is never consumed here; the base filter always receives it.
    return EditingWindow::eventFilter(watched, event);
}

bool GenChrgAndDisc::save()
{
    DiscountsRecord record;
    // Checked from the top of the window down, so the first wrong box gets the focus.
    if (!takeAmount(m_boxes[ChildAmount], record.childAmount)
        || !takeAmount(m_boxes[ClientAmount], record.clientAmount)
        || !takeNumber(m_boxes[Tax], record.tax)
        || !takeNumber(m_boxes[SecondChild], record.secondChild)
        || !takeNumber(m_boxes[ThirdChild], record.thirdChild))
        return false;
    // Names are trimmed before saving; the numbers were already parsed into record by the checks
    // above.
    record.childName = m_childName->text().trimmed();
    record.clientName = m_clientName->text().trimmed();
    record.discountOnProgramRate = m_programRate->isChecked();
    // Each rule is saved as true for its first option (program rate, attendance) and false for the
    // other.
    record.discountByAttendance = m_byAttendance->isChecked();
    // Any failed check has already returned false, so nothing is written unless all five boxes
    // parse.
    saveDiscounts(session().dataFolder, record);
    return true;
}

} // namespace ketora
