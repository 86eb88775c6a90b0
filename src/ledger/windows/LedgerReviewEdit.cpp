/*
 * Shows one year's ledger rows for a family on the family or subsidy ledger, or for the center's
 * expense ledger, limited to a date range picked from billing periods or typed, with the year's
 * balance underneath. A year other than the clock's current year opens archived: one whole-year
 * period, no adding, deleting or deposits, and no making of this year's ledger files. Changes to
 * the family list, ledger option, period list and date boxes all end in showLedger, which opens
 * the ledger anew through openLedger each time. Adding and editing open Addtrans modally and
 * reread the rows when it closes; deleting asks the ledger's checkRemove before the user.
 */
#include "ledger/windows/LedgerReviewEdit.h"

#include "billing/BillingPeriods.h"
#include "ledger/LedgerFamilies.h"
#include "ledger/windows/LedgerWindowNames.h"
#include "ledger/windows/LedgerWindowSupport.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/BusyCursor.h"
#include "shell/framework/InputBoxes.h"
#include "shell/framework/WindowManager.h"
#include "store/StoreError.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ketora {

namespace {

// Holds the family's id in the family list and the row's TransCount in the rows list.
constexpr int idRole = Qt::UserRole;
// The seven periods the window offers, the current one last.
constexpr int periodCount = 7;

} // namespace

