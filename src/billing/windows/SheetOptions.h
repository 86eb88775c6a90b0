#pragma once

#include "billing/windows/SettingsWindow.h"

#include <array>

class QButtonGroup;
class QLineEdit;

namespace ketora {

// "Billing Statement Options" (window name `SheetOptions`): which families get a billing
// sheet, the minimum payment the statements ask for, and four message lines. Here the save
// button is `Command3D2` and "&Cancel" is `Command3D1`.
class SheetOptions : public SettingsWindow {
    Q_OBJECT

public:
    SheetOptions(Session &session, Prompter &prompter, WindowManager &windows,
                 QWidget *parent = nullptr);

protected:
    bool saveRecord() override;

private:
    void loadRecord();

    QButtonGroup *m_printForWho = nullptr;
    QButtonGroup *m_minimumPayment = nullptr;
    QLineEdit *m_additionalAmount = nullptr;
    std::array<QLineEdit *, 4> m_messages{};
};

} // namespace ketora
