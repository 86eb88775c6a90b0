#pragma once

#include "shell/framework/EditingWindow.h"

#include <array>

class QButtonGroup;
class QLineEdit;

namespace ketora {

// "Billing Statement Options" (window name `SheetOptions`): which families get a billing
// sheet, the minimum payment the statements ask for, and four message lines. Here the save
// button is `Command3D2` and "&Cancel" is `Command3D1`.
class SheetOptions : public EditingWindow {
    Q_OBJECT

public:
    SheetOptions(Session &session, Prompter &prompter, WindowManager &windows,
                 const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 528; }

protected:
    bool save() override;

private:
    void loadRecord();

    QButtonGroup *m_printForWho = nullptr;
    QButtonGroup *m_minimumPayment = nullptr;
    QLineEdit *m_additionalAmount = nullptr;
    std::array<QLineEdit *, 4> m_messages{};
};

} // namespace ketora
