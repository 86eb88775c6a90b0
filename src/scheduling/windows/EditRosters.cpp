/*
 * Serves four callers with one multi-selection list, chosen by the request's purpose through
 * modeOf(). The purpose decides what fillList() loads and which entries start selected; those
 * starting entries are kept in m_saved. accept() then dispatches by mode: it adds children to a
 * roster, stores a child's rosters as the difference from m_saved, opens the clocking window, or
 * builds a report request into the session. The date pickers exist only in Printing mode with a
 * dated layout, and print() reads them only when they were built.
 */
#include "scheduling/windows/EditRosters.h"

#include "scheduling/Classrooms.h"
#include "scheduling/Rosters.h"
#include "scheduling/windows/SchedulingWindowSupport.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/BusyCursor.h"
#include "shell/framework/WindowManager.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace ketora {

using schedulingwindows::idRole;
using rosterprinting::Dates;
using rosterprinting::ListKind;

namespace {

EditRosters::Mode modeOf(const QString &purpose)
{
    if (purpose == QLatin1String("Children"))
        return EditRosters::Mode::Children;
    if (purpose == QLatin1String("Rosters"))
        return EditRosters::Mode::ChildRosters;
    if (purpose == QLatin1String("Rosters to clock"))
        return EditRosters::Mode::Clocking;
    // Any purpose not matched above is taken as a report layout and handled by rosterprinting.
    return EditRosters::Mode::Printing;
}

QString noChoiceMessage(ListKind kind)
{
    switch (kind) {
    case ListKind::Classes:
        return QStringLiteral("You must select at least one Class before proceeding");
    case ListKind::Programs:
        return QStringLiteral("You must select at least one Program before proceeding");
    // Rosters falls through to the message returned after the switch, which also covers any other
    // value.
    case ListKind::Rosters:
        break;
    }
    return QStringLiteral("You must select at least one Roster before proceeding");
}

QString fifteenRostersMessage(const QStringList &names)
{
    // Names ["Ann", "Bo"] give "Ann\nBo\n\nA child can be on at most 15 rosters; the roster was
    // not added for these children."; a single name ends in "this child." instead.
    return names.join(QLatin1Char('\n'))
           + QStringLiteral("\n\nA child can be on at most 15 rosters; the roster was not added for ")
           + (names.size() == 1 ? QStringLiteral("this child.") : QStringLiteral("these children."));
}

} // namespace

