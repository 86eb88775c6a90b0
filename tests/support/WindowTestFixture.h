#pragma once

#include "ScriptedPrompter.h"
#include "shell/framework/Session.h"
#include "store/DataFolder.h"
#include "store/Database.h"

#include <QDate>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

class QAction;
class QMdiArea;

namespace ketora {

class KETORA1;
class MdiWindowManager;
class WorkingWindow;

// What a window test needs: a data folder of its own in a temporary directory, a session on a
// fixed day, the scripted prompter (every message recorded, questions answered from its
// queue), and either a bare window manager over an MDI area or the whole frame. Every built
// working window is registered, as in the program. Tests run offscreen.
//
//     WindowTestFixture fixture;                 // a complete, empty data folder
//     WorkingWindow *window = fixture.open("CenterTimes");
//     QVERIFY(fixture.type(window, "MaskedEdit1_0", "07:00"));
//     QVERIFY(fixture.click(window, "Command3D1"));
//     QCOMPARE(fixture.prompter.texts(), QStringList{...});
class WindowTestFixture {
public:
    enum class Folder { Complete, Empty };

    // Today is 03/05/2024 unless given. A complete folder holds every data file, as
    // `ketora-cli init` makes it; an empty one is an empty directory.
    explicit WindowTestFixture(QDate today = QDate(2024, 3, 5), Folder folder = Folder::Complete);
    ~WindowTestFixture();
    WindowTestFixture(const WindowTestFixture &) = delete;
    WindowTestFixture &operator=(const WindowTestFixture &) = delete;

    QTemporaryDir directory;
    DataFolder folder;
    Session session;
    ScriptedPrompter prompter;

    // A bare window manager over an MDI area shown offscreen, made on first use. Use it to
    // test one window without the frame's start-up.
    MdiWindowManager &windows();
    QMdiArea &area();
    // Opens the named window in the bare manager.
    WorkingWindow *open(const QString &name);

    // The whole frame, made on first use (not started: call frame().start()). It has its own
    // window manager; do not mix it with windows().
    KETORA1 &frame();
    // Triggers a menu entry or toolbar tool of the frame by objectName; false when missing.
    [[nodiscard]] bool trigger(const QString &actionName);

    // A data file of the folder, for seeding and checking what windows store.
    Database database(const QString &fileName) const;
    qint64 insert(const QString &fileName, const QString &table, const FieldValues &values);

    // Finds a control by objectName below root (root itself included).
    template <typename T = QWidget>
    static T *control(QWidget *root, const QString &objectName)
    {
        if (root && root->objectName() == objectName)
            return qobject_cast<T *>(root);
        return root ? root->findChild<T *>(objectName) : nullptr;
    }
    // Clicks a button (any QAbstractButton) with the mouse; false when there is none enabled
    // by that name.
    [[nodiscard]] static bool click(QWidget *root, const QString &objectName);
    // Replaces the text of a line edit (masked or not) by typing it key by key, as a user
    // does; false when there is no line edit by that name.
    [[nodiscard]] static bool type(QWidget *root, const QString &objectName, const QString &text);

    // The titles and texts of the messages shown so far.
    QStringList messageTitles() const;
    QStringList messageTexts() const { return prompter.texts(); }

private:
    std::unique_ptr<QMdiArea> m_area;
    std::unique_ptr<MdiWindowManager> m_windows;
    std::unique_ptr<KETORA1> m_frame;
};

} // namespace ketora
