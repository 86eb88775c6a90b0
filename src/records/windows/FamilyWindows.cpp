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
#include "records/windows/RecordsWindowNames.h"
#include "records/windows/SelectDays.h"
#include "records/windows/SubInfo.h"
#include "shell/framework/WindowManager.h"

namespace ketora {

void registerFamilyWindows(WindowManager &windows, Session &session, Prompter &prompter)
{
    registerWindow<AddNewClient>(windows, session, prompter, window::AddNewClient);
    registerWindow<AddChild>(windows, session, prompter, window::AddChild);
    registerWindow<Addresses>(windows, session, prompter, window::Addresses);
    registerWindow<AlternateSponsors>(windows, session, prompter, window::AlternateSponsors);
    registerWindow<ChildVisual>(windows, session, prompter, window::ChildVisual);
    registerWindow<ChildTuition>(windows, session, prompter, window::ChildTuition);
    registerWindow<SubInfo>(windows, session, prompter, window::SubInfo);
    registerWindow<FoodProgramInfo>(windows, session, prompter, window::FoodProgramInfo);
    registerWindow<SelectDays>(windows, session, prompter, window::SelectDays);
    registerWindow<Activate>(windows, session, prompter, window::Activate);
    registerWindow<ChangeInfo>(windows, session, prompter, window::ChangeInfo);
    registerWindow<ClientNotes>(windows, session, prompter, window::ClientNotes);
    registerWindow<CheckList>(windows, session, prompter, window::CheckList);
    registerWindow<CheckListSetup>(windows, session, prompter, window::CheckListSetup);
    registerWindow<IncidentList>(windows, session, prompter, window::IncidentList);
    registerWindow<IncidentDetails>(windows, session, prompter, window::IncidentDetails);
}

} // namespace ketora
