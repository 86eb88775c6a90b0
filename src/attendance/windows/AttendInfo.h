#pragma once

#include "shell/framework/EditingWindow.h"

#include <array>

class QLineEdit;

namespace ketora {

// "Attendance Information": the start and end times of the day's six attendance periods,
// which the attendance and meal reports count by. An emptied box keeps its stored time.
class AttendInfo : public EditingWindow {
    Q_OBJECT

public:
    AttendInfo(Session &session, Prompter &prompter, WindowManager &windows,
               const WindowRequest &request = {}, QWidget *parent = nullptr);

protected:
    bool save() override;

private:
    std::array<QLineEdit *, 12> m_boxes{};
};

} // namespace ketora
