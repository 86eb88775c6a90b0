/*
 * Drives the six Billing Rules settings windows through a Desk fixture and checks what lands in
 * the settings tables of Rateinfo.Mdb. One data table of rows (window, caption, user steps, save
 * and cancel buttons, table, expected fields, help topic) feeds two tests: changedValuesAreStored
 * replays the steps, asks for help and saves, while cancelStoresNothing replays the same steps and
 * cancels. Other tests seed rows and save them unchanged, check what the windows show with no
 * stored row, refuse bad numbers with the window kept open, and open each window from its menu
 * action. Each test builds its own fixture, so none sees another's rows or open windows.
 */
#include "billing/windows/BillingWindowNames.h"
#include "shell/framework/EditingWindow.h"
#include "shell/windows/KETORA1.h"
#include "shell/windows/MdiWindowManager.h"
#include "shell/framework/WorkingWindow.h"
#include "support/AllWindowNames.h"
#include "support/WindowTestFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QtTest>

using namespace ketora;

using StoredFields = QMap<QString, QString>;

// The windows of the Billing Rules menu driven as a user drives them, offscreen: what they
// show, what they store, and what they refuse.
class BillingSettingsWindowsTest : public QObject {
    Q_OBJECT

private:
    // A fresh data folder whose settings tables are empty, recording the help topics asked for.
    struct Desk : WindowTestFixture {
        // Every topic passed to the help handler, in order; tests compare it with a one-element
        // list, so a second help request, or none, fails.
        QList<int> helpTopics;

        // The handler captures this Desk, so each topic lands in this instance's own list.
        Desk() { windows().helpHandler = [this](int topic) { helpTopics.append(topic); }; }
        // The database every window in these tests reads and writes, opened in this Desk's data
        // folder.
        Database rates() const { return database(QStringLiteral("Rateinfo.Mdb")); }
        QList<Row> rows(const QString &table) const
        {
            // The table name is quoted, so names holding spaces such as "Complex Options" work;
            // rows come back unordered, which is fine because these tests expect zero or one row.
            return rates().select(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        }
        // Saving and cancelling are checked by the window no longer being found under its name.
        bool isOpen(WindowName name) { return windows().find(name) != nullptr; }
        // Focus events reach a window only while it is active.
        void activate()
        {
            area().activateWindow();
            // A failing QVERIFY only returns from activate, so the failure is logged but the
            // calling test carries on.
            QVERIFY(QTest::qWaitForWindowActive(&area()));
        }
    };

    // Aborts with qFatal instead of QVERIFY because QVERIFY's bare return cannot leave a function
    // that returns a pointer.
    static QLineEdit *box(QWidget *window, const QString &name)
    {
        auto *edit = WindowTestFixture::control<QLineEdit>(window, name);
        if (!edit)
            qFatal("box %s not found", qPrintable(name));
        return edit;
    }
    static bool isChecked(QWidget *window, const QString &name)
    {
        auto *button = WindowTestFixture::control<QAbstractButton>(window, name);
        if (!button)
            qFatal("option %s not found", qPrintable(name));
        return button->isChecked();
    }
    // Steps as a user takes them: "Box=text" types into a box, "Name" clicks an option.
    static void perform(QWidget *window, const QStringList &steps)
    {
        for (const QString &step : steps) {
            // Splits at the first '=' only, so the typed text may itself contain '=';
            // "MaskedEdit1=0.75" types "0.75" into MaskedEdit1.
            const qsizetype equals = step.indexOf(QLatin1Char('='));
            // The step itself is the failure message, so a broken step is named; a failed step
            // returns from perform at once, skipping the remaining steps.
            if (equals < 0)
                QVERIFY2(WindowTestFixture::click(window, step), qPrintable(step));
            else
                QVERIFY2(WindowTestFixture::type(window, step.left(equals), step.mid(equals + 1)),
                         qPrintable(step));
        }
    }
    static void compareRow(const Row &row, const StoredFields &expected)
    {
        // Checks only the fields named in expected, in key order, ignoring other columns; both
        // sides are "name=value" so a failure shows which field differs.
        for (auto field = expected.begin(); field != expected.end(); ++field)
            QCOMPARE(QStringLiteral("%1=%2").arg(field.key(), row.text(field.key())),
                     QStringLiteral("%1=%2").arg(field.key(), field.value()));
    }

private Q_SLOTS:
    // Each _data function feeds the slot of the same name; cancelStoresNothing_data reuses the
    // rows of changedValuesAreStored_data.
    void changedValuesAreStored_data();
    void changedValuesAreStored();
    void cancelStoresNothing_data();
    void cancelStoresNothing();
    void storedRowsShowAndSaveUnchanged();
    void unsetRowsShowWhatBillingDoes();
    void invalidNumberKeepsTheWindowOpen_data();
    void invalidNumberKeepsTheWindowOpen();
    void leavingAGenericChargeBoxChecksItsNumber();
    void menuEntriesOpenTheWindows();
};

// stored holds the fields as compareRow reads them back as text: booleans read back as "-1" or
// "0", a box left empty as "", and typed amounts lose their formatting, so "$1,000.00" reads back
// as "1000" and "2.50" as "2.5".
void BillingSettingsWindowsTest::changedValuesAreStored_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("saveButton");
    QTest::addColumn<QString>("cancelButton");
    QTest::addColumn<QString>("table");
    QTest::addColumn<StoredFields>("stored");
    QTest::addColumn<int>("helpTopic");

