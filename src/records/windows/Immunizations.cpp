/*
 * Immunizations edits one owner's fifty immunization dates (ten vaccines of five doses each), and
 * ImmuSelect is the modal helper behind Log Actions. The constructor loads vaccine names, owner
 * names and stored dates, unless closeWithoutOwner shuts the window first. Edits set m_unsaved,
 * which closeEvent checks before letting changes go. openLogActions fills ImmuSelect with the
 * shown names and connects its actionsChosen to logDate, which puts the date into each chosen
 * vaccine's first blank dose. save checks every box, then writes all fifty through HealthRecords.
 */
#include "records/windows/Immunizations.h"

#include "base/Dates.h"
#include "records/windows/HealthWindows.h"
#include "records/windows/RecordsWindowNames.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/WindowRequestText.h"
#include "shell/framework/WindowManager.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ketora {

namespace {

// A vaccine without a name shows ten blanks, as its row label always has.
QString vaccineLabel(const QString &name)
{
    return name.trimmed().isEmpty() ? QString(10, QLatin1Char(' ')) : name;
}

} // namespace

Immunizations::Immunizations(Session &session, Prompter &prompter, WindowManager &windows,
                             const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("Immunizations"), session, prompter, windows, request, parent),
      m_owner(healthwindows::ownerOf(request))
{
    auto *grid = new QGridLayout;
    const char *const heads[] = {"Booster", "First", "Second", "Third", "Fourth", "Fifth"};
    for (int column = 0; column < 6; ++column) {
        auto *head = new QLabel(QLatin1String(heads[column]), this);
        head->setStyleSheet(QStringLiteral("font-weight: bold"));
        grid->addWidget(head, 0, column, column == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
    }
    for (int vaccine = 0; vaccine < 10; ++vaccine) {
        m_vaccines[vaccine] = new QLabel(QStringLiteral("DPT or TD"), this);
        m_vaccines[vaccine]->setObjectName(QStringLiteral("Label8_%1").arg(vaccine));
        m_vaccines[vaccine]->setMinimumWidth(110);
        grid->addWidget(m_vaccines[vaccine], vaccine + 1, 0);
        for (int dose = 0; dose < 5; ++dose) {
            const int index = 5 * vaccine + dose;
            auto *box = new DateBox(this, QStringLiteral("MaskedEdit1_%1").arg(index));
            healthwindows::greyWhileFocused(box);
            // Only typing emits textEdited; dates set by code do not, which is why logDate sets
            // the flag itself.
            connect(box, &QLineEdit::textEdited, this, [this] { m_unsaved = true; });
            m_boxes[index] = box;
            grid->addWidget(box, vaccine + 1, dose + 1);
        }
    }
    QHBoxLayout *buttons = dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"), Help::Shown,
                                           QStringLiteral("SSCommand2"));
    QPushButton *log = button(QStringLiteral("&Log Actions"), QStringLiteral("SSCommand1"));
    connect(log, &QPushButton::clicked, this, &Immunizations::openLogActions);
    // Log Actions is put first in the row, before the dialog buttons.
    buttons->insertWidget(0, log);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setWindowTitle(QStringLiteral("Immunizations for"));
    // This is connected before the owner check, so even a window closing for want of an owner
    // hands back the waiting list.
    connect(this, &WorkingWindow::windowClosed, this,
            [this] { healthwindows::returnToWaitingList(this->session(), this->request()); });

    if (healthwindows::closeWithoutOwner(this, prompter, m_owner))
        return;
    QStringList names;
    std::optional<OwnerNames> owner;
    std::optional<ImmunizationDates> stored;
    guarded([&] {
        names = HealthSetup(session.dataFolder).boosterNames(m_owner.kind);
        const HealthRecords records(session.dataFolder, m_owner);
        owner = records.ownerNames();
        stored = records.immunizations();
    });
    // If no owner names were loaded, the title stays the plain base text; if no dates were loaded,
    // every box stays empty.
    setWindowTitle(healthwindows::caption(QStringLiteral("Immunizations for"), owner, true));
    for (int vaccine = 0; vaccine < 10; ++vaccine)
        m_vaccines[vaccine]->setText(vaccineLabel(names.value(vaccine)));
    if (stored) {
        for (int index = 0; index < 50; ++index)
            m_boxes[index]->setDate((*stored)[index]);
    }
    // Reset so that the state just loaded counts as unchanged.
    m_unsaved = false;
}

QString Immunizations::cancelQuestion()
{
    return QStringLiteral("Cancel saving new dates - are you sure?");
}

void Immunizations::logDate(const QString &date, const QList<int> &vaccines)
{
    // An empty date logs nothing.
    if (date.isEmpty())
        return;
    // Each chosen vaccine gets the date once, in its first blank dose, and a vaccine with all five
    // doses filled is skipped. For example, with doses 1 and 2 filled the date goes into dose 3,
    // index 5*vaccine+2.
    for (int vaccine : vaccines) {
        for (int dose = 0; dose < 5; ++dose) {
            DateBox *box = m_boxes[5 * vaccine + dose];
            if (box->isBlank()) {
                box->setText(date);
                m_unsaved = true;
                break;
            }
        }
    }
}

