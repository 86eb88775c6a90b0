#include "BillingWindows.h"

#include "BillingFrontEnd.h"
#include "CopySchedule.h"
#include "ParentRates.h"
#include "ProgressiveChooser.h"
#include "RateEditor.h"
#include "RateEditorLayouts.h"
#include "RateNameWindow.h"
#include "WindowManager.h"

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
