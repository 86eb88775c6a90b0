/*
 * Edits the center's preferences record: appointments and multiple-class clocking check boxes, a
 * show or hide choice for timeclock balances, number boxes for the registration account and
 * amount, FTE hours and maximum regular hours, the PayWindow database file and a merchant ID whose
 * frame shows only after setCardProgramInstalled(true). The constructor builds the widgets and
 * ends by calling loadRecord, which reads the record from the data folder into them. save builds a
 * fresh record from the widgets, stops before writing when a number box does not parse, and writes
 * it back. The chosen PayWindow file lives in m_payWindowFile, apart from the label that displays
 * it.
 */
#include "shell/windows/PreferencesWindow.h"

#include "center/CenterSetup.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/WindowManager.h"
#include "store/StoreError.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace ketora {

PreferencesWindow::PreferencesWindow(Session &session, Prompter &prompter,
                                     WindowManager &windows, const WindowRequest &request,
                                     QWidget *parent)
    : EditingWindow(QStringLiteral("Preferences"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Preferences"));
    // chooseFile is a reassignable member; choosePayWindowFile calls it only when it is set. The
    // dialog starts in the data folder and its filter lists three spellings of the extension so
    // the file is offered whatever its letter case.
    chooseFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("PayWindow Database Location"),
                                            this->session().dataFolder.path(),
                                            QStringLiteral("PayWindow Payroll files (*.Dxi *.dxi *.DXI)"));
    };

    m_appointments = new QCheckBox(QStringLiteral("Use Appointments"), this);
    m_appointments->setObjectName(QStringLiteral("Check1"));
    m_multiClass = new QCheckBox(QStringLiteral("Allow Multiple Class Clocking"), this);
    m_multiClass->setObjectName(QStringLiteral("Check2"));

    auto *balancesFrame = new QGroupBox(QStringLiteral("Timeclock balances:"), this);
    balancesFrame->setObjectName(QStringLiteral("Frame1"));
    m_showBalances = new QRadioButton(QStringLiteral("Show"), balancesFrame);
    m_showBalances->setObjectName(QStringLiteral("Option1_0"));
    m_hideBalances = new QRadioButton(QStringLiteral("Hide"), balancesFrame);
    m_hideBalances->setObjectName(QStringLiteral("Option1_1"));
    auto *balancesLayout = new QHBoxLayout(balancesFrame);
    balancesLayout->addWidget(m_showBalances);
    balancesLayout->addWidget(m_hideBalances);
    balancesLayout->addStretch();

    // The box patterns: a whole number of up to 9 digits; hours of up to 4 digits with up to 2
    // decimals ("1234.25" fits, "12345" does not); below, an amount of up to 7 digits with up to 2
    // decimals. Each pattern also allows an empty box.
    const QString wholeNumber = QStringLiteral("\\d{0,9}");
    const QString hours = QStringLiteral("\\d{0,4}(\\.\\d{0,2})?");
    auto *registrationFrame = new QGroupBox(QStringLiteral("Default Registration Info"), this);
    registrationFrame->setObjectName(QStringLiteral("Frame2"));
    m_account = numberBox(QStringLiteral("Text1_0"), wholeNumber, 120);
    m_amount = numberBox(QStringLiteral("Text1_1"), QStringLiteral("\\d{0,7}(\\.\\d{0,2})?"), 120);
    auto *registrationLayout = new QFormLayout(registrationFrame);
    registrationLayout->addRow(QStringLiteral("Account #"), m_account);
    registrationLayout->addRow(QStringLiteral("Amount $"), m_amount);

    m_fteHours = numberBox(QStringLiteral("Text1_2"), hours, 120);
    auto *fteLayout = new QFormLayout;
    fteLayout->addRow(QStringLiteral("Total Hours for FTE"), m_fteHours);

    auto *payWindowFrame = new QGroupBox(QStringLiteral("PayWindow Settings"), this);
    payWindowFrame->setObjectName(QStringLiteral("Frame3"));
    m_maxRegularHours = numberBox(QStringLiteral("Text1_3"), hours, 120);
    auto *locationButton =
        new QPushButton(QStringLiteral("&PayWindow Database Location"), payWindowFrame);
    locationButton->setObjectName(QStringLiteral("Command1"));
    m_payWindowLabel = new QLabel(payWindowFrame);
    m_payWindowLabel->setObjectName(QStringLiteral("Label1"));
    m_payWindowLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *payWindowLayout = new QFormLayout(payWindowFrame);
    payWindowLayout->addRow(QStringLiteral("Max. Regular Hours"), m_maxRegularHours);
    payWindowLayout->addRow(locationButton);
    payWindowLayout->addRow(m_payWindowLabel);
    connect(locationButton, &QPushButton::clicked, this, &PreferencesWindow::choosePayWindowFile);

    m_merchantFrame = new QGroupBox(QStringLiteral("XCheck Merchant ID"), this);
    m_merchantFrame->setObjectName(QStringLiteral("Frame4"));
    m_merchantId = new QLineEdit(m_merchantFrame);
    m_merchantId->setObjectName(QStringLiteral("Text1_4"));
    // The merchant ID holds at most 30 characters.
    m_merchantId->setMaxLength(30);
    auto *merchantLayout = new QVBoxLayout(m_merchantFrame);
    merchantLayout->addWidget(m_merchantId);
    // Hidden until setCardProgramInstalled(true) shows it.
    m_merchantFrame->setVisible(false);

    QHBoxLayout *buttons = dialogButtonRow();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_appointments);
    layout->addWidget(balancesFrame);
    layout->addWidget(m_multiClass);
    layout->addWidget(registrationFrame);
    layout->addLayout(fteLayout);
    layout->addWidget(payWindowFrame);
    layout->addWidget(m_merchantFrame);
    layout->addLayout(buttons);

    loadRecord();
}

