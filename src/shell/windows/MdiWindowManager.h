#pragma once

#include "base/UserAccess.h"
#include "shell/framework/WindowManager.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace ketora {

class ListsWindowApi;
class Prompter;
struct Session;

// The window manager of the frame: working windows open as sub-windows of its MDI area, or
// as modal windows of their own above it. It knows the open windows by name.
class MdiWindowManager : public QObject, public WindowManager {
    Q_OBJECT

public:
    MdiWindowManager(QMdiArea &area, Session &session, Prompter &prompter,
                     QWidget *modalParent = nullptr);

    void registerWindow(WindowName name, Factory factory) override;
    bool isRegistered(WindowName name) const;
    // Every name a window is registered under.
    QStringList registeredNames() const { return m_factories.keys(); }
    // What a release build shows when asked for a window by a name that is neither
    // registered nor planned.
    static QString unknownNameMessage(WindowName name);

    WorkingWindow *open(WindowName name, const WindowRequest &request = {}) override;
    WorkingWindow *activate(WindowName name) override;
    WorkingWindow *openModal(WindowName name, const WindowRequest &request = {}) override;
    WorkingWindow *find(WindowName name) const override;
    void editSelectedFile() override;
    void showHelp(int topic) override;
    void showReport() override;
    void centerSettingsChanged() override;

    // The Lists window when it is open (nullptr otherwise, or when what is open under its
    // name is not the Lists window).
    ListsWindowApi *lists() const;
    // The Lists window, opened when it was closed.
    ListsWindowApi *showLists();
    // Every open working window, in the order opened.
    QList<WorkingWindow *> openWindows() const;
    // Closes one window as its close box does; false when the window refused.
    bool close(WorkingWindow *window);
    // Closes every working window except those that stay open on CloseAllWindows. Only the
    // closing: CloseAllWindows below adds the steps that follow it.
    void closeWorkingWindows();
    // Closes every window, including those that stay open on CloseAllWindows (the program's
    // end). Windows that refuse stay.
    void closeEverything();

    // The program is ending: from now on no window opens, so a window that leads on to the
    // next when it closes (the set-up wizard's parts) goes no further.
    void endProgram() { m_ending = true; }

    // What the user mode must allow for the named window to open for the request; none for a
    // window open to every mode.
    static std::optional<Action> neededToOpen(WindowName name, const WindowRequest &request);

    // Whether CloseAllWindows leaves the window of that name open: the one list of them.
    static bool staysOpenOnCloseAll(const QString &name);

    // How the frame answers the requests that are its business.
    std::function<void(int topic)> helpHandler;
    std::function<void()> centerSettingsHandler;

private:
    WorkingWindow *create(WindowName name, const WindowRequest &request);
    void track(WorkingWindow *window);
    void placeInArea(QMdiSubWindow *subWindow);
    // Raises the sub-window and makes it the active one.
    void bringToFront(QMdiSubWindow *subWindow);
    // Makes the opener of a closed window the active one again, when it is still open.
    void giveFocusBack(QMdiSubWindow *opener);
    void placeOnScreen(QWidget *window);

    QMdiArea &m_area;
    Session &m_session;
    Prompter &m_prompter;
    QPointer<QWidget> m_modalParent;
    QHash<QString, Factory> m_factories;
    QList<QPointer<WorkingWindow>> m_open;
    bool m_ending = false;
};

// CloseAllWindows, the common procedure nearly every command runs first: every working window
// closes except those that stay open (the Lists window, the report viewer, the AutoPay review
// and the modal windows), then `employeeMode` follows the Lists window's tab. Reading the tab
// opens the Lists window when it was closed, so after any command the Lists window is there.
void CloseAllWindows(MdiWindowManager &windows, Session &session);

} // namespace ketora
