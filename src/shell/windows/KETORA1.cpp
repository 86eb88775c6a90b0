/*
 * Builds the program's main frame: the MDI area, the window manager, the command set, and the
 * menus and toolbar laid out from the menuEntries() and toolEntries() tables. Each menu entry and
 * tool carries an optional required action; applyUserMode enables or disables them by the
 * session's rights and the center's period length, and the trigger handlers refuse a forbidden
 * command a second time. Changes to the center settings reach the frame through the manager's
 * centerSettingsHandler, which renames the rate menus, re-reads whether a login is set and
 * re-applies the mode. logInAgain and closeEvent fix the order in which windows close for a new
 * login and at program end.
 */
#include "shell/windows/KETORA1.h"

#include "shell/framework/WindowRequestText.h"

#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/StartupMessages.h"
#include "shell/windows/Commands.h"
#include "shell/framework/HelpWindow.h"
#include "shell/windows/MdiWindowManager.h"
#include "shell/windows/MenuTable.h"
#include "shell/windows/PaperMdiArea.h"
#include "shell/windows/ShellWindowNames.h"
#include "shell/windows/Toolbar.h"
#include "center/Logins.h"
#include "shell/framework/WorkingWindow.h"
#include "store/StoreError.h"

#include <QAction>
#include <QCloseEvent>
#include <QHash>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>

namespace ketora {

KETORA1::KETORA1(Session &session, Prompter &prompter, QWidget *parent)
    : QMainWindow(parent), m_session(session), m_prompter(prompter),
      m_area(new PaperMdiArea(this))
{
    setObjectName(QStringLiteral("KETORA1"));
    setWindowTitle(QStringLiteral("KETORA Zevuve"));
    setWindowIcon(programIcon());
    setCentralWidget(m_area);
    // The manager places windows in m_area, so it is made after the area is in place; its handlers
    // are set before Commands is built on top of it.
    m_windows = std::make_unique<MdiWindowManager>(*m_area, m_session, m_prompter, this);
    // The help window is made on first use through help().
    m_windows->helpHandler = [this](int topic) { help().showTopic(topic); };
    m_windows->centerSettingsHandler = [this] {
        applyCenterSettings();
        // The passwords window may have switched the login on or off.
        try {
            // loginIsSet may throw StoreError; the flag then keeps its earlier value.
            m_loginSet = loginIsSet(m_session.dataFolder);
        } catch (const StoreError &) {
            // Kept as it was; the next start reads it again.
        }
        // Run again here so the "Login" entry follows the flag just read; applyCenterSettings has
        // already applied the mode once, with the old flag.
        applyUserMode();
    };
    // Commands needs the manager, so it must come after m_windows is made.
    m_commands = std::make_unique<Commands>(*this, m_session, m_prompter, *m_windows);
    buildMenus();
    buildToolbar();
    resize(1024, 720);
}

KETORA1::~KETORA1() = default;

// Drawn at 16, 32 and 64 pixels: at 32 the corner radius is 6.4 and the letter is 24 pixels high,
// at 16 it is 12 (integer 16*3/4).
QIcon KETORA1::programIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x2f, 0x5d, 0x8a));
        painter.drawRoundedRect(QRectF(0, 0, size, size), size / 5.0, size / 5.0);
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(size * 3 / 4);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("K"));
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Parented to the frame, so Qt deletes it with the frame; m_help only points at it.
HelpWindow &KETORA1::help()
{
    if (!m_help)
        m_help = new HelpWindow(this);
    return *m_help;
}

