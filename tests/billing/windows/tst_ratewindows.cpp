/*
 * Exercises the rate setup windows reached from the ParentRates list: naming a new rate, renaming,
 * deleting, editing a rate's values, copying progressive hours between tables, and closing the
 * list. A Desk fixture records help topics and can put the session into subsidy rate mode before
 * any window opens. Rates are seeded straight into Rateinfo.Mdb, children into Children.MDB, or
 * through RateSetup, and read back ordered by their first column, the rate number. The list holds
 * one QTreeWidget per billing type, List1_n, whose items carry the rate number under Qt::UserRole;
 * clickRate selects a rate by that number before a list button is pressed.
 */
#include "base/TextRules.h"
#include "billing/windows/BillingWindowNames.h"
#include "rates/RateSetup.h"
#include "billing/windows/CopySchedule.h"
#include "billing/windows/ParentRates.h"
#include "billing/windows/RateEditor.h"
#include "records/windows/RecordsWindowNames.h"
#include "shell/windows/MdiWindowManager.h"
#include "shell/framework/WorkingWindow.h"
#include "support/WindowChecks.h"
#include "support/WindowTestFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

using namespace ketora;
using namespace ketora::windowchecks;

// The rate windows driven as a clerk drives them, offscreen, in the program's window manager.
class RateWindowsTest : public QObject {
    Q_OBJECT

private:
    // Fixture shared by every test here; its session and prompter are set or read directly by the
    // tests.
    struct Desk : WindowTestFixture {
        QList<int> helpTopics;

        explicit Desk(bool subsidy = false)
        {
            // Set in the constructor, before any window opens; with it on the rates window is
            // titled "Setup Subsidy Rates" and new rates go into the Sub tables.
            session.subsidyRateMode = subsidy;
            windows().helpHandler = [this](int topic) { helpTopics.append(topic); };
        }
        // Prepends the name as the "Table name" field and returns the number insert gives back,
        // which tests pass to clickRate.
        qint64 addRate(const QString &table, const QString &name, const FieldValues &values = {})
        {
            FieldValues row = values;
            row.prepend({QStringLiteral("Table name"), name});
            return insert(QStringLiteral("Rateinfo.Mdb"), table, row);
        }
        QList<Row> rows(const QString &table)
        {
            // ORDER BY 1 sorts by the first column, the rate number, so [0] is the lower-numbered
            // rate: two "Full Week" rates come back as 1 then 2.
            return database(QStringLiteral("Rateinfo.Mdb"))
                .select(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(table));
        }
        WorkingWindow *openRates() { return open(window::ParentRates); }
        // Null when no window of that name is open; tests use it both to fetch a window and to
        // check that one closed.
        WorkingWindow *find(WindowName name) { return windows().find(name); }
    };

    // Clicks the entry of the rate with that number in the list of a billing type.
    static void clickRate(QWidget *rates, int billingType, qint64 number)
    {
        // The tests use list 0 for Hourly, 1 Daily, 2 Weekly, 3 BiWeekly, 4 Monthly and 5
        // progressive rates.
        auto *list = control<QTreeWidget>(rates, QStringLiteral("List1_%1").arg(billingType));
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            QTreeWidgetItem *item = list->topLevelItem(row);
            // Matches on the number, not the shown text, because two rates may share a name.
            if (item->data(0, Qt::UserRole).toLongLong() != number)
                continue;
            // Scrolling first puts the item's rectangle inside the viewport, so the click at its
            // centre lands on it.
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            return;
        }
        // QFAIL returns only from clickRate; the failure is recorded while the calling test
        // carries on.
        QFAIL(qPrintable(QStringLiteral("rate %1 is not listed").arg(number)));
    }
    // Shown names in list order, used to check order and what remains after a delete.
    static QStringList listed(QWidget *rates, int billingType)
    {
        auto *list = control<QTreeWidget>(rates, QStringLiteral("List1_%1").arg(billingType));
        QStringList names;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            names.append(list->topLevelItem(row)->text(0));
        return names;
    }

