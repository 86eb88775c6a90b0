#pragma once

#include "shell/framework/WorkingWindow.h"

class QComboBox;
class QDateEdit;
class QTableWidget;

namespace ketora {

// "Review Staff Ratios": for a date and a quarter hour, the staff and children present in
// each classroom, the ratio set for it and the ratio there is, the exceeded ones highlighted.
class StaffRatio : public WorkingWindow {
    Q_OBJECT

public:
    StaffRatio(Session &session, Prompter &prompter, WindowManager &windows,
               const WindowRequest &request = {}, QWidget *parent = nullptr);

private:
    void count();
    void print();

    QDateEdit *m_date = nullptr;
    QComboBox *m_time = nullptr;
    QTableWidget *m_table = nullptr;
};

} // namespace ketora