LedgerReviewEdit::LedgerReviewEdit(Session &session, Prompter &prompter, WindowManager &windows,
                                   const WindowRequest &request, QWidget *parent)
    : WorkingWindow(QStringLiteral("LedgerReviewEdit"), session, prompter, windows, request, parent)
{
    const QDate today = session.clock.today();
    // A request naming the current year is not archived; only a different year is.
    m_year = request.year.value_or(today.year());
    m_archive = m_year != today.year();
    setWindowTitle(m_archive ? QStringLiteral("Review Archived Ledgers") : QStringLiteral("Review /Edit Ledgers"));

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("MaskedEdit1"));
    ledgerwindows::keepProperCase(m_search);
    m_families = new QListWidget(this);
    m_families->setObjectName(QStringLiteral("List1"));
    m_deactivated = new QCheckBox(QStringLiteral("Deactivated"), this);
    m_deactivated->setObjectName(QStringLiteral("SSCheck1"));
    auto *familyLayout = new QVBoxLayout;
    familyLayout->addWidget(m_search);
    familyLayout->addWidget(m_families);
    familyLayout->addWidget(m_deactivated);
    auto *familyFrame = new QGroupBox(QStringLiteral("Client List"), this);
    familyFrame->setLayout(familyLayout);

    auto *bookFrame = new QGroupBox(QStringLiteral("Ledger"), this);
    m_parent = option(bookFrame, QStringLiteral("Option3D1_0"), QStringLiteral("Parent"));
    m_subsidy = option(bookFrame, QStringLiteral("Option3D1_1"), QStringLiteral("Subsidy"));
    m_expenses = option(bookFrame, QStringLiteral("Option3D1_2"), QStringLiteral("Expenses"));
    auto *bookLayout = new QHBoxLayout(bookFrame);
    bookLayout->addWidget(m_parent);
    bookLayout->addWidget(m_subsidy);
    bookLayout->addWidget(m_expenses);
    m_parent->setChecked(true);

    auto *heading = new QLabel(ledgerLineHeader(), this);
    m_rows = new QListWidget(this);
    m_rows->setObjectName(QStringLiteral("List4"));
    // The rows list is sized to the ledger line header plus two characters.
    ledgerwindows::setUpColumns(m_rows, heading, static_cast<int>(ledgerLineHeader().size()) + 2);
    auto *balanceLabel = new QLabel(QStringLiteral("The current balance is $ "), this);
    balanceLabel->setObjectName(QStringLiteral("Label6"));
    m_balance = new QLabel(this);
    m_balance->setObjectName(QStringLiteral("Label7"));
    QFont bold = m_balance->font();
    bold.setBold(true);
    m_balance->setFont(bold);
    auto *balanceRow = new QHBoxLayout;
    balanceRow->addWidget(balanceLabel);
    balanceRow->addWidget(m_balance);
    balanceRow->addStretch();
    auto *rowsLayout = new QVBoxLayout;
    rowsLayout->addWidget(heading);
    rowsLayout->addWidget(m_rows);
    rowsLayout->addLayout(balanceRow);

    m_periods = new QListWidget(this);
    m_periods->setObjectName(QStringLiteral("List3"));
    m_begin = new DateBox(this, QStringLiteral("SSDateCombo1"));
    m_end = new DateBox(this, QStringLiteral("SSDateCombo2"));
    auto *dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("Begin date:"), this), 0, 0);
    dates->addWidget(m_begin, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("Ending date:"), this), 1, 0);
    dates->addWidget(m_end, 1, 1);
    auto *periodLayout = new QVBoxLayout;
    periodLayout->addWidget(m_periods);
    periodLayout->addLayout(dates);
    auto *periodFrame = new QGroupBox(QStringLiteral("Billing Weeks"), this);
    periodFrame->setLayout(periodLayout);

    m_deposit = button(QStringLiteral("Security Deposit"), QStringLiteral("Label8"));
    m_add = button(QStringLiteral("&Add transaction"), QStringLiteral("Command3D1"));
    m_delete = button(QStringLiteral("&Delete transaction"), QStringLiteral("Command3D3"));
    QPushButton *print = button(QStringLiteral("&Print"), QStringLiteral("SSCommand1"));
    QPushButton *exitButton = button(QStringLiteral("E&xit"), QStringLiteral("Command3D2"));
    auto *commands = new QGridLayout;
    commands->addWidget(m_add, 0, 0);
    commands->addWidget(m_delete, 0, 1);
    commands->addWidget(m_deposit, 1, 0);
    commands->addWidget(print, 1, 1);
    commands->addWidget(exitButton, 2, 0);
    commands->addWidget(helpButton(QStringLiteral("SSCommand9")), 2, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(familyFrame, 1);
    left->addWidget(bookFrame);
    auto *right = new QVBoxLayout;
    right->addWidget(periodFrame, 1);
    right->addLayout(commands);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(rowsLayout, 4);
    layout->addLayout(right, 2);
    resize(1060, 520);

    // Nothing changes an archived year; an assistant or a clerk may look but not remove.
    m_add->setEnabled(!m_archive);
    m_delete->setEnabled(!m_archive && session.may(Action::DeleteLedgerRows));

    // The filter goes on the viewport because a list widget's mouse events arrive there, not at
    // the list itself.
    m_families->viewport()->installEventFilter(this);
    connect(m_search, &QLineEdit::textEdited, this, &LedgerReviewEdit::findTypedFamily);
    connect(m_families, &QListWidget::currentRowChanged, this, &LedgerReviewEdit::showLedger);
    connect(m_deactivated, &QCheckBox::toggled, this, &LedgerReviewEdit::loadFamilies);
    for (QRadioButton *bookOption : {m_parent, m_subsidy, m_expenses}) {
        // toggled fires for the button turned off as well as the one turned on; acting only on the
        // checked one runs followBook once per switch.
        connect(bookOption, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                followBook();
        });
    }
    connect(m_periods, &QListWidget::currentRowChanged, this, &LedgerReviewEdit::choosePeriod);
    // The rows follow a typed date as soon as it reads as one; a date being typed leaves
    // them as they are.
    for (DateBox *box : {m_begin, m_end}) {
        connect(box, &QLineEdit::textEdited, this, [this, box] {
            if (box->date())
                showLedger();
        });
    }
    connect(m_rows, &QListWidget::itemDoubleClicked, this, &LedgerReviewEdit::editTransaction);
    connect(m_add, &QPushButton::clicked, this, &LedgerReviewEdit::addTransaction);
    connect(m_delete, &QPushButton::clicked, this, &LedgerReviewEdit::deleteTransaction);
    connect(print, &QPushButton::clicked, this, &LedgerReviewEdit::printLedger);
    connect(m_deposit, &QPushButton::clicked, this, &LedgerReviewEdit::openSecurityDeposit);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);

    // The busy cursor lasts until the constructor returns, covering the loads below.
    BusyCursor busy;
    // Periods come first because loadFamilies ends in showLedger, which reads the date boxes. The
    // families must be listed before one can be selected, and followBook then sets what is enabled
    // and shows the ledger for the chosen book.
    loadPeriods();
    loadFamilies();
    // A current client not found in the list, for example one not in the active list, leaves the
    // first family chosen.
    if (session.currentClientId > 0)
        selectFamily(session.currentClientId);
    followBook();
}

