/*
 * Edits the six attendance periods, each a start and an end time, in twelve masked boxes. The
 * constructor lays the boxes out one row per period and fills them from readAttendancePeriods.
 * save hands all twelve texts to saveAttendancePeriods. When that returns a problem, save points
 * the refusal at the first box holding an unreadable time.
 */
#include "attendance/windows/AttendInfo.h"

#include "attendance/AttendancePeriods.h"
#include "attendance/ClockTimes.h"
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
    // Even boxes hold a period's start and odd boxes its end. For example, box 5 sits in row 3
    // (period 3), column 2 (End Time).
    for (int box = 0; box < 12; ++box) {
        m_boxes[box] = new QLineEdit(this);
        m_boxes[box]->setObjectName(QStringLiteral("MaskEdBox1_%1").arg(box));
        m_boxes[box]->setInputMask(QStringLiteral("99:99;_"));
        // The width is that of "00:000" plus a margin, one character more than the mask needs.
        m_boxes[box]->setFixedWidth(m_boxes[box]->fontMetrics().horizontalAdvance(QStringLiteral("00:000")) + 16);
        grid->addWidget(m_boxes[box], box / 2 + 1, box % 2 + 1);
    }
    for (int period = 1; period <= 6; ++period)
        grid->addWidget(new QLabel(QStringLiteral("Period #%1:").arg(period), this), period, 0);

    AttendancePeriods periods;
    guarded([&] { periods = readAttendancePeriods(session.dataFolder); });
    for (int box = 0; box < 12; ++box) {
        // Only the boxes with a stored time are filled, and the others stay blank.
        if (periods[box])
            m_boxes[box]->setText(clockText(*periods[box]));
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
        // If no unreadable box is found, the refusal points at the first box.
        QLineEdit *wrong = m_boxes[0];
        for (QLineEdit *box : m_boxes) {
            const QString text = box->text();
            // An empty box with this mask reads as ":", so it is passed over, as are blank texts.
            if (text != QLatin1String(":") && !text.trimmed().isEmpty() && !readClockTime(text)) {
                wrong = box;
                break;
            }
        }
        refuse(wrong, *problem);
        // Returning false tells the caller that the save did not happen.
        return false;
    }
    return true;
}

} // namespace ketora
