#pragma once

#include <QCloseEvent>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QPushButton;

namespace ketora {

class Prompter;
class WindowManager;
struct Session;

// The base of every working window of the main program: it gets the session, the prompter
// for its messages and the window manager through which it opens other windows. Its Qt
// objectName is its name (`CFiles`, `CenterInfo`, ...), so tests and the manager find it.
class WorkingWindow : public QWidget {
    Q_OBJECT

public:
    WorkingWindow(const QString &name, Session &session, Prompter &prompter,
                  WindowManager &windows, QWidget *parent = nullptr)
        : QWidget(parent), m_session(session), m_prompter(prompter), m_windows(windows)
    {
        setObjectName(name);
        setAttribute(Qt::WA_DeleteOnClose);
    }

    // Windows that CloseAllWindows leaves open (the Lists window, the report viewer, ...).
    virtual bool staysOpenOnCloseAll() const { return false; }
    // The numeric help topic of the window's help button; 0 when it has none.
    virtual int helpTopic() const { return 0; }

Q_SIGNALS:
    // Emitted once the window has closed, after its own closing rule let it close.
    void windowClosed();

protected:
    // The usual buttons of a window that edits and saves: `Command3D1` "&Ok" (the default
    // button) runs `onOk`, `Command3D2` "&Cancel" closes without saving, `SSCommand1`
    // "&Help" opens the window's help topic.
    struct DialogButtons {
        QPushButton *ok;
        QPushButton *cancel;
        QPushButton *help;
    };
    DialogButtons makeDialogButtons(const std::function<void()> &onOk);
    // The same buttons in a row, pushed to the right.
    QHBoxLayout *dialogButtonRow(const std::function<void()> &onOk);

    Session &session() { return m_session; }
    Prompter &prompter() { return m_prompter; }
    WindowManager &windows() { return m_windows; }

    void closeEvent(QCloseEvent *event) override
    {
        QWidget::closeEvent(event);
        if (event->isAccepted())
            Q_EMIT windowClosed();
    }

private:
    Session &m_session;
    Prompter &m_prompter;
    WindowManager &m_windows;
};

} // namespace ketora
