/*
 * Runs the copy window in three modes kept in m_use: copying a rate's hour table to other tables,
 * copying a day's schedule to chosen dates, or storing chosen dates as vacations. The constructor
 * picks Rate or Vacation from the request. The opening window then calls offerRateCopy or
 * offerScheduleCopy to fill the source and targets, and offerScheduleCopy also switches to
 * Schedule. listDates fills the list with the open days of the chosen month, each item holding its
 * date, which chosenDates reads back. save asks for confirmation and then acts by mode.
 */
#include "billing/windows/CopySchedule.h"

#include "base/Dates.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ketora {

CopySchedule::CopySchedule(Session &session, Prompter &prompter, WindowManager &windows,
                           const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("CopySchedule"), session, prompter, windows, request, parent)
{
    // Any use other than Vacation starts as Rate, including Schedule; Schedule mode is entered
    // only through offerScheduleCopy.
    m_use = request.useOr(CopyUse::Rate) == CopyUse::Vacation ? Use::Vacation : Use::Rate;
    setWindowTitle(m_use == Use::Vacation ? vacationTitle() : QStringLiteral("Copy Rate"));
    m_source = new QLabel(this);
    m_source->setObjectName(QStringLiteral("Label1"));
    m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("Combo1"));
    m_month->addItems(monthNames());
    // The combo index is the month minus one, so January is index 0; listDates adds the 1 back.
    m_month->setCurrentIndex(session.clock.today().month() - 1);
    m_month->setVisible(m_use == Use::Vacation);
    m_targets = new QListWidget(this);
    m_targets->setObjectName(QStringLiteral("List1"));
    m_targets->setSelectionMode(QAbstractItemView::MultiSelection);

    QPushButton *selectAll = button(QStringLiteral("Select &all"), QStringLiteral("Command1"));
    QPushButton *selectNone = button(QStringLiteral("Select &none"), QStringLiteral("Command2"));
    connect(selectAll, &QPushButton::clicked, m_targets, &QListWidget::selectAll);
    connect(selectNone, &QPushButton::clicked, m_targets, &QListWidget::clearSelection);
    connect(m_month, &QComboBox::currentIndexChanged, this, &CopySchedule::listDates);

    auto *selection = new QHBoxLayout;
    selection->addWidget(selectAll);
    selection->addWidget(selectNone);
    selection->addStretch();
    QHBoxLayout *buttons = dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"),
                                           Help::None);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_source);
    m_heading = new QLabel(QStringLiteral("Copy into:"), this);
    layout->addWidget(m_heading);
    layout->addWidget(m_month);
    layout->addWidget(m_targets);
    layout->addLayout(selection);
    layout->addLayout(buttons);
    resize(320, 380);
    // Only the vacation use lists dates at construction; the rate targets wait for offerRateCopy
    // and the schedule dates for offerScheduleCopy.
    if (m_use == Use::Vacation) {
        m_heading->setText(QStringLiteral("Dates:"));
        okButton()->setText(QStringLiteral("&Apply"));
        listDates();
    }
}

QString CopySchedule::copyRateQuestion()
{
    return QStringLiteral("Copy the Current Rate Table into all the selected tables?");
}

QString CopySchedule::copyScheduleQuestion()
{
    return QStringLiteral("Copy the Current Schedule into all the selected days?");
}

QString CopySchedule::vacationQuestion()
{
    return QStringLiteral("Set the selected days as vacation dates?");
}

void CopySchedule::offerRateCopy(const QString &source, const QStringList &targets,
                                 std::function<void(const QStringList &chosen)> apply)
{
    m_source->setText(QStringLiteral("From: ") + source);
    // Clearing first means a second offer replaces the targets instead of adding to them.
    m_targets->clear();
    m_targets->addItems(targets);
    m_apply = std::move(apply);
}