bool Immunizations::save()
{
    // Every box is checked before anything is stored: one mistyped date must not cost the
    // owner the dates already on file.
    ImmunizationDates dates;
    for (int index = 0; index < 50; ++index) {
        // A date shown as loaded keeps its stored century; a typed one is read in the
        // two-digit year window.
        if (!accepts(m_boxes[index]))
            return false;
        // A blank box is stored as a null QDate.
        dates[index] = m_boxes[index]->date().value_or(QDate());
    }
    HealthRecords(session().dataFolder, m_owner).saveImmunizations(dates);
    m_unsaved = false;
    return true;
}

void Immunizations::closeEvent(QCloseEvent *event)
{
    // The question is skipped while the program is ending and when nothing changed; answering no
    // keeps the window open.
    if (m_unsaved && session().windowRequest != requesttext::programEnding
        && !prompter().askYesNo(cancelQuestion(), Prompter::defaultTitle(), Prompter::Icon::Error)) {
        event->ignore();
        return;
    }
    EditingWindow::closeEvent(event);
}

void Immunizations::openLogActions()
{
    // If openModal returns nothing or another kind of window, the cast gives null and nothing is
    // logged.
    auto *select = qobject_cast<ImmuSelect *>(windows().openModal(window::ImmuSelect, request()));
    if (!select)
        return;
    QStringList names;
    // Names are taken from the labels as shown, so an unnamed vaccine passes ten spaces, which
    // ImmuSelect trims and hides.
    for (const QLabel *label : m_vaccines)
        names.append(label->text());
    select->showVaccines(names);
    connect(select, &ImmuSelect::actionsChosen, this, &Immunizations::logDate);
}

ImmuSelect::ImmuSelect(Session &session, Prompter &prompter, WindowManager &windows, const WindowRequest &request,
                       QWidget *parent)
    : EditingWindow(QStringLiteral("ImmuSelect"), session, prompter, windows, request, parent)
{
    m_date = new DateBox(this, QStringLiteral("MaskEdBox1"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Date of Action:"), m_date);
    auto *frame = new QGroupBox(QStringLiteral("Select Action:"), this);
    auto *grid = new QGridLayout(frame);
    for (int vaccine = 0; vaccine < 10; ++vaccine) {
        QCheckBox *box = new QCheckBox(frame);
        box->setObjectName(QStringLiteral("SSCheck1_%1").arg(vaccine));
        // Ticking a vaccine while the date is blank is undone at once, a warning is shown and the
        // focus moves to the date; unticking is never stopped.
        connect(box, &QCheckBox::toggled, this, [this, box](bool ticked) {
            if (!ticked || !m_date->isBlank())
                return;
            box->setChecked(false);
            this->prompter().warning(dateFirstMessage());
            m_date->setFocus();
        });
        m_vaccines[vaccine] = box;
        // Ten boxes in two columns of five: vaccine 7 sits at row 2, column 1.
        grid->addWidget(box, vaccine % 5, vaccine / 5);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(frame);
    layout->addLayout(dialogButtonRow(QStringLiteral("SSCommand1"), QStringLiteral("SSCommand2"), Help::None));
    setWindowTitle(QStringLiteral("Select Actions"));
    m_date->setFocus();
}

QString ImmuSelect::dateFirstMessage()
{
    return QStringLiteral("You must first enter a date.");
}

void ImmuSelect::showVaccines(const QStringList &names)
{
    for (int vaccine = 0; vaccine < 10; ++vaccine) {
        const QString name = names.value(vaccine);
        m_vaccines[vaccine]->setText(name.trimmed());
        // An unnamed vaccine's box is hidden, and save skips hidden boxes even if one was ticked
        // before.
        m_vaccines[vaccine]->setVisible(!name.trimmed().isEmpty());
    }
    m_date->setFocus();
}

bool ImmuSelect::save()
{
    QList<int> chosen;
    for (int vaccine = 0; vaccine < 10; ++vaccine) {
        if (!m_vaccines[vaccine]->isHidden() && m_vaccines[vaccine]->isChecked())
            chosen.append(vaccine);
    }
    // A date goes in with its four-digit year; anything else as typed, and the immunization
    // window checks it when it saves.
    const std::optional<QDate> date = m_date->date();
    // A valid date is sent in month/day/year form; otherwise the box's shown text is sent, and
    // logDate ignores it only when it is empty.
    Q_EMIT actionsChosen(date ? dates::format(*date, dates::DateText::MonthDayYear) : m_date->shownText(), chosen);
    return true;
}

} // namespace ketora
