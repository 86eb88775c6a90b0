/*
 * Shows and saves the single drop-in limit of the progressive rates. The constructor builds one
 * three-digit box with a "days" label and an explanation, then fills the box from the stored
 * complex options. save() reads the box back into a fresh record and stores it; an empty box
 * stores the limit as not set, and text that is not a number is refused by takeNumber and keeps
 * the window open.
 */
#include "billing/windows/ProgressiveOptions.h"

#include "billing/BillingSettings.h"
#include "shell/framework/Session.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ketora {

ProgressiveOptions::ProgressiveOptions(Session &session, Prompter &prompter, WindowManager &windows,
                                        const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("ProgressiveOptions"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Progressive Rate Options"));
    // The pattern takes up to three digits and no decimal point, so the limit is a whole number of
    // days from 0 to 999.
    m_endDropIn = numberBox(QStringLiteral("Text1_0"), QStringLiteral("\\d{0,3}"));
    auto *endDropInRow = new QHBoxLayout;
    endDropInRow->addWidget(m_endDropIn);
    endDropInRow->addWidget(new QLabel(QStringLiteral("days"), this));
    endDropInRow->addStretch();
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("End Drop In"), endDropInRow);

    auto *explanation = new QLabel(
        QStringLiteral("A child without registered days is billed from the drop-in rates "
                       "while it has attended fewer days of the period than this."),
        this);
    explanation->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(explanation);
    layout->addStretch();
    layout->addLayout(dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2")));
    resize(380, 140);

    loadRecord();
}

void ProgressiveOptions::loadRecord()
{
    ComplexOptionsRecord record;
    // The record starts default-constructed, so if the read inside guarded does not complete, the
    // box shows whatever that default record holds.
    guarded([&] { record = readComplexOptions(session().dataFolder); });
    m_endDropIn->setText(numberText(record.endDropIn));
}

bool ProgressiveOptions::save()
{
    // A fresh record carries only the limit taken from the box; every other field keeps its
    // default value when it is saved.
    ComplexOptionsRecord record;
    if (!takeNumber(m_endDropIn, record.endDropIn))
        return false;
    saveComplexOptions(session().dataFolder, record);
    return true;
}

} // namespace ketora
