/*
 * Enters or edits one ledger row. The row has a main line of account, description and amount, a
 * payment/credit/debit choice, optional split lines, and a chart of accounts that fills in the
 * account of the line last focused. The constructor builds the widgets, then prepareNew or
 * prepareEdit sets the kind and which boxes are enabled, depending on whether the request names a
 * row. save builds a NewTransaction or an EntryChange against this year's ledger. An event filter
 * on every line box tracks m_activeLine, which takeAccount and toggleChart rely on, and the rows
 * added are kept in m_added so that saved can offer their receipts.
 */
#include "ledger/windows/Addtrans.h"

#include "ledger/ChartOfAccounts.h"
#include "ledger/LedgerFamilies.h"
#include "ledger/windows/LedgerWindowSupport.h"
#include "ledger/windows/ReceiptQuestions.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/WindowManager.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ketora {

namespace {

using ledgerwindows::accountRole;
// An empty main box is shaded while the split lines stand in for it.
const QString lockedShade = QStringLiteral("background-color: lightgray;");
// An account's number and name, as the chart lists it.
constexpr int accountColumns = ChartOfAccounts::numberLength + 1 + ChartOfAccounts::nameLength;

} // namespace

Addtrans::Addtrans(Session &session, Prompter &prompter, WindowManager &windows,
                   const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("Addtrans"), session, prompter, windows, request, parent),
      m_book(request.useOr(LedgerBook::Family)), m_clientId(request.clientId)
{
    setWindowTitle(QStringLiteral("Ledger Transactions"));

    auto *heading = new QLabel(QStringLiteral(" Acct#       Description       Amount"), this);
    m_main = lineBoxes(QStringLiteral("MaskedEdit1_0"), QStringLiteral("MaskedEdit1_1"), QStringLiteral("MaskedEdit1_2"));
    auto *mainLine = new QHBoxLayout;
    mainLine->addWidget(m_main.account);
    mainLine->addWidget(m_main.desc, 1);
    mainLine->addWidget(m_main.amount);
    holdsField(m_main.account, QStringLiteral("AcctCode"));
    holdsField(m_main.desc, QStringLiteral("Desc"));
    holdsField(m_main.amount, QStringLiteral("Amount"));

    auto *kinds = new QGroupBox(this);
    m_payment = option(kinds, QStringLiteral("Option3D1_0"), QStringLiteral("Payment"));
    m_credit = option(kinds, QStringLiteral("Option3D1_1"), QStringLiteral("Credit"));
    m_debit = option(kinds, QStringLiteral("Option3D1_2"), QStringLiteral("Debit"));
    auto *kindLayout = new QHBoxLayout(kinds);
    kindLayout->addWidget(m_payment);
    kindLayout->addWidget(m_credit);
    kindLayout->addWidget(m_debit);

    m_splitFrame = new QGroupBox(QStringLiteral("Split"), this);
    m_splitFrame->setObjectName(QStringLiteral("SSFrame1"));
    auto *splitLayout = new QGridLayout(m_splitFrame);
    // Split line i is bound to split field number i + 1, so the first line uses splitField(...,
    // 1).
    for (int i = 0; i < LedgerEntry::maxSplitLines; ++i) {
        const QString index = QString::number(i);
        m_splits[i] = lineBoxes(QStringLiteral("MaskEdBox1_") + index, QStringLiteral("MaskEdBox2_") + index,
                                QStringLiteral("MaskEdBox3_") + index);
        splitLayout->addWidget(new QLabel(QStringLiteral("#%1").arg(i + 1), m_splitFrame), i, 0);
        splitLayout->addWidget(m_splits[i].account, i, 1);
        splitLayout->addWidget(m_splits[i].desc, i, 2);
        splitLayout->addWidget(m_splits[i].amount, i, 3);
        holdsField(m_splits[i].account, LedgerEntry::splitField(QStringLiteral("AcctCode"), i + 1));
        holdsField(m_splits[i].desc, LedgerEntry::splitField(QStringLiteral("Desc"), i + 1));
        holdsField(m_splits[i].amount, LedgerEntry::splitField(QStringLiteral("Amount"), i + 1));
    }
    splitLayout->setColumnStretch(2, 1);
    // The split frame starts hidden, and toggleSplit shows it.
    m_splitFrame->setVisible(false);

    m_cashOnly = new QLabel(this);
    m_cashOnly->setObjectName(QStringLiteral("Label1"));
    m_cashOnly->setStyleSheet(QStringLiteral("color: red;"));

    const DialogButtons dialog = dialogButtons(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"),
                                               Help::Shown, QStringLiteral("SSCommand6"));
    m_split = button(QStringLiteral("S&plit"), QStringLiteral("SSCommand3"));
    m_chartButton = button(QStringLiteral("&Show Chart of Accounts"), QStringLiteral("Command3D3"));
    // Card charges and voids come with the card program.
    m_charge = button(QStringLiteral("Charge"), QStringLiteral("Command1"));
    m_charge->setEnabled(false);
    m_void = button(QStringLiteral("&Void"), QStringLiteral("Command2"));
    // The Void button stays hidden unless prepareEdit finds a card-approved payment that meets its
    // test.
    m_void->setEnabled(false);
    m_void->setVisible(false);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *commandButton : {dialog.ok, dialog.cancel, m_split, m_chartButton, m_charge, m_void, dialog.help})
        buttons->addWidget(commandButton);
    buttons->addStretch();

    m_chart = new QWidget(this);
    auto *chartHeading = new QLabel(QStringLiteral("Acct#  Description"), m_chart);
    m_accounts = new QListWidget(m_chart);
    m_accounts->setObjectName(QStringLiteral("List1"));
    ledgerwindows::setUpColumns(m_accounts, chartHeading, accountColumns);
    QPushButton *addAccount = button(QStringLiteral("&Add Accounts"), QStringLiteral("SSCommand1"));
    QPushButton *editAccount = button(QStringLiteral("&Edit Accounts"), QStringLiteral("SSCommand2"));
    auto *accountButtons = new QHBoxLayout;
    accountButtons->addWidget(addAccount);
    accountButtons->addWidget(editAccount);
    auto *chartLayout = new QVBoxLayout(m_chart);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addWidget(chartHeading);
    chartLayout->addWidget(m_accounts);
    chartLayout->addLayout(accountButtons);
    m_chart->setVisible(false);

    auto *entry = new QVBoxLayout;
    entry->addWidget(heading);
    entry->addLayout(mainLine);
    entry->addWidget(kinds);
    entry->addWidget(m_splitFrame);
    entry->addWidget(m_cashOnly);
    entry->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(entry, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_chart, 1);
    m_main.desc->setMinimumWidth(220);

    ledgerwindows::keepProperCase(m_main.desc);
    // Amount edits and every kind change re-run followAmountAndKind, so the Split button tracks
    // them. Only the payment button's toggle re-checks the cash-only notice, since it fires
    // whenever the choice moves to or away from payment.
    connect(m_main.amount, &QLineEdit::textChanged, this, &Addtrans::followAmountAndKind);
    for (QRadioButton *kind : {m_payment, m_credit, m_debit})
        connect(kind, &QRadioButton::toggled, this, &Addtrans::followAmountAndKind);
    connect(m_payment, &QRadioButton::toggled, this, &Addtrans::showCashOnlyNotice);
    connect(m_split, &QPushButton::clicked, this, &Addtrans::toggleSplit);
    connect(m_chartButton, &QPushButton::clicked, this, &Addtrans::toggleChart);
    connect(m_accounts, &QListWidget::itemDoubleClicked, this, &Addtrans::takeAccount);
    // Both chart buttons open the account window, with edit true for Edit Accounts. When it
    // closes, the list is reloaded so that a new or renamed account shows.
    for (const auto &[accountButton, edit] : {std::pair{addAccount, false}, std::pair{editAccount, true}}) {
        connect(accountButton, &QPushButton::clicked, this, [this, edit] {
            ledgerwindows::openAccountWindow(this->windows(), m_accounts, edit, this, [this] { loadAccounts(); });
        });
    }

    loadAccounts();
    if (request.recordId)
        prepareEdit();
    else
        prepareNew();
    // The notice and the Split button are set once more at the end, so they reflect the starting
    // state even when no toggle signal fired.
    showCashOnlyNotice();
    followAmountAndKind();
}

