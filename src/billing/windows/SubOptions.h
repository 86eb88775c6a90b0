#pragma once

#include "shell/framework/EditingWindow.h"

class QRadioButton;

namespace ketora {

// "Subsidy Options" (window name `SubOptions`): whether parents are charged the rate less
// the subsidy, and whether a subsidy beyond the parent's charge becomes a credit.
class SubOptions : public EditingWindow {
    Q_OBJECT

public:
    SubOptions(Session &session, Prompter &prompter, WindowManager &windows,
               const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 530; }

protected:
    bool save() override;

private:
    void loadRecord();

    QRadioButton *m_rateInTable = nullptr;
    QRadioButton *m_rateMinusSubsidy = nullptr;
    QRadioButton *m_creditYes = nullptr;
    QRadioButton *m_creditNo = nullptr;
};

} // namespace ketora
