#include "Program.h"
#include "shell/windows/ProgramApplication.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <QPushButton>
#include <QtTest>

#include <functional>
#include <stdexcept>

using namespace ketora;

Q_DECLARE_METATYPE(std::function<void()>)

// The main program's last resort: what no window catches is shown in a message box and the
// program goes on, with the data as the store's guards left it. The test runs in the
// program's own application object, so its events pass where the program's do.
class LastResortTest : public QObject {
    Q_OBJECT

public:
    explicit LastResortTest(ScriptedPrompter &prompter) : m_prompter(prompter) {}

private Q_SLOTS:
    void init() { m_prompter.messages.clear(); }
    void serverAddressWithAPasswordEndsWithAMessage();
    void exceptionInAWindowSlotEndsWithAMessage_data();
    void exceptionInAWindowSlotEndsWithAMessage();
    void writeCutShortByAnExceptionLeavesTheDataWhole();

private:
    // A window whose button runs `work` in its clicked slot, outside any guard.
    struct Window {
        QWidget widget;
        QPushButton *button = new QPushButton(QStringLiteral("Go"), &widget);
        explicit Window(std::function<void()> work)
        {
            QObject::connect(button, &QPushButton::clicked, &widget, std::move(work));
            widget.show();
        }
    };

    ScriptedPrompter &m_prompter;
};

void LastResortTest::serverAddressWithAPasswordEndsWithAMessage()
{
    const int exitCode = runProgram({QStringLiteral("ketora"), QStringLiteral("--data"),
                                     QStringLiteral("postgresql://user:secret@host/db")},
                                    m_prompter);
    QCOMPARE(exitCode, 1);
    QCOMPARE(m_prompter.messages.size(), 1);
    const ScriptedPrompter::Message &message = m_prompter.messages.first();
    QCOMPARE(message.icon, Prompter::Icon::Error);
    QVERIFY2(message.text.contains(QLatin1String("carries a password")), qPrintable(message.text));
    QVERIFY(!message.text.contains(QLatin1String("secret")));
}

void LastResortTest::exceptionInAWindowSlotEndsWithAMessage_data()
{
    QTest::addColumn<std::function<void()>>("work");
    QTest::addColumn<Prompter::Icon>("icon");
    QTest::addColumn<QString>("text");
    QTest::newRow("refusal") << std::function<void()>([] {
        throw Refusal(QStringLiteral("Not on a Sunday."), Refusal::Icon::Information);
    }) << Prompter::Icon::Information << QStringLiteral("Not on a Sunday.");
    QTest::newRow("store failure") << std::function<void()>([] {
        throw StoreError(StoreErrorKind::FileInUse, QStringLiteral("Clients.MDB is in use."));
    }) << Prompter::Icon::Error << QStringLiteral("Clients.MDB is in use.");
    QTest::newRow("any other") << std::function<void()>([] {
        throw std::runtime_error("out of range");
    }) << Prompter::Icon::Error << QStringLiteral("out of range");
}

void LastResortTest::exceptionInAWindowSlotEndsWithAMessage()
{
    QFETCH(std::function<void()>, work);
    QFETCH(Prompter::Icon, icon);
    QFETCH(QString, text);
    Window window(work);
    QTest::mouseClick(window.button, Qt::LeftButton);
    QCOMPARE(m_prompter.messages.size(), 1);
    QCOMPARE(m_prompter.messages.first().icon, icon);
    QCOMPARE(m_prompter.messages.first().text, text);
    // The window is still there and answers the next click the same way.
    QVERIFY(window.widget.isVisible());
    QTest::mouseClick(window.button, Qt::LeftButton);
    QCOMPARE(m_prompter.messages.size(), 2);
}

void LastResortTest::writeCutShortByAnExceptionLeavesTheDataWhole()
{
    TestFolder folder;
    Window window([&folder] {
        Database notes = Database::open(folder.data, QStringLiteral("Notes.MDB"));
        WriteTransaction transaction(notes);
        notes.insert(QStringLiteral("Clients"), {{QStringLiteral("ClientID"), 1}, {QStringLiteral("Note"), QStringLiteral("First")}});
        throw Refusal(QStringLiteral("Stopped half way."));
    });
    QTest::mouseClick(window.button, Qt::LeftButton);
    QCOMPARE(m_prompter.texts(), QStringList{QStringLiteral("Stopped half way.")});
    QCOMPARE(m_prompter.messages.first().icon, Prompter::Icon::Warning);
    QVERIFY(Database::open(folder.data, QStringLiteral("Notes.MDB")).select(QStringLiteral("SELECT * FROM Clients")).isEmpty());
}

int main(int argc, char **argv)
{
    ScriptedPrompter prompter;
    ProgramApplication app(argc, argv);
    app.setPrompter(&prompter);
    LastResortTest test(prompter);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lastresort.moc"
