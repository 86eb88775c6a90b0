/*
 * Builds and runs the window for one incident of a child or an employee. The constructor lays out
 * the boxes and, when the request names a stored incident, fills them from `Incidents`; a new
 * incident starts at the clock's current date and time instead. `save` checks the boxes and then
 * adds or updates the record through a fresh `Incidents` from `engine`. After the first add the
 * window keeps the new number, switches to explore mode, and later saves update that record.
 * Saving a new incident, printing and an accepted close each call `refillList`, which has an open
 * `IncidentList` reread its entries and select this incident.
 */
#include "records/windows/IncidentDetails.h"

#include "records/windows/IncidentList.h"
#include "records/windows/RecordBoxes.h"
#include "records/windows/RecordsWindowNames.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/WindowManager.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace ketora {

namespace {

// Creates a line box owned by `parent`, named for lookup and limited to `maxLength` characters: 4
// for the initials and 64 for each problem and resolution line.
QLineEdit *lineBox(QWidget *parent, const QString &objectName, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setMaxLength(maxLength);
    return box;
}

} // namespace

// `m_person` is the served person's id from the request, or 0 when it names none. `m_number` is 0
// for an add request even if that request carries a recordId, and that 0 marks the window as
// adding everywhere below.
IncidentDetails::IncidentDetails(Session &session, Prompter &prompter, WindowManager &windows,
                                 const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("IncidentDetails"), session, prompter, windows, request, parent),
      m_person(request.personId(request.servedPerson()).value_or(0)),
      m_number(request.adds() ? 0 : request.recordId.value_or(0))
{
    setWindowTitle(m_number == 0 ? QStringLiteral("Add New Incident") : QStringLiteral("Explore Incident"));
    auto *personLabel = new QLabel(request.servedPerson().noun(), this);
    personLabel->setObjectName(QStringLiteral("Label8"));
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("Label5"));
    m_placeLabel = new QLabel(QStringLiteral("Incident #"), this);
    m_placeLabel->setObjectName(QStringLiteral("Label10"));
    m_place = new QLabel(this);
    m_place->setObjectName(QStringLiteral("Label7"));
    m_initialsBox = lineBox(this, QStringLiteral("MaskedEdit4"), 4);
    m_initialsBox->setFixedWidth(60);
    m_initials = new QLabel(this);
    m_initials->setObjectName(QStringLiteral("Label11"));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("Combo1"));
    m_type->setEditable(true);
    // The type list offers the stored types but starts with none selected; because it is editable,
    // any other text of up to 64 characters can be typed.
    m_type->addItems(engine().incidentTypes());
    m_type->setCurrentIndex(-1);
    m_type->lineEdit()->setMaxLength(64);
    m_date = new DateBox(this, QStringLiteral("MaskedEdit1"));
    m_time = new TimeBox(this, QStringLiteral("MaskedEdit2"));
    // The boxes hold the problem lines first and then the resolution lines. Indices below
    // Incident::problemLines go under "Problem:" and the rest under "Resolution:"; `save` and
    // `showIncident` use the same indices.
    for (int line = 0; line < int(m_lines.size()); ++line) {
        m_lines[line] = lineBox(this, QStringLiteral("MaskedEdit5_%1").arg(line), 64);
        m_lines[line]->setMinimumWidth(440);
    }

    auto *top = new QHBoxLayout;
    top->addWidget(personLabel);
    top->addWidget(m_name, 1);
    top->addWidget(m_placeLabel);
    top->addWidget(m_place);
    auto *form = new QFormLayout;
    auto *initialsRow = new QHBoxLayout;
    initialsRow->addWidget(m_initialsBox);
    initialsRow->addWidget(m_initials);
    initialsRow->addStretch();
    form->addRow(QStringLiteral("Initials"), initialsRow);
    form->addRow(QStringLiteral("Incident Type"), m_type);
    auto *when = new QHBoxLayout;
    when->addWidget(m_date);
    when->addSpacing(16);
    when->addWidget(new QLabel(QStringLiteral("Time"), this));
    when->addWidget(m_time);
    when->addStretch();
    form->addRow(QStringLiteral("Date"), when);
    auto *problem = new QVBoxLayout;
    problem->setSpacing(2);
    for (int line = 0; line < Incident::problemLines; ++line)
        problem->addWidget(m_lines[line]);
    auto *resolution = new QVBoxLayout;
    resolution->setSpacing(2);
    for (int line = Incident::problemLines; line < int(m_lines.size()); ++line)
        resolution->addWidget(m_lines[line]);
    form->addRow(QStringLiteral("Problem:"), problem);
    form->addRow(QStringLiteral("Resolution:"), resolution);

    const DialogButtons dialog = dialogButtons(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"),
                                               Help::Shown, QStringLiteral("SSCommand9"), AfterSave::Stay);
    m_print = button(QStringLiteral("&Print"), QStringLiteral("SSCommand1"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // The buttons appear in the order Ok, Print, Cancel, Help.
    for (QPushButton *each : {dialog.ok, m_print, dialog.cancel, dialog.help})
        buttons->addWidget(each);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(m_print, &QPushButton::clicked, this, &IncidentDetails::print);

    guarded([&] {
        // The name label takes the text of the people entry whose id matches; with no match it
        // stays empty.
        for (const ListEntry &person : engine().people()) {
            if (person.id == m_person)
                m_name->setText(person.text);
        }
        // If `read` finds nothing, the boxes stay as built, with the initials box still shown
        // under the explore title.
        if (m_number != 0) {
            if (const std::optional<Incident> incident = engine().read(m_number))
                showIncident(*incident);
        }
    });
    // A new incident starts at the clock's current date and time. Printing waits for a number, and
    // the initials label and place stay hidden until a save fills them.
    if (m_number == 0) {
        const QDateTime now = session.clock.now();
        m_date->setDate(now.date());
        m_time->setTime(now.time());
        m_print->setEnabled(false);
        m_initials->hide();
        m_placeLabel->hide();
        m_place->hide();
    }
}

// Once an incident is stored, its initials show as a label in place of the box, so they are not
// typed again; its place in the person's list is shown too.
void IncidentDetails::showIncident(const Incident &incident)
{
    m_initialsBox->hide();
    m_initials->setText(incident.initials);
    m_initials->show();
    m_type->setCurrentText(incident.type);
    m_date->setDate(incident.date);
    m_time->setTime(incident.time);
    for (int line = 0; line < int(m_lines.size()); ++line)
        m_lines[line]->setText(incident.lines[line]);
    showPlace();
}

// Shows this incident's 1-based position among the person's incidents, in the order `incidentsOf`
// returns them; the second of three shows "2". If no entry carries `m_number`, the label keeps its
// old text but is still shown.
void IncidentDetails::showPlace()
{
    const QList<Incident> incidents = engine().incidentsOf(m_person);
    for (int place = 0; place < incidents.size(); ++place) {
        if (incidents[place].number == m_number)
            m_place->setText(QString::number(place + 1));
    }
    m_placeLabel->show();
    m_place->show();
}

// Returns false and changes nothing when a new incident has no initials, or when `accepts` refuses
// the date or time box.
bool IncidentDetails::save()
{
    const bool adding = m_number == 0;
    if (adding && m_initialsBox->text().trimmed().isEmpty()) {
        prompter().information(Incidents::initialsNeededMessage());
        m_initialsBox->setFocus();
        return false;
    }
    if (!accepts(m_date) || !accepts(m_time))
        return false;
    // An empty date box yields an invalid QDate here, and an existing incident is stored with that
    // invalid date as it is.
    const QDate date = m_date->date().value_or(QDate());
    Incident incident;
    incident.number = m_number;
    incident.personId = m_person;
    incident.initials = m_initialsBox->text().trimmed();
    incident.type = m_type->currentText().trimmed();
    // A new incident is dated today when its date box is left empty.
    incident.date = date.isValid() || !adding ? date : session().clock.today();
    // An empty time box stores an invalid QTime.
    incident.time = m_time->time().value_or(QTime());
    for (int line = 0; line < int(m_lines.size()); ++line)
        incident.lines[line] = m_lines[line]->text();
    // `add` returns the new number. Keeping it in `m_number` makes the next save update this same
    // record.
    if (adding)
        m_number = engine().add(incident);
    else
        engine().update(incident);
    // Switches the window to the explore layout the constructor gives a stored incident, rereads
    // the place, and has an open list select the new incident.
    if (adding) {
        setWindowTitle(QStringLiteral("Explore Incident"));
        m_initials->setText(incident.initials);
        m_initialsBox->hide();
        m_initials->show();
        m_print->setEnabled(true);
        guarded([&] { showPlace(); });
        refillList();
    }
    return true;
}

void IncidentDetails::print()
{
    // Before the first save there is no stored incident to print.
    if (m_number == 0)
        return;
    refillList();
    // The report file depends on whether employees or children are served. The selection limits
    // the report to this incident, for example {Incident.IncidentNumber}=12 for incident 12, and
    // the request is left in the session for `showReport`.
    ReportRequest report;
    report.reportFile = request().servedPerson().isEmployee() ? QStringLiteral("EmpIncidentHistory.rpt")
                                                                : QStringLiteral("IncidentHistory.rpt");
    report.reportTitle = QStringLiteral("Incident History");
    report.reportCaption = report.reportTitle;
    report.reportSelection = QStringLiteral("{Incident.IncidentNumber}=%1").arg(m_number);
    session().report = report;
    windows().showReport();
}

void IncidentDetails::refillList()
{
    // Does nothing when no window registered as IncidentList is open or the one found is not an
    // `IncidentList`. Otherwise the list rereads and selects `m_number`, so a 0 selects nothing.
    if (auto *list = qobject_cast<IncidentList *>(windows().find(window::IncidentList)))
        list->refill(m_number);
}

void IncidentDetails::closeEvent(QCloseEvent *event)
{
    EditingWindow::closeEvent(event);
    // The list is refilled only when the base class accepted the close.
    if (event->isAccepted())
        refillList();
}

// A new `Incidents` is made on every call, from the session's data folder and the kind of person
// served.
Incidents IncidentDetails::engine() const
{
    return Incidents(session().dataFolder, request().servedPerson());
}

} // namespace ketora