    // helpTopic is the single topic that clicking SSCommand1 must report for that window.
    QTest::newRow("progressive options")
        << "ProgressiveOptions" << "Progressive Rate Options" << QStringList{"Text1_0=3"}
        << "Command3D1" << "Command3D2" << "Complex Options" << StoredFields{{"EndDropIn", "3"}}
        << 531;
    QTest::newRow("subsidy options")
        << "SubOptions" << "Subsidy Options" << QStringList{"Option1_1", "Option2_1"}
        << "Command3D1" << "Command3D2" << "SubsidyOptions"
        << StoredFields{{"RateMinusSubsidy", "-1"}, {"AccumulateCredit", "-1"}} << 530;
    // Names are proper-cased as typed; a box left empty is stored as not set.
    QTest::newRow("generic charges and discounts")
        << "GenChrgAndDisc" << "Generic Charges and Discounts"
        << QStringList{"Text1_1=2.50", "MaskedEdit2=snack fee", "Text1_2=$1,000.00",
                       "MaskedEdit4=activity FEE", "Text1_0=0.05", "Text1_3=10", "Option3D1_1",
                       "Option3D2_1"}
        << "Command3D1" << "Command3D2" << "Discounts"
        << StoredFields{{"ChildAmount", "2.5"}, {"ChildName", "Snack Fee"},
                        {"ClientAmount", "1000"}, {"ClientName", "Activity Fee"},
                        {"Tax", "0.05"}, {"2ndChild", "10"}, {"3rdChild", ""},
                        {"DiscountOnProgramRate", "-1"}, {"DiscountByAttendance", "-1"}}
        << 527;
    QTest::newRow("family absent rule")
        << "FamilyAbsent" << "Family Absent Rule" << QStringList{"Option2"} << "Command3D1"
        << "Command3D2" << "Preferences" << StoredFields{{"FamilyAbsent", "0"}} << 529;
    // Only the boxes with index 1 are typed, and box index n writes period n+1, so
    // MinutesforPeriod1 stays "" while ".25" reads back as 0.25 and "30.50" as 30.5.
    QTest::newRow("past closing")
        << "PastClosing" << "Past Closing"
        << QStringList{"Text1=5", "Text2_1=20", "Text3_1=.25", "Text4_1=30.50"} << "Command3D1"
        << "Command3D2" << "PastClosing"
        << StoredFields{{"GracePeriod", "5"}, {"MinutesforPeriod1", ""},
                        {"MinutesforPeriod2", "20"}, {"AmountPerMinuteforPeriod2", "0.25"},
                        {"MaximumAmountforPeriod2", "30.5"}}
        << 526;
    // Here the save button is Command3D2; a Y below 1 is stored as 0.
    QTest::newRow("statement options")
        << "SheetOptions" << "Billing Statement Options"
        << QStringList{"Option1_3", "Option2_1", "MaskedEdit1=0.75",
                       "MaskedEdit2_0=Thank you for your payment."}
        << "Command3D2" << "Command3D1" << "StatementOptions"
        << StoredFields{{"PrintForWho", "3"}, {"MinimumPayment", "1"}, {"AdditionalAmount", "0"},
                        {"StatementMessage1", "Thank you for your payment."},
                        {"StatementMessage2", ""}}
        << 528;
}

