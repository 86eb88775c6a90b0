/*
 * Two windows over CheckLists for the request's served person. CheckList shows each item name from
 * the setup with a tick and a date for one owner; items with no name are disabled, and ticked and
 * dateChanged keep tick and date in step. CheckListSetup edits the item names. Both place items in
 * columns of fifteen rows, and an accepted close of the setup window sets the session's employee
 * mode from the Lists window's tab.
 */
#include "records/windows/CheckListWindows.h"

#include "records/ListsEngine.h"
#include "records/windows/RecordBoxes.h"
#include "records/windows/RecordsWindowNames.h"
#include "shell/framework/Session.h"
#include "shell/framework/ListsWindowApi.h"
#include "shell/framework/WindowManager.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ketora {

namespace {

// Items fill one column group top to bottom, then continue in the next.
constexpr int rowsPerColumn = 15;

} // namespace

// The owner is the request's id for its served person, or 0 when there is none; save() then stores
// nothing.
CheckList::CheckList(Session &session, Prompter &prompter, WindowManager &windows,
                     const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("CheckList"), session, prompter, windows, request, parent),
      m_owner(request.personId(request.servedPerson()).value_or(0))
{
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    for (int item = 0; item < checkListSize; ++item) {
        m_names[item] = new QLabel(this);
        m_names[item]->setObjectName(QStringLiteral("Label8_%1").arg(item));
        m_names[item]->setMinimumWidth(210);
        m_ticks[item] = new QCheckBox(this);
        m_ticks[item]->setObjectName(QStringLiteral("Check1_%1").arg(item));
        m_dates[item] = new DateBox(this, QStringLiteral("MaskEdBox1_%1").arg(item));
        m_dates[item]->setOwnMessage(invalidDateMessage());
        // Each item takes three grid columns (tick, name, date); e.g. item 20 goes to row 20 % 15
        // = 5, grid column (20 / 15) * 3 = 3.
        const int row = item % rowsPerColumn;
        const int column = (item / rowsPerColumn) * 3;
        grid->addWidget(m_ticks[item], row, column);
        grid->addWidget(m_names[item], row, column + 1);
        grid->addWidget(m_dates[item], row, column + 2);
        connect(m_ticks[item], &QCheckBox::clicked, this, [this, item] { ticked(item); });
        // textEdited, unlike textChanged, is not sent for text set by code, so loading the stored
        // dates does not rerun dateChanged.
        connect(m_dates[item], &QLineEdit::textEdited, this, [this, item] { dateChanged(item); });
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(dialogButtonRow());

    QString person;
    guarded([&] {
        const CheckListNames names = engine().names();
        const CheckListItems items = engine().items(m_owner);
        for (int item = 0; item < checkListSize; ++item) {
            const bool named = !names[item].isEmpty();
            // An unnamed item shows ten spaces so its label keeps its size, and its tick and date
            // are disabled; its stored tick and date are still loaded.
            m_names[item]->setText(named ? names[item] : QString(10, QLatin1Char(' ')));
            m_ticks[item]->setEnabled(named);
            m_dates[item]->setEnabled(named);
            m_ticks[item]->setChecked(items[item].done);
            m_dates[item]->setDate(items[item].date);
        }
        // An employee's checklist is titled with the name; a child's with none.
        const QList<ListEntry> people = request.servedPerson().isEmployee()
            ? ListsEngine(session.dataFolder).employees()
            : QList<ListEntry>{};
        for (const ListEntry &entry : people) {
            if (entry.id == m_owner)
                person = entry.text;
        }
    });
    // For a child, or an employee id not in the list, the title is just "Checklist for ".
    setWindowTitle(QStringLiteral("Checklist for ") + person.trimmed());
}

// Ticking an undated item dates it today and unticking a dated one clears the date; a tick on an
// already dated item leaves the date alone.
void CheckList::ticked(int item)
{
    DateBox *date = m_dates[item];
    if (m_ticks[item]->isChecked() && date->isBlank())
        date->setDate(session().clock.today());
    else if (!m_ticks[item]->isChecked() && !date->isBlank())
        date->clear();
    // A dated row sends the user on to the next row's date.
    DateBox *next = date->isBlank() ? date : m_dates[(item + 1) % checkListSize];
    // An unticked row keeps focus on its own date; a dated last item wraps to the first through
    // the modulo.
    next->setFocus();
}

void CheckList::dateChanged(int item)
{
    // Any valid date ticks the item; a blank or invalid date unticks it.
    m_ticks[item]->setChecked(m_dates[item]->date().has_value());
}

bool CheckList::save()
{
    CheckListItems items;
    for (int item = 0; item < checkListSize; ++item) {
        // The first date the box rejects stops the save, and nothing is stored.
        if (!accepts(m_dates[item]))
            return false;
        // An undated item is stored with a null QDate.
        items[item] = {m_ticks[item]->isChecked(), m_dates[item]->date().value_or(QDate())};
    }
    // With no owner the window closes as saved but writes nothing.
    if (m_owner == 0)
        return true;
    engine().saveItems(m_owner, items);
    return true;
}

CheckListSetup::CheckListSetup(Session &session, Prompter &prompter, WindowManager &windows,
                               const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("CheckListSetup"), session, prompter, windows, request, parent)
{
    // The request's title wins; "Checklist Setup" is used only when it is empty.
    setWindowTitle(request.title.isEmpty() ? QStringLiteral("Checklist Setup") : request.title);
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    for (int item = 0; item < checkListSize; ++item) {
        m_names[item] = new QLineEdit(this);
        m_names[item]->setObjectName(QStringLiteral("Text1_%1").arg(item));
        m_names[item]->setMaxLength(CheckLists::maxNameLength);
        m_names[item]->setMinimumWidth(240);
        const int column = (item / rowsPerColumn) * 2;
        grid->addWidget(new QLabel(QString::number(item + 1), this), item % rowsPerColumn, column, Qt::AlignRight);
        grid->addWidget(m_names[item], item % rowsPerColumn, column + 1);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    // This button row has no help button.
    layout->addLayout(dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"), Help::None));
    guarded([&] {
        // Names are kept per served person, so employees and children have separate lists.
        const CheckListNames names = CheckLists(session.dataFolder, request.servedPerson()).names();
        for (int item = 0; item < checkListSize; ++item)
            m_names[item]->setText(names[item]);
    });
}

bool CheckListSetup::save()
{
    CheckListNames names;
    // Blank names are saved as well, and an item with a blank name is disabled in CheckList.
    for (int item = 0; item < checkListSize; ++item)
        names[item] = m_names[item]->text();
    CheckLists(session().dataFolder, request().servedPerson()).saveNames(names);
    return true;
}

void CheckListSetup::closeEvent(QCloseEvent *event)
{
    EditingWindow::closeEvent(event);
    // Back to what the Lists window shows.
    if (event->isAccepted()) {
        // Runs only when the base class accepted the close; with no Lists window open the employee
        // mode is unchanged.
        if (auto *lists = dynamic_cast<ListsWindowApi *>(windows().find(window::CFiles)))
            session().employeeMode = lists->currentTab() == ListsWindowApi::EmployeesTab;
    }
}

CheckLists CheckList::engine() const
{
    // A fresh CheckLists is built on each call, for the request's served person.
    return CheckLists(session().dataFolder, request().servedPerson());
}

} // namespace ketora
