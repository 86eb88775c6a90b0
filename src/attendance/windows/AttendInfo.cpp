#include "attendance/windows/AttendInfo.h"

#include "attendance/AttendancePeriods.h"
#include "base/ClockTime.h"
#include "shell/framework/Session.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ketora {

AttendInfo::AttendInfo(Session &session, Prompter &prompter, WindowManager &windows,
                       const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("AttendInfo"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Attendance Information"));
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Start Time"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("End Time"), this), 0, 2);
    for (int box = 0; box < 12; ++box) {
        m_boxes[box] = new TimeBox(this, QStringLiteral("MaskEdBox1_%1").arg(box));
        grid->addWidget(m_boxes[box], box / 2 + 1, box % 2 + 1);
    }
    for (int period = 1; period <= 6; ++period)
        grid->addWidget(new QLabel(QStringLiteral("Period #%1:").arg(period), this), period, 0);

    AttendancePeriods periods;
    guarded([&] { periods = readAttendancePeriods(session.dataFolder); });
    for (int box = 0; box < 12; ++box) {
        if (periods[box])
            m_boxes[box]->setTime(*periods[box]);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"),
                                      Help::None));
}

bool AttendInfo::save()
{
    std::array<QString, 12> typed;
    for (int box = 0; box < 12; ++box)
        typed[box] = m_boxes[box]->text();
    if (const std::optional<QString> problem = saveAttendancePeriods(session().dataFolder, typed)) {
        TimeBox *wrong = m_boxes[0];
        for (TimeBox *box : m_boxes) {
            if (box->problem()) {
                wrong = box;
                break;
            }
        }
        refuse(wrong, *problem);
        return false;
    }
    return true;
}

} // namespace ketora
