#include "shell/framework/WorkingWindow.h"
#include "shell/windows/MdiWindowManager.h"
#include "shell/windows/NotBuiltWindow.h"
#include "support/AllWindowNames.h"
#include "support/WindowTestFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace ketora;

namespace {

// The declared names that no window answers to: neither registered nor on the list of windows
// not built yet. Each would open nothing.
QStringList unanswered(const QList<WindowName> &declared, const MdiWindowManager &windows)
{
    QStringList names;
    for (const WindowName name : declared) {
        if (!windows.isRegistered(name) && !NotBuiltWindow::plannedCaption(name))
            names.append(name.text());
    }
    return names;
}

} // namespace

// Windows are opened, found and registered only by the constants of the subsystems' names
// headers. These tests check that every such name leads to a window, and that no code makes a
// name of its own from text.
class WindowNamesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void unansweredNamesAreFound_data();
    void unansweredNamesAreFound();
    void everyDeclaredNameOpensAWindow();
    void everyRegisteredOrPlannedNameIsDeclared();
    void noNameIsMadeFromText();
    void anUnknownNameIsAnErrorNotAWindow();
};

void WindowNamesTest::unansweredNamesAreFound_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("all declared") << QStringList() << QStringList();
    QTest::newRow("a misspelt name") << QStringList{"LedgerReviewEdt"} << QStringList{"LedgerReviewEdt"};
    QTest::newRow("a name of another case") << QStringList{"cfiles"} << QStringList{"cfiles"};
}

// The check below, on the real names plus the extra ones: a misspelt name is reported.
void WindowNamesTest::unansweredNamesAreFound()
{
    QFETCH(QStringList, extra);
    QFETCH(QStringList, expected);
    WindowTestFixture desk;
    QList<WindowName> declared = allWindowNames();
    QList<QByteArray> texts;
    for (const QString &name : extra)
        texts.append(name.toLatin1());
    for (const QByteArray &text : std::as_const(texts))
        declared.append(WindowName(text.constData()));
    QCOMPARE(unanswered(declared, desk.windows()), expected);
}

void WindowNamesTest::everyDeclaredNameOpensAWindow()
{
    WindowTestFixture desk;
    const QList<WindowName> declared = allWindowNames();
    QVERIFY(declared.size() > 80);
    QCOMPARE(unanswered(declared, desk.windows()), QStringList());
    for (const WindowName name : NotBuiltWindow::plannedNames())
        QVERIFY2(!desk.windows().isRegistered(name), qPrintable(name.text() + " is built and still planned"));
}

// A window registered or planned under a name of its own making could never be opened by a
// constant.
void WindowNamesTest::everyRegisteredOrPlannedNameIsDeclared()
{
    WindowTestFixture desk;
    QStringList declared;
    for (const WindowName name : allWindowNames())
        declared.append(name.text());
    QCOMPARE(QSet<QString>(declared.begin(), declared.end()).size(), declared.size());
    for (const QString &name : desk.windows().registeredNames())
        QVERIFY2(declared.contains(name), qPrintable(name));
    for (const WindowName name : NotBuiltWindow::plannedNames())
        QVERIFY2(declared.contains(name.text()), qPrintable(name.text()));
}

// The names headers are the only place a window name is written as text, so every name
// opened anywhere is one of the declared names checked above.
void WindowNamesTest::noNameIsMadeFromText()
{
    const QRegularExpression madeFromText(QStringLiteral("WindowName\\s*[({]\\s*\""));
    QStringList found;
    int read = 0;
    for (const char *folder : {"src", "apps"}) {
        QDirIterator files(QDir(QStringLiteral(KETORA_SOURCE_DIR)).filePath(QLatin1String(folder)),
                           {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (path.endsWith(QLatin1String("WindowNames.h")) || path.endsWith(QLatin1String("/WindowName.h")))
                continue;
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
            ++read;
            if (madeFromText.match(QString::fromUtf8(file.readAll())).hasMatch())
                found.append(path);
        }
    }
    QVERIFY(read > 100);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

// Only a fault of the program can ask for such a name. A debug build stops at an assertion;
// a release build logs it, says so in a message, and opens nothing in place of the window.
void WindowNamesTest::anUnknownNameIsAnErrorNotAWindow()
{
#ifndef QT_NO_DEBUG
    QSKIP("a debug build stops at the assertion");
#else
    WindowTestFixture desk;
    const WindowName unknown("NoSuchWindow");
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral("No window is registered or planned under the name.*NoSuchWindow")));
    QCOMPARE(desk.windows().open(unknown), nullptr);
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("NoSuchWindow")));
    QCOMPARE(desk.windows().openModal(unknown), nullptr);
    QVERIFY(desk.windows().openWindows().isEmpty());
    QCOMPARE(desk.prompter.messages.size(), 2);
    QCOMPARE(desk.prompter.messages.first().icon, Prompter::Icon::Error);
    QCOMPARE(desk.prompter.texts().first(), MdiWindowManager::unknownNameMessage(unknown));
    QVERIFY(desk.prompter.texts().first().contains(QStringLiteral("NoSuchWindow")));
#endif
}

QTEST_MAIN(WindowNamesTest)
#include "tst_windownames.moc"
