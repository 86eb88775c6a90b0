/*
 * Carries out the menu and toolbar commands against the main frame, the session, the prompter and
 * the MDI window manager. Most commands show the hourglass, close the working windows, put what
 * the next window needs into the session or a WindowRequest, and then open that window. runTool
 * maps toolbar numbers to these commands after toolMayRun checks the Lists window selection.
 * Several commands set session fields such as currentClientId, employeeMode and report before
 * opening a window.
 */
#include "shell/windows/Commands.h"

#include "attendance/windows/AttendanceWindowNames.h"
#include "backup/windows/BackupWindowNames.h"
#include "billing/windows/BillingWindowNames.h"
#include "ledger/windows/LedgerWindowNames.h"
#include "people/FamilyLookup.h"
#include "records/windows/RecordsWindowNames.h"
#include "reports/windows/ReportsWindowNames.h"
#include "scheduling/windows/SchedulingWindowNames.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/BusyCursor.h"
#include "shell/framework/HelpWindow.h"
#include "shell/windows/KETORA1.h"
#include "shell/framework/ListsWindowApi.h"
#include "shell/windows/MdiWindowManager.h"
#include "shell/windows/MenuTable.h"
#include "shell/framework/WorkingWindow.h"
#include "shell/windows/ShellWindowNames.h"
#include "store/StoreError.h"

