/*
 * Builds the Past Closing form: a grace period box and a grid of bandCount rows, each holding a
 * band's minutes, its price per minute and its maximum penalty. Every box is made by numberBox
 * with a pattern that limits what can be typed. loadRecord fills the boxes from the record read
 * from the session's data folder. save reads them back in screen order into a fresh record and
 * writes it only when every box is accepted.
 */
#include "billing/windows/PastClosing.h"

#include "billing/BillingSettings.h"
#include "shell/framework/Session.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ketora {

PastClosing::PastClosing(Session &session, Prompter &prompter, WindowManager &windows,
                         const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("PastClosing"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Past Closing"));
    // Up to four digits, e.g. 0 to 9999 minutes per band; the grace box below allows up to three,
    // e.g. 999.
    const QString wholeMinutes = QStringLiteral("\\d{0,4}");
    m_grace = numberBox(QStringLiteral("Text1"), QStringLiteral("\\d{0,3}"), 70);
    auto *graceRow = new QHBoxLayout;
    graceRow->addWidget(new QLabel(QStringLiteral("Grace period"), this));
    graceRow->addWidget(m_grace);
    graceRow->addWidget(new QLabel(QStringLiteral("minutes after closing time"), this));
    graceRow->addStretch();

    auto *bands = new QGridLayout;
    bands->setHorizontalSpacing(12);
    const char *const headings[] = {"Period #", "Period duration (min)", "Penalty ($/min)",
                                    "Maximum penalty ($)"};
    for (int column = 0; column < 4; ++column) {
        auto *heading = new QLabel(QLatin1String(headings[column]), this);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        // The number column is left-aligned, the three value columns right-aligned to match their
        // boxes.
        bands->addWidget(heading, 0, column, column == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }
    for (int band = 0; band < bandCount; ++band) {
        m_minutes[band] = numberBox(QStringLiteral("Text2_%1").arg(band), wholeMinutes);
        // Up to four digits with up to four decimals, e.g. 1234.5678 per minute.
        m_perMinute[band] = numberBox(QStringLiteral("Text3_%1").arg(band),
                                      QStringLiteral("\\d{0,4}(\\.\\d{0,4})?"));
        // Up to six digits with up to two decimals, e.g. 999999.99.
        m_maximum[band] = numberBox(QStringLiteral("Text4_%1").arg(band),
                                    QStringLiteral("\\d{0,6}(\\.\\d{0,2})?"));
        bands->addWidget(new QLabel(QString::number(band + 1), this), band + 1, 0);
        bands->addWidget(m_minutes[band], band + 1, 1, Qt::AlignRight);
        bands->addWidget(m_perMinute[band], band + 1, 2, Qt::AlignRight);
        bands->addWidget(m_maximum[band], band + 1, 3, Qt::AlignRight);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(graceRow);
    layout->addSpacing(6);
    layout->addLayout(bands);
    layout->addStretch();
    layout->addLayout(dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2")));
    resize(520, 390);

    loadRecord();
}

void PastClosing::loadRecord()
{
    PastClosingRecord record;
    guarded([&] { record = readPastClosing(session().dataFolder); });
    // Whole-number fields use numberText and money fields amountText, matching the takeNumber and
    // takeAmount calls in save.
    m_grace->setText(numberText(record.gracePeriod));
    for (int band = 0; band < bandCount; ++band) {
        m_minutes[band]->setText(numberText(record.bands[band].minutes));
        m_perMinute[band]->setText(amountText(record.bands[band].perMinute));
        m_maximum[band]->setText(amountText(record.bands[band].maximum));
    }
}

bool PastClosing::save()
{
    // A fresh record, so every value written comes from the boxes and none is left from the last
    // read.
    PastClosingRecord record;
    if (!takeNumber(m_grace, record.gracePeriod))
        return false;
    for (int band = 0; band < bandCount; ++band) {
        PastClosingRecord::Band &values = record.bands[band];
        // The first rejected box stops the save, so nothing is written and false is returned; the
        // boxes are checked band by band, left to right.
        if (!takeNumber(m_minutes[band], values.minutes)
            || !takeAmount(m_perMinute[band], values.perMinute)
            || !takeAmount(m_maximum[band], values.maximum))
            return false;
    }
    savePastClosing(session().dataFolder, record);
    return true;
}

} // namespace ketora