void BillingSettingsWindowsTest::changedValuesAreStored()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QStringList, steps);
    QFETCH(QString, saveButton);
    QFETCH(QString, table);
    QFETCH(StoredFields, stored);
    QFETCH(int, helpTopic);

    Desk desk;
    // The table must start empty so the single row found after saving can only have come from this
    // save.
    QVERIFY(desk.rows(table).isEmpty());
    WorkingWindow *opened = desk.open(windowNamed(window));
    QCOMPARE(opened->windowTitle(), caption);
    perform(opened, steps);
    // Help is asked for before saving and must leave the window open, because the save click that
    // follows needs it.
    QVERIFY(WindowTestFixture::click(opened, QStringLiteral("SSCommand1")));
    QCOMPARE(desk.helpTopics, QList<int>{helpTopic});
    QVERIFY(WindowTestFixture::click(opened, saveButton));

    // Any prompt at all during editing or saving fails here, warnings included.
    QCOMPARE(desk.messageTexts(), QStringList());
    QVERIFY(!desk.isOpen(windowNamed(window)));
    const QList<Row> rows = desk.rows(table);
    // Exactly one row: a save into an empty table adds one row, never more.
    QCOMPARE(rows.size(), 1);
    compareRow(rows.first(), stored);
}

void BillingSettingsWindowsTest::cancelStoresNothing_data()
{
    // Same rows, so every window is also cancelled after exactly the edits that the saving test
    // stores.
    changedValuesAreStored_data();
}

void BillingSettingsWindowsTest::cancelStoresNothing()
{
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    QFETCH(QString, cancelButton);
    QFETCH(QString, table);

    Desk desk;
    WorkingWindow *opened = desk.open(windowNamed(window));
    perform(opened, steps);
    // The cancel button differs by window (Command3D1 on the statement options), so checking its
    // caption catches a row whose two button names are swapped.
    QCOMPARE(WindowTestFixture::control<QAbstractButton>(opened, cancelButton)->text(),
             QStringLiteral("&Cancel"));
    QVERIFY(WindowTestFixture::click(opened, cancelButton));

    QVERIFY(!desk.isOpen(windowNamed(window)));
    QCOMPARE(desk.messageTexts(), QStringList());
    // Still empty, so nothing was written while the steps were typed either.
    QVERIFY(desk.rows(table).isEmpty());
}

