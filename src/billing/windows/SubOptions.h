#pragma once

#include "billing/windows/SettingsWindow.h"

class QRadioButton;

namespace ketora {

// "Subsidy Options" (window name `SubOptions`): whether parents are charged the rate less
// the subsidy, and whether a subsidy beyond the parent's charge becomes a credit.
class SubOptions : public SettingsWindow {
    Q_OBJECT

public:
    SubOptions(Session &session, Prompter &prompter, WindowManager &windows,
               QWidget *parent = nullptr);

protected:
    bool saveRecord() override;

private:
    void loadRecord();

    QRadioButton *m_rateInTable = nullptr;
    QRadioButton *m_rateMinusSubsidy = nullptr;
    QRadioButton *m_creditYes = nullptr;
    QRadioButton *m_creditNo = nullptr;
};

} // namespace ketora
