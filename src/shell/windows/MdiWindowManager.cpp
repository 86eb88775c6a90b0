#include "shell/windows/MdiWindowManager.h"

#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/WindowPlacement.h"
#include "shell/framework/ListsWindowApi.h"
#include "shell/windows/NotBuiltWindow.h"
#include "shell/framework/WorkingWindow.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <algorithm>

namespace ketora {

namespace {

const QString listsWindowName = QStringLiteral("CFiles");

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

MdiWindowManager::MdiWindowManager(QMdiArea &area, Session &session, Prompter &prompter,
                                   QWidget *modalParent)
    : m_area(area), m_session(session), m_prompter(prompter), m_modalParent(modalParent)
{
}

void MdiWindowManager::registerWindow(const QString &name, Factory factory)
{
    m_factories.insert(name, std::move(factory));
}

bool MdiWindowManager::staysOpenOnCloseAll(const QString &name)
{
    // The Lists window, the report viewer, the AutoPay review, and the windows that are only
    // ever shown modal, whose opener is waiting for them.
    static const QStringList names = {
        listsWindowName,          QStringLiteral("CrystalReports"),
        QStringLiteral("ReviewLedgers"),  QStringLiteral("AskPassword"),
        QStringLiteral("BackupDriveSet"), QStringLiteral("ChangeInfo"),
        QStringLiteral("ChargeAuthorize"), QStringLiteral("CopySchedule"),
        QStringLiteral("FoodProgramInfo"), QStringLiteral("HealthHistory"),
        QStringLiteral("HealthSetup"),    QStringLiteral("ReceiptNote"),
        QStringLiteral("SecurityDeposit"), QStringLiteral("SelectDays"),
        QStringLiteral("TrainingDetails"),
    };
    return names.contains(name);
}

WorkingWindow *MdiWindowManager::create(const QString &name, const WindowRequest &request)
{
    WorkingWindow *window = nullptr;
    if (const auto factory = m_factories.constFind(name); factory != m_factories.constEnd())
        window = (*factory)(request);
    if (!window)
        window = new NotBuiltWindow(name, m_session, m_prompter, *this, request);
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

WorkingWindow *MdiWindowManager::activate(const QString &name)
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

WorkingWindow *MdiWindowManager::open(const QString &name, const WindowRequest &request)
{
    // A window that refuses to close (the Lists window) stays as it is.
    if (WorkingWindow *existing = find(name); existing && !close(existing))
        return activate(name);
    WorkingWindow *window = create(name, request);
    QMdiSubWindow *subWindow = m_area.addSubWindow(window);
    subWindow->setAttribute(Qt::WA_DeleteOnClose);
    subWindow->setObjectName(name + QLatin1String("SubWindow"));
    // A window that closes itself (its Ok or Exit button) takes its frame in the area along.
    connect(window, &WorkingWindow::windowClosed, subWindow, &QMdiSubWindow::close);
    track(window);
    // A window that chose its size keeps it; the others take the size their layout asks for.
    const QSize decoration = subWindow->sizeHint() - window->sizeHint();
    subWindow->resize(contentSize(*window) + decoration);
    placeInArea(subWindow);
    subWindow->show();
    m_area.setActiveSubWindow(subWindow);
    return window;
}

WorkingWindow *MdiWindowManager::openModal(const QString &name, const WindowRequest &request)
{
    if (WorkingWindow *existing = find(name))
        close(existing);
    WorkingWindow *window = create(name, request);
    window->setParent(m_modalParent, Qt::Dialog);
    window->setWindowModality(Qt::ApplicationModal);
    track(window);
    window->resize(contentSize(*window));
    placeOnScreen(window);
    window->show();
    window->activateWindow();
    return window;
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

WorkingWindow *MdiWindowManager::find(const QString &name) const
{
    for (const QPointer<WorkingWindow> &window : m_open) {
        if (window && window->objectName() == name)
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
    return dynamic_cast<ListsWindowApi *>(find(listsWindowName));
}

ListsWindowApi *MdiWindowManager::showLists()
{
    return dynamic_cast<ListsWindowApi *>(activate(listsWindowName));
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
        open(QStringLiteral("AddNewEmployee"), request);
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
    open(QStringLiteral("AddNewClient"), request);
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
    const QString viewer = QStringLiteral("CrystalReports");
    if (WorkingWindow *open = find(viewer))
        close(open);
    WorkingWindow *window = this->open(viewer);
    if (auto *subWindow = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        subWindow->showMaximized();
}

void MdiWindowManager::centerSettingsChanged()
{
    if (centerSettingsHandler)
        centerSettingsHandler();
}

} // namespace ketora
