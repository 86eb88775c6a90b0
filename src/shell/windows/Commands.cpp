#include "shell/windows/Commands.h"

#include "shell/windows/BusyCursor.h"
#include "shell/FamilyLookup.h"
#include "shell/windows/HelpWindow.h"
#include "shell/windows/KETORA1.h"
#include "shell/windows/ListsWindowApi.h"
#include "shell/windows/MdiWindowManager.h"
#include "shell/windows/MenuTable.h"
#include "shell/Prompter.h"
#include "shell/Session.h"
#include "store/StoreError.h"
#include "shell/windows/WorkingWindow.h"

namespace ketora {

Commands::Commands(KETORA1 &frame, Session &session, Prompter &prompter,
                   MdiWindowManager &windows)
    : m_frame(frame), m_session(session), m_prompter(prompter), m_windows(windows)
{
}

WorkingWindow *Commands::openWindow(const QString &name)
{
    BusyCursor busy;
    m_windows.closeAll();
    return m_windows.open(name);
}

WorkingWindow *Commands::openWindowKeepingOthers(const QString &name)
{
    BusyCursor busy;
    return m_windows.open(name);
}

WorkingWindow *Commands::openModalWindow(const QString &name)
{
    {
        BusyCursor busy;
        m_windows.closeAll();
    }
    return m_windows.openModal(name);
}

void Commands::openTimesReview(bool employees)
{
    WorkingWindow *window = openWindow(QStringLiteral("TimesReviewEdit"));
    // The times window reads which of its two options to start on from its opener.
    window->setProperty("employeeOption", employees);
}

void Commands::openClockingRosters()
{
    WorkingWindow *window = openWindow(QStringLiteral("EditRosters"));
    window->setWindowTitle(QStringLiteral("Use Clocking/Bus Rosters"));
    window->setProperty("listLabel", QStringLiteral("Rosters to clock"));
}

void Commands::openRates(bool subsidy)
{
    BusyCursor busy;
    m_windows.closeAll();
    m_session.subsidyRateMode = subsidy;
    m_windows.open(QStringLiteral("ParentRates"));
}

void Commands::openBackup()
{
    {
        BusyCursor busy;
        m_windows.closeAll();
    }
    m_session.windowRequest = QStringLiteral("1");
    m_windows.openModal(QStringLiteral("BackupandRestore"));
}

void Commands::openStaffChecklistSetup()
{
    {
        BusyCursor busy;
        m_windows.closeAll();
    }
    m_session.employeeMode = true;
    WorkingWindow *window = m_windows.openModal(QStringLiteral("CheckListSetup"));
    window->setWindowTitle(QStringLiteral("Staff Orientation ") + window->windowTitle());
}

void Commands::openExport(const QString &caption)
{
    BusyCursor busy;
    m_windows.closeAll();
    m_session.report = ReportRequest{};
    m_session.report.reportCaption = caption;
    WorkingWindow *window = m_windows.open(QStringLiteral("ReportOptions"));
    window->setWindowTitle(caption + QStringLiteral(" - Report Options"));
}

void Commands::openYearlyReport(const QString &request)
{
    {
        BusyCursor busy;
        m_windows.closeAll();
    }
    m_session.windowRequest = request;
    m_windows.openModal(QStringLiteral("ReviewArchives"));
}

void Commands::showClientLists()
{
    BusyCursor busy;
    m_windows.closeAll();
    if (ListsWindowApi *lists = m_windows.showLists())
        lists->setCurrentTab(ListsWindowApi::ClientsTab);
    m_session.employeeMode = false;
}

void Commands::showEmployeeLists()
{
    BusyCursor busy;
    m_windows.closeAll();
    if (ListsWindowApi *lists = m_windows.showLists())
        lists->setCurrentTab(ListsWindowApi::EmployeesTab);
    m_session.employeeMode = true;
}

void Commands::runReport(const ReportCommand &report)
{
    {
        BusyCursor busy;
        m_windows.closeAll();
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
        case ReportTitle::SemimonthlyWhenOn:
            if (m_session.center.useSemiMonthly)
                request.reportTitle = QStringLiteral("Semimonthly");
            break;
        case ReportTitle::SemimonthlyOrBiweekly:
            request.reportTitle = m_session.center.useSemiMonthly ? QStringLiteral("Semimonthly")
                                                                  : QStringLiteral("Biweekly");
            break;
        }
        m_session.report = request;
    }
    m_windows.showReport();
}