private Q_SLOTS:
    void namingWindowChecksTheName_data();
    void namingWindowChecksTheName();
    void properCaseKeepsTheCaret();
    void progressiveSubsidyRateGetsOneFreeNumberInItsThreeTables();
    void deletingFollowsTheSideTheRateIsUsedOn_data();
    void deletingFollowsTheSideTheRateIsUsedOn();
    void renamingAndDeletingReachEveryTableOfTheRatesFamily();
    void editorsSaveOnOkAndDiscardOnCancel();
    void gracePeriodAbove59BecomesFiftyNineWithAWarning();
    void copyRateWritesTheShownHoursIntoTheChosenTables();
    void semimonthlyRenamesTheBiweeklyHeadings_data();
    void semimonthlyRenamesTheBiweeklyHeadings();
    void closingTheRatesEndsTheWizardAndSubsidyMode();
};

void RateWindowsTest::namingWindowChecksTheName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");

    // icon -1 marks the accepted row; that branch returns before the icon is read.
    QTest::newRow("half day") << "half day" << "Half Day" << QString() << -1;
    // Quote marks are refused with an information message even though the text shown is
    // proper-cased first.
    QTest::newRow("O'Neil Rate") << "O'Neil rate" << "O'Neil Rate" << quoteMarksMessage()
                                 << int(Prompter::Icon::Information);
    QTest::newRow("double quote") << "big \"one\"" << "Big \"one\"" << quoteMarksMessage()
                                  << int(Prompter::Icon::Information);
    QTest::newRow("empty") << "" << "" << emptyRateNameMessage() << int(Prompter::Icon::Error);
}

void RateWindowsTest::namingWindowChecksTheName()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    QFETCH(int, icon);

    Desk desk;
    WorkingWindow *rates = desk.openRates();
    click(rates, "Command3D1");
    WorkingWindow *naming = desk.find(window::NameRateTable);
    QVERIFY(naming);
    QCOMPARE(naming->windowTitle(), "Name Rate Table");
    // A new rate needs its type first.
    QVERIFY(!control<QWidget>(naming, "Command3D1")->isEnabled());
    // Option1_1 picks the daily type, so an accepted rate lands in Daily and in list 1.
    click(naming, "Option1_1");
    type(naming, "Text1", typed);
    QCOMPARE(control<QLineEdit>(naming, "Text1")->text(), shown);
    click(naming, "Command3D1");

    if (message.isEmpty()) {
        QVERIFY(desk.prompter.messages.isEmpty());
        QVERIFY(!desk.find(window::NameRateTable));
        const QList<Row> daily = desk.rows("Daily");
        QCOMPARE(daily.size(), 1);
        QCOMPARE(daily[0].text(1), shown);
        // The new rate is listed, selected and open in its editor.
        QCOMPARE(listed(rates, 1), QStringList{shown});
        QCOMPARE(control<QTreeWidget>(rates, "List1_1")->selectedItems().size(), 1);
        QVERIFY(desk.find(window::DailyRates));
        QCOMPARE(control<QLabel>(desk.find(window::DailyRates), "rateName")->text(), "Rate: " + shown);
        return;
    }
    // A refused name leaves the naming window open with focus back in the name box and nothing
    // stored.
    QCOMPARE(desk.prompter.texts(), QStringList{message});
    QCOMPARE(int(desk.prompter.messages[0].icon), icon);
    QVERIFY(desk.find(window::NameRateTable));
    QCOMPARE(naming->focusWidget(), control<QWidget>(naming, "Text1"));
    QVERIFY(desk.rows("Daily").isEmpty());
}

void RateWindowsTest::properCaseKeepsTheCaret()
{
    Desk desk;
    desk.openRates();
    desk.open(window::NameRateTable);
    auto *name = control<QLineEdit>(desk.find(window::NameRateTable), "Text1");
    type(desk.find(window::NameRateTable), "Text1", "day");
    name->home(false);
    // With "Day" in the box and the caret moved home, typing "half " gives "Half Day" with the
    // caret after the five typed characters, not at the end.
    QTest::keyClicks(name, "half ");
    QCOMPARE(name->text(), "Half Day");
    QCOMPARE(name->cursorPosition(), 5);
    // Never more than the 15 characters a rate's name holds.
    type(desk.find(window::NameRateTable), "Text1", "a very long rate name");
    // "a very long rate name" keeps its first 15 characters, proper-cased.
    QCOMPARE(name->text(), "A Very Long Rat");
}