EditRosters::EditRosters(Session &session, Prompter &prompter, WindowManager &windows,
                         const WindowRequest &request, QWidget *parent)
    : WorkingWindow(QStringLiteral("EditRosters"), session, prompter, windows, request, parent),
      m_mode(modeOf(request.purpose)), m_print(rosterprinting::modeOf(request.purpose))
{
    setWindowTitle(request.title.isEmpty() ? QStringLiteral("Select/Deselect Rosters") : request.title);
    // Outside Printing the list is always rosters and there are no dates, whatever
    // rosterprinting::modeOf made of the purpose; fillList() relies on this to reach its roster
    // branch.
    if (m_mode != Mode::Printing)
        m_print = {ListKind::Rosters, Dates::None};

    QString heading = rosterprinting::headingOf(m_print.list);
    if (m_mode == Mode::Children)
        heading = QStringLiteral("Children");
    else if (m_mode == Mode::ChildRosters)
        heading = QStringLiteral("Rosters");
    else if (m_mode == Mode::Clocking)
        heading = QStringLiteral("Rosters to clock");
    m_heading = new QLabel(heading, this);
    m_heading->setObjectName(QStringLiteral("Label2"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List2"));
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    // Only in Children mode can a click undo a deselection, so stored children cannot be dropped
    // from here.
    if (m_mode == Mode::Children)
        connect(m_list, &QListWidget::itemClicked, this, &EditRosters::keepSavedChildren);

    QPushButton *ok = button(QStringLiteral("&Ok"), QStringLiteral("Command3D1"));
    QPushButton *cancel = button(QStringLiteral("&Cancel"), QStringLiteral("Command3D2"));
    connect(ok, &QPushButton::clicked, this, &EditRosters::accept);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_list, 1);
    if (m_mode == Mode::Printing && m_print.dates != Dates::None) {
        buildDates(m_print.dates);
        auto *dates = new QGridLayout;
        dates->addWidget(m_fromLabel, 0, 0);
        dates->addWidget(m_from, 0, 1);
        dates->addWidget(m_toLabel, 1, 0);
        dates->addWidget(m_to, 1, 1);
        dates->addWidget(m_includeYear, 2, 1);
        dates->setColumnStretch(2, 1);
        layout->addLayout(dates);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    // The narrower width applies only when date pickers are shown.
    resize(m_print.dates == Dates::None ? 360 : 300, 420);
    fillList();
}

void EditRosters::buildDates(Dates dates)
{
    const QDate today = session().clock.today();
    m_fromLabel = new QLabel(QStringLiteral("From"), this);
    m_fromLabel->setObjectName(QStringLiteral("Label3"));
    m_toLabel = new QLabel(QStringLiteral("To"), this);
    m_toLabel->setObjectName(QStringLiteral("Label4"));
    // The range defaults to the whole current year, 1 January to 31 December.
    m_from = new QDateEdit(QDate(today.year(), 1, 1), this);
    m_from->setObjectName(QStringLiteral("DTPicker1"));
    m_to = new QDateEdit(QDate(today.year(), 12, 31), this);
    m_to->setObjectName(QStringLiteral("DTPicker2"));
    for (QDateEdit *box : {m_from, m_to}) {
        box->setCalendarPopup(true);
        box->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    }
    m_includeYear = new QCheckBox(QStringLiteral("Include Year"), this);
    m_includeYear->setObjectName(QStringLiteral("Check1"));
    if (dates == Dates::OneDay) {
        // The sheets are for one day.
        m_from->setDate(today);
        m_fromLabel->setText(QStringLiteral("Date to include"));
        // The hidden widgets still exist, so print() can read m_to and m_includeYear without a
        // null check.
        for (QWidget *hidden : std::initializer_list<QWidget *>{m_toLabel, m_to, m_includeYear})
            hidden->setVisible(false);
    }
}

void EditRosters::fillList()
{
    BusyCursor busy;
    m_list->clear();
    // m_saved is rebuilt with the list: every entry added as chosen is recorded, and accept()
    // later compares against it.
    m_saved.clear();
    const DataFolder &folder = session().dataFolder;
    const auto add = [this](const QString &text, qint64 id, bool chosen) {
        auto *item = new QListWidgetItem(text, m_list);
        item->setData(idRole, id);
        item->setSelected(chosen);
        if (chosen)
            m_saved.insert(id);
    };
    guarded([&] {
        if (m_mode == Mode::Children) {
            // A missing recordId reads the children for roster 0.
            for (const ListedPerson &child : rosters::childrenForRoster(folder, request().recordId.value_or(0)))
                add(child.name, child.id, child.chosen);
            return;
        }
        switch (m_print.list) {
        case ListKind::Classes:
            for (const Classroom &room : classrooms::readClassrooms(folder))
                add(room.name, room.id, false);
            return;
        case ListKind::Programs:
            for (const Program &program : classrooms::readPrograms(folder))
                add(program.name, program.id, false);
            return;
        case ListKind::Rosters:
            break;
        }
        // A child's current rosters are looked up only in ChildRosters mode with a childId. In
        // Clocking and Printing the list is empty, so no roster starts selected and m_saved stays
        // empty.
        const QList<qint64> childs = m_mode == Mode::ChildRosters && request().childId
                                         ? rosters::rostersOfChild(folder, *request().childId)
                                         : QList<qint64>{};
        for (const NamedList &roster : rosters::readNames(folder, rosters::Kind::Rosters))
            add(roster.name, roster.id, childs.contains(roster.id));
    });
}

// A child stored on the roster stays on it here: taking a child off a roster is done from
// the child's own roster list.
void EditRosters::keepSavedChildren(QListWidgetItem *item)
{
    // A null item, one still selected, or one never stored as chosen is left alone; only a click
    // that deselects a stored child is undone.
    if (!item || item->isSelected() || !m_saved.contains(item->data(idRole).toLongLong()))
        return;
    item->setSelected(true);
    prompter().warning(QStringLiteral("This option is for adding children to the roster only.\n"
                                      "Previously saved selections may only be deselect\n"
                                      "while editing the client's file."));
}

QList<qint64> EditRosters::chosenIds() const
{
    QList<qint64> ids;
    // The ids come back in list order, not in the order they were selected.
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->isSelected())
            ids.append(m_list->item(row)->data(idRole).toLongLong());
    }
    return ids;
}

