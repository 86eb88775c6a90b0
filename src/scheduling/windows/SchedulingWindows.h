#pragma once

namespace ketora {

class Prompter;
class WindowManager;
struct Session;

// Registers the scheduling window, the classroom and program windows and the drop/add reason
// windows.
void registerSchedulingWindows(WindowManager &windows, Session &session, Prompter &prompter);

} // namespace ketora
