#pragma once

#include "shell/framework/EditingWindow.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace ketora {

// "Preferences" (window name `Preferences`): appointments, time-clock balances, multiple
// class clocking, the default registration fee, the full-time hours, the payroll program's
// database and the card service's check merchant number.
class PreferencesWindow : public EditingWindow {
    Q_OBJECT

public:
    PreferencesWindow(Session &session, Prompter &prompter, WindowManager &windows,
                      const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 535; }

    // The merchant number belongs to the card service; its frame shows only on a desk where
    // the card program's install folder is known.
    void setCardProgramInstalled(bool installed);

    // Asks for the payroll program's database file; empty when none was chosen. An open-file
    // dialog unless replaced (tests answer without a dialog).
    std::function<QString()> chooseFile;

protected:
    bool save() override;

private:
    void loadRecord();
    void choosePayWindowFile();

    QCheckBox *m_appointments = nullptr;
    QRadioButton *m_showBalances = nullptr;
    QRadioButton *m_hideBalances = nullptr;
    QCheckBox *m_multiClass = nullptr;
    QLineEdit *m_account = nullptr;
    QLineEdit *m_amount = nullptr;
    QLineEdit *m_fteHours = nullptr;
    QLineEdit *m_maxRegularHours = nullptr;
    QLabel *m_payWindowLabel = nullptr;
    QGroupBox *m_merchantFrame = nullptr;
    QLineEdit *m_merchantId = nullptr;
    QString m_payWindowFile;
};

} // namespace ketora
