/*
 * Lays out the times window. The user chooses clients or employees, picks a family and then a
 * child, or an employee, and picks a month and year. The grid then lists that person's in and out
 * times day by day, one pair of columns per in and out. A value typed into a cell is queued until
 * the editor has committed, applyTimeEdit stores it, and the grid is listed again. Billing Info or
 * Classroom Info opens the detail window for the current time and relists when that window closes.
 * m_filling keeps personChosen and listTimes idle while the constructor fills the lists, and
 * signal blockers keep refills from firing their own handlers.
 */
#include "attendance/windows/TimesReviewEdit.h"

#include "attendance/windows/AttendanceWindowNames.h"
#include "base/ClockTime.h"
#include "base/Dates.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/GridEditing.h"
#include "shell/framework/GridPrinting.h"
#include "shell/framework/WindowManager.h"
#include "store/StoreError.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ketora {

namespace {

// The text a cell showed before the user typed over it.
constexpr int shownTextRole = Qt::UserRole + 1;

// The blocker stops currentRowChanged from firing while the list is cleared and refilled, so
// callers choose the row themselves afterwards. Each row keeps the entry's id under Qt::UserRole.
void fillList(QListWidget *list, const QList<TimesEntry> &entries)
{
    const QSignalBlocker blocker(list);
    list->clear();
    for (const TimesEntry &entry : entries) {
        auto *item = new QListWidgetItem(entry.name, list);
        item->setData(Qt::UserRole, entry.id);
    }
}

// Returns false for a missing id or one not in the list, and leaves the current row as it was. A
// match calls setCurrentRow unblocked, so the list's signal fires unless the caller blocks it.
bool selectById(QListWidget *list, std::optional<qint64> id)
{
    if (!id)
        return false;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toLongLong() == *id) {
            list->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

// Gives 0 when no row is current. Callers treat 0 as no person: personChosen skips reading
// children, and applyCell stops.
qint64 selectedId(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

} // namespace

TimesReviewEdit::TimesReviewEdit(Session &session, Prompter &prompter, WindowManager &windows,
                                 const WindowRequest &request, QWidget *parent)
    : WorkingWindow(QStringLiteral("TimesReviewEdit"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Review /Edit Times"));

    auto *kinds = new QGroupBox(this);
    auto *kindRow = new QHBoxLayout(kinds);
    m_clients = option(kinds, QStringLiteral("Option1_0"), QStringLiteral("Clients"));
    m_employees = option(kinds, QStringLiteral("Option1_1"), QStringLiteral("Employees"));
    kindRow->addWidget(m_clients);
    kindRow->addWidget(m_employees);
    // An assistant reviews children's times only.
    const bool employeesAllowed = session.may(Action::EmployeeTimes);
    m_employees->setEnabled(employeesAllowed);
    const bool employees = request.servedPerson().isEmployee();
    (employees && employeesAllowed ? m_employees : m_clients)->setChecked(true);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("MaskedEdit1"));
    m_search->setPlaceholderText(QStringLiteral("Type a last name"));
    m_people = new QListWidget(this);
    m_people->setObjectName(QStringLiteral("List1"));
    m_childrenLabel = new QLabel(QStringLiteral("Child(ren)"), this);
    m_children = new QListWidget(this);
    m_children->setObjectName(QStringLiteral("List2"));
    m_children->setMaximumHeight(110);

    m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("Combo1"));
    for (int month = 1; month <= 12; ++month)
        m_month->addItem(QLocale::c().standaloneMonthName(month));
    m_year = new QComboBox(this);
    m_year->setObjectName(QStringLiteral("Combo2"));
    const QDate today = session.clock.today();
    // The year list holds this year and the four before it, newest first, each with its year as
    // item data.
    for (int year = today.year(); year > today.year() - 5; --year)
        m_year->addItem(QString::number(year), year);
    // The month index is the month minus one. The year list stays on index 0, the current year.
    m_month->setCurrentIndex(today.month() - 1);

    m_details = button(QString(), QStringLiteral("SSCommand2"));
    QPushButton *printButton = button(QStringLiteral("&Print"), QStringLiteral("SSCommand1"));
    QPushButton *exitButton = button(QStringLiteral("E&xit"), QStringLiteral("Command3D2"));
    QPushButton *help = helpButton(QStringLiteral("SSCommand9"));

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("SSDBGrid1"));
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    clearCellOnDelete(m_grid);
    m_morePairs = new QLabel(this);
    m_morePairs->setObjectName(QStringLiteral("MorePairs"));
    m_morePairs->setStyleSheet(QStringLiteral("color: #a00000"));
    // Hidden until a month has more pairs than shownPairs.
    m_morePairs->hide();

