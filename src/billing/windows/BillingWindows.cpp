#include "billing/windows/BillingWindows.h"

#include "billing/windows/BillingFrontEnd.h"
#include "billing/windows/CopySchedule.h"
#include "billing/windows/ParentRates.h"
#include "billing/windows/ProgressiveChooser.h"
#include "billing/windows/RateEditor.h"
#include "billing/windows/RateEditorLayouts.h"
#include "billing/windows/RateNameWindow.h"
#include "shell/windows/WindowManager.h"

namespace ketora {

void registerBillingWindows(WindowManager &windows, Session &session, Prompter &prompter)
{
    windows.registerWindow(QStringLiteral("ParentRates"), [&windows, &session, &prompter] {
        return new ParentRates(session, prompter, windows);
    });
    windows.registerWindow(QStringLiteral("BillingFrontEnd"), [&windows, &session, &prompter] {
        return new BillingFrontEnd(session, prompter, windows);
    });
    windows.registerWindow(QStringLiteral("CopySchedule"), [&windows, &session, &prompter] {
        return new CopySchedule(session, prompter, windows);
    });
    for (const QString &name : {QStringLiteral("NameRateTable"), QStringLiteral("EditRateName")}) {
        windows.registerWindow(name, [&windows, &session, &prompter, name] {
            return new RateNameWindow(name, session, prompter, windows);
        });
    }
    for (const QString &name : {rateeditors::chooser, rateeditors::subsidyChooser}) {
        windows.registerWindow(name, [&windows, &session, &prompter, name] {
            return new ProgressiveChooser(name, session, prompter, windows);
        });
    }
    for (const QString &name : rateEditorNames()) {
        if (name == rateeditors::chooser || name == rateeditors::subsidyChooser)
            continue;
        windows.registerWindow(name, [&windows, &session, &prompter, name] {
            return new RateEditor(name, session, prompter, windows);
        });
    }
}

} // namespace ketora
