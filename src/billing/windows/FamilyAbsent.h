#pragma once

#include "shell/framework/EditingWindow.h"

class QRadioButton;

namespace ketora {

// "Family Absent Rule" (window name `FamilyAbsent`): whether a family none of whose
// children attended all period is still billed by its rates (`Preferences`.`FamilyAbsent`).
class FamilyAbsent : public EditingWindow {
    Q_OBJECT

public:
    FamilyAbsent(Session &session, Prompter &prompter, WindowManager &windows,
                 const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 529; }

protected:
    bool save() override;

private:
    void loadRecord();

    QRadioButton *m_yes = nullptr;
    QRadioButton *m_no = nullptr;
};

} // namespace ketora
