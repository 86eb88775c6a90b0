// The start-up steps of the frame, in the order they run.

#include "billing/windows/BillingWindowNames.h"
#include "scheduling/windows/SchedulingWindowNames.h"
#include "shell/windows/KETORA1.h"

#include "center/CenterSettings.h"
#include "center/Logins.h"
#include "ledger/Ledger.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/SetupChecks.h"
#include "shell/StartupChecks.h"
#include "shell/StartupMessages.h"
#include "shell/framework/BusyCursor.h"
#include "shell/windows/MdiWindowManager.h"
#include "shell/windows/PaperMdiArea.h"
#include "shell/framework/WorkingWindow.h"
#include "shell/windows/ShellWindowNames.h"
#include "store/UpgradeChecks.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QSysInfo>

#include <optional>

namespace ketora {

KETORA1::StartResult KETORA1::start()
{
    std::optional<BusyCursor> busy(std::in_place);
    m_session.computerName = QSysInfo::machineHostName();
    m_session.programVersion = QStringLiteral(KETORA_VERSION);

    if (!checkStoreComponent())
        return StartResult::Failed;
    bool declined = false;
    if (!prepareDataFolder(declined))
        return declined ? StartResult::Declined : StartResult::Failed;
    if (!checkCompatibility())
        return StartResult::Failed;
    const std::optional<bool> loginSet = readLoginSetting();
    if (!loginSet)
        return StartResult::Failed;
    m_loginSet = *loginSet;
    if (!m_loginSet)
        return finishStart(false);
    // A center with a login never opens without asking: the frame stays hidden until the
    // user is in one of the three modes, and the start goes on from there.
    busy.reset();
    WorkingWindow *login = m_windows->openModal(window::AskPassword);
    if (!login)
        return StartResult::Failed;
    connect(login, &WorkingWindow::windowClosed, this, [this] {
        if (finishStart(true) == StartResult::Failed)
            QCoreApplication::exit(1);
    }, Qt::QueuedConnection);
    return StartResult::Ready;
}

KETORA1::StartResult KETORA1::finishStart(bool loginSet)
{
    std::optional<BusyCursor> busy(std::in_place);
    if (loginSet)
        setWindowTitle(captionWithMode(windowTitle(), m_session.userMode));
    loadBackgroundPicture();
    loadSettings();
    applyCenterSettings();
    createYearLedgers();
    show();

    // The wizard's windows are for the user to work in: the arrow, not the hourglass.
    busy.reset();
    if (!runSetupWizard()) {
        m_ending = true;
        close();
        return StartResult::Failed;
    }
    if (!m_session.wizardActive)
        m_windows->showLists();
    return StartResult::Ready;
}

bool KETORA1::checkStoreComponent()
{
    const std::optional<QString> missing = missingStoreDriver(m_session.dataFolder);
    if (!missing)
        return true;
    m_prompter.error(startup::storeComponentMissingMessage(static_cast<int>(StoreErrorKind::CannotOpen), *missing));
    return false;
}

bool KETORA1::prepareDataFolder(bool &declined)
{
    const DataFolder &folder = m_session.dataFolder;
    DataFolderState state;
    for (;;) {
        try {
            state = inspectDataFolder(folder);
            break;
        } catch (const StoreError &error) {
            // A server that asks for a password: the password lives in memory for this run.
            if (error.kind() == StoreErrorKind::PasswordNeeded) {
                if (const auto password = m_prompter.askPassword(startup::serverPasswordQuestion(folder.server().shownUrl(), !folder.password().isEmpty()))) {
                    folder.setPassword(*password);
                    continue;
                }
                declined = true;
                return false;
            }
            m_prompter.error(startup::cannotContinueMessage(error.number(), error.text()));
            return false;
        }
    }
    if (!state.empty) {
        if (state.missingFiles.isEmpty())
            return true;
        m_prompter.error(startup::missingFilesMessage(state.missingFiles));
        return false;
    }
    if (!m_prompter.askYesNo(startup::newDataFolderQuestion(QDir::toNativeSeparators(folder.path())))) {
        declined = true;
        return false;
    }
    try {
        BusyCursor busy;
        createDataFolder(folder, m_session.clock.today());
    } catch (const StoreError &error) {
        m_prompter.error(startup::failureMessage(error));
        return false;
    }
    return true;
}

bool KETORA1::checkCompatibility()
{
    const UpgradeReport report = runUpgradeChecks(m_session.dataFolder);
    if (const auto message = startup::upgradeFailureMessage(report, m_session.programVersion)) {
        m_prompter.error(*message);
        return false;
    }
    return true;
}

std::optional<bool> KETORA1::readLoginSetting()
{
    try {
        return loginIsSet(m_session.dataFolder);
    } catch (const StoreError &error) {
        // Not knowing whether the center has a login, the program does not open.
        m_prompter.error(startup::cannotContinueMessage(error.number(), error.text()));
        return std::nullopt;
    }
}

void KETORA1::loadBackgroundPicture()
{
    // Kept in the data folder, or among a server's stored files.
    try {
        if (const auto picture = m_session.dataFolder.readFile(QStringLiteral("KetPaper.bmp")))
            m_area->loadPaper(*picture);
    } catch (const StoreError &) {
        // An unreadable background leaves the plain one; the program can go on.
    }
}

void KETORA1::loadSettings()
{
    try {
        m_session.center = loadCenterSettings(m_session.dataFolder);
    } catch (const StoreError &error) {
        if (error.kind() != StoreErrorKind::NoCurrentRecord)
            m_prompter.error(error.text());
    }
}

void KETORA1::createYearLedgers()
{
    const QDate today = m_session.clock.today();
    try {
        ensureYearLedgers(m_session.dataFolder, today, today);
    } catch (const MissingYearLedger &missing) {
        // Said at every start until restored; the ledger window offers to start the year anew.
        m_prompter.refusal(missing);
    } catch (const StoreError &error) {
        // The ledger window makes the files again when it opens; the program can go on.
        m_prompter.error(error.text());
    }
}

bool KETORA1::runSetupWizard()
{
    // The wizard sets the center up, which only the administrator may do.
    if (!m_session.may(Action::CenterSetup))
        return true;
    if (m_session.center.centerName.isEmpty()) {
        m_session.wizardActive = true;
        m_prompter.information(wizard::part1Text, wizard::part1Title);
        WorkingWindow *centerInfo = m_windows->openModal(window::CenterInfo);
        // Queued: the wizard's second step starts once the center information window is gone
        // from the screen.
        connect(
            centerInfo, &WorkingWindow::windowClosed, this,
            [this] {
                if (m_session.center.openDayCount == 0 && m_session.wizardActive)
                    openCenterTimesForWizard();
            },
            Qt::QueuedConnection);
        return true;
    }
    if (m_session.center.openDayCount == 0) {
        m_session.wizardActive = true;
        openCenterTimesForWizard();
        return true;
    }
    try {
        if (classroomsAndProgramsEmpty(m_session.dataFolder)) {
            m_session.wizardActive = true;
            m_windows->open(window::Classrooms);
            m_prompter.information(wizard::part3Text, wizard::part3Title);
            return true;
        }
        if (emptyRateTableCount(m_session.dataFolder) == 6) {
            m_session.wizardActive = true;
            m_windows->open(window::ParentRates);
            m_prompter.information(wizard::finalText, wizard::finalTitle);
        }
    } catch (const StoreError &error) {
        m_prompter.error(startup::repairMessage(error.fileName()));
        return false;
    }
    return true;
}

void KETORA1::openCenterTimesForWizard()
{
    WorkingWindow *centerTimes = m_windows->open(window::CenterTimes);
    if (!centerTimes) // the program is ending
        return;
    m_prompter.information(wizard::part2Text, wizard::part2Title);
    // Monday's opening time is the first box of the window's tab order.
    QWidget *box = centerTimes->nextInFocusChain();
    while (box && box != centerTimes
           && !(centerTimes->isAncestorOf(box) && (box->focusPolicy() & Qt::TabFocus)))
        box = box->nextInFocusChain();
    if (box && box != centerTimes)
        box->setFocus(Qt::OtherFocusReason);
}

} // namespace ketora