void RateWindowsTest::progressiveSubsidyRateGetsOneFreeNumberInItsThreeTables()
{
    // Desk(true) puts the session in subsidy mode, so the new rate goes only into Sub tables.
    Desk desk(true);
    // Numbers already taken differ from table to table, and Special Rates Sub gave out 7
    // to a rate since deleted.
    for (int i = 1; i <= 3; ++i)
        desk.addRate("reg days weekdays Sub", QStringLiteral("Old %1").arg(i));
    desk.addRate("reg days weekends Sub", "Old 1");
    // insert returns the row's number, 7 here, which the DELETE then removes again.
    const qint64 deleted = desk.insert("Rateinfo.Mdb", "Special Rates Sub",
                                       {{"Complex Index", 7}, {"Table name", "Gone"}});
    desk.database("Rateinfo.Mdb").execute("DELETE FROM \"Special Rates Sub\" WHERE \"Complex Index\" = ?", {deleted});

    WorkingWindow *rates = desk.openRates();
    QCOMPARE(rates->windowTitle(), "Setup Subsidy Rates");
    click(rates, "Command3D1");
    WorkingWindow *naming = desk.find(window::NameRateTable);
    // Option1_5 picks the progressive type, listed in list 5.
    click(naming, "Option1_5");
    type(naming, "Text1", "toddler");
    click(naming, "Command3D1");

    const QStringList subsidyTables = {"reg days weekdays Sub", "reg days weekends Sub", "Special Rates Sub"};
    int toddlerRows = 0;
    // Toddler must appear in the three subsidy tables only, each time as number 8: one above
    // everything any of them has given out, the deleted 7 included.
    for (const QString &table : RateSetup::familyTables(Side::Parent, BillingType::Progressive) + subsidyTables) {
        for (const Row &row : desk.rows(table)) {
            if (row.text(1) != "Toddler")
                continue;
            ++toddlerRows;
            QVERIFY2(subsidyTables.contains(table), qPrintable(table));
            QCOMPARE(row.integer(0), 8);
        }
    }
    QCOMPARE(toddlerRows, 3);
    QCOMPARE(listed(rates, 5), (QStringList{"Old 1", "Old 2", "Old 3", "Toddler"}));
    // A new progressive subsidy rate opens in the subsidy chooser.
    WorkingWindow *chooser = desk.find(window::ProgressiveSubChooser);
    QVERIFY(chooser);
    QCOMPARE(chooser->windowTitle(), "Progressive Subsidy Rates");
    QCOMPARE(control<QRadioButton>(chooser, "Option1_2")->text(), "Special subsidy rates");
}

void RateWindowsTest::deletingFollowsTheSideTheRateIsUsedOn_data()
{
    QTest::addColumn<bool>("subsidy");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<bool>("deleted");

    // Child A pays weekly parent rate 1; child B pays hourly rate 1 and gets weekly subsidy 2.
    QTest::newRow("parent rate used only as a subsidy") << false << qint64(2) << true;
    QTest::newRow("parent rate in use") << false << qint64(1) << false;
    QTest::newRow("subsidy rate in use") << true << qint64(2) << false;
    // A rate counts as used only through its own side's field: Rate for parent rates, Subsidy for
    // subsidy rates, both with billing type 2 here.
    QTest::newRow("subsidy rate used only as a parent rate") << true << qint64(1) << true;
}

