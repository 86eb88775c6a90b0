#pragma once

#include "shell/framework/EditingWindow.h"

class QLineEdit;

namespace ketora {

// "Progressive Rate Options" (window name `ProgressiveOptions`): the drop-in limit of the
// progressive rates, the `EndDropIn` of `Complex Options`. The sick-day fields of that
// row are not used and not shown.
class ProgressiveOptions : public EditingWindow {
    Q_OBJECT

public:
    ProgressiveOptions(Session &session, Prompter &prompter, WindowManager &windows,
                       const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 531; }

protected:
    bool save() override;

private:
    void loadRecord();

    QLineEdit *m_endDropIn = nullptr;
};

} // namespace ketora