void PreferencesWindow::setCardProgramInstalled(bool installed)
{
    m_merchantFrame->setVisible(installed);
    // Resizes the window so it grows or shrinks with the merchant frame.
    adjustSize();
}

void PreferencesWindow::loadRecord()
{
    PreferencesRecord record;
    // When the read does not complete, record keeps its default-constructed values and the widgets
    // show those.
    guarded([&] { record = readPreferences(session().dataFolder); });
    m_appointments->setChecked(record.useAppointments);
    (record.hideTimeclockBalances ? m_hideBalances : m_showBalances)->setChecked(true);
    m_multiClass->setChecked(record.multipleClassClocking);
    // An account or amount that is not given shows as an empty box; an amount shows in its
    // fixed-decimal text.
    m_account->setText(record.registrationAccount ? QString::number(*record.registrationAccount)
                                                  : QString());
    m_amount->setText(record.registrationAmount ? record.registrationAmount->toFixedText()
                                                : QString());
    m_fteHours->setText(numberText(record.fteHours));
    m_maxRegularHours->setText(numberText(record.maxRegularHours));
    m_merchantId->setText(record.xcheckMerchantId);
    // The file is kept apart from the label so save stores the path itself.
    m_payWindowFile = record.payWindowFile;
    m_payWindowLabel->setText(m_payWindowFile);
}

void PreferencesWindow::choosePayWindowFile()
{
    // An unset chooser or a cancelled dialog gives an empty name, and nothing changes.
    const QString file = chooseFile ? chooseFile() : QString();
    if (file.isEmpty())
        return;
    // A path longer than payWindowFileMaxLength is refused and the earlier choice stays.
    if (file.size() > payWindowFileMaxLength) {
        prompter().error(payWindowFileTooLongMessage());
        return;
    }
    m_payWindowFile = file;
    m_payWindowLabel->setText(file);
}

bool PreferencesWindow::save()
{
    PreferencesRecord record;
    record.useAppointments = m_appointments->isChecked();
    // Only the Hide button is read; loadRecord always checks one of the two, so an unchecked Hide
    // means Show.
    record.hideTimeclockBalances = m_hideBalances->isChecked();
    record.multipleClassClocking = m_multiClass->isChecked();
    // An empty box is "not given" and the save fills in its default; anything else that is
    // not a number is refused rather than stored as not given.
    if (!takeWholeNumber(m_account, record.registrationAccount)
        || !takeAmount(m_amount, record.registrationAmount)
        || !takeNumber(m_fteHours, record.fteHours)
        || !takeNumber(m_maxRegularHours, record.maxRegularHours))
        return false;
    // The file comes from the last load or choice, not from the label.
    record.payWindowFile = m_payWindowFile;
    // Read even while the merchant frame is hidden; the box still holds the loaded value, so a
    // save does not drop it.
    record.xcheckMerchantId = m_merchantId->text().trimmed();
    // Reached only when every number box parsed, so a refused box leaves the stored record
    // untouched.
    savePreferences(session().dataFolder, record);
    return true;
}

} // namespace ketora
