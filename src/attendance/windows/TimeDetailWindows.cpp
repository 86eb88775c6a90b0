/*
 * Builds the two detail windows for a single clock event picked in the times window. A shared base
 * looks the event up and shows its time, its date within its month, its direction and who entered
 * it. Two subclasses add either the child's billing lists or the employee's six classroom lists.
 * Each list is a combo box of names with their numbers as item data, preset from the stored event
 * fields and read back with chosenNumber. On OK, save copies the event and the edited time, date
 * and direction into an EventDetailsChange, lets the subclass add its lists through fillChange,
 * and hands it to saveEventDetails. If the event was not found at opening, OK is disabled and save
 * stores nothing.
 */
#include "attendance/windows/TimeDetailWindows.h"

#include "base/ClockTime.h"
#include "base/Dates.h"
#include "rates/RateSetup.h"
#include "records/ListsEngine.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ketora {

namespace {

// Turns classroom or program groups into name and id pairs for numberList, with the id as the item
// data.
QList<QPair<QString, qint64>> groupEntries(const QList<GroupEntry> &groups)
{
    QList<QPair<QString, qint64>> entries;
    for (const GroupEntry &group : groups)
        entries.append({group.name, group.id});
    return entries;
}

// A billing type's number is its position in this list, from 0 for Hourly to 5 for Progressive.
// The fourth entry is named Semimonthly or Biweekly depending on the center's setting, but its
// number stays 3 either way.
QList<QPair<QString, qint64>> billingTypeEntries(bool semiMonthly)
{
    const QStringList names{QStringLiteral("Hourly"), QStringLiteral("Daily"), QStringLiteral("Weekly"),
                            semiMonthly ? QStringLiteral("Semimonthly") : QStringLiteral("Biweekly"),
                            QStringLiteral("Monthly"), QStringLiteral("Progressive")};
    QList<QPair<QString, qint64>> entries;
    for (int type = 0; type < names.size(); ++type)
        entries.append({names[type], type});
    return entries;
}

// Gives nullopt when there is no event or the field is null, so the list starts with nothing
// chosen rather than with the entry numbered 0.
std::optional<qint64> storedNumber(const std::optional<ClockEvent> &event, const QString &field)
{
    if (!event || event->row.isNull(field))
        return std::nullopt;
    return event->row.integer(field);
}

void selectNumber(QComboBox *list, std::optional<qint64> number)
{
    // findData returns -1 when the number is not among the entries, so an unknown stored number
    // also leaves the list with nothing chosen.
    list->setCurrentIndex(number ? list->findData(*number) : -1);
}

} // namespace

// When the request carries no id for this kind of person, the id is 0.
TimeDetailWindow::TimeDetailWindow(const QString &name, Person kind, Session &session,
                                   Prompter &prompter, WindowManager &windows,
                                   const WindowRequest &request, QWidget *parent)
    : EditingWindow(name, session, prompter, windows, request, parent)
    , m_person{kind, request.personId(kind).value_or(0)}
{
    // The event is found by person, date, direction and time from the request. If it is no longer
    // on file, m_event stays empty and finishLayout reports it.
    guarded([&] {
        m_event = findClockEvent(session.dataFolder, m_person, request.date,
                                 request.arrival ? Direction::In : Direction::Out, request.time);
    });

    m_time = new TimeBox(this, QStringLiteral("MaskedEdit2"));
    m_time->setTime(request.time);
    holdsField(m_time, QStringLiteral("Time"));
    m_date = new QComboBox(this);
    m_date->setObjectName(QStringLiteral("Combo2"));
    // The date list holds every day of the request's month, each with its QDate as item data; for
    // a June date that is days 1 to 30. The loop stops once addDays crosses into the next month.
    const QDate first(request.date.year(), request.date.month(), 1);
    for (QDate day = first; day.isValid() && day.month() == first.month(); day = day.addDays(1))
        m_date->addItem(dates::format(day, dates::DateText::MonthDayYear), day);
    m_date->setCurrentIndex(m_date->findData(request.date));
    auto *directions = new QGroupBox(this);
    auto *directionRow = new QHBoxLayout(directions);
    m_in = option(directions, QStringLiteral("Option3D1_0"), QStringLiteral("Time in"));
    m_out = option(directions, QStringLiteral("Option3D1_1"), QStringLiteral("Time out"));
    directionRow->addWidget(m_in);
    directionRow->addWidget(m_out);
    (request.arrival ? m_in : m_out)->setChecked(true);
    m_signer = new QLabel(this);
    m_signer->setObjectName(QStringLiteral("Label2"));
    // The signer line is filled only when the event was found.
    if (m_event)
        m_signer->setText(signerLabel(kind, m_event->signerType));

    // A child's event stays where the time clock or the times window put it.
    const bool movable = kind.isEmployee();
    // For children these boxes are disabled, but save still reads them and sends the values they
    // were opened with.
    m_time->setEnabled(movable);
    m_date->setEnabled(movable);
    directions->setEnabled(movable);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Time:"), m_time);
    form->addRow(QStringLiteral("Date:"), m_date);
    form->addRow(directions);
    form->addRow(m_signer);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
}