void Commands::login()
{
    openModalWindow(QStringLiteral("AskPassword"));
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

bool Commands::toolMayRun(int tool)
{
    const ListsWindowApi *lists = m_windows.lists();
    const bool needsPerson = tool == 6 || tool == 7 || tool == 9;
    if (needsPerson && lists && lists->currentTab() == ListsWindowApi::EmployeesTab) {
        if (lists->employeeIds().isEmpty()) {
            m_prompter.information(
                QStringLiteral("You must first add an employee before using this option."));
            return false;
        }
        if (!lists->selectedEmployeeId()) {
            m_prompter.information(
                QStringLiteral("You must first select an employee before using this option."));
            return false;
        }
        return true;
    }
    if (needsPerson) {
        // These tools open a child's record, so they need a child, not only a family.
        if (!lists || lists->childIds().isEmpty()) {
            m_prompter.information(
                QStringLiteral("You must first add a child before using this option."));
            return false;
        }
        if (!lists->selectedChildId()) {
            m_prompter.information(
                QStringLiteral("You must first select a child before using this option."));
            return false;
        }
    }
    if (lists) {
        const QList<qint64> families = lists->familyIds();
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
    const auto runEntry = [this](const QString &name) {
        for (const MenuEntry &entry : menuEntries()) {
            if (entry.name == name)
                entry.run(*this);
        }
    };
    switch (tool) {
    case 0:
        exitProgram();
        break;
    case 1:
        showMoreClientOptions();
        break;
    case 2:
        openWindow(QStringLiteral("LedgerReviewEdit"));
        break;
    case 3:
        openTimesReview(m_session.employeeMode);
        break;
    case 4:
        openWindow(QStringLiteral("BillingFrontEnd"));
        break;
    case 5:
        openBackup();
        break;
    case 6:
        openHealthWindow(QStringLiteral("Emergency"));
        break;
    case 7:
        openHealthWindow(QStringLiteral("Immunizations"));
        break;
    case 8:
        showHelpIndex();
        break;
    case 9:
        openHealthWindow(QStringLiteral("Medical"));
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
    m_session.employeeMode = false;
    m_windows.closeAll();
    if (ListsWindowApi *lists = m_windows.showLists()) {
        // The client id means nothing on the employee tab; the families are what was asked for.
        if (lists->currentTab() == ListsWindowApi::EmployeesTab)
            lists->setCurrentTab(ListsWindowApi::ClientsTab);
        lists->selectFamily(m_session.currentClientId);
    }
    m_session.employeeMode = false;
}

void Commands::addNewClient()
{
    BusyCursor busy;
    m_session.employeeMode = false;
    m_windows.closeAll();
    if (ListsWindowApi *lists = m_windows.showLists()) {
        // On the employee tab the Add button would add an employee.
        if (lists->currentTab() != ListsWindowApi::ClientsTab)
            lists->setCurrentTab(ListsWindowApi::ClientsTab);
        m_session.employeeMode = false;
        lists->addRecord();
    }
}

void Commands::showEmployeeOptions()
{
    BusyCursor busy;
    m_session.employeeMode = true;
    m_windows.closeAll();
    m_session.employeeMode = true;
    if (ListsWindowApi *lists = m_windows.showLists())
        lists->setCurrentTab(ListsWindowApi::EmployeesTab);
}

void Commands::openHealthWindow(const QString &name)
{
    BusyCursor busy;
    m_windows.editSelectedFile();
    m_session.windowRequest.clear();
    m_windows.open(name);
}

void Commands::selectChildsFamily()
{
    const ListsWindowApi *lists = m_windows.lists();
    const std::optional<qint64> childId = lists ? lists->selectedChildId() : std::nullopt;
    if (!childId)
        return;
    try {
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
    m_windows.closeAll();
    if (const ListsWindowApi *lists = m_windows.lists()) {
        if (const auto family = lists->selectedFamilyId())
            m_session.currentClientId = *family;
        if (const auto child = lists->selectedChildId())
            m_session.currentChildId = *child;
    }
    m_windows.open(QStringLiteral("Scheduling"));
}

} // namespace ketora
