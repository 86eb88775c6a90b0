#pragma once

namespace ketora {

class Prompter;
class WindowManager;
struct Session;

// Registers every working window that is built with the window manager, by name. A window
// added to the program is registered here (and leaves the list of windows not built yet).
void registerWorkingWindows(WindowManager &windows, Session &session, Prompter &prompter);

} // namespace ketora
