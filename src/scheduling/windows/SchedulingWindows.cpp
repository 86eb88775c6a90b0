/*
 * Registers every scheduling window class with the window manager under the name passed last,
 * handing each registration the same shared session and prompter.
 */
#include "scheduling/windows/SchedulingWindows.h"

#include "scheduling/windows/Classrooms.h"
#include "scheduling/windows/DropAdd.h"
#include "scheduling/windows/EditRosters.h"
#include "scheduling/windows/RosterWindows.h"
#include "scheduling/windows/Scheduling.h"
#include "shell/framework/WindowManager.h"

namespace ketora {

// Each registerWindow call ties one window class to the name given as its last argument. The order
// of the calls follows the scheduling windows' own grouping.
void registerSchedulingWindows(WindowManager &windows, Session &session, Prompter &prompter)
{
    registerWindow<Scheduling>(windows, session, prompter, QStringLiteral("Scheduling"));
    registerWindow<Classrooms>(windows, session, prompter, QStringLiteral("Classrooms"));
    registerWindow<AddClassRoom>(windows, session, prompter, QStringLiteral("AddClassRoom"));
    registerWindow<AddProgram>(windows, session, prompter, QStringLiteral("AddProgram"));
    registerWindow<DropAdd>(windows, session, prompter, QStringLiteral("DropAdd"));
    // One DropAddReason class is registered under two names, one for adding a reason and one for
    // editing it, so both names open the same window type.
    registerWindow<DropAddReason>(windows, session, prompter, QStringLiteral("AddDropAddReason"));
    registerWindow<DropAddReason>(windows, session, prompter, QStringLiteral("EditDropAddReason"));
    registerWindow<MakeRosters>(windows, session, prompter, QStringLiteral("MakeRosters"));
    registerWindow<AddRoster>(windows, session, prompter, QStringLiteral("AddRoster"));
    registerWindow<EditRosters>(windows, session, prompter, QStringLiteral("EditRosters"));
    registerWindow<EditGroupRosters>(windows, session, prompter, QStringLiteral("EditGroupRosters"));
}

} // namespace ketora