void EditRosters::accept()
{
    switch (m_mode) {
    case Mode::Children:
        addChildren();
        return;
    case Mode::ChildRosters:
        storeChildRosters();
        return;
    case Mode::Clocking:
    case Mode::Printing:
        break;
    }
    // Clocking and Printing need at least one entry; the message names classes, programs or
    // rosters according to m_print.list.
    if (chosenIds().isEmpty()) {
        prompter().information(noChoiceMessage(m_print.list));
        return;
    }
    if (m_mode == Mode::Clocking)
        openClocking();
    else
        print();
}

void EditRosters::addChildren()
{
    const qint64 roster = request().recordId.value_or(0);
    QStringList full;
    const bool stored = guarded([&] {
        for (int row = 0; row < m_list->count(); ++row) {
            const QListWidgetItem *item = m_list->item(row);
            const qint64 child = item->data(idRole).toLongLong();
            // Children already on the roster are skipped, so only new selections are written.
            if (!item->isSelected() || m_saved.contains(child))
                continue;
            // A child with no free roster slot is only collected by name and reported afterwards;
            // the remaining children are still processed.
            if (rosters::putOnRoster(session().dataFolder, child, roster) == rosters::PutOutcome::NoFreeSlot)
                full.append(item->text());
        }
    });
    if (!full.isEmpty())
        prompter().warning(fifteenRostersMessage(full));
    // The window closes only when guarded returns true; after a store error it stays open.
    if (stored)
        close();
}

void EditRosters::storeChildRosters()
{
    // Without a child id nothing is stored and the window stays open.
    if (!request().childId)
        return;
    const qint64 child = *request().childId;
    bool full = false;
    const bool stored = guarded([&] {
        for (int row = 0; row < m_list->count(); ++row) {
            const QListWidgetItem *item = m_list->item(row);
            const qint64 roster = item->data(idRole).toLongLong();
            // Only changes against m_saved are written: newly selected rosters are added and newly
            // deselected ones removed, while unchanged ones are left alone. putOnRoster is placed
            // before || full so it still runs after an earlier roster came back full.
            if (item->isSelected() && !m_saved.contains(roster))
                full = rosters::putOnRoster(session().dataFolder, child, roster) == rosters::PutOutcome::NoFreeSlot || full;
            else if (!item->isSelected() && m_saved.contains(roster))
                rosters::takeOffRoster(session().dataFolder, child, roster);
        }
    });
    if (full)
        prompter().warning(QStringLiteral("A child can be on at most 15 rosters; the rosters beyond them were not added."));
    if (stored)
        close();
}

void EditRosters::openClocking()
{
    WindowRequest request;
    request.purpose = QString(30, QLatin1Char(' ')) + QStringLiteral("Children");
    request.recordIds = chosenIds();
    // The clocking window opens non-modally with the chosen roster ids, and this window closes.
    windows().open(QStringLiteral("ClockRosters"), request);
    close();
}

void EditRosters::print()
{
    rosterprinting::PrintChoice choice;
    choice.layout = request().purpose;
    choice.chosen = chosenIds();
    choice.openDayCount = session().center.openDayCount;
    // m_from is non-null only when buildDates() ran, so layouts without dates send no date range.
    if (m_from) {
        choice.from = m_from->date();
        choice.to = m_to->date();
        choice.includeYear = m_includeYear->isChecked();
    }
    // The order of the dates is checked only for DaysOfYear with Include Year ticked; otherwise a
    // From after To is passed on unchanged.
    if (m_print.dates == Dates::DaysOfYear && choice.includeYear && choice.from > choice.to) {
        prompter().warning(QStringLiteral("The first date must not be after the second."));
        return;
    }
    rosterprinting::PrintRequest made;
    if (!guarded([&] { made = rosterprinting::printRequest(session().dataFolder, choice); }))
        return;
    ReportRequest report;
    report.reportFile = made.file;
    report.reportSelection = made.selection;
    report.reportTitle = made.title;
    // A caption already in the session is kept; the window title is used only when that caption is
    // empty. The whole session report is then replaced before it is shown.
    report.reportCaption = session().report.reportCaption.isEmpty() ? windowTitle() : session().report.reportCaption;
    session().report = report;
    windows().showReport();
}

} // namespace ketora