QComboBox *TimeDetailWindow::numberList(const QString &objectName,
                                        const QList<QPair<QString, qint64>> &entries,
                                        std::optional<qint64> chosen)
{
    auto *list = new QComboBox(this);
    list->setObjectName(objectName);
    list->setMinimumWidth(180);
    for (const auto &[text, number] : entries)
        list->addItem(text, number);
    // The entries are added before the selection, so findData can locate the chosen number.
    selectNumber(list, chosen);
    return list;
}

std::optional<qint64> TimeDetailWindow::chosenNumber(const QComboBox *list)
{
    // Index -1 means nothing is chosen, and the field goes into the change as nullopt.
    if (list->currentIndex() < 0)
        return std::nullopt;
    return list->currentData().toLongLong();
}

void TimeDetailWindow::finishLayout(QLayout *ownRows)
{
    // The base constructor gave this window a QVBoxLayout, so the cast holds. Each subclass calls
    // this last in its constructor, so its rows sit under the event's boxes and above the buttons.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->addLayout(ownRows);
    layout->addLayout(dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"),
                                      Help::None));
    // This check comes after the button row is built, because okButton is what gets disabled.
    if (!m_event) {
        prompter().error(QStringLiteral("This time is no longer on file; the times are listed again."));
        okButton()->setEnabled(false);
    }
}

bool TimeDetailWindow::save()
{
    // Without an event there is nothing to change, and the function returns false without storing
    // anything.
    if (!m_event)
        return false;
    EventDetailsChange change;
    change.person = m_person;
    // The change carries the event as it was found alongside the edited date, time and direction,
    // so saveEventDetails sees both the old and the new values.
    change.event = *m_event;
    change.date = m_date->currentData().toDate();
    change.timeText = m_time->text();
    change.direction = m_in->isChecked() ? Direction::In : Direction::Out;
    change.mode = session().userMode;
    // The subclass adds its own fields last, on top of the shared ones.
    fillChange(change);
    saveEventDetails(session().dataFolder, change);
    return true;
}

TimeInfo::TimeInfo(Session &session, Prompter &prompter, WindowManager &windows,
                   const WindowRequest &request, QWidget *parent)
    : TimeDetailWindow(QStringLiteral("TimeInfo"), Person::child(), session, prompter, windows,
                       request, parent)
{
    setWindowTitle(QStringLiteral("Auxillary Time Information"));
    QList<GroupEntry> classrooms;
    QList<GroupEntry> programs;
    // If reading the groups fails, classrooms and programs stay empty and their lists show
    // nothing.
    guarded([&] {
        const ListsEngine groups(session.dataFolder);
        classrooms = groups.classrooms();
        programs = groups.programs();
    });
    const auto types = billingTypeEntries(session.center.useSemiMonthly);
    // m_lists holds, by index: 0 class, 1 program, 2 parent billing type, 3 parent rate table, 4
    // subsidy billing type and 5 subsidy rate table. The two rate-table lists start empty, and
    // fillRates fills them.
    m_lists[0] = numberList(QStringLiteral("Combo1_0"), groupEntries(classrooms), storedNumber(event(), QStringLiteral("Class")));
    m_lists[1] = numberList(QStringLiteral("Combo1_1"), groupEntries(programs), storedNumber(event(), QStringLiteral("Program")));
    m_lists[2] = numberList(QStringLiteral("Combo1_2"), types, storedNumber(event(), QStringLiteral("BillTypeRate")));
    m_lists[3] = numberList(QStringLiteral("Combo1_3"), {}, std::nullopt);
    m_lists[4] = numberList(QStringLiteral("Combo1_4"), types, storedNumber(event(), QStringLiteral("BillTypeSub")));
    m_lists[5] = numberList(QStringLiteral("Combo1_5"), {}, std::nullopt);
    // These run after the type lists are preset from the event, so the rate tables offered belong
    // to the stored types and the stored rate and subsidy are chosen.
    fillRates(0, storedNumber(event(), QStringLiteral("Rate")));
    fillRates(1, storedNumber(event(), QStringLiteral("Subsidy")));
    // Choosing a billing type lists that type's rate tables.
    connect(m_lists[2], &QComboBox::activated, this, [this] { fillRates(0, std::nullopt); });
    connect(m_lists[4], &QComboBox::activated, this, [this] { fillRates(1, std::nullopt); });

    const QStringList captions{QStringLiteral("Class:"), QStringLiteral("Program:"),
                               QStringLiteral("Parent billing type:"), QStringLiteral("Parent rate table:"),
                               QStringLiteral("Subsidy billing type:"), QStringLiteral("Subsidy rate table:")};
    auto *rows = new QFormLayout;
    for (int i = 0; i < 6; ++i)
        rows->addRow(captions[i], m_lists[i]);
    finishLayout(rows);
}

