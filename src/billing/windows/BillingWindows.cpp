/*
 * Registers the rates and billing windows by name. One window class can serve several names: the
 * naming window takes two names, the progressive chooser takes two, and the rate editor takes
 * every remaining rate-editor name.
 */
#include "billing/windows/BillingWindows.h"

#include "billing/windows/BillingFrontEnd.h"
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
    registerWindow<ParentRates>(windows, session, prompter, QStringLiteral("ParentRates"));
    registerWindow<BillingFrontEnd>(windows, session, prompter, QStringLiteral("BillingFrontEnd"));
    registerWindow<CopySchedule>(windows, session, prompter, QStringLiteral("CopySchedule"));
    for (const QString &name : {QStringLiteral("NameRateTable"), QStringLiteral("EditRateName")})
        registerWindow<RateNameWindow>(windows, session, prompter, name);
    // The loop below skips these two chooser names, so each of them is registered only as a
    // ProgressiveChooser and never also as a RateEditor.
    for (const QString &name : {rateeditors::chooser, rateeditors::subsidyChooser})
        registerWindow<ProgressiveChooser>(windows, session, prompter, name);
    for (const QString &name : rateEditorNames()) {
        if (name != rateeditors::chooser && name != rateeditors::subsidyChooser)
            registerWindow<RateEditor>(windows, session, prompter, name);
    }
}

} // namespace ketora