void KETORA1::buildMenus()
{
    // Example: captions {"A", "B", "C"} create or reuse the menus keyed "A" and "A > B", and "C"
    // becomes the action inside "A > B".
    QHash<QString, QMenu *> menus; // by the captions above an entry, joined
    for (const MenuEntry &entry : menuEntries()) {
        const QStringList captions = entry.captions();
        QMenu *parentMenu = nullptr;
        // Every caption except the last names one menu level, so entries that share leading
        // captions share their menus.
        for (qsizetype depth = 1; depth < captions.size(); ++depth) {
            const QStringList above = captions.first(depth);
            const QString key = above.join(QStringLiteral(" > "));
            QMenu *menu = menus.value(key);
            if (!menu) {
                // The first level goes on the menu bar, deeper levels into the menu above them.
                menu = parentMenu ? parentMenu->addMenu(above.last())
                                  : menuBar()->addMenu(above.last());
                menu->setObjectName(menuObjectName(above));
                menus.insert(key, menu);
            }
            parentMenu = menu;
        }
        auto *action = new QAction(captions.last(), parentMenu);
        action->setObjectName(entry.name);
        parentMenu->addAction(action);
        const MenuEntry *command = &entry; // the table lives as long as the program
        connect(action, &QAction::triggered, this, [this, command] {
            // Disabled where the mode forbids it; a trigger that comes all the same is refused.
            if (command->needs && !m_session.may(*command->needs)) {
                m_prompter.error(userRightsMessage());
                return;
            }
            command->run(*m_commands);
        });
    }
}

void KETORA1::buildToolbar()
{
    auto *toolbar = addToolBar(tr("Tools"));
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setIconSize(QSize(22, 22));
    // Room for every tool on one row of a 1280-pixel screen.
    QFont captions = toolbar->font();
    captions.setPointSizeF(captions.pointSizeF() * 0.85);
    toolbar->setFont(captions);
    for (const ToolEntry &tool : toolEntries()) {
        // An empty caption marks a separator; one with a negative id gets no object name.
        if (tool.caption.isEmpty()) {
            QAction *separator = toolbar->addSeparator();
            if (tool.id >= 0)
                separator->setObjectName(QStringLiteral("ID_Tool%1").arg(tool.id));
            continue;
        }
        QAction *action = toolbar->addAction(style()->standardIcon(tool.icon), tool.caption);
        // tool(id) finds the action by this same name: id 7 gives "ID_Tool7".
        action->setObjectName(QStringLiteral("ID_Tool%1").arg(tool.id));
        action->setToolTip(tool.toolTip.isEmpty() ? tool.caption : tool.toolTip);
        // The id and required action are copied into the handler rather than read from the table
        // entry.
        const int id = tool.id;
        const std::optional<Action> needs = tool.needs;
        connect(action, &QAction::triggered, this, [this, id, needs] {
            if (needs && !m_session.may(*needs)) {
                m_prompter.error(userRightsMessage());
                return;
            }
            m_commands->runTool(id);
        });
    }
}

// findChild searches all descendants and returns the first match, or null when none has that name.
QAction *KETORA1::action(const QString &objectName) const
{
    return findChild<QAction *>(objectName);
}

QMenu *KETORA1::menu(const QString &objectName) const
{
    return findChild<QMenu *>(objectName);
}

QAction *KETORA1::tool(int id) const
{
    return findChild<QAction *>(QStringLiteral("ID_Tool%1").arg(id));
}

void KETORA1::applyCenterSettings()
{
    // Both biweekly-rate entries take the same text; an entry not found is skipped.
    const QString biweekly = m_session.center.useSemiMonthly ? QStringLiteral("Semimonthly")
                                                             : QStringLiteral("Biweekly");
    for (const char *name : {"mnuBiWeeklyRates", "mnuBiWeeklySub"}) {
        if (QAction *entry = action(QString::fromLatin1(name)))
            entry->setText(biweekly);
    }
    // The mode pass also holds the period-length rule, so it is run after the settings change.
    applyUserMode();
}