// Each window shows the stored row as it is and saving it unchanged writes it back exactly,
// in place, leaving the fields the window does not show alone.
void BillingSettingsWindowsTest::storedRowsShowAndSaveUnchanged()
{
    Desk desk;
    Database rates = desk.rates();
    // The seeded rows also carry fields such as SickDays, AdvancePayment, UseAppointments and FTE
    // that no expected box names; the comparison after saving covers them too.
    rates.insert(QStringLiteral("Complex Options"), {{QStringLiteral("EndDropIn"), 4.0},
                                                     {QStringLiteral("SickDays"), 2.0}});
    rates.insert(QStringLiteral("SubsidyOptions"), {{QStringLiteral("RateMinusSubsidy"), true},
                                                    {QStringLiteral("AccumulateCredit"), false}});
    // Money::fromCents(250) should show as "2.50" in Text1_1, while the parsed 0.125 keeps its
    // third decimal and 12.5 shows as "12.5".
    rates.insert(QStringLiteral("Discounts"),
                 {{QStringLiteral("ChildAmount"), QVariant::fromValue(Money::fromCents(250))},
                  {QStringLiteral("ChildName"), QStringLiteral("Snack Fee")},
                  {QStringLiteral("ClientAmount"), QVariant::fromValue(*Money::parse(u"0.125"))},
                  {QStringLiteral("DiscountOnProgramRate"), true},
                  {QStringLiteral("2ndChild"), 12.5},
                  {QStringLiteral("AdvancePayment"), 3.0},
                  // A Single as an older file holds it: the float nearest 0.07.
                  {QStringLiteral("Tax"), double(0.07f)}});
    rates.insert(QStringLiteral("Preferences"), {{QStringLiteral("UseAppointments"), 1},
                                                 {QStringLiteral("FamilyAbsent"), false},
                                                 {QStringLiteral("FTE"), 50.0}});
    // Period 10 is seeded so the boxes with index 9 show it, since box index n shows period n+1.
    rates.insert(QStringLiteral("PastClosing"),
                 {{QStringLiteral("GracePeriod"), 5.0},
                  {QStringLiteral("MinutesforPeriod10"), 15.0},
                  {QStringLiteral("AmountPerMinuteforPeriod10"), QVariant::fromValue(Money::fromCents(100))},
                  {QStringLiteral("MaximumAmountforPeriod10"), QVariant::fromValue(Money::fromCents(1000))}});
    rates.insert(QStringLiteral("StatementOptions"),
                 {{QStringLiteral("PrintForWho"), 2},
                  {QStringLiteral("MinimumPayment"), 0},
                  {QStringLiteral("AdditionalAmount"), 5.0},
                  {QStringLiteral("StatementMessage4"), QStringLiteral("See you Monday")}});

    // One window's expectations; a box entry with nothing after '=' means the box must show empty
    // text.
    struct Shown {
        const char *window;
        QStringList boxes;      // "Box=shown text"
        QStringList checked;    // options that show selected
        QStringList unchecked;
        const char *saveButton;
        const char *table;
    };
    // Options follow the stored values: RateMinusSubsidy true checks Option1_1, FamilyAbsent false
    // checks Option2, PrintForWho 2 checks Option1_2, MinimumPayment 0 checks Option2_0.
    const Shown windows[] = {
        {"ProgressiveOptions", {"Text1_0=4"}, {}, {}, "Command3D1", "Complex Options"},
        {"SubOptions", {}, {"Option1_1", "Option2_0"}, {"Option1_0", "Option2_1"}, "Command3D1",
         "SubsidyOptions"},
        {"GenChrgAndDisc",
         {"Text1_0=0.07", "Text1_1=2.50", "Text1_2=0.125", "Text1_3=12.5", "Text1_4=",
          "MaskedEdit2=Snack Fee", "MaskedEdit4="},
         {"Option3D1_1", "Option3D2_0"}, {"Option3D1_0", "Option3D2_1"}, "Command3D1", "Discounts"},
        {"FamilyAbsent", {}, {"Option2"}, {"Option1"}, "Command3D1", "Preferences"},
        {"PastClosing", {"Text1=5", "Text2_9=15", "Text3_9=1.00", "Text4_9=10.00", "Text2_0="}, {},
         {}, "Command3D1", "PastClosing"},
        {"SheetOptions", {"MaskedEdit1=5.00", "MaskedEdit2_3=See you Monday", "MaskedEdit2_0="},
         {"Option1_2", "Option2_0"}, {"Option1_0", "Option2_1"}, "Command3D2", "StatementOptions"},
    };
    // All six windows are opened in turn on the same Desk; each save must close its window before
    // the next one opens.
    for (const Shown &shown : windows) {
        const QString table = QLatin1String(shown.table);
        // Read before opening, so every seeded field can be compared after the save.
        const QList<Row> before = desk.rows(table);
        WorkingWindow *window = desk.open(windowNamed(QLatin1String(shown.window)));
        for (const QString &expected : shown.boxes) {
            const QString name = expected.section(QLatin1Char('='), 0, 0);
            // Comparing "name=text" rather than text alone names the box in a failure.
            QCOMPARE(name + QLatin1Char('=') + box(window, name)->text(), expected);
        }
        for (const QString &name : shown.checked)
            QVERIFY2(isChecked(window, name), qPrintable(name));
        for (const QString &name : shown.unchecked)
            QVERIFY2(!isChecked(window, name), qPrintable(name));
        QVERIFY(WindowTestFixture::click(window, QLatin1String(shown.saveButton)));
        QVERIFY2(!desk.isOpen(windowNamed(QLatin1String(shown.window))), shown.window);

        const QList<Row> after = desk.rows(table);
        QCOMPARE(after.size(), 1);
        for (int field = 0; field < before.first().size(); ++field) {
            const QString name = before.first().names().at(field);
            // The float a Single held is written back as the decimal it showed.
            if (name == QLatin1String("Tax"))
                QCOMPARE(after.first().number(field), 0.07);
            else
                QCOMPARE(name + QLatin1Char('=') + after.first().text(field),
                         name + QLatin1Char('=') + before.first().text(field));
        }
    }
    // Checked once after all six windows, so no window may raise any message on an unchanged save.
    QCOMPARE(desk.messageTexts(), QStringList());
}

