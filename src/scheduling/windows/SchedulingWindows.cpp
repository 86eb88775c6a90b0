#include "scheduling/windows/SchedulingWindows.h"

#include "scheduling/windows/Classrooms.h"
#include "scheduling/windows/DropAdd.h"
#include "scheduling/windows/EditRosters.h"
#include "scheduling/windows/RosterWindows.h"
#include "scheduling/windows/Scheduling.h"
#include "scheduling/windows/SchedulingWindowNames.h"
#include "shell/framework/WindowManager.h"

namespace ketora {

void registerSchedulingWindows(WindowManager &windows, Session &session, Prompter &prompter)
{
    registerWindow<Scheduling>(windows, session, prompter, window::Scheduling);
    registerWindow<Classrooms>(windows, session, prompter, window::Classrooms);
    registerWindow<AddClassRoom>(windows, session, prompter, window::AddClassRoom);
    registerWindow<AddProgram>(windows, session, prompter, window::AddProgram);
    registerWindow<DropAdd>(windows, session, prompter, window::DropAdd);
    registerWindow<DropAddReason>(windows, session, prompter, window::AddDropAddReason);
    registerWindow<DropAddReason>(windows, session, prompter, window::EditDropAddReason);
    registerWindow<MakeRosters>(windows, session, prompter, window::MakeRosters);
    registerWindow<AddRoster>(windows, session, prompter, window::AddRoster);
    registerWindow<EditRosters>(windows, session, prompter, window::EditRosters);
    registerWindow<EditGroupRosters>(windows, session, prompter, window::EditGroupRosters);
}

} // namespace ketora
