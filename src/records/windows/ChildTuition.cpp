/*
 * Loads the tuition of the request's child through ChildRecords into two number boxes and a
 * Percent/Dollars choice, and writes them back on save. Without a child id the constructor stops
 * after closeWithoutChild and save() refuses.
 */
#include "records/windows/ChildTuition.h"

#include "records/ChildRecord.h"
#include "records/windows/RecordBoxes.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ketora {

namespace {

// Digits, an optional point and at most four decimals; e.g. "12.5" and ".2500" match, "1.23456"
// does not.
const QString amountPattern = QStringLiteral("[0-9]*\\.?[0-9]{0,4}");

} // namespace

ChildTuition::ChildTuition(Session &session, Prompter &prompter, WindowManager &windows,
                           const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("ChildTuition"), session, prompter, windows, request, parent),
      m_childId(request.childId.value_or(0))
{
    setWindowTitle(QStringLiteral("Child Tuition "));
    m_amount = numberBox(QStringLiteral("Text1_0"), amountPattern);
    m_discount = numberBox(QStringLiteral("Text1_1"), amountPattern);
    auto *kind = new QGroupBox(this);
    kind->setFlat(true);
    auto *kindLayout = new QHBoxLayout(kind);
    kindLayout->setContentsMargins(0, 0, 0, 0);
    m_percent = option(kind, QStringLiteral("Option1_0"), QStringLiteral("Percent"));
    m_dollars = option(kind, QStringLiteral("Option1_1"), QStringLiteral("Dollars"));
    kindLayout->addWidget(m_percent);
    kindLayout->addWidget(m_dollars);
    auto *discountRow = new QHBoxLayout;
    discountRow->addWidget(m_discount);
    discountRow->addWidget(kind);
    auto *frame = new QGroupBox(QStringLiteral("TUITION"), this);
    auto *form = new QFormLayout(frame);
    form->addRow(QStringLiteral("Tuition:"), m_amount);
    form->addRow(QStringLiteral("Discount:"), discountRow);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(dialogButtonRow());

    // When this reports no child, the boxes are left unfilled.
    if (recordboxes::closeWithoutChild(this, prompter, m_childId))
        return;
    Tuition tuition;
    // A failed read leaves a default Tuition, whose values are then shown.
    guarded([&] { tuition = ChildRecords(session.dataFolder).tuition(m_childId); });
    m_amount->setText(amountText(tuition.amount));
    m_discount->setText(amountText(tuition.discount));
    (tuition.discountInDollars ? m_dollars : m_percent)->setChecked(true);
}

bool ChildTuition::save()
{
    if (m_childId == 0)
        return false;
    Tuition tuition;
    // Either amount failing takeAmount stops the save with nothing stored.
    if (!takeAmount(m_amount, tuition.amount) || !takeAmount(m_discount, tuition.discount))
        return false;
    tuition.discountInDollars = m_dollars->isChecked();
    ChildRecords(session().dataFolder).saveTuition(m_childId, tuition);
    return true;
}

} // namespace ketora