    auto *left = new QVBoxLayout;
    left->addWidget(kinds);
    left->addWidget(m_search);
    left->addWidget(m_people, 1);
    left->addWidget(m_childrenLabel);
    left->addWidget(m_children);
    left->addWidget(new QLabel(QStringLiteral("Month to report"), this));
    auto *period = new QHBoxLayout;
    period->addWidget(m_month, 1);
    period->addWidget(m_year);
    left->addLayout(period);
    left->addWidget(m_details);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(printButton);
    buttons->addWidget(exitButton);
    buttons->addWidget(help);
    left->addLayout(buttons);

    auto *right = new QVBoxLayout;
    right->addWidget(m_grid, 1);
    right->addWidget(m_morePairs);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    resize(1240, 620);

    // Only m_clients is connected. The two options share a group box, so checking either one
    // toggles m_clients, and chooseKind runs once per switch.
    connect(m_clients, &QRadioButton::toggled, this, [this](bool) { chooseKind(); });
    connect(m_search, &QLineEdit::textEdited, this, &TimesReviewEdit::search);
    // A new family or employee refills the children, choosing the first child, and lists the times
    // again.
    connect(m_people, &QListWidget::currentRowChanged, this, [this] { personChosen(std::nullopt); });
    connect(m_children, &QListWidget::currentRowChanged, this, [this] { listTimes(); });
    connect(m_month, &QComboBox::currentIndexChanged, this, [this] { listTimes(); });
    connect(m_year, &QComboBox::currentIndexChanged, this, [this] { listTimes(); });
    connect(m_grid, &QTableWidget::itemChanged, this, &TimesReviewEdit::cellChanged);
    connect(m_grid, &QTableWidget::cellClicked, this, &TimesReviewEdit::cellClicked);
    connect(m_details, &QPushButton::clicked, this, &TimesReviewEdit::showDetails);
    connect(printButton, &QPushButton::clicked, this, &TimesReviewEdit::print);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);

    // The opener's person is shown first (the Lists window's selection), listed once.
    m_filling = true;
    // While m_filling is set, the rows that chooseKind and the selection below change do not run
    // personChosen or listTimes. personChosen then runs once with the request's child, which also
    // does the first listing.
    chooseKind();
    // Clients are looked up by the request's client id and employees by its employee id. When no
    // row matches, the first row that fillPeople chose stays selected.
    selectById(m_people, shownKind().hasFamily() ? request.clientId : request.employeeId);
    m_filling = false;
    personChosen(request.childId);
}

Person TimesReviewEdit::shownKind() const
{
    return Person::of(m_employees->isChecked());
}

PersonId TimesReviewEdit::person() const
{
    const Person kind = shownKind();
    // For clients the id is the selected child's, because times belong to children. For employees
    // it is the selected employee's. The id is 0 when nothing is selected.
    return {kind, selectedId(kind.hasFamily() ? m_children : m_people)};
}

QDate TimesReviewEdit::shownMonth() const
{
    // The first day of the chosen month, with the year taken from the year list's item data.
    return QDate(m_year->currentData().toInt(), m_month->currentIndex() + 1, 1);
}