void BillingSettingsWindowsTest::unsetRowsShowWhatBillingDoes()
{
    Desk desk;
    // No row: billing takes no subsidy rule as chosen, so neither option shows chosen.
    WorkingWindow *subsidy = desk.open(window::SubOptions);
    for (const char *name : {"Option1_0", "Option1_1", "Option2_0", "Option2_1"})
        QVERIFY2(!isChecked(subsidy, QLatin1String(name)), name);
    // Billing charges absent families while the rule is not set.
    WorkingWindow *absent = desk.open(window::FamilyAbsent);
    QVERIFY(isChecked(absent, QStringLiteral("Option1")));
    WorkingWindow *discounts = desk.open(window::GenChrgAndDisc);
    // With no Discounts row both _0 options start chosen, the opposite of the _1 options the data
    // row picks.
    QVERIFY(isChecked(discounts, QStringLiteral("Option3D1_0")));
    QVERIFY(isChecked(discounts, QStringLiteral("Option3D2_0")));
    WorkingWindow *sheets = desk.open(window::SheetOptions);
    for (const char *name : {"Option1_0", "Option1_1", "Option1_2", "Option1_3", "Option2_0"})
        QVERIFY2(!isChecked(sheets, QLatin1String(name)), name);

    // Saving with no choice made stores No for both subsidy rules and leaves the statement
    // choices not set.
    QVERIFY(WindowTestFixture::click(subsidy, QStringLiteral("Command3D1")));
    // value(0) yields a default Row when nothing was written, where first() would be out of range.
    compareRow(desk.rows(QStringLiteral("SubsidyOptions")).value(0),
               {{"RateMinusSubsidy", "0"}, {"AccumulateCredit", "0"}});
    QVERIFY(WindowTestFixture::click(sheets, QStringLiteral("Command3D2")));
    // AdditionalAmount is stored as 0 although its box was never touched.
    compareRow(desk.rows(QStringLiteral("StatementOptions")).value(0),
               {{"PrintForWho", ""}, {"MinimumPayment", ""}, {"AdditionalAmount", "0"}});
    QCOMPARE(desk.messageTexts(), QStringList());
}

void BillingSettingsWindowsTest::invalidNumberKeepsTheWindowOpen_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("saveButton");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("message"); // empty: "Invalid number, please correct"

    // Each row types one bad text into one box and saves; the named table must still be empty
    // afterwards.
    QTest::newRow("generic child charge") << "GenChrgAndDisc" << "Text1_1" << "2.50x" << "Command3D1" << "Discounts" << "";
    // A fifth decimal is a number, refused with what is wrong with it.
    QTest::newRow("generic charge, five decimals") << "GenChrgAndDisc" << "Text1_2" << "1.00005" << "Command3D1" << "Discounts"
                                                   << "1.00005 has more than four decimals: a rate is typed with at most four.";
    QTest::newRow("tax") << "GenChrgAndDisc" << "Text1_0" << "5%" << "Command3D1" << "Discounts" << "";
    QTest::newRow("third child") << "GenChrgAndDisc" << "Text1_4" << "ten" << "Command3D1" << "Discounts" << "";
    // A lone "." is refused, although ".25" is accepted in the same window's saving row.
    QTest::newRow("penalty per minute") << "PastClosing" << "Text3_4" << "." << "Command3D1" << "PastClosing" << "";
    QTest::newRow("Y") << "SheetOptions" << "MaskedEdit1" << "." << "Command3D2" << "StatementOptions" << "";
}

