#pragma once

#include "shell/framework/EditingWindow.h"

#include <array>

class QCheckBox;

namespace ketora {

// The days picker "Select days attending": the weekdays the child the request names is
// registered for (its row of `DaysAttending`, added on the first save). Opened modal from
// the child window's "Days reg:" button.
class SelectDays : public EditingWindow {
    Q_OBJECT

public:
    SelectDays(Session &session, Prompter &prompter, WindowManager &windows,
               const WindowRequest &request = {}, QWidget *parent = nullptr);

protected:
    bool save() override;

private:
    std::array<QCheckBox *, 7> m_days{};
    qint64 m_childId = 0;
};

} // namespace ketora
