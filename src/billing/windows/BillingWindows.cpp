#include "billing/windows/BillingWindows.h"

#include "billing/windows/BillingFrontEnd.h"
#include "billing/windows/BillingWindowNames.h"
#include "billing/windows/CopySchedule.h"
#include "billing/windows/ParentRates.h"
#include "billing/windows/ProgressiveChooser.h"
#include "billing/windows/RateEditor.h"
#include "billing/windows/RateEditorLayouts.h"
#include "billing/windows/RateNameWindow.h"
#include "shell/framework/WindowManager.h"

namespace ketora {

void registerBillingWindows(WindowManager &windows, Session &session, Prompter &prompter)
{
    registerWindow<ParentRates>(windows, session, prompter, window::ParentRates);
    registerWindow<BillingFrontEnd>(windows, session, prompter, window::BillingFrontEnd);
    registerWindow<CopySchedule>(windows, session, prompter, window::CopySchedule);
    for (const WindowName name : {window::NameRateTable, window::EditRateName})
        registerWindow<RateNameWindow>(windows, session, prompter, name);
    for (const WindowName name : {window::ProgressiveChooser, window::ProgressiveSubChooser})
        registerWindow<ProgressiveChooser>(windows, session, prompter, name);
    for (const WindowName name : rateEditorNames()) {
        if (name != window::ProgressiveChooser && name != window::ProgressiveSubChooser)
            registerWindow<RateEditor>(windows, session, prompter, name);
    }
}

} // namespace ketora