QString Addtrans::noFamilyMessage()
{
    return QStringLiteral("There is no family in the ledger window's list, so the transaction was not saved.");
}

QString Addtrans::cashOnlyNotice()
{
    return QStringLiteral("No Checks Accepted - Cash Only");
}

Addtrans::LineBoxes Addtrans::lineBoxes(const QString &accountName, const QString &descName,
                                        const QString &amountName)
{
    LineBoxes boxes{new WholeNumberBox(this, accountName, ChartOfAccounts::numberLength, 70), new QLineEdit(this),
                    new AmountBox(this, amountName, Digits{5, 2, true})};
    boxes.desc->setObjectName(descName);
    boxes.desc->setMaxLength(LedgerEntry::descriptionLength);
    // The filter goes on all three boxes of every line, so focus on any of them sets the active
    // line.
    for (QLineEdit *box : std::initializer_list<QLineEdit *>{boxes.account, boxes.desc, boxes.amount})
        box->installEventFilter(this);
    return boxes;
}

// A new row: a payment, or on the expense ledger (where nobody pays) a credit.
void Addtrans::prepareNew()
{
    if (m_book == LedgerBook::Expenses) {
        m_credit->setChecked(true);
        m_payment->setEnabled(false);
    } else {
        m_payment->setChecked(true);
    }
    m_main.desc->setFocus();
}

