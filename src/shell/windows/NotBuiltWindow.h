#pragma once

#include "shell/framework/WorkingWindow.h"

#include <optional>

namespace ketora {

// Stands in for a working window that is not built yet: it carries the window's name and
// caption, so the commands that open it can be used and tested, and says plainly that the
// window itself does not exist yet.
class NotBuiltWindow : public WorkingWindow {
    Q_OBJECT

public:
    NotBuiltWindow(const QString &name, Session &session, Prompter &prompter,
                   WindowManager &windows, const WindowRequest &request = {},
                   QWidget *parent = nullptr);

    // The caption of a window that is not built yet, by its name; nullopt for a name that is
    // not in the list (a window that is built, or no window at all).
    static std::optional<QString> plannedCaption(const QString &name);
    // The names of every window that is not built yet.
    static QStringList plannedNames();
};

} // namespace ketora