void TimesReviewEdit::chooseKind()
{
    // The option is disabled where the mode keeps employees' times closed; whatever checks it
    // all the same is refused.
    if (m_employees->isChecked() && !session().may(Action::EmployeeTimes)) {
        // Checking clients unchecks employees and fires m_clients' toggled signal, which runs
        // chooseKind again and fills the clients list. This call then returns without doing that
        // work a second time.
        prompter().error(userRightsMessage());
        m_clients->setChecked(true);
        return;
    }
    const Person kind = shownKind();
    m_childrenLabel->setVisible(kind.hasFamily());
    m_children->setVisible(kind.hasFamily());
    m_details->setText(kind.hasFamily() ? QStringLiteral("&Billing Info") : QStringLiteral("Classroom Info"));
    // Makes sure this kind's recent time files exist before its people are listed. What guarded
    // returns is ignored, so the listing goes on either way.
    guarded([&] { ensureRecentTimeFiles(session().dataFolder, kind, session().clock.today()); });
    fillPeople();
}

void TimesReviewEdit::fillPeople()
{
    QList<TimesEntry> entries;
    // A failed read leaves entries empty, so the people list is emptied.
    guarded([&] { entries = timesFamilies(session().dataFolder, shownKind()); });
    fillList(m_people, entries);
    // After the refill the list has no current row, so choosing row 0 fires currentRowChanged and
    // reaches personChosen. An empty list fires nothing, so personChosen is called directly to
    // empty the children and the grid.
    if (m_people->count() > 0)
        m_people->setCurrentRow(0);
    else
        personChosen(std::nullopt);
}

void TimesReviewEdit::personChosen(std::optional<qint64> child)
{
    if (m_filling)
        return;
    // Employees have no children list, so the grid lists the selected employee directly.
    if (!shownKind().hasFamily()) {
        listTimes();
        return;
    }
    QList<TimesEntry> children;
    // With no family selected, children stays empty and the children list is emptied.
    if (const qint64 family = selectedId(m_people))
        guarded([&] { children = timesChildren(session().dataFolder, family); });
    fillList(m_children, children);
    {
        // One listing for the child chosen, whichever it is.
        const QSignalBlocker blocker(m_children);
        // Chooses the requested child when present, otherwise the first child. The blocker keeps
        // these changes from each triggering listTimes, which runs once below.
        if (!selectById(m_children, child) && m_children->count() > 0)
            m_children->setCurrentRow(0);
    }
    listTimes();
}

void TimesReviewEdit::search(const QString &text)
{
    // Blank text changes nothing. Otherwise the first row whose text starts with the typed text,
    // ignoring case, becomes current; with no match the selection stays as it was.
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return;
    for (int row = 0; row < m_people->count(); ++row) {
        if (m_people->item(row)->text().startsWith(wanted, Qt::CaseInsensitive)) {
            m_people->setCurrentRow(row);
            return;
        }
    }
}

