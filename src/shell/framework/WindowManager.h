#pragma once

#include "shell/framework/WindowName.h"
#include "shell/framework/WindowRequest.h"

#include <QString>

#include <functional>
#include <type_traits>

namespace ketora {

class Prompter;
class WorkingWindow;
struct Session;

// Opens the working windows inside the frame's MDI area, centred by the program's rule, and
// closes them again. Windows open each other only through it, by name, so a window never
// includes another window's header; each window registers a factory under its name, and the
// factory hands the opener's request to the window's constructor. Names are the constants of
// the subsystems' names headers (`window::CFiles`); a name that is neither registered nor on
// the list of windows not built yet is a programming error.
class WindowManager {
public:
    using Factory = std::function<WorkingWindow *(const WindowRequest &request)>;

    virtual ~WindowManager() = default;

    // Registers how to build the window of that name (`CFiles`, `CenterTimes`, ...).
    virtual void registerWindow(WindowName name, Factory factory) = 0;
    // Opens the named window fresh for the request (closing it first when it is open) and
    // returns it. A request with a title gives the window that caption. A window not built
    // yet opens as one that says so plainly. An unknown name asserts in a debug build; in a
    // release build it is logged and shown as an error, and nullptr is returned. Once the
    // program is ending nothing opens and nullptr is returned.
    virtual WorkingWindow *open(WindowName name, const WindowRequest &request = {}) = 0;
    // Brings the named window to the front when it is open, else opens it with an empty
    // request (the Lists window, which keeps what it shows).
    virtual WorkingWindow *activate(WindowName name) = 0;
    // Opens the named window fresh as a modal window of its own above the frame. It does not
    // wait: whoever goes on once the window is done connects to its windowClosed signal.
    // nullptr as open().
    virtual WorkingWindow *openModal(WindowName name, const WindowRequest &request = {}) = 0;
    // The open window of that name, or nullptr.
    virtual WorkingWindow *find(WindowName name) const = 0;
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

// Registers `Window` under `name`. The window is built from the session, the prompter, the
// manager and the request, in that order, and from its name first when one class serves
// several windows (the rate editors).
template <typename Window>
void registerWindow(WindowManager &windows, Session &session, Prompter &prompter, WindowName name)
{
    windows.registerWindow(name, [&windows, &session, &prompter, name](const WindowRequest &request)
                               -> WorkingWindow * {
        if constexpr (std::is_constructible_v<Window, const QString &, Session &, Prompter &,
                                              WindowManager &, const WindowRequest &>)
            return new Window(name, session, prompter, windows, request);
        else
            return new Window(session, prompter, windows, request);
    });
}

} // namespace ketora