void KETORA1::applyUserMode()
{
    // Summaries need weekly periods; the monthly and yearly figures need at most biweekly.
    const int period = m_session.center.defaultPeriodLength;
    // Example: a default period length of 0 rules out nothing, 1 rules out the two income
    // summaries, and 2 or more rules out all five entries.
    QStringList ruledOutByPeriod;
    if (period > 0)
        ruledOutByPeriod << QStringLiteral("mnuMonthlyIncomeSummary") << QStringLiteral("mnuYearlyIncomeSummary");
    if (period > 1)
        ruledOutByPeriod << QStringLiteral("mnuMonthlyFinSum") << QStringLiteral("mnuMonthlyIncome")
                         << QStringLiteral("mnuYearlyIncome");
    // A menu is open when the mode allows some entry below it: in Restricted Mode the whole
    // Billing menu closes, in Assistant Mode only its entries the assistant may not use.
    QHash<QMenu *, bool> menuAllowed;
    for (const MenuEntry &entry : menuEntries()) {
        QAction *entryAction = action(entry.name);
        // allowed leaves out the period rule, so a menu stays enabled when its entries are shut
        // only by the period length.
        const bool allowed = !entry.needs || m_session.may(*entry.needs);
        entryAction->setEnabled(allowed && !ruledOutByPeriod.contains(entry.name));
        // Walks every QMenu above the entry, so a menu opens when any entry at any depth below it
        // is allowed; the walk ends at the menu bar, which is not a QMenu.
        for (auto *menu = qobject_cast<QMenu *>(entryAction->parent()); menu;
             menu = qobject_cast<QMenu *>(menu->parent()))
            menuAllowed[menu] = menuAllowed.value(menu) || allowed;
    }
    for (auto menu = menuAllowed.cbegin(); menu != menuAllowed.cend(); ++menu)
        menu.key()->menuAction()->setEnabled(menu.value());
    for (const ToolEntry &entry : toolEntries()) {
        // Separators are skipped, as is any id with no matching tool action.
        if (QAction *toolAction = entry.caption.isEmpty() ? nullptr : tool(entry.id))
            toolAction->setEnabled(!entry.needs || m_session.may(*entry.needs));
    }
    action(QStringLiteral("mnuLogin"))->setEnabled(m_loginSet);
}

QString KETORA1::captionWithMode(const QString &caption, UserMode mode)
{
    // Example: "KETORA Zevuve" with Unrestricted gives "KETORA Zevuve - Unrestricted Mode"; with a
    // dash, everything after the first dash is replaced.
    const QString modeName = mode == UserMode::Restricted ? QStringLiteral(" Restricted Mode")
        : mode == UserMode::Assistant                     ? QStringLiteral(" Assistant Mode")
                                                          : QStringLiteral(" Unrestricted Mode");
    const qsizetype dash = caption.indexOf(QLatin1Char('-'));
    // A caption without a mode yet (the login was set while the program ran) gets " -" first.
    return (dash < 0 ? caption + QStringLiteral(" -") : caption.left(dash + 1)) + modeName;
}

void KETORA1::logInAgain()
{
    // Closes the working windows except those that stay open on close-all, and shows the Lists
    // window.
    CloseAllWindows(*m_windows, m_session);
    // Null when the manager refuses to open the window, for example once the program is ending;
    // nothing more happens then.
    WorkingWindow *login = m_windows->openModal(window::AskPassword);
    if (!login)
        return;
    // Runs when the login window closes, so the caption and the enabled entries follow the mode
    // chosen in it.
    connect(login, &WorkingWindow::windowClosed, this, [this] {
        setWindowTitle(captionWithMode(windowTitle(), m_session.userMode));
        applyUserMode();
        m_windows->showLists();
    });
}

void KETORA1::closeEvent(QCloseEvent *event)
{
    // m_ending is set when a fatal start-up step closes the frame; then no question is asked.
    if (!m_ending) {
        if (!m_prompter.askYesNo(startup::exitQuestion, startup::exitTitle)) {
            event->ignore();
            return;
        }
    }
    // No window opens from here on, so a window that leads on to another when it closes (the
    // set-up wizard's parts) goes no further.
    m_windows->endProgram();
    // Only on a normal exit do the working windows close first through CloseAllWindows, which also
    // records the Lists tab in employeeMode.
    if (!m_ending)
        CloseAllWindows(*m_windows, m_session);
    // Set before closeEverything, so this is the session's request while the remaining windows
    // close.
    m_session.windowRequest = requesttext::programEnding;
    // Closes every tracked window, including the ones CloseAllWindows leaves open.
    m_windows->closeEverything();
    // The help window is a separate top-level window, so it needs its own close.
    if (m_help)
        m_help->close();
    event->accept();
}

} // namespace ketora