void TimesReviewEdit::listTimes()
{
    if (m_filling)
        return;
    const PersonId shown = person();
    TimesMonth month;
    // When the read fails, month is reset, so the grid gets its headings but no rows.
    if (!guarded([&] { month = readTimesMonth(session().dataFolder, shown, shownMonth(), session().clock.today()); }))
        month = {};

    // At least shownPairs pairs are shown. When a month's widest day fills all of them, one more
    // pair is added so there is an empty column for typing a further time. pairCount = shownPairs
    // - 1 gives shownPairs pairs, pairCount = shownPairs gives shownPairs + 1, and pairCount =
    // shownPairs + 2 gives shownPairs + 3.
    const int pairs = std::max(shownPairs, month.pairCount() + (month.pairCount() >= shownPairs ? 1 : 0));
    QStringList headings{QStringLiteral("Date")};
    for (int pair = 1; pair <= pairs; ++pair)
        headings << QStringLiteral("In %1").arg(pair) << QStringLiteral("Out %1").arg(pair);

    // The blocker keeps the refill from firing itemChanged, which would treat each new cell as a
    // user's edit.
    const QSignalBlocker blocker(m_grid);
    m_grid->clear();
    m_grid->setColumnCount(static_cast<int>(headings.size()));
    m_grid->setHorizontalHeaderLabels(headings);
    m_grid->setRowCount(static_cast<int>(month.days.size()));
    int lastArrivalRow = -1;
    for (int row = 0; row < month.days.size(); ++row) {
        const TimesDay &day = month.days[row];
        auto *date = new QTableWidgetItem(dates::format(day.date, dates::DateText::MonthDayYear));
        // Date cells can be selected but not edited. Each keeps its QDate under Qt::UserRole for
        // edits and detail requests.
        date->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        date->setData(Qt::UserRole, day.date);
        m_grid->setItem(row, 0, date);
        for (int column = 1; column < headings.size(); ++column) {
            const int cell = column - 1;
            // Column c shows cell c - 1, so columns 1 and 2 are the first pair's in and out and
            // columns 3 and 4 the second pair's. A cell past the day's list, or an empty one,
            // shows blank.
            const QString text = cell < day.cells.size() && day.cells[cell]
                ? clockText(day.cells[cell]->time)
                : QString();
            auto *item = new QTableWidgetItem(text);
            // The shown text is kept so a later edit can pass it on as the old text, and restore
            // it when nothing is stored.
            item->setData(shownTextRole, text);
            item->setTextAlignment(Qt::AlignCenter);
            m_grid->setItem(row, column, item);
        }
        // Ends as the last day whose first in cell holds a time.
        if (!day.cells.isEmpty() && day.cells.first())
            lastArrivalRow = row;
    }
    // Widths from the font rather than from every cell: the texts have fixed shapes.
    const QFontMetrics metrics = m_grid->fontMetrics();
    // The date column fits a "00/00/0000" date, and each time column fits an "Out 00" heading,
    // plus padding.
    m_grid->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("00/00/0000")) + 18);
    const int timeWidth = metrics.horizontalAdvance(QStringLiteral("Out 00")) + 14;
    for (int column = 1; column < headings.size(); ++column)
        m_grid->setColumnWidth(column, timeWidth);
    // The note shows only when the grid is wider than shownPairs pairs. Its text is set on every
    // listing.
    m_morePairs->setVisible(pairs > shownPairs);
    m_morePairs->setText(QStringLiteral("Some days of this month have more than %1 IN/OUT pairs: "
                                        "scroll right to see them all.")
                             .arg(shownPairs));
    // Scrolls so that the last day with an arrival sits five rows below the top, or to the first
    // row when that day is among the first five.
    if (lastArrivalRow >= 0)
        m_grid->scrollToItem(m_grid->item(std::max(0, lastArrivalRow - 5), 0),
                             QAbstractItemView::PositionAtTop);
}

void TimesReviewEdit::cellClicked(int row, int column)
{
    Q_UNUSED(row);
    // Clicking a date cell only shows a hint. Clicks on time cells do nothing here.
    if (column == 0) {
        prompter().information(QStringLiteral("You MUST click on the TIME and then the BILLING INFO "
                                              "button to edit this the date."));
    }
}

void TimesReviewEdit::cellChanged(QTableWidgetItem *item)
{
    // Date cells are ignored, because only time cells count as edits. Changes made during
    // listTimes never arrive here, since it blocks the grid's signals.
    if (!item || item->column() == 0)
        return;
    // The table is listed again after a change, which must wait until the cell's editor has
    // finished committing.
    const int row = item->row();
    const int column = item->column();
    const QString oldText = item->data(shownTextRole).toString();
    const QString newText = item->text();
    // Row, column and both texts are captured by value because applyCell's listTimes deletes and
    // recreates every item, this one included.
    QMetaObject::invokeMethod(this, [this, row, column, oldText, newText] {
        applyCell(row, column, oldText, newText);
    }, Qt::QueuedConnection);
}

