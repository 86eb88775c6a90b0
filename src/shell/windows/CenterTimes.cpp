/*
 * Edits the center's weekly hours, its default billing period and the semimonthly choice. The
 * constructor lays out one row per weekday, reads the stored CenterTimesEntry from the data folder
 * and shows it. save() reads the boxes back into an entry and passes it to applyCenterTimes; if
 * the check fails, the offending box is refused with the check's message. After a close is
 * accepted, leadOnToClassrooms opens Classrooms with a wizard note if the center has no classrooms
 * and no programs yet.
 */
#include "shell/windows/CenterTimes.h"

#include "center/CenterSetup.h"
#include "scheduling/windows/SchedulingWindowNames.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/SetupChecks.h"
#include "shell/framework/WindowManager.h"
#include "store/StoreError.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ketora {

namespace {

// Index 0 is Monday, matching the index of m_opening, m_closing and the entry's opening and
// closing arrays.
const char *const dayNames[7] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                 "Friday", "Saturday", "Sunday"};

// A box shows a stored time as typed, and an empty one as its mask ("__:__").
void showTime(QLineEdit *box, const QString &time)
{
    box->setText(time == QLatin1String(CenterTimesEntry::blankTime) ? QString() : time);
}

} // namespace

CenterTimes::CenterTimes(Session &session, Prompter &prompter, WindowManager &windows,
                         const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("CenterTimes"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Center Times"));

    // Row 0 holds the two headings, and weekday d sits on row d + 1, with its label in column 0,
    // opening in column 1 and closing in column 2.
    auto *hours = new QGridLayout;
    hours->addWidget(new QLabel(QStringLiteral("Opening"), this), 0, 1);
    hours->addWidget(new QLabel(QStringLiteral("Closing"), this), 0, 2);
    for (int day = 0; day < 7; ++day) {
        // Day 0 gets MaskedEdit1_0 and MaskedEdit2_0, so an objectName's suffix equals the array
        // index.
        m_opening[day] = new TimeBox(this, QStringLiteral("MaskedEdit1_%1").arg(day));
        m_closing[day] = new TimeBox(this, QStringLiteral("MaskedEdit2_%1").arg(day));
        hours->addWidget(new QLabel(QLatin1String(dayNames[day]), this), day + 1, 0);
        hours->addWidget(m_opening[day], day + 1, 1);
        hours->addWidget(m_closing[day], day + 1, 2);
    }

    auto *periodFrame = new QGroupBox(QStringLiteral("Default Period Length"), this);
    periodFrame->setObjectName(QStringLiteral("Frame1"));
    auto *periodLayout = new QVBoxLayout(periodFrame);
    const char *const periodNames[3] = {"Weekly", "BiWeekly", "Monthly"};
    for (int option = 0; option < 3; ++option) {
        m_period[option] = new QRadioButton(QLatin1String(periodNames[option]), periodFrame);
        m_period[option]->setObjectName(QStringLiteral("Option1_%1").arg(option));
        periodLayout->addWidget(m_period[option]);
    }
    m_semiMonthly = new QCheckBox(QStringLiteral("Use Semimonthly billing"), this);
    m_semiMonthly->setObjectName(QStringLiteral("Check1"));

    const DialogButtons dialog = dialogButtons();

    auto *side = new QVBoxLayout;
    side->addWidget(periodFrame);
    side->addWidget(m_semiMonthly);
    side->addStretch();
    side->addWidget(dialog.ok);
    side->addWidget(dialog.cancel);
    side->addWidget(dialog.help);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(hours);
    layout->addSpacing(12);
    layout->addLayout(side);

    // If reading fails, guarded leaves the entry default-constructed, and the window still opens
    // showing those defaults.
    CenterTimesEntry entry;
    guarded([&] { entry = readCenterTimes(session.dataFolder); });
    showEntry(entry);
}

void CenterTimes::showEntry(const CenterTimesEntry &entry)
{
    for (int day = 0; day < 7; ++day) {
        showTime(m_opening[day], entry.opening[day]);
        showTime(m_closing[day], entry.closing[day]);
    }
    // defaultPeriodLength picks the radio button directly, so it must be 0 (Weekly), 1 (BiWeekly)
    // or 2 (Monthly).
    m_period[entry.defaultPeriodLength]->setChecked(true);
    m_semiMonthly->setChecked(entry.useSemiMonthly);
}

CenterTimesEntry CenterTimes::entryFromBoxes() const
{
    CenterTimesEntry entry;
    for (int day = 0; day < 7; ++day) {
        // displayText is what the box shows, so the value read back matches what showTime put on
        // screen, including the mask form of an empty box.
        entry.opening[day] = m_opening[day]->displayText();
        entry.closing[day] = m_closing[day]->displayText();
    }
    // The loop does not stop at the first match, so the last checked option wins. If no option is
    // checked, the entry keeps its default period.
    for (int option = 0; option < 3; ++option) {
        if (m_period[option]->isChecked())
            entry.defaultPeriodLength = option;
    }
    entry.useSemiMonthly = m_semiMonthly->isChecked();
    return entry;
}

bool CenterTimes::save()
{
    // applyCenterTimes both checks the entry and applies it to the session's center. On failure,
    // check.day is the Monday-first index of the bad box.
    const CenterTimesCheck check =
        applyCenterTimes(session().dataFolder, session().center, entryFromBoxes());
    if (!check.ok()) {
        // Only an Opening problem points at the opening column; any other problem is shown on the
        // closing column.
        const auto &boxes = check.problem == CenterTimesCheck::Problem::Opening ? m_opening
                                                                                  : m_closing;
        refuse(boxes[check.day], check.message());
        return false;
    }
    return true;
}

void CenterTimes::saved()
{
    // Other windows learn of the new times through the window manager only after a save that
    // returned true.
    windows().centerSettingsChanged();
}

void CenterTimes::closeEvent(QCloseEvent *event)
{
    EditingWindow::closeEvent(event);
    // The wizard step runs only when the base class accepted the close, so a close that was
    // refused leaves the user in this window.
    if (event->isAccepted())
        leadOnToClassrooms();
}

// The set-up wizard goes on from here while the center has neither classrooms nor programs;
// whether the times were saved or not, the next part of the set-up is the same.
void CenterTimes::leadOnToClassrooms()
{
    // If the lookup throws, the error is shown and groupsEmpty stays false, so the wizard does not
    // go on.
    bool groupsEmpty = false;
    try {
        groupsEmpty = classroomsAndProgramsEmpty(session().dataFolder);
    } catch (const StoreError &error) {
        prompter().error(error.text());
    }
    // The wizard note is shown only when Classrooms actually opened (a non-null window). This
    // keeps the message from pointing at a window that isn't there.
    if (!groupsEmpty || !windows().open(window::Classrooms))
        return;
    prompter().information(QStringLiteral("Enter the center's programs and classrooms. Click EXIT "
                                          "to proceed to the Final part of the KETORA Zevuve "
                                          "Setup Wizard."),
                           QStringLiteral("KETORA Zevuve Setup Wizard - Part 3"));
}

} // namespace ketora
