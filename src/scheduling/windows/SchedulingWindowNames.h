#pragma once

#include "shell/framework/WindowName.h"

// The names the scheduling windows are registered, opened and found by: `window::Scheduling`,
// ..., and all of them in `window::schedulingWindows`.
#define KETORA_SCHEDULING_WINDOW_NAMES(name) \
    name(Scheduling)                         \
    name(Classrooms)                         \
    name(AddClassRoom)                       \
    name(AddProgram)                         \
    name(DropAdd)                            \
    name(AddDropAddReason)                   \
    name(EditDropAddReason)                  \
    name(MakeRosters)                        \
    name(AddRoster)                          \
    name(EditRosters)                        \
    name(EditGroupRosters)

KETORA_DECLARE_WINDOW_NAMES(schedulingWindows, KETORA_SCHEDULING_WINDOW_NAMES)

namespace ketora {

// What the roster chooser (`EditRosters`) is opened for: to choose the rosters or classes a
// report of the Reports menu prints (the report's layout is the session's report request),
// the children of a roster, a child's rosters, or the rosters to clock.
enum class RosterChoice { Printing, Children, ChildRosters, Clocking };

} // namespace ketora
