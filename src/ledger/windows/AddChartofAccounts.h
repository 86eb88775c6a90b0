#pragma once

#include "shell/framework/EditingWindow.h"

class QLineEdit;

namespace ketora {

// "Chart of Accounts" (window `AddChartofAccounts`): one account's name and number. Opened to
// add, it stores a new account (or renames the account that already has the number); opened
// on an account (the request's record), it renames it, its number locked.
class AddChartofAccounts : public EditingWindow {
    Q_OBJECT

public:
    AddChartofAccounts(Session &session, Prompter &prompter, WindowManager &windows,
                       const WindowRequest &request = {}, QWidget *parent = nullptr);

protected:
    bool save() override;

private:
    QLineEdit *m_name = nullptr;
    QLineEdit *m_number = nullptr;
};

} // namespace ketora