void RateWindowsTest::deletingFollowsTheSideTheRateIsUsedOn()
{
    QFETCH(bool, subsidy);
    QFETCH(qint64, number);
    QFETCH(bool, deleted);

    Desk desk(subsidy);
    // Both rates of a side share their name: only the number tells them apart.
    const QString table = subsidy ? "Weekly Sub" : "Weekly";
    desk.addRate(table, "Full Week");
    desk.addRate(table, "Full Week");
    desk.insert("Children.MDB", "Children Information",
                {{"ClientID", 1}, {"ChildLastName", "Ames"}, {"BillTypeRate", 2}, {"Rate", 1}});
    desk.insert("Children.MDB", "Children Information",
                {{"ClientID", 1}, {"ChildLastName", "Bell"}, {"BillTypeRate", 0}, {"Rate", 1},
                 {"BillTypeSub", 2}, {"Subsidy", 2}});

    WorkingWindow *rates = desk.openRates();
    // List 2 is the weekly list; Command3D4 asks to delete the selected rate.
    clickRate(rates, 2, number);
    click(rates, "Command3D4");

    QList<qint64> left;
    for (const Row &row : desk.rows(table))
        left.append(row.integer(0));
    // The rates are numbers 1 and 2, so 3 - number is the one not clicked: deleting 2 must leave
    // only 1.
    const qint64 other = 3 - number;
    QCOMPARE(left, deleted ? QList<qint64>({other}) : QList<qint64>({1, 2}));
    // Exactly one prompt either way: the confirmation for a free rate, the refusal for one in use.
    QCOMPARE(desk.prompter.messages.size(), 1);
    const ScriptedPrompter::Message &message = desk.prompter.messages[0];
    if (deleted) {
        QCOMPARE(message.title, "Delete Record?");
        QCOMPARE(message.text, "Are you sure you want to delete\nFull Week");
        QCOMPARE(message.buttons, Prompter::Buttons::OkCancel);
        QCOMPARE(listed(rates, 2), QStringList{"Full Week"});
        // Once the rate is deleted, currentRateList() returns -1.
        QCOMPARE(qobject_cast<ParentRates *>(rates)->currentRateList(), -1);
    } else {
        QCOMPARE(message.icon, Prompter::Icon::Error);
        QCOMPARE(message.text, ParentRates::rateInUseMessage());
        QCOMPARE(listed(rates, 2).size(), 2);
    }
}

void RateWindowsTest::renamingAndDeletingReachEveryTableOfTheRatesFamily()
{
    Desk desk;
    const qint64 first = desk.addRate("Hourly", "Same");
    const qint64 second = desk.addRate("Hourly", "Same");
    // RateSetup::add creates the progressive rate in each table of its family and returns its
    // number.
    const qint64 progressive = RateSetup(desk.folder, Side::Parent).add(BillingType::Progressive, "Toddler");
    WorkingWindow *rates = desk.openRates();

    // The second "Same" is chosen by number, so only that row may change.
    clickRate(rates, 0, second);
    click(rates, "Command3D3");
    WorkingWindow *renaming = desk.find(window::EditRateName);
    QCOMPARE(renaming->windowTitle(), "Edit Names");
    QCOMPARE(control<QLineEdit>(renaming, "Text1")->text(), "Same");
    type(renaming, "Text1", "after school");
    click(renaming, "Command3D1");
    const QList<Row> hourly = desk.rows("Hourly");
    QCOMPARE(hourly[0].integer(0), first);
    QCOMPARE(hourly[0].text(1), "Same");
    QCOMPARE(hourly[1].text(1), "After School");
    // The renamed rate is now listed before "Same".
    QCOMPARE(listed(rates, 0), (QStringList{"After School", "Same"}));

    clickRate(rates, 5, progressive);
    click(rates, "Command3D3");
    type(desk.find(window::EditRateName), "Text1", "infant");
    click(desk.find(window::EditRateName), "Command3D1");
    // Renaming a progressive rate reaches every table of its family, each holding the one row.
    for (const QString &table : RateSetup::familyTables(Side::Parent, BillingType::Progressive))
        QCOMPARE(desk.rows(table).value(0).text(1), "Infant");

    // Cancel changes nothing.
    clickRate(rates, 5, progressive);
    click(rates, "Command3D3");
    type(desk.find(window::EditRateName), "Text1", "x");
    click(desk.find(window::EditRateName), "Command3D2");
    QCOMPARE(desk.rows("drop ins").value(0).text(1), "Infant");
    QVERIFY(desk.prompter.messages.isEmpty());

    clickRate(rates, 5, progressive);
    click(rates, "Command3D4");
    // One message, the delete confirmation; the cancelled rename raised none.
    QCOMPARE(desk.prompter.messages.size(), 1);
    for (const QString &table : RateSetup::familyTables(Side::Parent, BillingType::Progressive))
        QVERIFY2(desk.rows(table).isEmpty(), qPrintable(table));
    QVERIFY(listed(rates, 5).isEmpty());
}