void CopySchedule::offerScheduleCopy(const ScheduleCopySource &source,
                                     std::function<void(const QList<QDate> &dates)> copied)
{
    m_use = Use::Schedule;
    m_schedule = source;
    m_copied = std::move(copied);
    setWindowTitle(QStringLiteral("Copy Schedules"));
    m_source->setText(QStringLiteral("From: ") + dates::format(source.date, dates::DateText::MonthDayYear));
    m_heading->setText(QStringLiteral("Dates:"));
    okButton()->setText(QStringLiteral("&Apply"));
    m_month->setVisible(true);
    // Blocking the signal stops setCurrentIndex from listing the dates a second time. The explicit
    // call below still lists them when the index was already this month and no signal would fire.
    const QSignalBlocker blocker(m_month);
    m_month->setCurrentIndex(source.month - 1);
    listDates();
}

// The open days of the chosen month: of the source day's year when copying a schedule, of
// this year for vacations; the source day itself is not offered.
void CopySchedule::listDates()
{
    m_targets->clear();
    const int year = m_schedule ? m_schedule->date.year() : session().clock.today().year();
    const QDate first(year, m_month->currentIndex() + 1, 1);
    // The loop stops before the first day of the next month, so a 30-day month offers at most 30
    // dates, fewer after closed days and the source day are dropped.
    for (QDate date = first; date < first.addMonths(1); date = date.addDays(1)) {
        if (!session().center.isOpenOn(date) || (m_schedule && date == m_schedule->date))
            continue;
        auto *item = new QListWidgetItem(dates::format(date, dates::DateText::MonthDayYear), m_targets);
        // The date is stored on the item, so chosenDates reads it back without parsing the
        // displayed text.
        item->setData(Qt::UserRole, date);
    }
}

QList<QDate> CopySchedule::chosenDates() const
{
    QList<QDate> chosen;
    // Rows are read in list order, so the dates come back in calendar order whatever order they
    // were clicked in.
    for (int row = 0; row < m_targets->count(); ++row) {
        if (m_targets->item(row)->isSelected())
            chosen.append(m_targets->item(row)->data(Qt::UserRole).toDate());
    }
    return chosen;
}

bool CopySchedule::save()
{
    switch (m_use) {
    case Use::Schedule:
        return copySchedule();
    case Use::Vacation:
        return setVacations();
    case Use::Rate:
        break;
    }
    // Declining returns false, which leaves the window open as in copySchedule. Confirming with
    // nothing selected, or with no callback set, still returns true without copying.
    if (!prompter().askYesNo(copyRateQuestion()))
        return false;
    QStringList chosen;
    for (int row = 0; row < m_targets->count(); ++row) {
        if (m_targets->item(row)->isSelected())
            chosen.append(m_targets->item(row)->text());
    }
    if (m_apply && !chosen.isEmpty())
        m_apply(chosen);
    return true;
}

bool CopySchedule::copySchedule()
{
    if (!prompter().askYesNo(copyScheduleQuestion()))
        return false;
    // m_schedule is always set here, since Schedule mode is entered only through
    // offerScheduleCopy, which stores the source in the same call.
    const QList<QDate> chosen = chosenDates();
    // All the dates in one transaction: a failure copies nothing and is shown by the caller.
    ScheduleBook(session().dataFolder, m_schedule->owner).copyBlocks(m_schedule->person, m_schedule->blocks, chosen);
    if (m_copied)
        m_copied(chosen);
    // The window stays open for another month, as the copy is often made month by month.
    return false;
}

bool CopySchedule::setVacations()
{
    if (!prompter().askYesNo(vacationQuestion()))
        return false;
    // The person comes from the request. Without an id for the served person nothing is stored,
    // yet true is still returned.
    const Person served = request().servedPerson();
    const std::optional<qint64> person = request().personId(served);
    if (!person)
        return true;
    ScheduleBook(session().dataFolder, served).addVacations(*person, chosenDates());
    return true;
}

} // namespace ketora
