#pragma once

#include "base/UserAccess.h"
#include "shell/framework/WorkingWindow.h"

class QLineEdit;
class QPushButton;

namespace ketora {

// The login (window name `AskPassword`, caption "Start KETORA Zevuve"): "Restricted Mode"
// enters without a password; the administrator's or the assistant's password in the
// "Unrestricted Mode" frame logs in as either. A wrong password is answered after the desk's
// growing delay, with one message whatever was typed. The window has no close box and does
// not close until the user is in one of the three modes, which it leaves in the session's
// `userMode`; its opener goes on when it emits windowClosed.
class AskPassword : public WorkingWindow {
    Q_OBJECT

public:
    AskPassword(Session &session, Prompter &prompter, WindowManager &windows,
                const WindowRequest &request = {}, QWidget *parent = nullptr);

    // What any wrong password is answered with.
    static QString wrongPasswordMessage();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void enterRestricted();
    void logIn();
    void finish(UserMode mode);
    void answerWrongPassword();

    QLineEdit *m_password = nullptr;
    QPushButton *m_ok = nullptr;
    bool m_loggedIn = false;
};

} // namespace ketora
