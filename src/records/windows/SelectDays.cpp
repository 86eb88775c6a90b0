/*
 * Shows seven weekday check boxes for one child and stores which of them are ticked. The
 * constructor builds the boxes and buttons first. It then stops early when there is no child id;
 * otherwise it reads the child's stored days and ticks the matching boxes. save turns the boxes
 * back into a WeekDays value and writes it. Both directions use index 0 to 6 for the same boxes,
 * and box 0 is labelled Monday.
 */
#include "records/windows/SelectDays.h"

#include "records/ChildRecord.h"
#include "records/windows/RecordBoxes.h"
#include "shell/framework/Session.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace ketora {

// A request without a child id leaves m_childId at 0. Both the early return below and save treat 0
// as no child.
SelectDays::SelectDays(Session &session, Prompter &prompter, WindowManager &windows,
                       const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("SelectDays"), session, prompter, windows, request, parent),
      m_childId(request.childId.value_or(0))
{
    setWindowTitle(QStringLiteral("Select days attending"));
    auto *frame = new QGroupBox(QStringLiteral("DAYS ATTENDING"), this);
    auto *days = new QVBoxLayout(frame);
    const char *const names[] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                 "Friday", "Saturday", "Sunday"};
    for (int day = 0; day < 7; ++day) {
        m_days[day] = new QCheckBox(QLatin1String(names[day]), frame);
        // The object names follow the day index, Check1_0 for Monday through Check1_6 for Sunday.
        m_days[day]->setObjectName(QStringLiteral("Check1_%1").arg(day));
        days->addWidget(m_days[day], 0, Qt::AlignLeft);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(dialogButtonRow(QStringLiteral("Command1"), QStringLiteral("Command2"), Help::None));

    // The widgets already exist at this point. When closeWithoutChild reports true, no stored days
    // are read and every box stays unticked.
    if (recordboxes::closeWithoutChild(this, prompter, m_childId))
        return;
    WeekDays attending{};
    // attending is value-initialised first, so if the guarded read does not complete, the loop
    // below still reads defined values.
    guarded([&] { attending = ChildRecords(session.dataFolder).daysAttending(m_childId); });
    for (int day = 0; day < 7; ++day)
        m_days[day]->setChecked(attending[day]);
}

bool SelectDays::save()
{
    // With no child id nothing is stored and false is returned.
    if (m_childId == 0)
        return false;
    WeekDays attending{};
    for (int day = 0; day < 7; ++day)
        attending[day] = m_days[day]->isChecked();
    ChildRecords(session().dataFolder).saveDaysAttending(m_childId, attending);
    return true;
}

} // namespace ketora
