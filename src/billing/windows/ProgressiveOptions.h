#pragma once

#include "billing/windows/SettingsWindow.h"

class QLineEdit;

namespace ketora {

// "Progressive Rate Options" (window name `ProgressiveOptions`): the drop-in limit of the
// progressive rates, the `EndDropIn` of `Complex Options`. The sick-day fields of that
// row are not used and not shown.
class ProgressiveOptions : public SettingsWindow {
    Q_OBJECT

public:
    ProgressiveOptions(Session &session, Prompter &prompter, WindowManager &windows,
                       QWidget *parent = nullptr);

protected:
    bool saveRecord() override;

private:
    void loadRecord();

    QLineEdit *m_endDropIn = nullptr;
};

} // namespace ketora
