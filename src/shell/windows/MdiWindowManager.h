#pragma once

#include "shell/framework/WindowManager.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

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

    void registerWindow(const QString &name, Factory factory) override;
    bool isRegistered(const QString &name) const { return m_factories.contains(name); }

    WorkingWindow *open(const QString &name, const WindowRequest &request = {}) override;
    WorkingWindow *activate(const QString &name) override;
    WorkingWindow *openModal(const QString &name, const WindowRequest &request = {}) override;
    WorkingWindow *find(const QString &name) const override;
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

    // Whether CloseAllWindows leaves the window of that name open: the one list of them.
    static bool staysOpenOnCloseAll(const QString &name);

    // How the frame answers the requests that are its business.
    std::function<void(int topic)> helpHandler;
    std::function<void()> centerSettingsHandler;

private:
    WorkingWindow *create(const QString &name, const WindowRequest &request);
    void track(WorkingWindow *window);
    void placeInArea(QMdiSubWindow *subWindow);
    void placeOnScreen(QWidget *window);

    QMdiArea &m_area;
    Session &m_session;
    Prompter &m_prompter;
    QPointer<QWidget> m_modalParent;
    QHash<QString, Factory> m_factories;
    QList<QPointer<WorkingWindow>> m_open;
};

// CloseAllWindows, the common procedure nearly every command runs first: every working window
// closes except those that stay open (the Lists window, the report viewer, the AutoPay review
// and the modal windows), then `employeeMode` follows the Lists window's tab. Reading the tab
// opens the Lists window when it was closed, so after any command the Lists window is there.
void CloseAllWindows(MdiWindowManager &windows, Session &session);

} // namespace ketora