// A row already entered: its amount never changes here, its kind only between payment and
// credit, and a row the card service approved keeps its description and kind.
void Addtrans::prepareEdit()
{
    guarded([&] {
        const QDate today = session().clock.today();
        // The row is read from this year's ledger by the request's record id. If nothing is found,
        // m_edited stays empty and OK is disabled below.
        m_edited = LedgerEntry(session().dataFolder, m_book, today.year(), today).row(*request().recordId);
    });
    if (!m_edited) {
        okButton()->setEnabled(false);
        return;
    }
    const LedgerRow &row = *m_edited;
    m_main.account->setText(row.acctCode == 0 ? QString() : QString::number(row.acctCode));
    m_main.desc->setText(row.desc);
    m_main.amount->setText(row.amount.toFixedText());
    m_main.amount->setEnabled(false);
    // A debit stays a debit, with every kind locked. Payment and credit rows may switch between
    // each other, except that on the expense book a non-payment row cannot become a payment.
    if (row.transType == transtype::debit) {
        m_debit->setChecked(true);
        m_payment->setEnabled(false);
        m_credit->setEnabled(false);
    } else if (row.transType == transtype::payment) {
        m_payment->setChecked(true);
    } else {
        m_credit->setChecked(true);
    }
    // Debit is never offered when editing, so no edited row becomes a debit.
    m_debit->setEnabled(false);
    if (m_book == LedgerBook::Expenses && row.transType != transtype::payment)
        m_payment->setEnabled(false);
    if (isCardApproved(row)) {
        m_main.desc->setEnabled(false);
        m_credit->setEnabled(false);
        // The Void button appears only for a card-approved payment dated today whose description
        // contains "T ".
        m_void->setVisible(row.transType == transtype::payment && row.transDate == session().clock.today()
                           && row.desc.contains(QLatin1String("T ")));
    }
    m_main.desc->setFocus();
}

