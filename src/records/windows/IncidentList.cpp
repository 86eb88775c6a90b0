/*
 * Runs a two-pane list of people and their entries, used in three ways chosen by the request's
 * `IncidentListUse`: incidents, training courses or vacation dates. The constructor fills the
 * people list from `Incidents::people`, and each row carries the person's id. Changing the chosen
 * row calls `refill`, which rereads that person's entries through a fresh `Incidents` and, for
 * training and vacations, the total shown below them. Add, activate and delete all act on the
 * chosen person: they open `IncidentDetails`, `TrainingDetails` or `CopySchedule`, or they remove
 * the selected entry and refill.
 */
#include "records/windows/IncidentList.h"

#include "base/Dates.h"
#include "billing/windows/BillingWindowNames.h"
#include "employees/windows/EmployeesWindowNames.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/WindowManager.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ketora {

namespace {

// Item data roles. `idRole` holds a person id in the people list and a record number in the
// entries list; vacation entries set only `dateRole`, so their `idRole` reads as 0.
constexpr int idRole = Qt::UserRole;
constexpr int dateRole = Qt::UserRole + 1;


// Gives blank text for an invalid date, so a course without a date or expiration shows empty space
// in that column.
QString shownDate(QDate date)
{
    return date.isValid() ? dates::format(date, dates::DateText::MonthDayYear) : QString();
}

} // namespace

// A request that names no use opens the incident list.
IncidentList::IncidentList(Session &session, Prompter &prompter, WindowManager &windows,
                           const WindowRequest &request, QWidget *parent)
    : WorkingWindow(QStringLiteral("IncidentList"), session, prompter, windows, request, parent),
      m_use(request.useOr(IncidentListUse::Incidents))
{
    setWindowTitle(m_use == Use::Training ? QStringLiteral("Training history")
                   : m_use == Use::Vacations ? QStringLiteral("Vacation Status")
                                             : QStringLiteral("Incident List"));
    auto *peopleLabel = new QLabel(
        request.servedPerson().isEmployee() ? QStringLiteral("Employee") : QStringLiteral("Children"), this);
    peopleLabel->setObjectName(QStringLiteral("Label2"));
    m_people = new QListWidget(this);
    m_people->setObjectName(QStringLiteral("List2"));
    m_people->setMinimumSize(240, 300);

    auto *heading = new QLabel(this);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setText(m_use == Use::Training ? QStringLiteral("  Date       CEU   Expiration")
                     : m_use == Use::Vacations ? QStringLiteral("Vacation Dates")
                                               : QStringLiteral("Initials    Date        Code"));
    m_entries = new QListWidget(this);
    m_entries->setObjectName(QStringLiteral("List1"));
    m_entries->setMinimumSize(240, 300);
    // A fixed-width font on both the heading and the entries keeps the heading's columns over the
    // padded entry text.
    QFont fixed(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    m_entries->setFont(fixed);
    heading->setFont(fixed);

    m_totalLabel = new QLabel(m_use == Use::Vacations ? QStringLiteral("Vacation Days") : QStringLiteral("Current CEU Total"), this);
    m_totalLabel->setObjectName(QStringLiteral("Label3"));
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("Label4"));
    // Only training (the CEU total) and vacations (the day count) show a total.
    m_totalLabel->setVisible(m_use != Use::Incidents);
    m_total->setVisible(m_use != Use::Incidents);

    m_add = button(QStringLiteral("&Add New"), QStringLiteral("Command3D1"));
    m_delete = button(QStringLiteral("&Delete"), QStringLiteral("SSCommand1"));
    QPushButton *exit = button(QStringLiteral("&Exit"), QStringLiteral("Command3D3"));
    QPushButton *help = helpButton(QStringLiteral("SSCommand9"));
    // Delete starts disabled; `refill` enables it whenever at least one entry is listed.
    m_delete->setEnabled(false);

    auto *grid = new QGridLayout;
    grid->addWidget(peopleLabel, 0, 0);
    grid->addWidget(heading, 0, 1);
    grid->addWidget(m_people, 1, 0);
    grid->addWidget(m_entries, 1, 1);
    auto *totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(m_totalLabel);
    totals->addWidget(m_total);
    grid->addLayout(totals, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *each : {m_add, m_delete, exit, help})
        buttons->addWidget(each);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Every change of the chosen person rereads the entries with none preselected.
    connect(m_people, &QListWidget::currentRowChanged, this, [this] { refill(); });
    connect(m_entries, &QListWidget::itemActivated, this, &IncidentList::openEntry);
    connect(m_add, &QPushButton::clicked, this, &IncidentList::addNew);
    connect(m_delete, &QPushButton::clicked, this, &IncidentList::deleteEntry);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    guarded([&] {
        for (const ListEntry &person : engine().people()) {
            auto *item = new QListWidgetItem(person.text, m_people);
            item->setData(idRole, person.id);
        }
    });
    // Selecting the requested person fires currentRowChanged and with it a refill; if several rows
    // match, the last one ends selected. The explicit `refill` below also covers the case where no
    // row gets selected.
    const std::optional<qint64> wanted = request.personId(request.servedPerson());
    for (int row = 0; wanted && row < m_people->count(); ++row) {
        if (m_people->item(row)->data(idRole).toLongLong() == *wanted)
            m_people->setCurrentRow(row);
    }
    refill();
}