void TimesReviewEdit::applyCell(int row, int column, const QString &oldText, const QString &newText)
{
    TimeEdit edit;
    edit.person = person();
    const QTableWidgetItem *date = m_grid->item(row, 0);
    // With no person selected, or no date item in the row, nothing is sent to be stored.
    if (edit.person.id <= 0 || !date)
        return;
    edit.date = date->data(Qt::UserRole).toDate();
    // Odd columns are ins and even columns outs, and (column - 1) / 2 is the zero-based pair. For
    // example, column 4 is an out with pair (4 - 1) / 2 = 1, the second pair.
    edit.direction = column % 2 == 1 ? Direction::In : Direction::Out;
    edit.pair = (column - 1) / 2;
    edit.oldText = oldText;
    edit.newText = newText;
    edit.mode = session().userMode;

    TimeEditResult result;
    const bool stored = guarded([&] { result = applyTimeEdit(session().dataFolder, edit); });
    if (!stored || result.outcome == TimeEditResult::Outcome::Unchanged) {
        // Nothing was stored: the cell shows its time again.
        if (QTableWidgetItem *item = m_grid->item(row, column)) {
            const QSignalBlocker blocker(m_grid);
            item->setText(oldText);
        }
        return;
    }
    // Any other outcome lists the month again, which may add a pair column, then reselects the
    // edited cell by its position.
    listTimes();
    m_grid->setCurrentCell(row, column);
}

void TimesReviewEdit::showDetails()
{
    const QTableWidgetItem *item = m_grid->currentItem();
    // Only a time cell whose text reads as a time opens details. A date cell, a blank cell or no
    // current cell shows the hint instead.
    const std::optional<QTime> time = item && item->column() > 0 ? readClockTime(item->text())
                                                                   : std::nullopt;
    if (!time) {
        prompter().information(QStringLiteral("You MUST click on a TIME to edit the information."));
        return;
    }
    const PersonId shown = person();
    WindowRequest request = WindowRequest::toEdit();
    // The date comes from the row's date item and the time from the cell's text. Odd columns mark
    // an arrival.
    request.date = m_grid->item(item->row(), 0)->data(Qt::UserRole).toDate();
    request.time = *time;
    request.arrival = item->column() % 2 == 1;
    request.person = shown.kind;
    // A child's request carries both the child's id and the family's id. An employee's request
    // carries only the employee's id.
    if (shown.kind.hasFamily()) {
        request.childId = shown.id;
        request.clientId = selectedId(m_people);
    } else {
        request.employeeId = shown.id;
    }
    const WindowName name = shown.kind.hasFamily() ? window::TimeInfo : window::TimeEmpInfo;
    // open can return null, in which case no connection is made. Otherwise the grid is listed
    // again when the details window closes, so saved changes appear.
    if (WorkingWindow *details = windows().open(name, request))
        connect(details, &WorkingWindow::windowClosed, this, [this] { listTimes(); });
}

void TimesReviewEdit::print()
{
    PrintedGrid grid;
    const Person kind = shownKind();
    const QListWidgetItem *shown = (kind.hasFamily() ? m_children : m_people)->currentItem();
    const QString name = shown ? shown->text() : QString();
    // The header names the selected child or employee in capitals, then the month and year as
    // shown, with " Employee" added for employees. With nothing selected the name is blank.
    grid.header = QStringLiteral("%1 (%2 %3%4)")
                      .arg(name.toUpper(), m_month->currentText(), m_year->currentText(),
                           kind.isEmployee() ? QStringLiteral(" Employee") : QString());
    for (int column = 0; column < m_grid->columnCount(); ++column)
        grid.columns.append(m_grid->horizontalHeaderItem(column)->text());
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < m_grid->columnCount(); ++column)
            cells.append(m_grid->item(row, column) ? m_grid->item(row, column)->text() : QString());
        grid.rows.append(cells);
    }
    grid.printedAt = printedAt(session().clock.now());
    printGrid(this, grid);
}

} // namespace ketora