void Addtrans::loadAccounts()
{
    // The list is cleared first, so reloading after the account window closes does not duplicate
    // entries. Each item keeps its account number under accountRole for takeAccount.
    m_accounts->clear();
    guarded([&] {
        for (const Account &account : ChartOfAccounts(session().dataFolder).accounts()) {
            auto *item = new QListWidgetItem(ChartOfAccounts::choiceText(account), m_accounts);
            item->setData(accountRole, account.acctNo);
        }
    });
}

void Addtrans::showCashOnlyNotice()
{
    std::optional<bool> cashOnly;
    // No lookup is made without a family or on the expense book. A family that is not found gives
    // nullopt and so no notice.
    if (m_clientId && m_book != LedgerBook::Expenses)
        guarded([&] { cashOnly = familyTakesCashOnly(session().dataFolder, *m_clientId); });
    m_cashOnly->setText(cashOnly.value_or(false) ? cashOnlyNotice() : QString());
}

// A new payment of more than 0 may be split.
void Addtrans::followAmountAndKind()
{
    const std::optional<Money> amount = m_main.amount->amount();
    // Only a new payment above 0 may be split. Once the split is shown, the button stays enabled
    // so the split can be hidden again, even after the amount is cleared.
    const bool splittable = !m_edited && m_payment->isChecked() && amount && *amount > Money();
    m_split->setEnabled(splittable || m_splitShown);
}

void Addtrans::toggleSplit()
{
    m_splitShown = !m_splitShown;
    m_splitFrame->setVisible(m_splitShown);
    // While split, the main line is read-only. Its empty account and description boxes are shaded
    // to show that the split lines stand in for them, but the amount box, still read at save, is
    // never shaded.
    for (QLineEdit *box : std::initializer_list<QLineEdit *>{m_main.account, m_main.desc, m_main.amount}) {
        box->setReadOnly(m_splitShown);
        const bool shade = m_splitShown && box != m_main.amount && box->text().isEmpty();
        box->setStyleSheet(shade ? lockedShade : QString());
    }
    // The split lines are payment rows, so the kind stays a payment while they are shown.
    m_credit->setEnabled(!m_splitShown);
    m_debit->setEnabled(!m_splitShown);
    if (m_splitShown) {
        m_splits[0].account->setFocus();
    } else {
        // Hiding the split sends the active line back to the main line, so the chart does not fill
        // a hidden split box.
        m_activeLine = 0;
        m_main.desc->setFocus();
    }
    adjustSize();
}

void Addtrans::toggleChart()
{
    const bool show = !m_chart->isVisible();
    m_chart->setVisible(show);
    m_chartButton->setText(show ? QStringLiteral("&Hide Chart of Accounts") : QStringLiteral("&Show Chart of Accounts"));
    if (show)
        m_accounts->setFocus();
    else
        (m_activeLine == 0 ? m_main.desc : m_splits[m_activeLine - 1].desc)->setFocus();
    adjustSize();
}

void Addtrans::takeAccount(QListWidgetItem *item)
{
    if (!item)
        return;
    const LineBoxes &line = m_activeLine == 0 ? m_main : m_splits[m_activeLine - 1];
    // A read-only or disabled account box is left alone, such as the main line's while the split
    // is shown.
    if (line.account->isReadOnly() || !line.account->isEnabled())
        return;
    line.account->setText(QString::number(item->data(accountRole).toLongLong()));
    if (line.desc->isEnabled() && !line.desc->isReadOnly())
        line.desc->setFocus();
}

bool Addtrans::eventFilter(QObject *watched, QEvent *event)
{
    // m_activeLine is 0 for the main line and i + 1 for split line i. It changes only on focus-in,
    // so it still names the last line used while the chart list has focus.
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < LedgerEntry::maxSplitLines; ++i) {
            const LineBoxes &line = m_splits[i];
            if (watched == line.account || watched == line.desc || watched == line.amount)
                m_activeLine = i + 1;
        }
        if (watched == m_main.account || watched == m_main.desc || watched == m_main.amount)
            m_activeLine = 0;
    }
    return EditingWindow::eventFilter(watched, event);
}

