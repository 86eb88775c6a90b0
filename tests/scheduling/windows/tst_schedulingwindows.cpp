#include "base/TextRules.h"
#include "scheduling/Classrooms.h"
#include "scheduling/DropAddReasons.h"
#include "scheduling/windows/Classrooms.h"
#include "shell/StartupMessages.h"
#include "shell/windows/MdiWindowManager.h"
#include "support/WindowChecks.h"
#include "support/WindowTestFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>

using namespace ketora;
using namespace ketora::windowchecks;

// The classroom, program and reason windows driven offscreen as the office drives them;
// what they store is read back through the engines.
class SchedulingWindowsTest : public QObject {
    Q_OBJECT

private:
    using Answer = Prompter::Answer;

    static QStringList texts(const QListWidget *list)
    {
        QStringList result;
        for (int row = 0; row < list->count(); ++row)
            result.append(list->item(row)->text());
        return result;
    }
    static void pick(QListWidget *list, int row)
    {
        QListWidgetItem *item = list->item(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        QVERIFY(item->isSelected());
    }
    static WorkingWindow *modal(WindowTestFixture &desk, const char *name)
    {
        WorkingWindow *window = desk.windows().find(QLatin1String(name));
        if (!window)
            qFatal("window %s is not open", name);
        return window;
    }

private Q_SLOTS:
    void classroomsAreAddedEditedAndDeleted();
    void classroomRefusalsKeepTheWindowOpen();
    void leavingClassroomsInTheWizardOpensTheRates();
    void reasonsAreAddedEditedAndDeleted();
};

void SchedulingWindowsTest::classroomsAreAddedEditedAndDeleted()
{
    WindowTestFixture desk;
    WorkingWindow *window = desk.open(QStringLiteral("Classrooms"));
    auto *rooms = control<QListWidget>(window, QStringLiteral("List1_0"));
    auto *programs = control<QListWidget>(window, QStringLiteral("List1_1"));

    click(window, QStringLiteral("Command3D1"));
    WorkingWindow *entry = modal(desk, "AddClassRoom");
    QCOMPARE(entry->windowTitle(), QStringLiteral("Add New Classroom"));
    type(entry, QStringLiteral("Text1_0"), QStringLiteral("toddlers"));
    type(entry, QStringLiteral("Text1_1"), QStringLiteral("12x"));
    type(entry, QStringLiteral("Text1_2"), QStringLiteral("6"));
    QCOMPARE(control<QLineEdit>(entry, QStringLiteral("Text1_0"))->text(), QStringLiteral("Toddlers"));
    click(entry, QStringLiteral("Command3D1"));
    QCOMPARE(texts(rooms), QStringList{QStringLiteral("Toddlers           12     06")});

    click(window, QStringLiteral("Command3D1"));
    entry = modal(desk, "AddClassRoom");
    type(entry, QStringLiteral("Text1_0"), QStringLiteral("Babies"));
    click(entry, QStringLiteral("Command3D1"));
    QCOMPARE(texts(rooms), (QStringList{QStringLiteral("Babies             00     00"),
                                        QStringLiteral("Toddlers           12     06")}));

    click(window, QStringLiteral("Command3D4"));
    entry = modal(desk, "AddProgram");
    type(entry, QStringLiteral("MaskedEdit1"), QStringLiteral("after school"));
    click(entry, QStringLiteral("Command3D1"));
    QCOMPARE(texts(programs), QStringList{QStringLiteral("After School")});

    // Edit works on the list clicked last; clicking one list clears the other.
    pick(programs, 0);
    pick(rooms, 1);
    QVERIFY(programs->selectedItems().isEmpty());
    click(window, QStringLiteral("Command3D2"));
    entry = modal(desk, "AddClassRoom");
    QCOMPARE(entry->windowTitle(), QStringLiteral("Edit Classroom"));
    QCOMPARE(control<QLineEdit>(entry, QStringLiteral("Text1_0"))->text(), QStringLiteral("Toddlers"));
    QCOMPARE(control<QLineEdit>(entry, QStringLiteral("Text1_1"))->text(), QStringLiteral("12"));
    type(entry, QStringLiteral("Text1_1"), QStringLiteral("14"));
    click(entry, QStringLiteral("Command3D1"));
    QCOMPARE(classrooms::readClassrooms(desk.folder).last().capacity, 14);
    QCOMPARE(classrooms::readClassrooms(desk.folder).size(), 2);

    // Delete asks first; Cancel keeps the room.
    pick(rooms, 0);
    desk.prompter.answers.enqueue(Answer::Cancel);
    click(window, QStringLiteral("Command3D3"));
    QCOMPARE(desk.prompter.messages.last().text, QStringLiteral("Are you sure you want to delete\nBabies"));
    QCOMPARE(desk.prompter.messages.last().title, QStringLiteral("Delete Record?"));
    QCOMPARE(rooms->count(), 2);
    pick(rooms, 0);
    click(window, QStringLiteral("Command3D3"));
    QCOMPARE(texts(rooms), QStringList{QStringLiteral("Toddlers           14     06")});
    pick(programs, 0);
    click(window, QStringLiteral("Command3D3"));
    QVERIFY(classrooms::readPrograms(desk.folder).isEmpty());
}

void SchedulingWindowsTest::classroomRefusalsKeepTheWindowOpen()
{
    WindowTestFixture desk;
    WorkingWindow *window = desk.open(QStringLiteral("Classrooms"));
    for (const char *name : {"AddClassRoom", "AddProgram"}) {
        click(window, QLatin1String(name) == QLatin1String("AddClassRoom") ? QStringLiteral("Command3D1")
                                                                         : QStringLiteral("Command3D4"));
        WorkingWindow *entry = modal(desk, name);
        const QString box = QLatin1String(name) == QLatin1String("AddClassRoom") ? QStringLiteral("Text1_0")
                                                                                 : QStringLiteral("MaskedEdit1");
        type(entry, box, QStringLiteral("Kids' Room"));
        click(entry, QStringLiteral("Command3D1"));
        QCOMPARE(desk.prompter.texts().last(), quoteMarksMessage());
        QCOMPARE(desk.windows().find(QLatin1String(name)), entry);
        click(entry, QStringLiteral("Command3D2"));
    }
    // Nothing typed stores nothing; Edit and Delete with nothing chosen do nothing.
    click(window, QStringLiteral("Command3D1"));
    click(modal(desk, "AddClassRoom"), QStringLiteral("Command3D1"));
    click(window, QStringLiteral("Command3D2"));
    click(window, QStringLiteral("Command3D3"));
    QVERIFY(classrooms::readClassrooms(desk.folder).isEmpty());
    QVERIFY(classrooms::readPrograms(desk.folder).isEmpty());
    QCOMPARE(desk.prompter.messages.size(), 2);
    QVERIFY(!desk.windows().find(QStringLiteral("AddClassRoom")));
}

void SchedulingWindowsTest::leavingClassroomsInTheWizardOpensTheRates()
{
    WindowTestFixture desk;
    WorkingWindow *window = desk.open(QStringLiteral("Classrooms"));
    click(window, QStringLiteral("Command3D5"));
    QVERIFY(desk.prompter.messages.isEmpty());
    desk.session.wizardActive = true;
    window = desk.open(QStringLiteral("Classrooms"));
    click(window, QStringLiteral("Command3D5"));
    QCOMPARE(desk.prompter.texts(), QStringList{wizard::finalText});
    QVERIFY(desk.windows().find(QStringLiteral("ParentRates")));
}

void SchedulingWindowsTest::reasonsAreAddedEditedAndDeleted()
{
    using dropadd::ReasonList;
    WindowTestFixture desk;
    WorkingWindow *window = desk.open(QStringLiteral("DropAdd"));
    auto *adds = control<QListWidget>(window, QStringLiteral("List1_0"));
    auto *drops = control<QListWidget>(window, QStringLiteral("List1_1"));
    const auto addReason = [&](const char *text, bool drop) {
        click(window, QStringLiteral("Command3D1"));
        WorkingWindow *entry = modal(desk, "AddDropAddReason");
        if (drop)
            control<QRadioButton>(entry, QStringLiteral("Option3D1_1"))->setChecked(true);
        type(entry, QStringLiteral("MaskedEdit1"), QLatin1String(text));
        click(entry, QStringLiteral("Command3D1"));
        return entry;
    };
    addReason("moved away", true);
    addReason("referral", false);
    addReason("cost", true);
    QCOMPARE(texts(adds), QStringList{QStringLiteral("Referral")});
    QCOMPARE(texts(drops), (QStringList{QStringLiteral("Cost"), QStringLiteral("Moved Away")}));

    // The apostrophe is refused in the add window and in the edit window; nothing is stored.
    WorkingWindow *refused = addReason("won't say", true);
    QCOMPARE(desk.prompter.texts().last(), quoteMarksMessage());
    QCOMPARE(desk.windows().find(QStringLiteral("AddDropAddReason")), refused);
    click(refused, QStringLiteral("Command3D2"));

    pick(drops, 1);
    click(window, QStringLiteral("Command3D2"));
    WorkingWindow *edit = modal(desk, "EditDropAddReason");
    QCOMPARE(edit->windowTitle(), QStringLiteral("Edit Reason"));
    QCOMPARE(control<QLineEdit>(edit, QStringLiteral("MaskedEdit1"))->text(), QStringLiteral("Moved Away"));
    type(edit, QStringLiteral("MaskedEdit1"), QStringLiteral("Family's move"));
    click(edit, QStringLiteral("Command3D1"));
    QCOMPARE(desk.windows().find(QStringLiteral("EditDropAddReason")), edit);
    type(edit, QStringLiteral("MaskedEdit1"), QStringLiteral("relocated"));
    click(edit, QStringLiteral("Command3D1"));
    QCOMPARE(dropadd::readReasons(desk.folder, ReasonList::Drops), (QStringList{"Cost", "Relocated"}));

    pick(adds, 0);
    click(window, QStringLiteral("Command3D3"));
    QCOMPARE(desk.prompter.messages.last().text, QStringLiteral("Are you sure you want to delete\nReferral"));
    QVERIFY(dropadd::readReasons(desk.folder, ReasonList::Adds).isEmpty());
    QCOMPARE(texts(drops), (QStringList{QStringLiteral("Cost"), QStringLiteral("Relocated")}));
    // With nothing selected Edit and Delete do nothing.
    const qsizetype shown = desk.prompter.messages.size();
    drops->clearSelection();
    click(window, QStringLiteral("Command3D2"));
    click(window, QStringLiteral("Command3D3"));
    QCOMPARE(desk.prompter.messages.size(), shown);
    QVERIFY(!desk.windows().find(QStringLiteral("EditDropAddReason")));
}

QTEST_MAIN(SchedulingWindowsTest)
#include "tst_schedulingwindows.moc"
