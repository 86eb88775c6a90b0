#pragma once

#include "shell/framework/WindowName.h"

// The names the family and child records' windows are registered, opened and found by:
// `window::CFiles`, ..., and all of them in `window::recordsWindows`.
#define KETORA_RECORDS_WINDOW_NAMES(name) \
    name(CFiles)                          \
    name(AddNewClient)                    \
    name(AddChild)                        \
    name(Addresses)                       \
    name(AlternateSponsors)               \
    name(ChildVisual)                     \
    name(ChildTuition)                    \
    name(SubInfo)                         \
    name(FoodProgramInfo)                 \
    name(SelectDays)                      \
    name(Activate)                        \
    name(ChangeInfo)                      \
    name(ClientNotes)                     \
    name(CheckList)                       \
    name(CheckListSetup)                  \
    name(IncidentList)                    \
    name(IncidentDetails)                 \
    name(Emergency)                       \
    name(Medical)                         \
    name(HealthHistory)                   \
    name(HealthSetup)                     \
    name(Immunizations)                   \
    name(ImmuSelect)                      \
    name(ImmunizationSetup)               \
    name(ChangeBooster)                   \
    name(ImmunizationNotices)

KETORA_DECLARE_WINDOW_NAMES(recordsWindows, KETORA_RECORDS_WINDOW_NAMES)

namespace ketora {

// What the list window (`IncidentList`) shows of the chosen person: incidents, training
// courses or vacation dates.
enum class IncidentListUse { Incidents, Training, Vacations };

// The picture the picture window (`ChildVisual`) shows for a family: that of the person at
// this place of the family's sponsors record (0 the parent, 1 the spouse, 2 .. 6 the
// alternates). A request without it shows the child's picture.
struct SponsorPicture {
    int person = 0;
};

} // namespace ketora