QString Addtrans::chosenKind() const
{
    if (m_payment->isChecked())
        return transtype::payment;
    if (m_debit->isChecked())
        return transtype::debit;
    // Credit is the fallback when neither payment nor debit is checked.
    return transtype::credit;
}

bool Addtrans::readLine(const LineBoxes &boxes, qint64 &account, std::optional<Money> &amount)
{
    std::optional<qint64> number;
    // A false result from either box stops the save. An empty account box gives account 0.
    if (!takeWholeNumber(boxes.account, number) || !takeAmount(boxes.amount, amount))
        return false;
    account = number.value_or(0);
    return true;
}

bool Addtrans::save()
{
    const QDate today = session().clock.today();
    // A new family or subsidy row needs a family. Without one, the message is shown and nothing is
    // written.
    if (!m_edited && m_book != LedgerBook::Expenses && !m_clientId) {
        prompter().information(noFamilyMessage());
        return true;
    }
    LedgerEntry ledger(session().dataFolder, m_book, today.year(), today);
    return m_edited ? saveChange(ledger) : saveNew(ledger);
}

bool Addtrans::saveChange(LedgerEntry &ledger)
{
    // Changing a row needs the EditLedgerRows right. Without it, the Refusal is thrown before any
    // box is read.
    if (!session().may(Action::EditLedgerRows))
        throw Refusal(userRightsMessage(), Refusal::Icon::Error);
    qint64 account = 0;
    std::optional<qint64> number;
    if (!takeWholeNumber(m_main.account, number))
        return false;
    account = number.value_or(0);
    // Only the kind, account and description change; the amount is never passed.
    const EntryChange change{chosenKind(), account, m_main.desc->text().trimmed()};
    ledger.edit(m_edited->transCount, change);
    return true;
}

bool Addtrans::saveNew(LedgerEntry &ledger)
{
    NewTransaction transaction;
    // A new expense row may have no family, in which case the client id is 0.
    transaction.clientId = m_clientId.value_or(0);
    transaction.date = session().clock.today();
    transaction.transType = chosenKind();
    transaction.desc = m_main.desc->text().trimmed();
    if (!readLine(m_main, transaction.acctCode, transaction.amount))
        return false;
    // Every split line is read and appended in order, empty ones included. One line that fails to
    // read stops the save.
    if (m_splitShown) {
        for (const LineBoxes &boxes : m_splits) {
            SplitLine line;
            line.desc = boxes.desc->text().trimmed();
            if (!readLine(boxes, line.acctCode, line.amount))
                return false;
            transaction.splits.append(line);
        }
    }
    // m_added keeps the rows added, for saved to read after the window closes.
    m_added = ledger.add(transaction);
    return true;
}

// The receipts' notes and printing are offered once the window has closed, one receipt
// after the other.
void Addtrans::saved()
{
    QList<ReceiptQuestions::Receipt> receipts;
    for (const AddedRow &added : m_added) {
        // Only rows given a receipt number are offered. splitLine 0 is the main row, and any other
        // value is the split number used in the question.
        if (!added.receiptNumber)
            continue;
        const QString question = added.splitLine == 0
            ? QStringLiteral("Add a note to this receipt?")
            : QStringLiteral("Add a note to the receipt for split #%1?").arg(added.splitLine);
        receipts.append({*added.receiptNumber, question});
    }
    if (receipts.isEmpty())
        return;
    // A split payment prints as one receipt listing its lines.
    auto *questions = new ReceiptQuestions(session(), prompter(), windows(), receipts,
                                           QStringLiteral("Print this receipt now?"),
                                           receiptSelection(m_added.first().row));
    // The receipt selection is built from the first added row only.
    questions->start();
}

} // namespace ketora
