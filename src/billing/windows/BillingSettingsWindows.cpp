/*
 * Registers each billing-rule settings window with the window manager under the name it is opened
 * by, with all of them sharing the same session and prompter.
 */
#include "billing/windows/BillingSettingsWindows.h"

#include "billing/windows/FamilyAbsent.h"
#include "billing/windows/GenChrgAndDisc.h"
#include "billing/windows/PastClosing.h"
#include "billing/windows/ProgressiveOptions.h"
#include "billing/windows/SheetOptions.h"
#include "billing/windows/SubOptions.h"
#include "shell/framework/WindowManager.h"

namespace ketora {

// Each window is registered under a string equal to its class name and to its entry in the billing
// window name list, so those spellings have to stay in step.
void registerBillingSettingsWindows(WindowManager &windows, Session &session, Prompter &prompter)
{
    registerWindow<ProgressiveOptions>(windows, session, prompter, QStringLiteral("ProgressiveOptions"));
    registerWindow<SubOptions>(windows, session, prompter, QStringLiteral("SubOptions"));
    registerWindow<GenChrgAndDisc>(windows, session, prompter, QStringLiteral("GenChrgAndDisc"));
    registerWindow<FamilyAbsent>(windows, session, prompter, QStringLiteral("FamilyAbsent"));
    registerWindow<PastClosing>(windows, session, prompter, QStringLiteral("PastClosing"));
    registerWindow<SheetOptions>(windows, session, prompter, QStringLiteral("SheetOptions"));
}

} // namespace ketora
