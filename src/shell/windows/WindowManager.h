#pragma once

#include <QString>

#include <functional>
#include <memory>

class QMdiArea;

namespace ketora {

class WorkingWindow;

// Opens the working windows inside the frame's MDI area, centred by the program's rule, and
// closes them again. Windows open each other only through it, by name, so a window never
// includes another window's header; each window registers a factory under its name.
class WindowManager {
public:
    using Factory = std::function<WorkingWindow *()>;

    virtual ~WindowManager() = default;

    // Registers how to build the window of that name (`CFiles`, `CenterTimes`, ...).
    virtual void registerWindow(const QString &name, Factory factory) = 0;
    // Opens the named window fresh (closing it first when it is open) and returns it, or
    // re-activates it where `reuse` is set and it is open. A name without a registered
    // factory opens a window that says plainly it is not built yet.
    virtual WorkingWindow *open(const QString &name, bool reuse = false) = 0;
    // Opens the named window fresh as a modal window of its own above the frame. It does not
    // wait: whoever goes on once the window is done connects to its windowClosed signal.
    virtual WorkingWindow *openModal(const QString &name) = 0;
    // The open window of that name, or nullptr.
    virtual WorkingWindow *find(const QString &name) const = 0;
    // CloseAllWindows: closes every working window except those that stay open (the Lists
    // window, the report viewer, the AutoPay review and the modal windows), then reads the
    // Lists window's tab into `employeeMode`, opening the Lists window when it was closed.
    virtual void closeAll() = 0;
    // EditSelectedFile: opens the file of the family (or, in `employeeMode`, the employee)
    // selected in the Lists window.
    virtual void editSelectedFile() = 0;
    // Opens the program's help at a numeric topic.
    virtual void showHelp(int topic) = 0;
    // ShowReport: shows the session's report request in the report viewer.
    virtual void showReport() = 0;
    // To be called after the center settings in the session changed (a settings window saved
    // them), so the menus that follow them (semimonthly captions, the period-length reports)
    // are brought up to date.
    virtual void centerSettingsChanged() = 0;
};

} // namespace ketora