void RateWindowsTest::editorsSaveOnOkAndDiscardOnCancel()
{
    Desk desk;
    const qint64 number = desk.addRate("Hourly", "Half Day",
                                       {{"hourly rate", 6.5}, {"min charge", 20.0}, {"second disc", 5.0}});
    const qint64 daily = desk.addRate("Daily", "Full Day");
    WorkingWindow *rates = desk.openRates();
    clickRate(rates, 0, number);
    click(rates, "Command3D2");
    WorkingWindow *editor = desk.find(window::HourlyRates);
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), "Hourly - Half Day");
    // Stored 6.5 and 20 show with two decimals, while 5 in "second disc" shows bare.
    QCOMPARE(control<QLineEdit>(editor, "Text1_0")->text(), "6.50");
    QCOMPARE(control<QLineEdit>(editor, "Text1_2")->text(), "20.00");
    QCOMPARE(control<QLineEdit>(editor, "Text1_7")->text(), "5");

    type(editor, "Text1_0", "7.25");
    // Command3D2 in the editor cancels, so the typed 7.25 is not stored.
    click(editor, "Command3D2");
    QCOMPARE(desk.rows("Hourly")[0].number("hourly rate"), 6.5);

    // The rate stays selected, so the list's Command3D2 reopens the same editor.
    click(rates, "Command3D2");
    editor = desk.find(window::HourlyRates);
    type(editor, "Text1_0", "7.25");
    type(editor, "Text1_7", "");      // an emptied box is "not set"
    // Help is asked once, giving topic 215, before Ok saves and closes the editor.
    click(editor, "SSCommand1");
    click(editor, "Command3D1");
    QVERIFY(!desk.find(window::HourlyRates));
    const Row saved = desk.rows("Hourly")[0];
    QCOMPARE(saved.number("hourly rate"), 7.25);
    QVERIFY(saved.isNull("second disc"));
    // A field left untouched keeps its stored value.
    QCOMPARE(saved.number("min charge"), 20.0);
    QCOMPARE(desk.helpTopics, QList<int>{215});

    // Opening another rate's editor closes the one open; the daily editor's additional days
    // are saved at once, into the same rate.
    click(rates, "Command3D2");
    QVERIFY(desk.find(window::HourlyRates));
    // Selecting the daily rate and opening its editor closes the open hourly one.
    clickRate(rates, 1, daily);
    click(rates, "Command3D2");
    QVERIFY(!desk.find(window::HourlyRates));
    click(desk.find(window::DailyRates), "Command3D3");
    WorkingWindow *moreDays = desk.find(window::AdditionalDays);
    // Text1_6 writes the "day 14" field of the same Daily row.
    type(moreDays, "Text1_6", "400");
    click(moreDays, "Command3D1");
    QCOMPARE(desk.rows("Daily")[0].number("day 14"), 400.0);
    QVERIFY(desk.find(window::DailyRates));
}

