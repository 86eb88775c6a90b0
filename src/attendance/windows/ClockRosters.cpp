/*
 * Builds the window that clocks a batch of roster children in or out at one time. The constructor
 * reads the rosters named in the request, orders them as the request lists them, and turns them
 * into clocking entries kept in m_entries. Each entry becomes a preselected list row whose
 * entryRole points back into m_entries. clockChosen checks the typed time, gathers the selected
 * entries, clocks them for today and writes the refused ones to the error table. It then hands
 * that table's report to the report window and closes.
 */
#include "attendance/windows/ClockRosters.h"

#include "attendance/ClockTimes.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/BusyCursor.h"
#include "shell/framework/WindowManager.h"

#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>

#include <algorithm>
#include <QVBoxLayout>

namespace ketora {

namespace {

// Stored on each row because the list sorts itself, so a row's position stops matching its index
// in m_entries.
constexpr int entryRole = Qt::UserRole + 1;   // the entry's place in m_entries

} // namespace

ClockRosters::ClockRosters(Session &session, Prompter &prompter, WindowManager &windows,
                           const WindowRequest &request, QWidget *parent)
    : WorkingWindow(QStringLiteral("ClockRosters"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Select/Deselect Children"));
    // With no purpose in the request, the heading is "Children" after 30 spaces; the heading
    // shares the list's fixed-width font below, so the padding moves it by a steady width.
    auto *heading = new QLabel(request.purpose.isEmpty() ? QString(30, QLatin1Char(' ')) + QStringLiteral("Children")
                                                         : request.purpose,
                               this);
    heading->setObjectName(QStringLiteral("Label2"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List2"));
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    m_list->setSortingEnabled(true);
    // The entries line up in columns: roster, child, roster number.
    m_list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    heading->setFont(m_list->font());

    m_in = option(this, QStringLiteral("Option3D1_0"), QStringLiteral("Time in"));
    m_out = option(this, QStringLiteral("Option3D1_1"), QStringLiteral("Time out"));
    m_in->setChecked(true);
    m_time = new QLineEdit(this);
    m_time->setObjectName(QStringLiteral("MaskedEdit2"));
    // The mask only limits which characters can be typed, so clockChosen still checks the time
    // itself before using it.
    m_time->setInputMask(QStringLiteral("99:99;_"));
    m_time->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    m_time->setMaximumWidth(70);

    QPushButton *ok = button(QStringLiteral("&Ok"), QStringLiteral("Command3D2"));
    QPushButton *cancel = button(QStringLiteral("&Cancel"), QStringLiteral("Command3D1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ClockRosters::clockChosen);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    {
        // The busy cursor lasts for this block only. m_entries is assigned only at the end of the
        // lambda, so a read that stops partway leaves it empty and the window opens with an empty
        // list.
        BusyCursor busy;
        guarded([&] {
            QList<NamedList> chosen;
            for (const NamedList &roster : rosters::readNames(session.dataFolder, rosters::Kind::Rosters)) {
                if (request.recordIds.contains(roster.id))
                    chosen.append(roster);
            }
            // In the order the roster window listed them, so a child shows under the first.
            std::stable_sort(chosen.begin(), chosen.end(), [&](const NamedList &a, const NamedList &b) {
                // Rosters are ranked by where their id sits in request.recordIds. For example,
                // recordIds [7, 3] puts roster 7 before roster 3, whatever order readNames
                // returned them in.
                return request.recordIds.indexOf(a.id) < request.recordIds.indexOf(b.id);
            });
            m_entries = rosterclocking::clockingList(session.dataFolder, chosen);
        });
    }
    // Each row carries the child's id under Qt::UserRole and its entry index under entryRole.
    // Every row starts selected, so Ok clocks everyone the user has not deselected.
    for (int i = 0; i < m_entries.size(); ++i) {
        auto *item = new QListWidgetItem(m_entries[i].text, m_list);
        item->setData(Qt::UserRole, m_entries[i].childId);
        item->setData(entryRole, i);
        item->setSelected(true);
    }

    auto *choices = new QHBoxLayout;
    choices->addWidget(m_in);
    choices->addWidget(m_out);
    choices->addSpacing(24);
    choices->addWidget(new QLabel(QStringLiteral("Time:"), this));
    choices->addWidget(m_time);
    choices->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *each : {ok, cancel, helpButton(QStringLiteral("SSCommand9"))})
        buttons->addWidget(each);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_list, 1);
    layout->addLayout(choices);
    layout->addLayout(buttons);
    resize(620, 440);
}

void ClockRosters::clockChosen()
{
    // A bad time stops here with a warning and the focus back on the box, before anything is
    // clocked. readClockTime's result is only dereferenced after clockTimeProblem has reported
    // nothing.
    if (const auto problem = clockTimeProblem(m_time->text())) {
        prompter().warning(*problem);
        m_time->setFocus();
        return;
    }
    const QTime time = *readClockTime(m_time->text());
    const Direction direction = m_out->isChecked() ? Direction::Out : Direction::In;
    QList<rosterclocking::Entry> chosen;
    // Rows are walked in the list's sorted order and mapped back through entryRole, so chosen
    // follows the display order rather than m_entries.
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->isSelected())
            chosen.append(m_entries.value(m_list->item(row)->data(entryRole).toInt()));
    }
    // Clocking and writing the refused table run together under guarded. If that does not
    // complete, the window stays open and no report is shown.
    const bool clocked = guarded([&] {
        BusyCursor busy;
        const rosterclocking::Result result =
            rosterclocking::clock(session().dataFolder, chosen, direction, time, session().clock.today());
        rosterclocking::writeErrorTable(session().dataFolder, result.refused);
    });
    if (!clocked)
        return;
    // The report request goes into the session before showReport is called, so it is in place when
    // the report window is asked to show.
    ReportRequest report;
    report.reportFile = rosterclocking::errorReportLayout;
    report.reportCaption = rosterclocking::errorReportCaption;
    report.reportTitle = rosterclocking::errorReportTitle(time, direction);
    session().report = report;
    windows().showReport();
    close();
}

} // namespace ketora
