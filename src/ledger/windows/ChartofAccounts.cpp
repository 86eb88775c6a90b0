/*
 * Lists the chart of accounts read from the session's data folder, one row per account with its
 * account number kept under accountRole, and lets the user add, edit or delete accounts. Adding
 * and editing go through ledgerwindows::openAccountWindow with a callback that rebuilds the list.
 * Deleting asks first and then rebuilds the list as well. Store errors are shown through the
 * prompter and go no further. followSelection keeps Edit and Delete usable only while a row is
 * current.
 */
#include "ledger/windows/ChartofAccounts.h"

#include "ledger/ChartOfAccounts.h"
#include "ledger/windows/LedgerWindowSupport.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/WindowManager.h"
#include "store/StoreError.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ketora {

using ledgerwindows::accountRole;

ChartofAccounts::ChartofAccounts(Session &session, Prompter &prompter, WindowManager &windows,
                                 const WindowRequest &request, QWidget *parent)
    : WorkingWindow(QStringLiteral("ChartofAccounts"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Setup Chart of Accounts"));
    auto *heading = new QLabel(QStringLiteral("Acct#  Description"), this);
    m_accounts = new QListWidget(this);
    m_accounts->setObjectName(QStringLiteral("List1"));
    ledgerwindows::setUpColumns(m_accounts, heading, 38);

    QPushButton *add = button(QStringLiteral("&Add"), QStringLiteral("Command1"));
    m_edit = button(QStringLiteral("&Edit"), QStringLiteral("Command2"));
    m_delete = button(QStringLiteral("&Delete"), QStringLiteral("Command4"));
    QPushButton *exitButton = button(QStringLiteral("E&xit"), QStringLiteral("Command3"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *commandButton : {add, m_edit, m_delete, exitButton, helpButton(QStringLiteral("SSCommand9"))})
        buttons->addWidget(commandButton);
    buttons->addStretch();

    auto *list = new QVBoxLayout;
    list->addWidget(heading);
    list->addWidget(m_accounts);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(list, 1);
    layout->addLayout(buttons);
    resize(520, 360);

    connect(m_accounts, &QListWidget::currentRowChanged, this, &ChartofAccounts::followSelection);
    // A double-click does the same as the Edit button.
    connect(m_accounts, &QListWidget::itemDoubleClicked, this, [this] { openAccount(true); });
    connect(add, &QPushButton::clicked, this, [this] { openAccount(false); });
    connect(m_edit, &QPushButton::clicked, this, [this] { openAccount(true); });
    connect(m_delete, &QPushButton::clicked, this, &ChartofAccounts::deleteAccount);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    loadAccounts();
}

// Shown when remove reports false; the text puts that outcome down to several accounts sharing the
// number.
QString ChartofAccounts::notDeletedMessage(qint64 acctNo)
{
    return QStringLiteral("Account %1 was not deleted: more than one account has its number.").arg(acctNo);
}

// Rebuilds the list while keeping the selection at about the same place: the current row is
// remembered before clearing and clamped afterwards.
void ChartofAccounts::loadAccounts()
{
    const int row = m_accounts->currentRow();
    m_accounts->clear();
    try {
        for (const Account &account : ChartOfAccounts(session().dataFolder).accounts()) {
            auto *item = new QListWidgetItem(ChartOfAccounts::entryText(account), m_accounts);
            item->setData(accountRole, account.acctNo);
        }
    } catch (const StoreError &error) {
        prompter().error(error.text());
    }
    // Clamping to the last row: with row 5 current in six rows and that account deleted, five rows
    // remain and min(5, 4) selects row 4. With nothing selected before, or an empty list, the row
    // is -1 and nothing is selected.
    m_accounts->setCurrentRow(qMin(row, m_accounts->count() - 1));
    // Called directly so the buttons match the list even when the current row number did not
    // change.
    followSelection();
}

// Editing and deleting work on the account chosen in the list.
void ChartofAccounts::followSelection()
{
    const bool chosen = m_accounts->currentItem() != nullptr;
    m_edit->setEnabled(chosen);
    m_delete->setEnabled(chosen);
}

void ChartofAccounts::openAccount(bool edit)
{
    ledgerwindows::openAccountWindow(windows(), m_accounts, edit, this, [this] { loadAccounts(); });
}

void ChartofAccounts::deleteAccount()
{
    const QListWidgetItem *item = m_accounts->currentItem();
    if (!item)
        return;
    // The account number comes from the item's data, not from its display text.
    const qint64 acctNo = item->data(accountRole).toLongLong();
    const QString question = QStringLiteral("Are you sure you want to delete\n") + item->text();
    if (prompter().show(Prompter::Icon::Error, QStringLiteral("Delete Account?"), question,
                        Prompter::Buttons::OkCancel)
        != Prompter::Answer::Ok)
        return;
    try {
        // A false result means nothing was removed; the list is reloaded below either way, and
        // also after a store error.
        if (!ChartOfAccounts(session().dataFolder).remove(acctNo))
            prompter().information(notDeletedMessage(acctNo));
    } catch (const StoreError &error) {
        prompter().error(error.text());
    }
    loadAccounts();
}

} // namespace ketora
