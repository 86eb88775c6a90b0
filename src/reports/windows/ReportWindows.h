#pragma once

namespace ketora {

class Prompter;
class WindowManager;
struct Session;

// Registers the report viewer with the window manager.
void registerReportWindows(WindowManager &windows, Session &session, Prompter &prompter);

} // namespace ketora
