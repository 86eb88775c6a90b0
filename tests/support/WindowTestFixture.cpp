/*
 * Builds the window-test environment on demand. The MDI area and bare window manager are made on
 * the first call to windows() or area(), and the whole frame on the first call to frame(). Each
 * gets every working window registered against the fixture's session and prompter. The control
 * helpers find widgets by objectName and drive them through QTest as a user's input would. Message
 * titles and texts come from the scripted prompter's record.
 */
#include "WindowTestFixture.h"

#include "WindowRegistry.h"
#include "ledger/Ledger.h"
#include "shell/windows/KETORA1.h"
#include "shell/windows/MdiWindowManager.h"
#include "shell/framework/WorkingWindow.h"
#include "store/DataFolderSetup.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

namespace ketora {

WindowTestFixture::WindowTestFixture(QDate today, Folder kind)
    : folder(directory.path()), session(folder, Clock::fixed(today))
{
    if (kind == Folder::Complete) {
        setUpDataFolder(folder, false);
        ensureYearLedgers(folder, today, today);
    }
}

WindowTestFixture::~WindowTestFixture()
{
    // Windows go before the session and the prompter they hold references to.
    m_frame.reset();
    // The manager goes before the area it was built over.
    m_windows.reset();
    m_area.reset();
}

MdiWindowManager &WindowTestFixture::windows()
{
    if (!m_windows) {
        m_area = std::make_unique<QMdiArea>();
        m_area->resize(1024, 720);
        m_area->show();
        m_windows = std::make_unique<MdiWindowManager>(*m_area, session, prompter, m_area.get());
        registerWorkingWindows(*m_windows, session, prompter);
    }
    return *m_windows;
}

QMdiArea &WindowTestFixture::area()
{
    // Called only so that the area exists before it is returned.
    windows();
    return *m_area;
}

WorkingWindow *WindowTestFixture::open(const QString &name)
{
    return windows().open(name);
}

KETORA1 &WindowTestFixture::frame()
{
    if (!m_frame) {
        m_frame = std::make_unique<KETORA1>(session, prompter);
        registerWorkingWindows(m_frame->windowManager(), session, prompter);
    }
    return *m_frame;
}

bool WindowTestFixture::trigger(const QString &actionName)
{
    // frame() builds the frame if needed, so trigger works without an earlier call. A disabled
    // action counts the same as a missing one.
    QAction *action = frame().action(actionName);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

Database WindowTestFixture::database(const QString &fileName) const
{
    return Database::open(folder, fileName);
}

qint64 WindowTestFixture::insert(const QString &fileName, const QString &table,
                                 const FieldValues &values)
{
    Database file = database(fileName);
    return file.insert(table, values);
}

bool WindowTestFixture::click(QWidget *root, const QString &objectName)
{
    auto *button = control<QAbstractButton>(root, objectName);
    if (!button || !button->isEnabled())
        return false;
    // A real mouse click, so the button's own press and release handling runs rather than a direct
    // call to click().
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool WindowTestFixture::type(QWidget *root, const QString &objectName, const QString &text)
{
    auto *edit = control<QLineEdit>(root, objectName);
    if (!edit)
        return false;
    // Selecting all and pressing Delete clears the field by keystroke. home then puts the cursor
    // at the start, so a masked edit takes the typed characters from its first position.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    edit->home(false);
    QTest::keyClicks(edit, text);
    return true;
}

QStringList WindowTestFixture::messageTitles() const
{
    QStringList titles;
    for (const ScriptedPrompter::Message &message : prompter.messages)
        titles.append(message.title);
    return titles;
}

} // namespace ketora
