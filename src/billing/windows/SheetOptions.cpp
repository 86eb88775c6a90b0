/*
 * Builds the Billing Statement Options window from two frames of numbered options, an amount box
 * and four message boxes. The constructor fills them from the stored statement options, and save
 * turns them back into a record. The file-local helpers keep each radio button's id equal to its
 * stored option number. Loading checks the button whose id matches the stored number, and saving
 * reads the checked id back, so no mapping table sits between them. loadRecord runs last in the
 * constructor, after every box it fills exists.
 */
#include "billing/windows/SheetOptions.h"

#include "billing/BillingSettings.h"
#include "shell/framework/Session.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ketora {

namespace {

// A frame of options numbered from 0, as they are stored.
QButtonGroup *optionFrame(QGroupBox *frame, QVBoxLayout *layout, const QString &stem,
                          const QStringList &captions)
{
    // The group is parented to the frame, so Qt deletes it with the frame. A QButtonGroup is
    // exclusive by default, so at most one option in the frame is checked.
    auto *group = new QButtonGroup(frame);
    for (int number = 0; number < captions.size(); ++number) {
        auto *option = new QRadioButton(captions[number], frame);
        option->setObjectName(QStringLiteral("%1_%2").arg(stem).arg(number));
        // The id is the caption's index, so the fourth caption of the first frame is stored as 3
        // and named Option1_3.
        group->addButton(option, number);
        layout->addWidget(option, 0, Qt::AlignLeft);
    }
    return group;
}

void selectStored(QButtonGroup *group, const std::optional<int> &number)
{
    // An unset stored value leaves every option unchecked. A stored number with no button, such as
    // 7 in a frame of four, finds no button and is ignored.
    if (!number)
        return;
    if (QAbstractButton *option = group->button(*number))
        option->setChecked(true);
}

std::optional<int> selectedNumber(const QButtonGroup *group)
{
    // checkedId gives -1 when no option is checked, and that is saved as an unset value rather
    // than as a number.
    const int number = group->checkedId();
    return number >= 0 ? std::optional<int>(number) : std::nullopt;
}

} // namespace

SheetOptions::SheetOptions(Session &session, Prompter &prompter, WindowManager &windows,
                            const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("SheetOptions"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Billing Statement Options"));
    auto *whoFrame = new QGroupBox(QStringLiteral("Print billing sheets for:"), this);
    whoFrame->setObjectName(QStringLiteral("Frame1"));
    auto *whoLayout = new QVBoxLayout(whoFrame);
    m_printForWho = optionFrame(whoFrame, whoLayout, QStringLiteral("Option1"),
                                {QStringLiteral("All Registered Clients"),
                                 QStringLiteral("Clients with times or charges"),
                                 QStringLiteral("Clients with times only"),
                                 QStringLiteral("Clients with charges only")});

    auto *paymentFrame = new QGroupBox(QStringLiteral("Minimum payment on statements:"), this);
    paymentFrame->setObjectName(QStringLiteral("Frame2"));
    auto *paymentLayout = new QVBoxLayout(paymentFrame);
    m_minimumPayment = optionFrame(paymentFrame, paymentLayout, QStringLiteral("Option2"),
                                   {QStringLiteral("Charges+Y until client is payed in advance"),
                                    QStringLiteral("New balance plus charges+Y"),
                                    QStringLiteral("New balance+Y")});
    // The pattern admits up to five digits and up to two decimals, such as "12345.67" or ".5". An
    // empty box also matches.
    m_additionalAmount = numberBox(QStringLiteral("MaskedEdit1"),
                                   QStringLiteral("\\d{0,5}(\\.\\d{0,2})?"));
    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(new QLabel(QStringLiteral("Y="), paymentFrame));
    amountRow->addWidget(m_additionalAmount);
    amountRow->addStretch();
    paymentLayout->addLayout(amountRow);

    auto *messageFrame = new QGroupBox(QStringLiteral("Statement messages:"), this);
    messageFrame->setObjectName(QStringLiteral("Frame3"));
    auto *messageLayout = new QVBoxLayout(messageFrame);
    for (int line = 0; line < 4; ++line) {
        m_messages[line] = new QLineEdit(messageFrame);
        m_messages[line]->setObjectName(QStringLiteral("MaskedEdit2_%1").arg(line));
        m_messages[line]->setMaxLength(255);
        messageLayout->addWidget(m_messages[line]);
    }

    auto *options = new QHBoxLayout;
    options->addWidget(whoFrame);
    options->addWidget(paymentFrame);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(messageFrame);
    layout->addStretch();
    layout->addLayout(dialogButtonRow(QStringLiteral("Command3D2"), QStringLiteral("Command3D1")));
    resize(620, 350);

    loadRecord();
}

void SheetOptions::loadRecord()
{
    StatementOptionsRecord record;
    // The record is declared outside the lambda, so if the guarded read fails and returns, the
    // boxes below are filled from a default-constructed record.
    guarded([&] { record = readStatementOptions(session().dataFolder); });
    selectStored(m_printForWho, record.printForWho);
    selectStored(m_minimumPayment, record.minimumPayment);
    // The stored double goes through Money so it shows as amount text. No stored amount leaves the
    // box empty.
    m_additionalAmount->setText(record.additionalAmount
                                    ? amountText(Money::fromDouble(*record.additionalAmount))
                                    : QString());
    for (int line = 0; line < 4; ++line)
        m_messages[line]->setText(record.messages[line]);
}

bool SheetOptions::save()
{
    StatementOptionsRecord record;
    // The amount box is checked first, so a refused entry returns false before anything is stored.
    if (!takeNumber(m_additionalAmount, record.additionalAmount))
        return false;
    record.printForWho = selectedNumber(m_printForWho);
    record.minimumPayment = selectedNumber(m_minimumPayment);
    for (int line = 0; line < 4; ++line)
        record.messages[line] = m_messages[line]->text();
    saveStatementOptions(session().dataFolder, record);
    return true;
}

} // namespace ketora
