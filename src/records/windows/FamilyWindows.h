#pragma once

namespace ketora {

class Prompter;
class WindowManager;
struct Session;

// Registers the family and child windows: the client window `AddNewClient`, the child window
// `AddChild`, `Addresses`, `AlternateSponsors`, the picture window `ChildVisual`,
// `ChildTuition`, `SubInfo`, `FoodProgramInfo` and `SelectDays`.
void registerFamilyWindows(WindowManager &windows, Session &session, Prompter &prompter);

} // namespace ketora