LedgerBook LedgerReviewEdit::book() const
{
    if (m_subsidy->isChecked())
        return LedgerBook::Subsidy;
    if (m_expenses->isChecked())
        return LedgerBook::Expenses;
    return LedgerBook::Family;
}

// No family when the list is empty or nothing in it is current.
std::optional<qint64> LedgerReviewEdit::selectedFamily() const
{
    const QListWidgetItem *item = m_families->currentItem();
    if (!item)
        return std::nullopt;
    return item->data(idRole).toLongLong();
}

// This year's files are made (with their carried balances) the first time the window opens
// in a new year; an archived year shows only its own year.
void LedgerReviewEdit::loadPeriods()
{
    const QDate today = session().clock.today();
    if (m_archive) {
        // An archived year offers only its whole calendar year.
        m_periodChoices = {{QDate(m_year, 1, 1), QDate(m_year, 12, 31)}};
    } else {
        m_periodChoices = billingPeriods(session().center.defaultPeriodLength, today).mid(0, periodCount);
        // The window shows and writes this year's ledgers; an earlier year in the period list
        // is only looked at, so none is made for it.
        makeYearLedgers();
    }
    // Blocked so that making the last period current does not run choosePeriod and showLedger
    // before the families are loaded; the date boxes are set directly below instead.
    const QSignalBlocker blocker(m_periods);
    for (const dates::Period &period : m_periodChoices)
        m_periods->addItem(dates::periodText(period));
    m_periods->setCurrentRow(static_cast<int>(m_periodChoices.size()) - 1);
    const QSignalBlocker beginBlocker(m_begin);
    const QSignalBlocker endBlocker(m_end);
    m_begin->setDate(m_periodChoices.last().first);
    m_end->setDate(m_periodChoices.last().last);
}

// A year's ledger file missing while the other years' are there is not made again silently:
// the user restores it from a backup, or says here to start the year's ledgers anew.
void LedgerReviewEdit::makeYearLedgers()
{
    // The inner try handles a missing file once by asking. If the user agrees, the year is started
    // anew and ensured again. A MissingYearLedger thrown by that second attempt reaches the outer
    // catch and is shown as a refusal without asking again; a StoreError from any step is shown as
    // an error.
    const QDate today = session().clock.today();
    try {
        try {
            ensureYearLedgers(session().dataFolder, today, today);
        } catch (const MissingYearLedger &missing) {
            // With one missing file the text reads "is", "it" and "file is"; with two the file
            // names are joined with " and " and the plural words are used.
            const bool one = missing.fileNames().size() == 1;
            const QString question =
                QStringLiteral("%1 of %2 %3 missing from the data folder. If you have a backup, answer No, close the "
                               "program and restore %4 from the backup.\n\nStart the ledgers of %2 anew? The new %5 "
                               "empty%6.")
                    .arg(missing.fileNames().join(QLatin1String(" and ")))
                    .arg(missing.year())
                    .arg(one ? QStringLiteral("is") : QStringLiteral("are"))
                    .arg(one ? QStringLiteral("it") : QStringLiteral("them"))
                    .arg(one ? QStringLiteral("file is") : QStringLiteral("files are"))
                    .arg(missing.year() == today.year()
                             ? QStringLiteral(" but for each family's balance carried from last year: nothing entered "
                                              "in %1 so far is in it").arg(missing.year())
                             : QStringLiteral(", so every family's balance in it is $0.00"));
            // No leaves the folder untouched, so the user can restore from a backup.
            if (!prompter().askYesNo(question, QStringLiteral("Missing ledger"), Prompter::Icon::Warning))
                return;
            startYearLedgersAnew(session().dataFolder, missing.year(), today);
            ensureYearLedgers(session().dataFolder, today, today);
        }
    } catch (const MissingYearLedger &missing) {
        prompter().refusal(missing);
    } catch (const StoreError &error) {
        prompter().error(error.text());
    }
}

