#include "shell/windows/AskPassword.h"

#include "center/Logins.h"
#include "shell/framework/BusyCursor.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ketora {

AskPassword::AskPassword(Session &session, Prompter &prompter, WindowManager &windows,
                         const WindowRequest &request, QWidget *parent)
    : WorkingWindow(QStringLiteral("AskPassword"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Start KETORA Zevuve"));
    // A title and no close box: the user leaves through one of the two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // At start it is the only window on the screen: its closing must not end the program
    // before the frame is shown.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto *frame = new QGroupBox(QStringLiteral("Unrestricted Mode"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *label = new QLabel(QStringLiteral("Password: "), frame);
    m_password = new QLineEdit(frame);
    m_password->setObjectName(QStringLiteral("Text1"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(longestPassword);
    // Nothing to remember a password by, and nothing to paste it from elsewhere into.
    m_password->setContextMenuPolicy(Qt::NoContextMenu);
    label->setBuddy(m_password);
    m_ok = new QPushButton(QStringLiteral("&OK"), frame);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    // Made after the entry, so the focus starts in the password box.
    QPushButton *restricted = button(QStringLiteral("Restricted Mode"), QStringLiteral("cmdUserLogin"));

    auto *frameLayout = new QHBoxLayout(frame);
    frameLayout->addWidget(label);
    frameLayout->addWidget(m_password, 1);
    frameLayout->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(restricted);
    layout->addWidget(frame);
    m_password->setMinimumWidth(m_password->fontMetrics().horizontalAdvance(QString(longestPassword + 2, QLatin1Char('*'))));

    connect(restricted, &QPushButton::clicked, this, &AskPassword::enterRestricted);
    connect(m_ok, &QPushButton::clicked, this, &AskPassword::logIn);
    m_password->setFocus(Qt::OtherFocusReason);
}

QString AskPassword::wrongPasswordMessage()
{
    return QStringLiteral("The password is not correct. Please try again, or choose Restricted Mode.");
}

void AskPassword::enterRestricted()
{
    finish(UserMode::Restricted);
}

void AskPassword::logIn()
{
    if (!m_ok->isEnabled())
        return;
    const QString typed = m_password->text();
    // The text leaves the box at once: nothing typed stays on the screen or in the window.
    m_password->clear();
    std::optional<UserMode> mode;
    const bool checked = guarded([&] {
        BusyCursor busy;
        mode = checkPassword(session().dataFolder, typed);
    });
    if (!checked)
        return;
    if (mode) {
        session().loginThrottle.succeeded();
        finish(*mode);
        return;
    }
    // An empty entry is a wrong password like any other: it never turns the login off.
    const std::chrono::milliseconds delay = session().loginThrottle.failed(session().clock.now());
    m_ok->setEnabled(false);
    m_password->setEnabled(false);
    if (session().waitBeforeAnswer)
        session().waitBeforeAnswer(delay, [this] { answerWrongPassword(); });
    else
        QTimer::singleShot(delay, this, &AskPassword::answerWrongPassword);
}

void AskPassword::answerWrongPassword()
{
    m_ok->setEnabled(true);
    m_password->setEnabled(true);
    prompter().error(wrongPasswordMessage(), windowTitle());
    m_password->setFocus(Qt::OtherFocusReason);
}

void AskPassword::finish(UserMode mode)
{
    session().userMode = mode;
    m_loggedIn = true;
    close();
}

void AskPassword::closeEvent(QCloseEvent *event)
{
    // Only a login closes the window (Escape and the system's close request do not).
    if (!m_loggedIn) {
        event->ignore();
        return;
    }
    WorkingWindow::closeEvent(event);
}

} // namespace ketora
