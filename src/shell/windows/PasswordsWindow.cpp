/*
 * Builds one frame per login role, administrator and assistant, each with a state line, a
 * new-password box, a repeat box and Set and Remove buttons. roleFrame fills the role's RoleBoxes,
 * reached later through boxes(role), so both frames must exist before showStates runs, as the
 * constructor keeps. Setting and removing both check the session's ManagePasswords right, write
 * through the login functions into the data folder, then refresh the state lines and tell the
 * window manager that the center's settings changed.
 */
#include "shell/windows/PasswordsWindow.h"

#include "shell/framework/BusyCursor.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/WindowManager.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ketora {

namespace {

// Password boxes echo dots, hold at most longestPassword characters, which the about text also
// quotes, and offer no right-click menu.
QLineEdit *passwordBox(QWidget *parent, const QString &objectName)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(longestPassword);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    return box;
}

} // namespace

PasswordsWindow::PasswordsWindow(Session &session, Prompter &prompter, WindowManager &windows,
                                 const WindowRequest &request, QWidget *parent)
    : WorkingWindow(QStringLiteral("Passwords"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Passwords"));
    auto *about = new QLabel(
        QStringLiteral("With an administrator password KETORA Zevuve asks for a password when it starts: the "
                       "administrator's opens every option (Unrestricted Mode), the assistant's the Assistant "
                       "Mode, and Restricted Mode needs none. Passwords hold 1 to %1 characters.")
            .arg(longestPassword),
        this);
    about->setWordWrap(true);
    QPushButton *exitButton = button(QStringLiteral("E&xit"), QStringLiteral("Command3D2"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exitButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(about);
    // The prefix forms every objectName of a frame: "Admin" gives "AdminFrame", "AdminState",
    // "AdminPassword", "AdminRepeat", "SetAdmin" and "RemoveAdmin".
    layout->addWidget(roleFrame(LoginRole::Administrator, QStringLiteral("Administrator"), QStringLiteral("Admin")));
    layout->addWidget(roleFrame(LoginRole::Assistant, QStringLiteral("Assistant"), QStringLiteral("Assistant")));
    layout->addLayout(buttons);
    setMinimumWidth(460);

    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    // Runs last because it writes into the state labels and Remove buttons of both frames.
    showStates();
}

QWidget *PasswordsWindow::roleFrame(LoginRole role, const QString &caption, const QString &prefix)
{
    auto *frame = new QGroupBox(caption, this);
    frame->setObjectName(prefix + QStringLiteral("Frame"));
    RoleBoxes &roleBoxes = boxes(role);
    roleBoxes.state = new QLabel(frame);
    roleBoxes.state->setObjectName(prefix + QStringLiteral("State"));
    roleBoxes.password = passwordBox(frame, prefix + QStringLiteral("Password"));
    roleBoxes.repeat = passwordBox(frame, prefix + QStringLiteral("Repeat"));
    // Each frame's buttons have keys of their own.
    const bool administrator = role == LoginRole::Administrator;
    // The administrator's buttons answer Alt+S and Alt+R, the assistant's Alt+T and Alt+M.
    auto *set = new QPushButton(administrator ? QStringLiteral("&Set") : QStringLiteral("Se&t"), frame);
    set->setObjectName(QStringLiteral("Set") + prefix);
    roleBoxes.remove = new QPushButton(administrator ? QStringLiteral("&Remove") : QStringLiteral("Re&move"), frame);
    roleBoxes.remove->setObjectName(QStringLiteral("Remove") + prefix);

    auto *grid = new QGridLayout(frame);
    grid->addWidget(roleBoxes.state, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("New password:"), frame), 1, 0);
    grid->addWidget(roleBoxes.password, 1, 1);
    grid->addWidget(set, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Type it again:"), frame), 2, 0);
    grid->addWidget(roleBoxes.repeat, 2, 1);
    grid->addWidget(roleBoxes.remove, 2, 2);
    grid->setColumnStretch(1, 1);

    connect(set, &QPushButton::clicked, this, [this, role] { setRolePassword(role); });
    // Enter in the repeat box does what Set does, so the user can finish from the keyboard.
    connect(roleBoxes.repeat, &QLineEdit::returnPressed, this, [this, role] { setRolePassword(role); });
    connect(roleBoxes.remove, &QPushButton::clicked, this, [this, role] { removeRolePassword(role); });
    return frame;
}

void PasswordsWindow::showStates()
{
    guarded([&] {
        for (const LoginRole role : {LoginRole::Administrator, LoginRole::Assistant}) {
            // The state line and the Remove button follow whether a password exists; a role with
            // none has Remove disabled.
            const bool set = hasPassword(session().dataFolder, role);
            boxes(role).state->setText(set ? QStringLiteral("A password is set.")
                                           : QStringLiteral("No password is set."));
            boxes(role).remove->setEnabled(set);
        }
    });
}

void PasswordsWindow::setRolePassword(LoginRole role)
{
    RoleBoxes &roleBoxes = boxes(role);
    const QString password = roleBoxes.password->text();
    const QString repeat = roleBoxes.repeat->text();
    // Both boxes are cleared and focus returns to the first before any check, so a refused or
    // mismatched entry must be typed again in full.
    roleBoxes.password->clear();
    roleBoxes.repeat->clear();
    roleBoxes.password->setFocus(Qt::OtherFocusReason);
    // The right is checked on every click, not only when the window opens.
    if (!session().may(Action::ManagePasswords)) {
        prompter().error(userRightsMessage());
        return;
    }
    if (password != repeat) {
        prompter().error(QStringLiteral("The two passwords are not the same. Please type the password twice."));
        return;
    }
    // The busy cursor lasts only while the password is written; when guarded reports failure,
    // neither the state lines nor the message change.
    const bool done = guarded([&] {
        BusyCursor busy;
        setPassword(session().dataFolder, role, password);
    });
    if (!done)
        return;
    showStates();
    // Other windows learn through the window manager that the login setup changed.
    windows().centerSettingsChanged();
    prompter().information(role == LoginRole::Administrator
                               ? QStringLiteral("The administrator password is set. KETORA Zevuve asks for a "
                                                "password from its next start on.")
                               : QStringLiteral("The assistant password is set."));
}

void PasswordsWindow::removeRolePassword(LoginRole role)
{
    if (!session().may(Action::ManagePasswords)) {
        prompter().error(userRightsMessage());
        return;
    }
    const QString question = role == LoginRole::Administrator
        ? QStringLiteral("Remove the administrator password? KETORA Zevuve will then start without asking for a "
                         "password, and the assistant password is removed with it.")
        : QStringLiteral("Remove the assistant password?");
    // Declining leaves both passwords as they were.
    if (!prompter().askYesNo(question, QStringLiteral("Passwords")))
        return;
    // A failed removal leaves the state lines as they were.
    if (!guarded([&] { removePassword(session().dataFolder, role); }))
        return;
    showStates();
    windows().centerSettingsChanged();
}

} // namespace ketora
