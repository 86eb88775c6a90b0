#pragma once

#include "ledger/windows/LedgerWindowNames.h"
#include "shell/framework/WindowRequest.h"

#include <QString>

namespace ketora {

class KETORA1;
class MdiWindowManager;
class Prompter;
class WorkingWindow;
struct ReportCommand;
struct Session;

// What the menu entries and toolbar tools do. Nearly every command shows the hourglass,
// closes the working windows (CloseAllWindows), then opens one window fresh or shows one
// report; the menu and toolbar tables say which command runs which of these.
class Commands {
public:
    Commands(KETORA1 &frame, Session &session, Prompter &prompter, MdiWindowManager &windows);

    Session &session() { return m_session; }

    // CloseAllWindows, then the named window fresh.
    WorkingWindow *openWindow(WindowName name, const WindowRequest &request = {});
    // The named window fresh, leaving the other windows open.
    WorkingWindow *openWindowKeepingOthers(WindowName name);
    // CloseAllWindows, then the named window fresh as a modal window.
    WorkingWindow *openModalWindow(WindowName name, const WindowRequest &request = {});

    void openTimesReview(Person person);
    void openClockingRosters();
    void openRates(bool subsidy);
    void openBackup();
    void openStaffChecklistSetup();
    void openExport(const QString &caption);
    // The archives window in its report-year mode for the yearly report named.
    void openYearlyReport(ArchivesUse report);
    void showClientLists();
    void showEmployeeLists();
    void runReport(const ReportCommand &report);
    void login();
    void registerAutoPay();
    void exitProgram();
    void showHelpContents();
    void showHelpIndex();
    void showHelpTopic(int topic);
    void showAbout();

    // A toolbar tool by its number (ID_Tool<number>): its preconditions, then its action.
    void runTool(int tool);

private:
    void closeAllWindows();
    bool toolMayRun(int tool);
    void selectChildsFamily();
    void openHealthWindow(WindowName name);
    void openScheduling();
    void addNewClient();
    void showMoreClientOptions();
    void showEmployeeOptions();

    KETORA1 &m_frame;
    Session &m_session;
    Prompter &m_prompter;
    MdiWindowManager &m_windows;
};

} // namespace ketora