// nullopt when no person row is selected.
std::optional<qint64> IncidentList::chosenPerson() const
{
    const QListWidgetItem *item = m_people->currentItem();
    return item ? std::optional<qint64>(item->data(idRole).toLongLong()) : std::nullopt;
}

QString IncidentList::chosenName() const
{
    return m_people->currentItem() ? m_people->currentItem()->text() : QString();
}

// Starts from an empty entry list each time. Without a chosen person the total is cleared and
// Delete ends up disabled.
void IncidentList::refill(qint64 number)
{
    m_entries->clear();
    const std::optional<qint64> person = chosenPerson();
    m_add->setEnabled(true);
    if (person) {
        guarded([&] {
            const Incidents book = engine();
            switch (m_use) {
            case Use::Incidents:
                for (const Incident &incident : book.incidentsOf(*person)) {
                    auto *item = new QListWidgetItem(Incidents::entryText(incident), m_entries);
                    item->setData(idRole, incident.number);
                }
                break;
            case Use::Training: {
                const QList<TrainingCourse> courses = book.coursesOf(*person);
                for (const TrainingCourse &course : courses) {
                    // Each course line is the date right-aligned in 10 characters, then the CEU
                    // with two decimals right-aligned in 6, then the expiration; a CEU of 1.5
                    // shows as "  1.50".
                    auto *item = new QListWidgetItem(
                        QStringLiteral("%1  %2  %3").arg(shownDate(course.date), 10)
                            .arg(QString::number(course.ceu, 'f', 2), 6).arg(shownDate(course.expiration)),
                        m_entries);
                    item->setData(idRole, course.number);
                    item->setData(dateRole, course.date);
                }
                // The total is what `currentCeuTotal` makes of the listed courses for today's
                // date, shown with two decimals.
                m_total->setText(QString::number(Incidents::currentCeuTotal(courses, session().clock.today()), 'f', 2));
                break;
            }
            case Use::Vacations: {
                // Vacation days come from `vacationsOf` for today, and the total is the number of
                // days listed.
                const QList<QDate> days = book.vacationsOf(*person, session().clock.today());
                for (QDate day : days) {
                    auto *item = new QListWidgetItem(shownDate(day), m_entries);
                    item->setData(dateRole, day);
                }
                m_total->setText(QString::number(days.size()));
                break;
            }
            }
        });
    } else {
        m_total->clear();
    }
    // After a refill, the entry carrying `number` is selected. A 0 selects none, and so does a
    // number that no entry carries.
    for (int row = 0; number != 0 && row < m_entries->count(); ++row) {
        if (m_entries->item(row)->data(idRole).toLongLong() == number)
            m_entries->setCurrentRow(row);
    }
    m_delete->setEnabled(m_entries->count() > 0);
}

