#pragma once

#include "shell/CenterSettings.h"
#include "base/Clock.h"
#include "store/DataFolder.h"

#include <QString>
#include <QStringList>

namespace ketora {

// What a window asks the report viewer to show.
struct ReportRequest {
    QString reportFile;       // layout name, e.g. "Billing.rpt"
    QString reportSelection;  // selection formula
    QString reportTitle;
    QString reportCaption;
};

// The process-wide values of the main program, one object passed to every window. Windows
// talk to each other only through these (the current family and child, the employee mode of
// the Lists window, the short request one window leaves for the next).
struct Session {
    Session(DataFolder folder, Clock clockToUse)
        : dataFolder(std::move(folder)), clock(clockToUse) {}

    DataFolder dataFolder;
    Clock clock;

    // A short request one window leaves for the next: "1" add, "0" show, "Activate",
    // "AddChild", "Exit", ...; its reader clears it when it closes.
    QString windowRequest;
    qint64 currentClientId = 0;
    qint64 currentChildId = 0;
    bool employeeMode = false;      // the Lists window shows employees
    bool subsidyRateMode = false;   // the rates window works on subsidy rates
    bool restrictedMode = false;
    bool assistantMode = false;
    bool wizardActive = false;

    CenterSettings center;          // filled by loadCenterSettings at start and after saves

    QString computerName;
    QString programVersion = QStringLiteral("13.5.8");
    const QStringList progressiveTableNames = {
        QStringLiteral("reg days weekdays"), QStringLiteral("not reg days weekdays"),
        QStringLiteral("reg days weekends"), QStringLiteral("not reg days weekends"),
        QStringLiteral("special situations"), QStringLiteral("drop ins"),
        QStringLiteral("special rates")};
    const QStringList rateTableNames = {QStringLiteral("Hourly"), QStringLiteral("Daily"),
                                        QStringLiteral("Weekly"), QStringLiteral("Biweekly"),
                                        QStringLiteral("Monthly"), QStringLiteral("Progressive")};

    ReportRequest report;
};

} // namespace ketora