void RateWindowsTest::gracePeriodAbove59BecomesFiftyNineWithAWarning()
{
    Desk desk;
    const qint64 number = RateSetup(desk.folder, Side::Parent).add(BillingType::Progressive, "Preschool");
    WorkingWindow *rates = desk.openRates();
    clickRate(rates, 5, number);
    click(rates, "Command3D2");
    // A progressive rate opens a chooser of its tables instead of one editor; Option1_0 opens the
    // hours of reg days weekdays.
    WorkingWindow *chooser = desk.find(window::ProgressiveChooser);
    QVERIFY(chooser);
    QCOMPARE(chooser->windowTitle(), "Progressive rates");
    click(chooser, "Option1_0");
    WorkingWindow *hours = desk.find(window::ProgressiveHours);
    QCOMPARE(hours->windowTitle(), "Preschool - Days registered/weekdays");

    // 75 is over 59, so typing it warns at once, resets the box to 59 and keeps focus there.
    type(hours, "Text1_0", "75");
    QCOMPARE(desk.prompter.texts(), QStringList{RateEditor::gracePeriodMessage()});
    QCOMPARE(desk.prompter.messages[0].icon, Prompter::Icon::Warning);
    QCOMPARE(control<QLineEdit>(hours, "Text1_0")->text(), "59");
    QCOMPARE(hours->focusWidget(), control<QWidget>(hours, "Text1_0"));
    type(hours, "Text1_1", "12");
    click(hours, "Command3D1");

    const Row saved = desk.rows("reg days weekdays")[0];
    QCOMPARE(saved.number("grace period"), 59.0);
    QCOMPARE(saved.number("hour 1"), 12.0);
    // The editor's Ok closes the chooser too.
    QVERIFY(!desk.find(window::ProgressiveHours));
    QVERIFY(!desk.find(window::ProgressiveChooser));
    // The warning was the only message; saving added none.
    QCOMPARE(desk.prompter.messages.size(), 1);
}

void RateWindowsTest::copyRateWritesTheShownHoursIntoTheChosenTables()
{
    Desk desk;
    RateSetup setup(desk.folder, Side::Parent);
    const qint64 other = setup.add(BillingType::Progressive, "Twin");
    // Two progressive rates share the name; number is the second, so in each table row [0] is
    // other.
    const qint64 number = setup.add(BillingType::Progressive, "Twin");
    WorkingWindow *rates = desk.openRates();
    clickRate(rates, 5, number);
    click(rates, "Command3D2");
    WorkingWindow *chooser = desk.find(window::ProgressiveChooser);
    // Command3D1, the copy button, stays disabled until a table of hours is chosen; choosing
    // special rates does not enable it.
    QVERIFY(!control<QWidget>(chooser, "Command3D1")->isEnabled());
    click(chooser, "Option1_6");
    QVERIFY(desk.find(window::SpecialRates));
    QCOMPARE(desk.find(window::SpecialRates)->windowTitle(), "Twin - Special rates");
    QVERIFY(!control<QWidget>(chooser, "Command3D1")->isEnabled());

    // Switching choice closes the special rates editor and opens the hours editor for not reg days
    // weekdays.
    click(chooser, "Option1_1");
    QVERIFY(!desk.find(window::SpecialRates));
    WorkingWindow *hours = desk.find(window::ProgressiveHours);
    type(hours, "Text1_0", "10");
    type(hours, "Text1_3", "30");
    // Copy is pressed before the hours editor's Ok, so the typed values are copied while the
    // source table is not saved.
    click(chooser, "Command3D1");

    auto *copy = desk.find(window::CopySchedule);
    QVERIFY(copy);
    QCOMPARE(copy->windowTitle(), "Copy Rate");
    QCOMPARE(control<QLabel>(copy, "Label1")->text(), "From: Days not registered/weekdays");
    auto *targets = control<QListWidget>(copy, "List1");
    QStringList offered;
    for (int row = 0; row < targets->count(); ++row)
        offered.append(targets->item(row)->text());
    // The source table is left out of the offered targets.
    QCOMPARE(offered, (QStringList{"Days registered/weekdays", "Days registered/weekends",
                                   "Days not registered/weekends", "Special situations", "Drop-in rates"}));
    targets->item(0)->setSelected(true);
    // Items 0 and 4 pick reg days weekdays and drop ins.
    targets->item(4)->setSelected(true);
    click(copy, "Command3D1");
    // The copy question is the only prompt, and the copy goes ahead after it.
    QCOMPARE(desk.prompter.texts(), QStringList{CopySchedule::copyRateQuestion()});

    // Only the chosen rate's rows in the two chosen tables get a grace period; every other row,
    // the other Twin's included, must stay null.
    for (const QString &table : RateSetup::familyTables(Side::Parent, BillingType::Progressive)) {
        if (table == "special rates")
            continue; // no hours to copy
        for (const Row &row : desk.rows(table)) {
            const bool copied = row.integer(0) == number
                && (table == "reg days weekdays" || table == "drop ins");
            QCOMPARE(row.isNull("grace period"), !copied);
            if (copied) {
                QCOMPARE(row.number("grace period"), 10.0);
                QCOMPARE(row.number("hour 3"), 30.0);
            }
        }
    }
    // The source table itself is saved only by its editor's Ok.
    QVERIFY(desk.rows("not reg days weekdays")[1].isNull("hour 3"));
    // Row [0] of drop ins is the other Twin, which the loop found unchanged.
    QCOMPARE(desk.rows("drop ins")[0].integer(0), other);
}

