#include "shell/windows/MdiWindowManager.h"

#include "attendance/windows/AttendanceWindowNames.h"
#include "backup/windows/BackupWindowNames.h"
#include "billing/windows/BillingWindowNames.h"
#include "employees/windows/EmployeesWindowNames.h"
#include "ledger/windows/LedgerWindowNames.h"
#include "records/windows/RecordsWindowNames.h"
#include "reports/windows/ReportsWindowNames.h"
#include "scheduling/windows/SchedulingWindowNames.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/WindowPlacement.h"
#include "shell/framework/ListsWindowApi.h"
#include "shell/windows/NotBuiltWindow.h"
#include "shell/framework/WorkingWindow.h"
#include "shell/windows/ShellWindowNames.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <algorithm>

namespace ketora {

namespace {

// The size the rule centres on: the screen's, or the area's when there is no screen.
QSize screenSize(const QWidget &widget)
{
    if (const QScreen *screen = widget.screen())
        return screen->availableSize();
    return widget.size();
}

QSize contentSize(const QWidget &window)
{
    if (window.testAttribute(Qt::WA_Resized))
        return window.size().expandedTo(window.minimumSizeHint());
    return window.sizeHint();
}

} // namespace

std::optional<Action> MdiWindowManager::neededToOpen(WindowName name, const WindowRequest &request)
{
    // The windows of the center's set-up: its classrooms, rates, billing rules, information,
    // preferences and immunization schedule.
    static const QList<WindowName> setupWindows = {
        window::Classrooms,   window::AddClassRoom,   window::AddProgram,      window::ParentRates,
        window::NameRateTable, window::EditRateName,  window::HourlyRates,     window::DailyRates,
        window::AdditionalDays, window::WeeklyRates,  window::BiweeklyRates,   window::MonthlyRates,
        window::ProgressiveHours, window::SpecialRates, window::ProgressiveChooser,
        window::ProgressiveSubChooser, window::PastClosing, window::GenChrgAndDisc,
        window::SheetOptions, window::FamilyAbsent,   window::SubOptions,      window::ProgressiveOptions,
        window::CenterInfo,   window::CenterTimes,    window::Closed,          window::Preferences,
        window::ImmunizationSetup,
    };
    if (setupWindows.contains(name))
        return Action::CenterSetup;
    if (name == window::BillingFrontEnd || name == window::ReviewLedgers)
        return Action::Billing;
    if (name == window::TimesReviewEdit)
        return request.servedPerson().isEmployee() ? Action::EmployeeTimes : Action::ClientTimes;
    if (name == window::TimeInfo)
        return Action::ClientTimes;
    if (name == window::TimeEmpInfo)
        return Action::EmployeeTimes;
    if (name == window::LateFee)
        return Action::LateFees;
    if (name == window::AutoCreditDebit)
        return Action::AutoCreditDebit;
    if (name == window::ChangeInfo)
        return Action::GroupChildrenChanges;
    if (name == window::Addtrans && request.mode == WindowRequest::Mode::Edit)
        return Action::EditLedgerRows;
    if (name == window::Passwords)
        return Action::ManagePasswords;
    return std::nullopt;
}

MdiWindowManager::MdiWindowManager(QMdiArea &area, Session &session, Prompter &prompter,
                                   QWidget *modalParent)
    : m_area(area), m_session(session), m_prompter(prompter), m_modalParent(modalParent)
{
    // Each window opens at its own size: a maximized one (the report viewer) does not make
    // the next window maximized too, as the area does by default.
    m_area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
}

void MdiWindowManager::registerWindow(WindowName name, Factory factory)
{
    m_factories.insert(name, std::move(factory));
}

bool MdiWindowManager::isRegistered(WindowName name) const
{
    return m_factories.contains(name);
}

QString MdiWindowManager::unknownNameMessage(WindowName name)
{
    return QStringLiteral("The window \"%1\" does not exist in this version of KETORA Zevuve, so "
                          "it cannot be opened.")
        .arg(name.text());
}

bool MdiWindowManager::staysOpenOnCloseAll(const QString &name)
{
    // The Lists window, the report viewer, the AutoPay review, and the windows that are only
    // ever shown modal, whose opener is waiting for them.
    static const QStringList names = {
        window::CFiles,          window::CrystalReports,  window::ReviewLedgers,
        window::AskPassword,     window::BackupDriveSet,  window::ChangeInfo,
        window::ChargeAuthorize, window::CopySchedule,    window::FoodProgramInfo,
        window::HealthHistory,   window::HealthSetup,     window::ReceiptNote,
        window::SecurityDeposit, window::SelectDays,      window::TrainingDetails,
    };
    return names.contains(name);
}

WorkingWindow *MdiWindowManager::create(WindowName name, const WindowRequest &request)
{
    if (m_ending)
        return nullptr;
    // Whatever route leads here (a menu, a tool, a button or a double-click in another window),
    // a window the user mode keeps closed does not open.
    if (const std::optional<Action> needed = neededToOpen(name, request); needed && !m_session.may(*needed)) {
        m_prompter.error(userRightsMessage());
        return nullptr;
    }
    WorkingWindow *window = nullptr;
    if (const auto factory = m_factories.constFind(name); factory != m_factories.constEnd())
        window = (*factory)(request);
    else if (NotBuiltWindow::plannedCaption(name))
        window = new NotBuiltWindow(name, m_session, m_prompter, *this, request);
    if (!window) {
        // Every name is a constant and a test checks each is registered or planned, so this
        // is a fault of the program; it is never passed off as a window not built yet.
        Q_ASSERT_X(false, "MdiWindowManager::create", qPrintable(unknownNameMessage(name)));
        qCritical().noquote() << "No window is registered or planned under the name" << name.text();
        m_prompter.error(unknownNameMessage(name));
        return nullptr;
    }
    window->setObjectName(name);
    if (!request.title.isEmpty())
        window->setWindowTitle(request.title);
    return window;
}

void MdiWindowManager::track(WorkingWindow *window)
{
    m_open.append(window);
    connect(window, &WorkingWindow::windowClosed, this, [this, window] {
        m_open.removeAll(window);
    });
    connect(window, &QObject::destroyed, this, [this, window] {
        m_open.removeIf([window](const QPointer<WorkingWindow> &entry) {
            return entry.isNull() || entry.data() == window;
        });
    });
}

WorkingWindow *MdiWindowManager::activate(WindowName name)
{
    WorkingWindow *existing = find(name);
    if (!existing)
        return open(name);
    if (auto *subWindow = qobject_cast<QMdiSubWindow *>(existing->parentWidget()))
        m_area.setActiveSubWindow(subWindow);
    else
        existing->activateWindow();
    existing->show();
    return existing;
}

WorkingWindow *MdiWindowManager::open(WindowName name, const WindowRequest &request)
{
    // A window that refuses to close (the Lists window) stays as it is.
    if (WorkingWindow *existing = find(name); existing && !close(existing))
        return activate(name);
    WorkingWindow *window = create(name, request);
    if (!window)
        return nullptr;
    // The window the user worked in: it gets the focus back when this one closes.
    const QPointer<QMdiSubWindow> opener = m_area.activeSubWindow();
    QMdiSubWindow *subWindow = m_area.addSubWindow(window);
    subWindow->setAttribute(Qt::WA_DeleteOnClose);
    subWindow->setObjectName(name.text() + QLatin1String("SubWindow"));
    // A window that closes itself (its Ok or Exit button) takes its frame in the area along,
    // and, when it was the one in front, hands the front back to its opener rather than
    // leaving the area to pick the next window.
    connect(window, &WorkingWindow::windowClosed, subWindow, [this, subWindow, opener] {
        const bool wasActive = m_area.activeSubWindow() == subWindow;
        subWindow->close();
        if (wasActive)
            giveFocusBack(opener);
    });
    track(window);
    // A window that chose its size keeps it; the others take the size their layout asks for.
    const QSize decoration = subWindow->sizeHint() - window->sizeHint();
    subWindow->resize(contentSize(*window) + decoration);
    placeInArea(subWindow);
    subWindow->show();
    bringToFront(subWindow);
    return window;
}

WorkingWindow *MdiWindowManager::openModal(WindowName name, const WindowRequest &request)
{
    if (WorkingWindow *existing = find(name))
        close(existing);
    WorkingWindow *window = create(name, request);
    if (!window)
        return nullptr;
    const QPointer<QMdiSubWindow> opener = m_area.activeSubWindow();
    connect(window, &WorkingWindow::windowClosed, this, [this, opener] { giveFocusBack(opener); });
    // A window that asked for its own title bar (the login, without a close box) keeps it.
    const Qt::WindowFlags titleBar = window->windowFlags()
        & (Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setParent(m_modalParent, Qt::Dialog | titleBar);
    window->setWindowModality(Qt::ApplicationModal);
    track(window);
    window->resize(contentSize(*window));
    placeOnScreen(window);
    window->show();
    window->activateWindow();
    return window;
}

void MdiWindowManager::bringToFront(QMdiSubWindow *subWindow)
{
    subWindow->raise();
    m_area.setActiveSubWindow(subWindow);
    // The keyboard focus goes in as well. While a modal window is up the frame keeps the focus
    // widget it had, gives it the focus back when the modal window closes, and the area then
    // brings that widget's window to the front: the receipt asked for from a payment window
    // went behind the ledger window that way.
    QWidget *inside = subWindow->widget() ? subWindow->widget()->focusWidget() : nullptr;
    (inside ? inside : subWindow)->setFocus(Qt::OtherFocusReason);
}

void MdiWindowManager::giveFocusBack(QMdiSubWindow *opener)
{
    if (opener && opener->isVisible())
        bringToFront(opener);
}

void MdiWindowManager::placeInArea(QMdiSubWindow *subWindow)
{
    QPoint position = centredWindowPosition(screenSize(m_area), subWindow->size());
    // A frame smaller than the screen keeps the whole window inside its area where it fits.
    const QSize area = m_area.viewport()->size();
    position.setX(std::max(0, std::min(position.x(), area.width() - subWindow->width())));
    position.setY(std::max(0, std::min(position.y(), area.height() - subWindow->height())));
    subWindow->move(position);
}

void MdiWindowManager::placeOnScreen(QWidget *window)
{
    const QScreen *screen = m_modalParent ? m_modalParent->screen() : window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    window->move(available.topLeft()
                 + centredWindowPosition(available.size(), window->frameGeometry().size()));
}

WorkingWindow *MdiWindowManager::find(WindowName name) const
{
    const QString text = name.text();
    for (const QPointer<WorkingWindow> &window : m_open) {
        if (window && window->objectName() == text)
            return window;
    }
    return nullptr;
}

QList<WorkingWindow *> MdiWindowManager::openWindows() const
{
    QList<WorkingWindow *> windows;
    for (const QPointer<WorkingWindow> &window : m_open) {
        if (window)
            windows.append(window);
    }
    return windows;
}

bool MdiWindowManager::close(WorkingWindow *window)
{
    if (auto *subWindow = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        return subWindow->close();
    return window->close();
}

void MdiWindowManager::closeWorkingWindows()
{
    for (WorkingWindow *window : openWindows()) {
        if (!staysOpenOnCloseAll(window->objectName()))
            close(window);
    }
}

void CloseAllWindows(MdiWindowManager &windows, Session &session)
{
    windows.closeWorkingWindows();
    if (ListsWindowApi *lists = windows.showLists())
        session.employeeMode = lists->currentTab() == ListsWindowApi::EmployeesTab;
}

void MdiWindowManager::closeEverything()
{
    for (WorkingWindow *window : openWindows())
        close(window);
}

ListsWindowApi *MdiWindowManager::lists() const
{
    return dynamic_cast<ListsWindowApi *>(find(window::CFiles));
}

ListsWindowApi *MdiWindowManager::showLists()
{
    return dynamic_cast<ListsWindowApi *>(activate(window::CFiles));
}

void MdiWindowManager::editSelectedFile()
{
    if (m_session.listedPerson().isEmployee()) {
        CloseAllWindows(*this, m_session);
        WindowRequest request = WindowRequest::toEdit();
        request.title = QStringLiteral("Edit Employee File");
        request.person = Person::employee();
        if (const ListsWindowApi *listsWindow = lists())
            request.employeeId = listsWindow->selectedEmployeeId();
        open(window::AddNewEmployee, request);
        return;
    }
    const ListsWindowApi *before = lists();
    const std::optional<qint64> childId = before ? before->selectedChildId() : std::nullopt;
    const qint64 clientId = m_session.currentClientId;

    CloseAllWindows(*this, m_session);
    m_session.employeeMode = false;
    if (ListsWindowApi *listsWindow = showLists()) {
        listsWindow->restoreRememberedFilter();
        // The family first: selecting it selects its first child, and the child the user had
        // chosen is the one that must stay selected.
        listsWindow->selectFamily(clientId);
        if (childId)
            listsWindow->selectChild(*childId);
    }
    m_session.currentClientId = clientId;
    m_session.windowRequest.clear();
    WindowRequest request = WindowRequest::toEdit();
    request.title = QStringLiteral("Edit Client File");
    request.clientId = clientId;
    request.childId = childId;
    open(window::AddNewClient, request);
}

void MdiWindowManager::showHelp(int topic)
{
    if (helpHandler)
        helpHandler(topic);
}

// The viewer shows one report at a time: the one open is closed, and the viewer opens anew,
// maximized, on the session's report request.
void MdiWindowManager::showReport()
{
    if (WorkingWindow *open = find(window::CrystalReports))
        close(open);
    WorkingWindow *window = this->open(window::CrystalReports);
    if (auto *subWindow = window ? qobject_cast<QMdiSubWindow *>(window->parentWidget()) : nullptr)
        subWindow->showMaximized();
}

void MdiWindowManager::centerSettingsChanged()
{
    if (centerSettingsHandler)
        centerSettingsHandler();
}

} // namespace ketora
