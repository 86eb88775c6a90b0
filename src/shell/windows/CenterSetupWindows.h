#pragma once

namespace ketora {

class Prompter;
class WindowManager;
struct Session;

// Registers the center set-up windows under their names: `CenterInfo`, `CenterTimes`,
// `Preferences` and `Closed`, and the login's: `AskPassword` and `Passwords`.
void registerCenterSetupWindows(WindowManager &windows, Session &session, Prompter &prompter);

} // namespace ketora