void RateWindowsTest::semimonthlyRenamesTheBiweeklyHeadings_data()
{
    QTest::addColumn<bool>("semimonthly");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("charge");
    QTest::addColumn<QString>("option");

    // Each row names the texts the biweekly windows show for that center setting.
    QTest::newRow("semimonthly") << true << "Semimonthly" << "Semimonthly" << "Semimonthly charge"
                                 << "Semimonthly";
    QTest::newRow("biweekly") << false << "Biweekly Rates" << "Biweekly table" << "Biweekly charge"
                              << "Biweekly";
}

void RateWindowsTest::semimonthlyRenamesTheBiweeklyHeadings()
{
    QFETCH(bool, semimonthly);
    QFETCH(QString, heading);
    QFETCH(QString, caption);
    QFETCH(QString, charge);
    QFETCH(QString, option);

    Desk desk;
    // Set before the rates window opens, so its headings and those of later windows follow it.
    desk.session.center.useSemiMonthly = semimonthly;
    const qint64 number = desk.addRate("BiWeekly", "Two Weeks");
    WorkingWindow *rates = desk.openRates();
    QCOMPARE(control<QGroupBox>(rates, "Frame1_3")->title(), heading);
    clickRate(rates, 3, number);
    click(rates, "Command3D2");
    WorkingWindow *editor = desk.find(window::BiweeklyRates);
    QCOMPARE(editor->windowTitle(), caption);
    QCOMPARE(control<QLabel>(editor, "rateName")->text(), "Rate: Two Weeks");
    bool chargeShown = false;
    // The charge label must also be the buddy of Text1_0, tying the caption to the charge box.
    for (const QLabel *label : editor->findChildren<QLabel *>())
        chargeShown = chargeShown || (label->text() == charge && label->buddy()->objectName() == "Text1_0");
    QVERIFY(chargeShown);
    // The naming window's type option follows the same setting.
    desk.open(window::NameRateTable);
    QCOMPARE(control<QRadioButton>(desk.find(window::NameRateTable), "Option1_3")->text(), option);
}

void RateWindowsTest::closingTheRatesEndsTheWizardAndSubsidyMode()
{
    Desk desk(true);
    // Set by hand so the test can check that closing the rates clears it.
    desk.session.wizardActive = true;
    const qint64 number = desk.addRate("Monthly Sub", "Agency");
    WorkingWindow *rates = desk.openRates();
    clickRate(rates, 4, number);
    click(rates, "Command3D2");
    QCOMPARE(desk.find(window::MonthlyRates)->windowTitle(), "Monthly Table");
    click(desk.find(window::MonthlyRates), "SSCommand1");
    // The monthly editor asks for topic 495 even in subsidy mode.
    QCOMPARE(desk.helpTopics, QList<int>{495});

    // Command3D5 closes the rates window and its open editor, clears both session flags and opens
    // the CFiles window.
    click(rates, "Command3D5");
    QVERIFY(!desk.find(window::ParentRates));
    QVERIFY(!desk.find(window::MonthlyRates));
    QVERIFY(!desk.session.subsidyRateMode);
    QVERIFY(!desk.session.wizardActive);
    QVERIFY(desk.find(window::CFiles));
}

// QTEST_MAIN supplies main() and runs every private slot in declaration order.
QTEST_MAIN(RateWindowsTest)
#include "tst_ratewindows.moc"