void LedgerReviewEdit::loadFamilies()
{
    // A store error leaves this empty, so the list is cleared and no family is current.
    QList<ListEntry> families;
    try {
        families = ledgerFamilies(session().dataFolder, m_deactivated->isChecked() ? FamilyStatus::Deactivated
                                                                                   : FamilyStatus::Active);
    } catch (const StoreError &error) {
        prompter().error(error.text());
    }
    {
        // Blocked so that clearing and choosing the first row do not each run showLedger; it runs
        // once after the block.
        const QSignalBlocker blocker(m_families);
        m_families->clear();
        for (const ListEntry &family : families) {
            auto *item = new QListWidgetItem(family.text, m_families);
            item->setData(idRole, family.id);
        }
        m_families->setCurrentRow(families.isEmpty() ? -1 : 0);
    }
    showLedger();
}

// Choosing the row fires currentRowChanged, which shows that family's ledger. An id not in the
// list leaves the selection as it is.
void LedgerReviewEdit::selectFamily(qint64 clientId)
{
    for (int row = 0; row < m_families->count(); ++row) {
        if (m_families->item(row)->data(idRole).toLongLong() == clientId) {
            m_families->setCurrentRow(row);
            m_families->scrollToItem(m_families->item(row));
            return;
        }
    }
}

// Selects the first family whose text starts with what was typed, ignoring case; empty text or no
// match leaves the selection unchanged.
void LedgerReviewEdit::findTypedFamily()
{
    const QString typed = m_search->text();
    if (typed.isEmpty())
        return;
    for (int row = 0; row < m_families->count(); ++row) {
        if (m_families->item(row)->text().startsWith(typed, Qt::CaseInsensitive)) {
            m_families->setCurrentRow(row);
            m_families->scrollToItem(m_families->item(row));
            return;
        }
    }
}

// The expense ledger is the center's: no family is chosen for it, and the security deposits
// are the families' own.
void LedgerReviewEdit::followBook()
{
    const bool expenses = book() == LedgerBook::Expenses;
    m_search->setEnabled(!expenses);
    m_families->setEnabled(!expenses);
    m_deactivated->setEnabled(!expenses);
    // Deposits are offered only on the family ledger of the current year.
    m_deposit->setEnabled(book() == LedgerBook::Family && !m_archive);
    showLedger();
}

void LedgerReviewEdit::choosePeriod()
{
    // The row is -1 when the list has no current item, so nothing changes.
    const int row = m_periods->currentRow();
    if (row < 0 || row >= m_periodChoices.size())
        return;
    {
        // Blocked so that setting both dates does not refresh the rows twice; showLedger runs once
        // below.
        const QSignalBlocker beginBlocker(m_begin);
        const QSignalBlocker endBlocker(m_end);
        m_begin->setDate(m_periodChoices[row].first);
        m_end->setDate(m_periodChoices[row].last);
    }
    showLedger();
}

dates::Period LedgerReviewEdit::dateRange() const
{
    // A box that holds no readable date falls back to the start or end of the window's year, so a
    // cleared begin box lists from the start of the year.
    return {m_begin->date().value_or(QDate(m_year, 1, 1)), m_end->date().value_or(QDate(m_year, 12, 31))};
}

