#pragma once

#include "base/Clock.h"
#include "base/UserAccess.h"
#include "center/CenterSettings.h"
#include "center/LoginThrottle.h"
#include "store/DataFolder.h"
#include "people/Person.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace ketora {

// What a window asks the report viewer to show.
struct ReportRequest {
    QString reportFile;       // layout name, e.g. "Billing.rpt"
    QString reportSelection;  // selection formula
    QString reportTitle;
    QString reportCaption;
};

// The process-wide values of the main program, one object passed to every window: the
// current family and child, the employee mode of the Lists window, the center settings and
// the report request. A window being opened gets what its opener asks in a WindowRequest.
struct Session {
    Session(DataFolder folder, Clock clockToUse)
        : dataFolder(std::move(folder)), clock(clockToUse) {}

    DataFolder dataFolder;
    Clock clock;

    // The request text windows that are already open follow (shell/framework/WindowRequestText.h), and
    // that a report command leaves its report dialog ("A", "D", "24").
    QString windowRequest;
    qint64 currentClientId = 0;
    qint64 currentChildId = 0;
    bool employeeMode = false;      // the Lists window shows employees
    bool subsidyRateMode = false;   // the rates window works on subsidy rates
    // Set by the login; Unrestricted where the center has no login.
    UserMode userMode = UserMode::Unrestricted;
    // The wrong passwords typed at this desk, and how the login window waits before it answers
    // one: a timer on the window's thread unless a test puts a waiter of its own here.
    LoginThrottle loginThrottle;
    std::function<void(std::chrono::milliseconds delay, std::function<void()> answer)> waitBeforeAnswer;
    bool wizardActive = false;

    CenterSettings center;          // filled by loadCenterSettings at start and after saves

    QString computerName;
    QString programVersion = QStringLiteral(KETORA_VERSION);
    ReportRequest report;

    // Whether the user mode allows the action: what every window asks before it offers or
    // writes what the modes limit.
    bool may(Action action) const { return mayDo(userMode, action); }
    bool restrictedMode() const { return userMode == UserMode::Restricted; }
    bool assistantMode() const { return userMode == UserMode::Assistant; }

    // Whom the Lists window lists: employees in `employeeMode`, else children.
    Person listedPerson() const { return Person::of(employeeMode); }
};

} // namespace ketora
