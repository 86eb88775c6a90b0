/*
 * Edits two calendars of marked days for one year: center closings and special situations. The
 * month list and the kind buttons choose which month of which calendar the 31 day boxes show.
 * showMonth redraws the boxes from m_days, and a user's click writes straight into m_days through
 * markDay. Nothing reaches the data folder until save() hands the whole ClosedDays to
 * saveClosedDays.
 */
#include "shell/windows/ClosedDaysWindow.h"

#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/WindowManager.h"
#include "store/StoreError.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace ketora {

namespace {

const char *const monthNames[12] = {"January", "February", "March",     "April",
                                    "May",     "June",     "July",      "August",
                                    "September", "October", "November", "December"};

} // namespace

ClosedDaysWindow::ClosedDaysWindow(Session &session, Prompter &prompter,
                                   WindowManager &windows, const WindowRequest &request,
                                   QWidget *parent)
    : EditingWindow(QStringLiteral("Closed"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Set Center Closed"));

    m_months = new QListWidget(this);
    m_months->setObjectName(QStringLiteral("List1"));
    for (int month = 1; month <= 12; ++month) {
        auto *item = new QListWidgetItem(QLatin1String(monthNames[month - 1]), m_months);
        // Each month carries its number of days; February always has room for the 29th.
        item->setData(Qt::UserRole, YearDays::monthWidth(month));
    }
    // The fixed width is the longest month name's width plus 30 pixels of margin.
    m_months->setFixedWidth(m_months->sizeHintForColumn(0) + 30);

    auto *kindFrame = new QGroupBox(this);
    kindFrame->setObjectName(QStringLiteral("Frame1"));
    auto *kindLayout = new QHBoxLayout(kindFrame);
    const char *const kindNames[2] = {"Center Closed", "Special Situations"};
    for (int kind = 0; kind < 2; ++kind) {
        m_kinds[kind] = new QRadioButton(QLatin1String(kindNames[kind]), kindFrame);
        m_kinds[kind]->setObjectName(QStringLiteral("Option1_%1").arg(kind));
        kindLayout->addWidget(m_kinds[kind]);
        // Switching kind toggles two buttons; only the one turning on redraws, so each switch
        // calls showMonth once.
        connect(m_kinds[kind], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                showMonth();
        });
    }

    auto *dayGrid = new QGridLayout;
    for (int day = 1; day <= 31; ++day) {
        auto *box = new QCheckBox(QString::number(day), this);
        box->setObjectName(QStringLiteral("Check1_%1").arg(day));
        // Only a user's click changes a day; showing a month sets the boxes quietly.
        connect(box, &QCheckBox::toggled, this, [this, day](bool on) { markDay(day, on); });
        // Seven boxes per row: day 1 goes to row 0, column 0, and day 31 goes to row 4, column 2.
        dayGrid->addWidget(box, (day - 1) / 7, (day - 1) % 7);
        m_dayBoxes[day] = box;
    }

    QHBoxLayout *buttons = dialogButtonRow();

    auto *right = new QVBoxLayout;
    right->addWidget(kindFrame);
    right->addLayout(dayGrid);
    right->addStretch();
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_months);
    layout->addLayout(right);

    // The days are read before currentRowChanged is connected and the row is set. As a result, the
    // first showMonth already draws the stored marks.
    guarded([&] { m_days = readClosedDays(session.dataFolder); });
    connect(m_months, &QListWidget::currentRowChanged, this, &ClosedDaysWindow::showMonth);
    // Setting the row fires showMonth for the current month, e.g. row 4 (May) when today is in
    // May. Checking CenterClosed then redraws it for that kind.
    m_months->setCurrentRow(session.clock.today().month() - 1);
    m_kinds[ClosedDays::CenterClosed]->setChecked(true);
}

ClosedDays::Kind ClosedDaysWindow::chosenKind() const
{
    // Any state other than SchoolClosed being checked counts as CenterClosed, including before
    // either button is checked.
    return m_kinds[ClosedDays::SchoolClosed]->isChecked() ? ClosedDays::SchoolClosed
                                                          : ClosedDays::CenterClosed;
}

int ClosedDaysWindow::chosenMonth() const
{
    // With no row selected currentRow is -1, and the clamp turns that into January. The result is
    // always 1 to 12.
    return std::max(0, m_months->currentRow()) + 1;
}

void ClosedDaysWindow::showMonth()
{
    const int month = chosenMonth();
    // The days come from the item's stored width, e.g. 30 for April, so boxes 1 to 30 show and box
    // 31 is hidden.
    const int days = m_months->item(month - 1)->data(Qt::UserRole).toInt();
    const YearDays &year = m_days.year(chosenKind());
    for (int day = 1; day <= 31; ++day) {
        QCheckBox *box = m_dayBoxes[day];
        // The blocker keeps these setChecked calls from reaching markDay, so redrawing never
        // changes m_days.
        const QSignalBlocker quiet(box);
        box->setVisible(day <= days);
        // A hidden box is also unchecked, so a day past the month's end never shows as marked when
        // the month changes.
        box->setChecked(day <= days && year.isMarked(month, day));
    }
}

void ClosedDaysWindow::markDay(int day, bool closed)
{
    // Only the in-memory calendar of the kind and month now shown is changed; switching months or
    // kinds keeps the change until save or close.
    m_days.year(chosenKind()).setMarked(chosenMonth(), day, closed);
}

bool ClosedDaysWindow::save()
{
    // The whole calendar is written at once, both kinds and every month, and the save always
    // reports success.
    saveClosedDays(session().dataFolder, m_days);
    return true;
}

} // namespace ketora
