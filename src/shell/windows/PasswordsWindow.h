#pragma once

#include "center/Logins.h"
#include "shell/framework/WorkingWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ketora {

// "Passwords" (window name `Passwords`, under the Setup menu, for the administrator only):
// sets, changes and removes the administrator's and the assistant's passwords. The
// administrator's password switches the login on; removing it switches the login off.
class PasswordsWindow : public WorkingWindow {
    Q_OBJECT

public:
    PasswordsWindow(Session &session, Prompter &prompter, WindowManager &windows,
                    const WindowRequest &request = {}, QWidget *parent = nullptr);

private:
    struct RoleBoxes {
        QLabel *state = nullptr;
        QLineEdit *password = nullptr;
        QLineEdit *repeat = nullptr;
        QPushButton *remove = nullptr;
    };

    QWidget *roleFrame(LoginRole role, const QString &caption, const QString &prefix);
    void showStates();
    void setRolePassword(LoginRole role);
    void removeRolePassword(LoginRole role);
    RoleBoxes &boxes(LoginRole role) { return role == LoginRole::Administrator ? m_administrator : m_assistant; }

    RoleBoxes m_administrator;
    RoleBoxes m_assistant;
};

} // namespace ketora