void TimeInfo::fillRates(int side, std::optional<qint64> chosen)
{
    // Side 0 is the parent, which uses lists 2 and 3; any other side is the subsidy, which uses
    // lists 4 and 5.
    QComboBox *types = m_lists[side == 0 ? 2 : 4];
    QComboBox *rates = m_lists[side == 0 ? 3 : 5];
    // The list is cleared first, so a type with no matching BillingType leaves the rate table
    // empty.
    rates->clear();
    const std::optional<qint64> stored = chosenNumber(types);
    if (const std::optional<BillingType> type = stored ? billingTypeOf(*stored) : std::nullopt) {
        guarded([&] {
            const RateSetup setup(session().dataFolder, side == 0 ? Side::Parent : Side::Subsidy);
            // Each rate goes in by name, with its number as the item data.
            for (const RateEntry &rate : setup.list(*type))
                rates->addItem(rate.name, rate.number);
        });
    }
    // The number is selected after the fill; if it is not among the rates, nothing is chosen.
    selectNumber(rates, chosen);
}

void TimeInfo::fillChange(EventDetailsChange &change) const
{
    // A list with nothing chosen gives nullopt for its field.
    change.billing.classroom = chosenNumber(m_lists[0]);
    change.billing.program = chosenNumber(m_lists[1]);
    change.billing.rateType = chosenNumber(m_lists[2]);
    change.billing.rate = chosenNumber(m_lists[3]);
    change.billing.subsidyType = chosenNumber(m_lists[4]);
    change.billing.subsidy = chosenNumber(m_lists[5]);
}

TimeEmpInfo::TimeEmpInfo(Session &session, Prompter &prompter, WindowManager &windows,
                         const WindowRequest &request, QWidget *parent)
    : TimeDetailWindow(QStringLiteral("TimeEmpInfo"), Person::employee(), session, prompter,
                       windows, request, parent)
{
    setWindowTitle(QStringLiteral("Auxillary Employee Time Information"));
    QList<GroupEntry> classrooms;
    // The classrooms are read once and shared by all six lists.
    guarded([&] { classrooms = ListsEngine(session.dataFolder).classrooms(); });
    auto *rows = new QFormLayout;
    for (int i = 0; i < 6; ++i) {
        // Fields Class1 to Class6 map to lists 0 to 5; for example, list 2 reads Class3.
        const QString field = QStringLiteral("Class%1").arg(i + 1);
        m_classrooms[i] = numberList(QStringLiteral("Combo1_%1").arg(i), groupEntries(classrooms),
                                     storedNumber(event(), field));
        rows->addRow(QStringLiteral("Class #%1:").arg(i + 1), m_classrooms[i]);
    }
    finishLayout(rows);
}

void TimeEmpInfo::fillChange(EventDetailsChange &change) const
{
    // All six classroom slots are set, each as nullopt where nothing is chosen.
    for (int i = 0; i < 6; ++i)
        change.classrooms[i] = chosenNumber(m_classrooms[i]);
}

} // namespace ketora