void BillingSettingsWindowsTest::invalidNumberKeepsTheWindowOpen()
{
    QFETCH(QString, window);
    QFETCH(QString, boxName);
    QFETCH(QString, text);
    QFETCH(QString, saveButton);
    QFETCH(QString, table);
    QFETCH(QString, message);

    Desk desk;
    // Activated before opening so the refused box can take focus back, which the focus check below
    // relies on.
    desk.activate();
    WorkingWindow *opened = desk.open(windowNamed(window));
    QVERIFY(WindowTestFixture::type(opened, boxName, text));
    QVERIFY(WindowTestFixture::click(opened, saveButton));

    QCOMPARE(desk.messageTexts(), QStringList{message.isEmpty() ? QStringLiteral("Invalid number, please correct") : message});
    // Only the first icon is checked; the comparison above already proves that message is the only
    // one.
    QCOMPARE(desk.prompter.messages.first().icon, Prompter::Icon::Error);
    QVERIFY(desk.isOpen(windowNamed(window)));
    // Focus returns to the refused box so the user can correct it.
    QCOMPARE(opened->focusWidget()->objectName(), boxName);
    QVERIFY(desk.rows(table).isEmpty());
}

void BillingSettingsWindowsTest::leavingAGenericChargeBoxChecksItsNumber()
{
    Desk desk;
    desk.activate();
    WorkingWindow *window = desk.open(window::GenChrgAndDisc);
    QLineEdit *amount = box(window, QStringLiteral("Text1_1"));

    // Moving on to another box with a number in it is quiet.
    QVERIFY(WindowTestFixture::type(window, QStringLiteral("Text1_1"), QStringLiteral("2.50")));
    // Clicking another box moves focus, and leaving the amount box is what runs its number check.
    QTest::mouseClick(box(window, QStringLiteral("Text1_3")), Qt::LeftButton);
    QCOMPARE(desk.messageTexts(), QStringList());
    QCOMPARE(QApplication::focusWidget(), box(window, QStringLiteral("Text1_3")));

    // With text that is no number the box cannot be left.
    QVERIFY(WindowTestFixture::type(window, QStringLiteral("Text1_1"), QStringLiteral("abc")));
    QTest::mouseClick(box(window, QStringLiteral("MaskedEdit2")), Qt::LeftButton);
    QCOMPARE(desk.messageTexts(), QStringList{QStringLiteral("Invalid number, please correct")});
    // Focus is pulled back to the amount box, so the click on MaskedEdit2 does not keep it.
    QCOMPARE(QApplication::focusWidget(), amount);

    // "&Cancel" still closes, without a further message and storing nothing.
    QVERIFY(WindowTestFixture::click(window, QStringLiteral("Command3D2")));
    QCOMPARE(desk.messageTexts().size(), 1);
    QVERIFY(!desk.isOpen(window::GenChrgAndDisc));
    // Nothing was stored, although 2.50 had passed the check earlier.
    QVERIFY(desk.rows(QStringLiteral("Discounts")).isEmpty());
}

void BillingSettingsWindowsTest::menuEntriesOpenTheWindows()
{
    const QPair<const char *, const char *> entries[] = {
        {"mnuMiscOptions", "ProgressiveOptions"}, {"mnuSubOption", "SubOptions"},
        {"mnuGenericDisc", "GenChrgAndDisc"},     {"mnuFamilyAbsent", "FamilyAbsent"},
        {"mnuPastClosing", "PastClosing"},        {"mnuBillingStatement", "SheetOptions"},
    };
    // A plain fixture is enough here because no help requests are counted.
    WindowTestFixture fixture;
    // Windows opened by earlier entries stay open; each is looked up by its own name.
    for (const auto &[action, name] : entries) {
        QVERIFY2(fixture.trigger(QLatin1String(action)), action);
        WorkingWindow *window = fixture.frame().windowManager().find(windowNamed(QLatin1String(name)));
        // qobject_cast yields null both when no window was found and when it is not an
        // EditingWindow, so either case fails.
        QVERIFY2(qobject_cast<EditingWindow *>(window), name);
    }
}

// QTEST_MAIN supplies main(), creating the application object the widgets need and running every
// private slot.
QTEST_MAIN(BillingSettingsWindowsTest)
#include "tst_billingsettingswindows.moc"