namespace ketora {

// Only references are kept, so the frame, session, prompter and window manager must outlive this
// object.
Commands::Commands(KETORA1 &frame, Session &session, Prompter &prompter,
                   MdiWindowManager &windows)
    : m_frame(frame), m_session(session), m_prompter(prompter), m_windows(windows)
{
}

void Commands::closeAllWindows()
{
    CloseAllWindows(m_windows, m_session);
}

WorkingWindow *Commands::openWindow(WindowName name, const WindowRequest &request)
{
    // The hourglass covers both the closing of the old windows and the opening of the new one.
    BusyCursor busy;
    closeAllWindows();
    return m_windows.open(name, request);
}

WorkingWindow *Commands::openWindowKeepingOthers(WindowName name)
{
    BusyCursor busy;
    return m_windows.open(name);
}

WorkingWindow *Commands::openModalWindow(WindowName name, const WindowRequest &request)
{
    {
        BusyCursor busy;
        closeAllWindows();
    }
    return m_windows.openModal(name, request);
}

void Commands::openTimesReview(Person person)
{
    // The times window starts on its employee or its client option, with the person selected
    // in the Lists window.
    WindowRequest request;
    request.person = person;
    // Without a Lists window the request carries only the person, and no ids.
    if (const ListsWindowApi *lists = m_windows.lists()) {
        if (person.isEmployee()) {
            request.employeeId = lists->selectedEmployeeId();
        } else {
            request.clientId = m_session.currentClientId;
            request.childId = lists->selectedChildId();
        }
    }
    openWindow(window::TimesReviewEdit, request);
}

void Commands::openClockingRosters()
{
    WindowRequest request;
    request.title = QStringLiteral("Use Clocking/Bus Rosters");
    request.use = RosterChoice::Clocking;
    openWindow(window::EditRosters, request);
}

void Commands::openRates(bool subsidy)
{
    BusyCursor busy;
    closeAllWindows();
    // The mode is put in the session before ParentRates opens, so the same window serves parent
    // rates and subsidy rates.
    m_session.subsidyRateMode = subsidy;
    m_windows.open(window::ParentRates);
}

void Commands::openBackup()
{
    openModalWindow(window::BackupandRestore);
}

void Commands::openStaffChecklistSetup()
{
    {
        BusyCursor busy;
        closeAllWindows();
    }
    m_session.employeeMode = true;
    WindowRequest request;
    request.person = Person::employee();
    request.title = QStringLiteral("Staff Orientation Checklist Setup");
    m_windows.openModal(window::CheckListSetup, request);
}

void Commands::openExport(const QString &caption)
{
    BusyCursor busy;
    closeAllWindows();
    // The report request is reset first, so fields left by an earlier report don't carry into this
    // export.
    m_session.report = ReportRequest{};
    m_session.report.reportCaption = caption;
    WindowRequest request;
    request.title = caption + QStringLiteral(" - Report Options");
    m_windows.open(window::ReportOptions, request);
}

void Commands::openYearlyReport(ArchivesUse report)
{
    WindowRequest request;
    request.use = report;
    openModalWindow(window::ReviewArchives, request);
}

void Commands::showClientLists()
{
    BusyCursor busy;
    closeAllWindows();
    if (ListsWindowApi *lists = m_windows.showLists())
        lists->setCurrentTab(ListsWindowApi::ClientsTab);
    m_session.employeeMode = false;
}

void Commands::showEmployeeLists()
{
    BusyCursor busy;
    closeAllWindows();
    if (ListsWindowApi *lists = m_windows.showLists())
        lists->setCurrentTab(ListsWindowApi::EmployeesTab);
    m_session.employeeMode = true;
}

void Commands::runReport(const ReportCommand &report)
{
    {
        BusyCursor busy;
        closeAllWindows();
        // Family reports move the Lists window off the employee tab and leave employee mode, so
        // the chooser works on families.
        if (report.audience == ReportAudience::Families) {
            ListsWindowApi *lists = m_windows.lists();
            if (lists && lists->currentTab() == ListsWindowApi::EmployeesTab)
                lists->setCurrentTab(ListsWindowApi::ClientsTab);
            m_session.employeeMode = false;
        }
        m_session.windowRequest = report.windowRequest;
        ReportRequest request;
        request.reportFile = report.file;
        request.reportCaption = report.caption;
        switch (report.title) {
        case ReportTitle::None:
            break;
        // Example: with semimonthly billing off, SemimonthlyWhenOn leaves the title empty, while
        // SemimonthlyOrBiweekly gives "Biweekly".
        case ReportTitle::SemimonthlyWhenOn:
            if (m_session.center.useSemiMonthly)
                request.reportTitle = QStringLiteral("Semimonthly");
            break;
        case ReportTitle::SemimonthlyOrBiweekly:
            request.reportTitle = m_session.center.useSemiMonthly ? QStringLiteral("Semimonthly")
                                                                  : QStringLiteral("Biweekly");
            break;
        }
        // The session's report is fully set before any chooser or viewer below is opened.
        m_session.report = request;
    }
    // The records are chosen first where the report says so; the dialog or window that
    // chooses them shows the report.
    WindowRequest chooser;
    chooser.person = Person::of(report.audience == ReportAudience::Employees);
    chooser.title = report.caption + QStringLiteral(" - Report Options");
    switch (report.choice) {
    case ReportChoice::Viewer:
        m_windows.showReport();
        return;
    case ReportChoice::Options:
        m_windows.open(window::ReportOptions, chooser);
        return;
    case ReportChoice::PersonList:
        m_windows.open(window::ByClientReportOptions2, chooser);
        return;
    case ReportChoice::ClientReport:
        m_windows.open(window::ByClientReportOptions, chooser);
        return;
    case ReportChoice::Period:
        // Period and Roster choosers are titled with the caption alone, without the " - Report
        // Options" suffix.
        chooser.title = report.caption;
        m_windows.open(window::WeeklyReportOptions, chooser);
        return;
    case ReportChoice::Roster:
        chooser.title = report.caption;
        chooser.use = RosterChoice::Printing;
        m_windows.open(window::EditRosters, chooser);
        return;
    case ReportChoice::Computed:
        // This only informs the user; no window opens.
        m_prompter.information(QStringLiteral("The %1 is computed before it is shown, and that computation is "
                                              "not built yet.").arg(report.caption),
                               QStringLiteral("KETORA Zevuve Report Viewer"));
        return;
    }
}

void Commands::login()
{
    m_frame.logInAgain();
}

void Commands::registerAutoPay()
{
    // The card program is driven on Windows desks only; none is installed on this one.
    m_prompter.error(QStringLiteral(
        "X-Charge is not installed on this computer. Please install X-Charge and try again or "
        "call 1-800-4KETORA to setup an X-Charge account."));
}

void Commands::exitProgram()
{
    m_frame.close();
}

void Commands::showHelpContents()
{
    m_frame.help().showContents();
}

void Commands::showHelpIndex()
{
    m_frame.help().showIndex();
}

void Commands::showHelpTopic(int topic)
{
    m_frame.help().showTopic(topic);
}

void Commands::showAbout()
{
    m_prompter.information(QStringLiteral("KETORA Zevuve\n\nVersion ") + m_session.programVersion,
                           QStringLiteral("About KETORA"));
}

// Tools 6, 7 and 9 are the health windows, which need a selected person. For a client, every tool
// that passes then syncs currentClientId with the Lists window.
bool Commands::toolMayRun(int tool)
{
    const ListsWindowApi *lists = m_windows.lists();
    // These tools open a child's (or an employee's) record, so they need one selected.
    const bool needsPerson = tool == 6 || tool == 7 || tool == 9;
    if (needsPerson) {
        // The person kind follows the Lists tab: employee on the employee tab, client otherwise,
        // including when there is no Lists window.
        const Person person = Person::of(lists && lists->currentTab() == ListsWindowApi::EmployeesTab);
        // The default message stands when there is no Lists window. Otherwise
        // missingSelectionMessage gives an empty result when the selection is enough.
        std::optional<QString> problem =
            QStringLiteral("You must first add a child before using this option.");
        if (lists)
            problem = missingSelectionMessage(*lists, person);
        if (problem) {
            m_prompter.information(*problem);
            return false;
        }
        // Employees pass at once, so currentClientId is left alone for them.
        if (person.isEmployee())
            return true;
    }
    if (lists) {
        const QList<qint64> families = lists->familyIds();
        // The selected family wins; otherwise the first listed family is used. Example: no
        // selection and families [12, 40] gives 12. With no families the id stays unchanged.
        if (const auto selected = lists->selectedFamilyId())
            m_session.currentClientId = *selected;
        else if (!families.isEmpty())
            m_session.currentClientId = families.first();
    }
    return true;
}

void Commands::runTool(int tool)
{
    if (!toolMayRun(tool))
        return;
    // Every menu entry with the given name is checked against its needed right. Each one the
    // session may run is run, and each one it may not run shows the rights error.
    const auto runEntry = [this](const QString &name) {
        for (const MenuEntry &entry : menuEntries()) {
            if (entry.name != name)
                continue;
            if (entry.needs && !m_session.may(*entry.needs))
                m_prompter.error(userRightsMessage());
            else
                entry.run(*this);
        }
    };
    switch (tool) {
    // Tool 17 and any number not listed fall to default and do nothing.
    case 0:
        exitProgram();
        break;
    case 1:
        showMoreClientOptions();
        break;
    case 2:
        openWindow(window::LedgerReviewEdit);
        break;
    case 3:
        openTimesReview(m_session.listedPerson());
        break;
    case 4:
        openWindow(window::BillingFrontEnd);
        break;
    case 5:
        openBackup();
        break;
    case 6:
        openHealthWindow(window::Emergency);
        break;
    case 7:
        openHealthWindow(window::Immunizations);
        break;
    case 8:
        showHelpIndex();
        break;
    case 9:
        openHealthWindow(window::Medical);
        break;
    case 10:
        selectChildsFamily();
        break;
    case 11:
        openClockingRosters();
        break;
    case 12:
        m_windows.editSelectedFile();
        break;
    case 13:
        addNewClient();
        break;
    case 14:
        runEntry(QStringLiteral("mnuTimeReportsCurrentlyInReport"));
        break;
    case 15:
        openScheduling();
        break;
    case 16:
        showEmployeeOptions();
        break;
    case 18:
        runEntry(QStringLiteral("mnuDatabaseReportsBirthdayLists"));
        break;
    case 19:
        runEntry(QStringLiteral("mnuStaffRatioHistory"));
        break;
    default:
        break;
    }
}

void Commands::showMoreClientOptions()
{
    BusyCursor busy;
    closeAllWindows();
    if (ListsWindowApi *lists = m_windows.showLists()) {
        // The client id means nothing on the employee tab; the families are what was asked for.
        if (lists->currentTab() == ListsWindowApi::EmployeesTab)
            lists->setCurrentTab(ListsWindowApi::ClientsTab);
        lists->selectFamily(m_session.currentClientId);
    }
    // Employee mode is cleared even when the Lists window could not be shown.
    m_session.employeeMode = false;
}

void Commands::addNewClient()
{
    BusyCursor busy;
    closeAllWindows();
    if (ListsWindowApi *lists = m_windows.showLists()) {
        // On the employee tab the Add button would add an employee.
        if (lists->currentTab() != ListsWindowApi::ClientsTab)
            lists->setCurrentTab(ListsWindowApi::ClientsTab);
        // Employee mode is cleared before addRecord, so the new record is added as a client.
        m_session.employeeMode = false;
        lists->addRecord();
    }
}

void Commands::showEmployeeOptions()
{
    BusyCursor busy;
    closeAllWindows();
    m_session.employeeMode = true;
    if (ListsWindowApi *lists = m_windows.showLists())
        lists->setCurrentTab(ListsWindowApi::EmployeesTab);
}

void Commands::openHealthWindow(WindowName name)
{
    // Unlike most commands, this one keeps the other windows open.
    BusyCursor busy;
    // The health windows serve the child (or the employee) selected in the Lists window.
    WindowRequest request = WindowRequest::toEdit();
    request.person = m_session.listedPerson();
    if (const ListsWindowApi *lists = m_windows.lists()) {
        request.childId = lists->selectedChildId();
        request.employeeId = lists->selectedEmployeeId();
    }
    // The client id is read after editSelectedFile, so the request carries currentClientId as it
    // stands after that call.
    m_windows.editSelectedFile();
    request.clientId = m_session.currentClientId;
    m_windows.open(name, request);
}

void Commands::selectChildsFamily()
{
    const ListsWindowApi *lists = m_windows.lists();
    // With no Lists window or no selected child, nothing changes.
    const std::optional<qint64> childId = lists ? lists->selectedChildId() : std::nullopt;
    if (!childId)
        return;
    try {
        // The hourglass lives inside the try block, so it is gone before the catch shows the
        // error. If no family is found, currentClientId is kept.
        BusyCursor busy;
        if (const auto clientId = clientOfChild(m_session.dataFolder, *childId))
            m_session.currentClientId = *clientId;
    } catch (const StoreError &error) {
        m_prompter.error(error.text());
    }
}

void Commands::openScheduling()
{
    BusyCursor busy;
    closeAllWindows();
    WindowRequest request;
    // The selection goes both into the session and into the request; either may be empty when
    // nothing is selected.
    if (const ListsWindowApi *lists = m_windows.lists()) {
        if (const auto family = lists->selectedFamilyId())
            m_session.currentClientId = *family;
        if (const auto child = lists->selectedChildId())
            m_session.currentChildId = *child;
        request.clientId = lists->selectedFamilyId();
        request.childId = lists->selectedChildId();
    }
    // Scheduling opens even without a Lists window, with an empty request and the session ids
    // unchanged.
    m_windows.open(window::Scheduling, request);
}

} // namespace ketora
