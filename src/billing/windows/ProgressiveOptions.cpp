#include "billing/windows/ProgressiveOptions.h"

#include "billing/BillingSettings.h"
#include "shell/Session.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ketora {

ProgressiveOptions::ProgressiveOptions(Session &session, Prompter &prompter,
                                       WindowManager &windows, QWidget *parent)
    : SettingsWindow(QStringLiteral("ProgressiveOptions"), QStringLiteral("Progressive Rate Options"),
                     531, session, prompter, windows, parent)
{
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
    layout->addLayout(buttonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2")));
    resize(380, 140);

    loadRecord();
}

void ProgressiveOptions::loadRecord()
{
    ComplexOptionsRecord record;
    guarded([&] { record = readComplexOptions(session().dataFolder); });
    m_endDropIn->setText(numberText(record.endDropIn));
}

bool ProgressiveOptions::saveRecord()
{
    ComplexOptionsRecord record;
    if (!takeNumber(m_endDropIn, record.endDropIn))
        return false;
    return guarded([&] { saveComplexOptions(session().dataFolder, record); });
}

} // namespace ketora