std::optional<LedgerEntry> LedgerReviewEdit::openLedger()
{
    try {
        // A new LedgerEntry is built on each call, for the chosen book and year.
        return LedgerEntry(session().dataFolder, book(), m_year, session().clock.today());
    } catch (const StoreError &error) {
        // An earlier year may have no subsidy ledger: there is simply nothing to show.
        if (error.kind() != StoreErrorKind::FileNotFound)
            prompter().error(error.text());
    }
    return std::nullopt;
}

void LedgerReviewEdit::showLedger()
{
    m_rows->clear();
    const std::optional<qint64> family = selectedFamily();
    // The family and subsidy ledgers need a family; without one the rows stay empty and the
    // balance shows zero.
    if (book() != LedgerBook::Expenses && !family) {
        showBalance(Money());
        return;
    }
    std::optional<LedgerEntry> ledger = openLedger();
    if (!ledger) {
        showBalance(Money());
        return;
    }
    try {
        // The expense ledger is read with client id 0.
        const qint64 clientId = family.value_or(0);
        const dates::Period range = dateRange();
        for (const LedgerRow &row : ledger->rows(clientId)) {
            if (!range.contains(row.transDate))
                continue;
            auto *item = new QListWidgetItem(ledgerLine(row), m_rows);
            // The TransCount kept here is how editing and deleting find the row again.
            item->setData(idRole, row.transCount);
        }
        // The latest rows are the ones looked at, corrected and removed.
        m_rows->scrollToBottom();
        showBalance(ledger->balance(clientId));
    } catch (const StoreError &error) {
        prompter().error(error.text());
        showBalance(Money());
    }
}

// The balance is the whole year's, whatever dates are listed; red when the family owes.
void LedgerReviewEdit::showBalance(Money balance)
{
    m_balance->setText(balance.toFixedText());
    // Owing starts at one cent; zero or a credit shows plainly. The same result is also set as the
    // dynamic property owes.
    const bool owes = balance >= Money::fromCents(1);
    m_balance->setStyleSheet(owes ? QStringLiteral("color: red;") : QString());
    m_balance->setProperty("owes", owes);
}

void LedgerReviewEdit::addTransaction()
{
    // Refused here as well, though the button is already disabled in an archived year.
    if (m_archive)
        return;
    WindowRequest request = WindowRequest::toAdd();
    // No client id is passed when nothing is selected, as on the expense ledger.
    request.clientId = selectedFamily();
    request.use = book();
    WorkingWindow *entry = windows().openModal(window::Addtrans, request);
    // The rows are reread when the entry window reports that it has closed.
    connect(entry, &WorkingWindow::windowClosed, this, &LedgerReviewEdit::showLedger);
}

void LedgerReviewEdit::editTransaction(QListWidgetItem *item)
{
    if (!item)
        return;
    // Checked here because editing starts with a double-click, with no button to disable.
    if (!session().may(Action::EditLedgerRows)) {
        prompter().error(userRightsMessage());
        return;
    }
    std::optional<LedgerEntry> ledger = openLedger();
    if (!ledger)
        return;
    try {
        // The row is looked up by TransCount in the freshly opened ledger; a row no longer there
        // leaves the window as it is.
        const std::optional<LedgerRow> row = ledger->row(item->data(idRole).toLongLong());
        if (!row)
            return;
        // The ledger's refusal is shown instead of opening the entry window.
        if (const auto refusal = ledger->checkEdit(*row)) {
            showRefusal(*refusal);
            return;
        }
        WindowRequest request = WindowRequest::toEdit();
        request.clientId = row->clientId;
        // Addtrans receives the row's TransCount as the record to change and the book as the
        // request's use.
        request.recordId = row->transCount;
        request.use = book();
        WorkingWindow *entry = windows().openModal(window::Addtrans, request);
        connect(entry, &WorkingWindow::windowClosed, this, &LedgerReviewEdit::showLedger);
    } catch (const StoreError &error) {
        prompter().error(error.text());
    }
}

