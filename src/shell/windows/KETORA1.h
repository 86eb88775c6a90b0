#pragma once

#include "base/UserAccess.h"

#include <QIcon>
#include <QMainWindow>

#include <memory>
#include <optional>

class QAction;
class QMenu;

namespace ketora {

class Commands;
class HelpWindow;
class MdiWindowManager;
class PaperMdiArea;
class Prompter;
struct Session;

// The main window: the frame in which every working window opens, with the menus and the
// toolbar that lead to them. start() runs the start-up checks and the first-run wizard;
// closing the frame asks first and closes every working window.
class KETORA1 : public QMainWindow {
    Q_OBJECT

public:
    enum class StartResult {
        Ready,    // the frame is shown and the program runs
        Declined, // the user chose not to create a data folder
        Failed,   // a message said why the program cannot go on
    };

    KETORA1(Session &session, Prompter &prompter, QWidget *parent = nullptr);
    ~KETORA1() override;

    // The window manager, for registering the working windows before start().
    MdiWindowManager &windowManager() { return *m_windows; }
    Commands &commands() { return *m_commands; }
    HelpWindow &help();
    PaperMdiArea &area() { return *m_area; }

    // Runs the start-up steps in order and shows the frame. Windows the wizard opens modal do
    // not block: the wizard goes on when they close.
    StartResult start();

    // Brings the menus that follow the center settings up to date: the biweekly rate reports
    // read "Semimonthly" when biweekly rates are semimonthly, and the reports the default
    // period length rules out are disabled.
    void applyCenterSettings();
    // Enables the menu entries, menus and tools by what the session's user mode may do and
    // by the center settings, and "Login Admin/User" while the center has a login.
    void applyUserMode();

    // "Login Admin/User": closes the working windows, asks for the login again, then applies
    // the mode chosen, puts it in the caption and shows the Lists window.
    void logInAgain();
    // The caption with the mode after its first "-" (appended after " -" when it has none):
    // "KETORA Zevuve - Assistant Mode".
    static QString captionWithMode(const QString &caption, UserMode mode);

    // The program's icon, drawn rather than shipped: a "K" on the program's blue.
    static QIcon programIcon();

    QAction *action(const QString &objectName) const;
    QMenu *menu(const QString &objectName) const;
    QAction *tool(int id) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildToolbar();

    // Start-up steps (KETORA1Startup.cpp); each false means the start must end.
    bool checkStoreComponent();
    bool prepareDataFolder(bool &declined);
    bool checkCompatibility();
    // Whether the center asks for a login; nullopt (after a message) when that cannot be read.
    std::optional<bool> readLoginSetting();
    // The steps after the login: settings, ledgers, the frame shown, the wizard, the Lists.
    StartResult finishStart(bool loginSet);
    void loadBackgroundPicture();
    void loadSettings();
    void createYearLedgers();
    bool runSetupWizard();
    void openCenterTimesForWizard();

    Session &m_session;
    Prompter &m_prompter;
    PaperMdiArea *m_area;
    std::unique_ptr<MdiWindowManager> m_windows;
    std::unique_ptr<Commands> m_commands;
    HelpWindow *m_help = nullptr;
    bool m_ending = false; // closing after a fatal message: no question asked
    bool m_loginSet = false; // the center asks for a login (as read at start and after changes)
};

} // namespace ketora
