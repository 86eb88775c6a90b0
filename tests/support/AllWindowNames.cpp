/*
 * Gathers the window names declared in each subsystem's names header into one list and looks names
 * up by their text. allWindowNames builds a new list on every call, in the fixed subsystem order
 * below. findWindowName scans that list and returns the first match, and windowNamed wraps the
 * lookup so that a missing name ends the process.
 */
#include "AllWindowNames.h"

#include "attendance/windows/AttendanceWindowNames.h"
#include "backup/windows/BackupWindowNames.h"
#include "billing/windows/BillingWindowNames.h"
#include "employees/windows/EmployeesWindowNames.h"
#include "ledger/windows/LedgerWindowNames.h"
#include "records/windows/RecordsWindowNames.h"
#include "reports/windows/ReportsWindowNames.h"
#include "scheduling/windows/SchedulingWindowNames.h"
#include "shell/windows/ShellWindowNames.h"

#include <QtGlobal>

#include <cstddef>

namespace ketora {

namespace {

// The array is taken by reference, so its length is deduced as count. Each name is appended as a
// copy, in array order.
template <std::size_t count> void append(QList<WindowName> &names, const WindowName (&library)[count])
{
    for (const WindowName name : library)
        names.append(name);
}

} // namespace

QList<WindowName> allWindowNames()
{
    QList<WindowName> names;
    append(names, window::attendanceWindows);
    append(names, window::backupWindows);
    append(names, window::billingWindows);
    append(names, window::employeesWindows);
    append(names, window::ledgerWindows);
    append(names, window::recordsWindows);
    append(names, window::reportsWindows);
    append(names, window::schedulingWindows);
    append(names, window::shellWindows);
    return names;
}

std::optional<WindowName> findWindowName(const QString &text)
{
    // If two subsystems declared the same text, the name from the earlier subsystem in
    // allWindowNames' order would be returned.
    for (const WindowName name : allWindowNames()) {
        if (name.text() == text)
            return name;
    }
    return std::nullopt;
}

WindowName windowNamed(const QString &text)
{
    const std::optional<WindowName> name = findWindowName(text);
    if (!name)
        qFatal("no window is named %s", qPrintable(text));
    return *name;
}

} // namespace ketora