void LedgerReviewEdit::deleteTransaction()
{
    // The button is disabled where the mode may not delete; a click that comes all the same
    // (a shortcut, another window) is refused.
    if (m_archive)
        return;
    if (!session().may(Action::DeleteLedgerRows)) {
        prompter().error(userRightsMessage());
        return;
    }
    std::optional<LedgerEntry> ledger = openLedger();
    if (!ledger)
        return;
    const QListWidgetItem *item = m_rows->currentItem();
    // Client id is 0 on the expense ledger, and TransCount is 0 when no row is current;
    // checkRemove judges both.
    const qint64 clientId = selectedFamily().value_or(0);
    const qint64 transCount = item ? item->data(idRole).toLongLong() : 0;
    try {
        if (const auto refusal = ledger->checkRemove(clientId, transCount)) {
            showRefusal(*refusal);
            return;
        }
        const QString question = QStringLiteral("Are you sure you want to delete\n") + item->text();
        if (prompter().show(Prompter::Icon::Question, QStringLiteral("Delete Record?"), question,
                            Prompter::Buttons::OkCancel)
            != Prompter::Answer::Ok)
            return;
        // remove can throw a Refusal of its own, which is shown like the one from checkRemove.
        ledger->remove(clientId, transCount);
    } catch (const Refusal &refusal) {
        showRefusal(refusal);
    } catch (const StoreError &error) {
        // A store error here shows its number in front of its text.
        prompter().error(QStringLiteral("%1 %2").arg(error.number()).arg(error.text()));
    }
    // Reached after a removal or a caught error; a refusal from checkRemove or a cancelled
    // question returns earlier without rereading.
    showLedger();
}

// The statement of the family (or of the expenses) for the dates shown, from the year's file
// the window reads; the report viewer makes its own copy of that file to read.
void LedgerReviewEdit::printLedger()
{
    const std::optional<qint64> family = selectedFamily();
    // Only the expense ledger can be printed without a family.
    if (book() != LedgerBook::Expenses && !family)
        return;
    const dates::Period range = dateRange();
    ReportRequest report;
    switch (book()) {
    case LedgerBook::Family:
        report.reportFile = QStringLiteral("Statement.rpt");
        report.reportTitle = QStringLiteral("Client Ledger Statements");
        break;
    case LedgerBook::Subsidy:
        report.reportFile = QStringLiteral("Statement.rpt");
        report.reportTitle = QStringLiteral("Subsidy Ledger Statements");
        break;
    case LedgerBook::Expenses:
        report.reportFile = QStringLiteral("ExpenseStatement.rpt");
        report.reportTitle = QStringLiteral("Expense Ledger Statement");
        break;
    }
    report.reportCaption = report.reportTitle;
    // For family 42 this reads {LedgerTable.ClientID}=42 followed by the begin and end dates in
    // formula format; the expense ledger uses client id 0.
    report.reportSelection =
        QStringLiteral("{LedgerTable.ClientID}=%1 and {LedgerTable.Transdate} IN %2 TO %3")
            .arg(book() == LedgerBook::Expenses ? 0 : *family)
            .arg(dates::format(range.first, dates::DateText::Formula),
                 dates::format(range.last, dates::DateText::Formula));
    // The request is left on the session before showReport is called; closing this window clears
    // its selection.
    session().report = report;
    windows().showReport();
}

void LedgerReviewEdit::openSecurityDeposit()
{
    if (m_archive || book() != LedgerBook::Family)
        return;
    WindowRequest request;
    // With no family chosen, no client id is passed.
    request.clientId = selectedFamily();
    windows().openModal(window::SecurityDeposit, request);
}

// A family chosen with the mouse leaves the focus in the search box, ready for the next name.
bool LedgerReviewEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_families->viewport() && event->type() == QEvent::MouseButtonRelease)
        m_search->setFocus();
    return WorkingWindow::eventFilter(watched, event);
}

void LedgerReviewEdit::closeEvent(QCloseEvent *event)
{
    WorkingWindow::closeEvent(event);
    // The stored report selection is cleared only when the base class lets the window close.
    if (event->isAccepted())
        session().report.reportSelection.clear();
}

} // namespace ketora
