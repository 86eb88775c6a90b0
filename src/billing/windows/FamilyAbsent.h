#pragma once

#include "billing/windows/SettingsWindow.h"

class QRadioButton;

namespace ketora {

// "Family Absent Rule" (window name `FamilyAbsent`): whether a family none of whose
// children attended all period is still billed by its rates (`Preferences`.`FamilyAbsent`).
class FamilyAbsent : public SettingsWindow {
    Q_OBJECT

public:
    FamilyAbsent(Session &session, Prompter &prompter, WindowManager &windows,
                 QWidget *parent = nullptr);

protected:
    bool saveRecord() override;

private:
    void loadRecord();

    QRadioButton *m_yes = nullptr;
    QRadioButton *m_no = nullptr;
};

} // namespace ketora
