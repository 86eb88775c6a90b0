#pragma once

#include "base/Refusal.h"
#include "shell/framework/WindowRequest.h"
#include "store/StoreError.h"

#include <QCloseEvent>
#include <QWidget>

class QAbstractButton;
class QKeyEvent;
class QPushButton;
class QRadioButton;

namespace ketora {

class Prompter;
class WindowManager;
struct Session;

// The base of every working window of the main program: it gets the session, the prompter
// for its messages, the window manager through which it opens other windows, and the request
// it was opened with. Its Qt objectName is its name (`CFiles`, `CenterInfo`, ...), so tests
// and the manager find it. Windows that edit and save derive from EditingWindow.
class WorkingWindow : public QWidget {
    Q_OBJECT

public:
    WorkingWindow(const QString &name, Session &session, Prompter &prompter,
                  WindowManager &windows, const WindowRequest &request = {},
                  QWidget *parent = nullptr)
        : QWidget(parent), m_session(session), m_prompter(prompter), m_windows(windows),
          m_request(request)
    {
        setObjectName(name);
        setAttribute(Qt::WA_DeleteOnClose);
    }

    // The numeric help topic of the window's help button; 0 when it has none.
    virtual int helpTopic() const { return 0; }

    const WindowRequest &request() const { return m_request; }

Q_SIGNALS:
    // Emitted once the window has closed, after its own closing rule let it close.
    void windowClosed();

protected:
    Session &session() { return m_session; }
    const Session &session() const { return m_session; }
    Prompter &prompter() { return m_prompter; }
    WindowManager &windows() { return m_windows; }

    // A push button of this window under the control name given.
    QPushButton *button(const QString &text, const QString &objectName);
    // An option button in `frame` under the control name given.
    QRadioButton *option(QWidget *frame, const QString &objectName, const QString &text);
    // The help button (`SSCommand1` "&Help" unless named otherwise): opens the window's topic.
    QPushButton *helpButton(const QString &objectName = QStringLiteral("SSCommand1"));

    // Runs an action of the window: an engine's refusal is shown with its icon and the focus
    // goes to the box that holds the refused field; a store failure is shown with its own
    // text. False when the action was refused or failed.
    template <typename Work> bool guarded(Work work)
    {
        try {
            work();
            return true;
        } catch (const Refusal &refusal) {
            showRefusal(refusal);
            return false;
        } catch (const StoreError &error) {
            showStoreError(error);
            return false;
        }
    }
    void showRefusal(const Refusal &refusal);
    void showStoreError(const StoreError &error);
    // Marks `box` as the one that shows `field` (as the engine names it in a refusal), so a
    // refusal of that field puts the focus there.
    static void holdsField(QWidget *box, const QString &field);

    // The button Escape presses: the window's visible "Cancel", "Exit" or "Close" button;
    // nullptr when it has none, and Escape then closes the window as its close box does.
    virtual QAbstractButton *escapeButton() const;
    // Escape acts as Cancel, and Enter presses the focused push button or else the default
    // one, in every window as in a dialog: keys a box does not use come up to the window.
    void keyPressEvent(QKeyEvent *event) override;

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
    WindowRequest m_request;
};

} // namespace ketora
