#pragma once

#include "shell/framework/WorkingWindow.h"

class QListWidget;
class QPushButton;

namespace ketora {

// "Setup Chart of Accounts" (window `ChartofAccounts`): lists the accounts ledger rows are
// booked to, and adds, edits and deletes them; one account is edited in `AddChartofAccounts`.
class ChartofAccounts : public WorkingWindow {
    Q_OBJECT

public:
    ChartofAccounts(Session &session, Prompter &prompter, WindowManager &windows,
                    const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 612; }

    static QString notDeletedMessage(qint64 acctNo);

private:
    void loadAccounts();
    void followSelection();
    void openAccount(bool edit);
    void deleteAccount();

    QListWidget *m_accounts = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_delete = nullptr;
};

} // namespace ketora
