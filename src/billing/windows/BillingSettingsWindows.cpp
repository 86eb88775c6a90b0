#include "billing/windows/BillingSettingsWindows.h"

#include "billing/windows/BillingWindowNames.h"
#include "billing/windows/FamilyAbsent.h"
#include "billing/windows/GenChrgAndDisc.h"
#include "billing/windows/PastClosing.h"
#include "billing/windows/ProgressiveOptions.h"
#include "billing/windows/SheetOptions.h"
#include "billing/windows/SubOptions.h"
#include "shell/framework/WindowManager.h"

namespace ketora {

void registerBillingSettingsWindows(WindowManager &windows, Session &session, Prompter &prompter)
{
    registerWindow<ProgressiveOptions>(windows, session, prompter, window::ProgressiveOptions);
    registerWindow<SubOptions>(windows, session, prompter, window::SubOptions);
    registerWindow<GenChrgAndDisc>(windows, session, prompter, window::GenChrgAndDisc);
    registerWindow<FamilyAbsent>(windows, session, prompter, window::FamilyAbsent);
    registerWindow<PastClosing>(windows, session, prompter, window::PastClosing);
    registerWindow<SheetOptions>(windows, session, prompter, window::SheetOptions);
}

} // namespace ketora
