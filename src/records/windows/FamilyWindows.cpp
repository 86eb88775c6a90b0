/*
 * Registers each family and child window class with the `WindowManager` under a name, through one
 * `registerWindow` call per class, using the session and prompter given. Each name is spelled like
 * its class, so windows can be opened by these names.
 */
#include "records/windows/FamilyWindows.h"

#include "records/windows/Activate.h"
#include "records/windows/AddChild.h"
#include "records/windows/AddNewClient.h"
#include "records/windows/Addresses.h"
#include "records/windows/AlternateSponsors.h"
#include "records/windows/ChildTuition.h"
#include "records/windows/ChangeInfo.h"
#include "records/windows/CheckListWindows.h"
#include "records/windows/ChildVisual.h"
#include "records/windows/ClientNotes.h"
#include "records/windows/FoodProgramInfo.h"
#include "records/windows/IncidentDetails.h"
#include "records/windows/IncidentList.h"
#include "records/windows/SelectDays.h"
#include "records/windows/SubInfo.h"
#include "shell/framework/WindowManager.h"

namespace ketora {

void registerFamilyWindows(WindowManager &windows, Session &session, Prompter &prompter)
{
    // Each name here is the one a window asks for when opened by name.
    registerWindow<AddNewClient>(windows, session, prompter, QStringLiteral("AddNewClient"));
    registerWindow<AddChild>(windows, session, prompter, QStringLiteral("AddChild"));
    registerWindow<Addresses>(windows, session, prompter, QStringLiteral("Addresses"));
    registerWindow<AlternateSponsors>(windows, session, prompter, QStringLiteral("AlternateSponsors"));
    registerWindow<ChildVisual>(windows, session, prompter, QStringLiteral("ChildVisual"));
    registerWindow<ChildTuition>(windows, session, prompter, QStringLiteral("ChildTuition"));
    registerWindow<SubInfo>(windows, session, prompter, QStringLiteral("SubInfo"));
    registerWindow<FoodProgramInfo>(windows, session, prompter, QStringLiteral("FoodProgramInfo"));
    registerWindow<SelectDays>(windows, session, prompter, QStringLiteral("SelectDays"));
    registerWindow<Activate>(windows, session, prompter, QStringLiteral("Activate"));
    registerWindow<ChangeInfo>(windows, session, prompter, QStringLiteral("ChangeInfo"));
    // Matches the name `ClientNotes` passes to its base window.
    registerWindow<ClientNotes>(windows, session, prompter, QStringLiteral("ClientNotes"));
    registerWindow<CheckList>(windows, session, prompter, QStringLiteral("CheckList"));
    registerWindow<CheckListSetup>(windows, session, prompter, QStringLiteral("CheckListSetup"));
    registerWindow<IncidentList>(windows, session, prompter, QStringLiteral("IncidentList"));
    registerWindow<IncidentDetails>(windows, session, prompter, QStringLiteral("IncidentDetails"));
}

} // namespace ketora
