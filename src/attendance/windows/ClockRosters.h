#pragma once

#include "attendance/RosterClocking.h"
#include "shell/framework/WorkingWindow.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace ketora {

// "Select/Deselect Children": the children of the rosters chosen in the roster window
// (request.recordIds), each once under the first roster that holds it, all selected. "&Ok"
// clocks the selected children in or out at the typed time of today, then shows the error
// report of the children it refused and closes.
class ClockRosters : public WorkingWindow {
    Q_OBJECT

public:
    ClockRosters(Session &session, Prompter &prompter, WindowManager &windows,
                 const WindowRequest &request = {}, QWidget *parent = nullptr);
    int helpTopic() const override { return 1005; }

private:
    void clockChosen();

    QList<rosterclocking::Entry> m_entries;
    QListWidget *m_list = nullptr;
    QRadioButton *m_in = nullptr;
    QRadioButton *m_out = nullptr;
    QLineEdit *m_time = nullptr;
};

} // namespace ketora