// Opens the add window that fits the use, for the chosen person; with no person chosen it only
// asks the user to pick someone.
void IncidentList::addNew()
{
    const std::optional<qint64> person = chosenPerson();
    if (!person) {
        prompter().information(QStringLiteral("Please select someone first, then click Add Incident again."));
        return;
    }
    WindowRequest add = WindowRequest::toAdd();
    add.setPerson({request().servedPerson(), *person});
    switch (m_use) {
    case Use::Incidents:
        add.title = QStringLiteral("Add New Incident");
        // IncidentDetails opens modeless and refills this list itself when it saves a new
        // incident, prints or closes.
        windows().open(window::IncidentDetails, add);
        return;
    case Use::Training:
        windows().openModal(window::TrainingDetails, add);
        return;
    case Use::Vacations:
        add.title = QStringLiteral("Set Vacation Dates");
        add.use = CopyUse::Vacation;
        // The vacation picker opens modal with the vacation use. The list rereads when the picker
        // closes, and the connection is made only if a window was returned.
        if (WorkingWindow *picker = windows().openModal(window::CopySchedule, add))
            connect(picker, &WorkingWindow::windowClosed, this, [this] { refill(); });
        return;
    }
}

// Vacation entries open nothing; incidents and courses open their window on the entry's record
// number.
void IncidentList::openEntry(QListWidgetItem *item)
{
    const std::optional<qint64> person = chosenPerson();
    if (!item || !person)
        return;
    WindowRequest show;
    show.setPerson({request().servedPerson(), *person});
    show.recordId = item->data(idRole).toLongLong();
    if (m_use == Use::Incidents) {
        show.title = QStringLiteral("Explore Incident");
        windows().open(window::IncidentDetails, show);
    } else if (m_use == Use::Training) {
        windows().openModal(window::TrainingDetails, show);
    }
}

// Asks for confirmation with text built from the selected entry and removes it through a fresh
// `Incidents`. It then refills with nothing selected, whether or not the user confirmed.
void IncidentList::deleteEntry()
{
    QListWidgetItem *item = m_entries->currentItem();
    const std::optional<qint64> person = chosenPerson();
    if (!item || !person)
        return;
    const auto confirmed = [this](const QString &text) {
        return prompter().show(Prompter::Icon::Error, QStringLiteral("Delete Record?"), text,
                               Prompter::Buttons::OkCancel)
            == Prompter::Answer::Ok;
    };
    const QString line = QStringLiteral("Are you sure you want to delete");
    guarded([&] {
        Incidents book = engine();
        switch (m_use) {
        case Use::Incidents: {
            // The incident entry text is split at its first tab. The part before it is the
            // initials, shown upper-cased; the part after it is the rest, with runs of white space
            // collapsed to one space.
            const QString initials = item->text().section(QLatin1Char('\t'), 0, 0);
            const QString rest = item->text().section(QLatin1Char('\t'), 1).simplified();
            if (confirmed(line + QLatin1Char('\n') + QStringLiteral("Incident by ") + initials.toUpper()
                          + QStringLiteral(" on ") + rest + QStringLiteral(" for") + QLatin1Char('\n') + chosenName()))
                book.remove(item->data(idRole).toLongLong());
            break;
        }
        case Use::Training: {
            // The course line is split on spaces back into date, CEU and expiration; `value` gives
            // an empty string for any part that is missing.
            const QStringList parts = item->text().simplified().split(QLatin1Char(' '));
            if (confirmed(line + QLatin1Char('\n') + QStringLiteral("Training on ") + parts.value(0)
                          + QStringLiteral(" for ") + parts.value(1) + QStringLiteral(" CEU's that expires ")
                          + parts.value(2) + QLatin1Char('\n')))
                book.removeCourse(item->data(idRole).toLongLong());
            break;
        }
        case Use::Vacations:
            // A vacation is removed by person and date. If the user confirmed and `removeVacation`
            // returns false, "Record not found" is shown.
            if (confirmed(QStringLiteral("Are you sure you want to delete the vacation on ") + item->text())
                && !book.removeVacation(*person, item->data(dateRole).toDate()))
                prompter().show(Prompter::Icon::Error, QStringLiteral("Delete Record"), QStringLiteral("Record not found"));
            break;
        }
    });
    refill();
}

// Built fresh on each call, as in IncidentDetails.
Incidents IncidentList::engine() const
{
    return Incidents(session().dataFolder, request().servedPerson());
}

} // namespace ketora
