/*
 * Drives the billing window offscreen through its named controls and checks each outcome against
 * the billing engine, the ledger files and the scripted prompter. Two fixtures supply data: Desk
 * types in four families by hand for the choosing rules, and SampleDesk generates a center for
 * runs, posting and printing. The static helpers turn the window's lists into plain strings, so a
 * test can compare the result list row by row with what runBilling computes for the same request.
 * Each test builds its own fixture, opens the window, clicks or ticks controls, and then reads the
 * prompter's messages and the ledger rows written under the week-ending description.
 */
#include "billing/BillingChoices.h"
#include "billing/BillingPeriods.h"
#include "billing/YearRule.h"
#include "billing/windows/BillingFrontEnd.h"
#include "billing/windows/BillingWindowNames.h"
#include "center/CenterSettings.h"
#include "demo/SampleCenter.h"
#include "reports/windows/ReportsWindowNames.h"
#include "shell/windows/KETORA1.h"
#include "shell/framework/ListsWindowApi.h"
#include "shell/windows/MdiWindowManager.h"
#include "store/PeriodFiles.h"
#include "support/WindowChecks.h"
#include "support/WindowTestFixture.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>

using namespace ketora;
using namespace ketora::windowchecks;

// The billing window driven as a clerk drives it, offscreen: choosing families and children,
// and runs that must list exactly what the billing engine computes for the same choice.
class BillingFrontEndTest : public QObject {
    Q_OBJECT

private:
    // Three families typed in by hand, for the choosing rules.
    struct Desk : WindowTestFixture {
        // The default today, 2024-03-05, sets the period the window offers unless a test passes
        // another date.
        explicit Desk(QDate today = QDate(2024, 3, 5))
            : WindowTestFixture(today)
        {
            // Adams and Adamson share the prefix "Adam" so typing can select two families at once,
            // and Cole has no children, so choosing him lists none.
            adams = family("Adams", "Ann", {"Tom", "Sue"});
            adamson = family("Adamson", "Bo", {"Lee"});
            baker = family("Baker", "Cy", {"Max"});
            cole = family("Cole", "Di", {});
        }
        qint64 family(const QString &last, const QString &first, const QStringList &children)
        {
            // The id insert returns becomes the ClientID that ties each child row to this family.
            const qint64 clientId = insert("Clients.MDB", "Parents Information",
                                           {{"Mother Last Name", last}, {"Mother First Name", first},
                                            {"Client Start Date", QDate(2024, 1, 8)}});
            // ChildOrder counts from 1 within each family, so Tom gets 1 and Sue gets 2.
            int order = 0;
            for (const QString &child : children) {
                insert("Children.MDB", "Children Information",
                       {{"ClientID", clientId}, {"ChildLastName", last}, {"ChildFirstName", child},
                        {"ChildOrder", ++order}});
            }
            return clientId;
        }
        BillingFrontEnd *openBilling()
        {
            return qobject_cast<BillingFrontEnd *>(open(window::BillingFrontEnd));
        }
        // Each family's client id, kept so tests can compare the window's request against known
        // ids.
        qint64 adams = 0, adamson = 0, baker = 0, cole = 0;
    };

    // A sample center made by the demo generator, as `ketora-cli demo` makes it.
    struct SampleDesk : WindowTestFixture {
        // Eight families by default; the column and print tests ask for 30 or 3 instead.
        explicit SampleDesk(QDate today, int families = 8)
            : WindowTestFixture(today, Folder::Empty)
        {
            SampleCenterOptions options;
            options.families = families;
            options.months = 1;
            // A fixed seed makes the generated center the same on every run, so expected results
            // can be recomputed from it.
            options.seed = 11;
            makeSampleCenter(folder, options, today);
            // The settings are read only after the center is made, so the session sees the
            // generated center's period length.
            session.center = loadCenterSettings(folder);
        }
        BillingFrontEnd *openBilling()
        {
            return qobject_cast<BillingFrontEnd *>(open(window::BillingFrontEnd));
        }
    };

    static QListWidget *list(QWidget *window, const char *name)
    {
        return control<QListWidget>(window, QLatin1String(name));
    }
    static QTreeWidget *results(QWidget *window)
    {
        // List5 is the result list that a run fills.
        return control<QTreeWidget>(window, QLatin1String("List5"));
    }
    // Each row of the result list, its columns joined by " | ".
    static QStringList rows(const QTreeWidget *results)
    {
        // For a row with cells "Adams, Tom" and "40.0", this yields "Adams, Tom | 40.0", the same
        // form expectedRows builds.
        QStringList shown;
        for (int row = 0; row < results->topLevelItemCount(); ++row) {
            const QTreeWidgetItem *item = results->topLevelItem(row);
            QStringList cells;
            for (int column = 0; column < item->columnCount(); ++column)
                cells.append(item->text(column));
            shown.append(cells.join(QStringLiteral(" | ")));
        }
        return shown;
    }
    // The rows a run's result should show: its children charged, then the totals.
    static QStringList expectedRows(const BillingResult &result)
    {
        QStringList shown;
        for (const ChildBill &child : result.children) {
            // Children the window leaves out of its results are skipped here as well, so both
            // sides list the same rows.
            if (isListedInResults(child))
                shown.append(resultFields(child).join(QStringLiteral(" | ")));
        }
        // The empty string stands for the blank row between the children and the totals.
        return shown << QString() << resultTotalLines(result.centerCharges, result.centerSubsidy);
    }
    static QStringList texts(const QListWidget *list, bool selectedOnly = false)
    {
        QStringList result;
        for (int row = 0; row < list->count(); ++row) {
            if (!selectedOnly || list->item(row)->isSelected())
                result.append(list->item(row)->text());
        }
        return result;
    }
    static void clickEntry(QListWidget *list, QListWidgetItem *item)
    {
        // Scrolling first puts the item inside the viewport, so the centre of its visual rect is a
        // point the click can reach.
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    static void clickText(QListWidget *list, const QString &text)
    {
        const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
        // Exactly one entry must bear the text; otherwise the test fails and names the text it
        // looked for.
        QVERIFY2(found.size() == 1, qPrintable(text));
        clickEntry(list, found.first());
    }
    static QListWidgetItem *entryOf(QListWidget *list, qint64 number)
    {
        for (int row = 0; row < list->count(); ++row) {
            // Each entry carries its client or child id under Qt::UserRole, which is how the
            // window's rows are matched to records.
            if (list->item(row)->data(Qt::UserRole).toLongLong() == number)
                return list->item(row);
        }
        return nullptr;
    }
    // The request "Select all" makes, less the children left out.
    static BillingRequest everyone(const DataFolder &folder, const dates::Period &period, QDate today,
                                   const QSet<qint64> &leftOut = {})
    {
        BillingRequest request;
        request.period = period;
        request.today = today;
        // The flag stays set only while no child is left out, as the window clears it once any
        // child is clicked away.
        request.allFamiliesSelected = leftOut.isEmpty();
        for (const BillingFamily &family : billingFamilies(folder)) {
            // Each family is requested even when all its children are left out, matching the
            // window, whose request still names Cole, who has no children.
            request.families.append(family.clientId);
            for (const ChosenChild &child : billingChildren(folder, family.clientId)) {
                if (!leftOut.contains(child.childId))
                    request.children.insert(child.childId, child);
            }
        }
        return request;
    }
    static int billingRows(const DataFolder &folder, const QString &desc)
    {
        const Database ledger = Database::open(folder, QStringLiteral("Ledger24.MDB"));
        // Counts the ledger rows of type 'B' whose description is desc, such as "W/E: 01-05", the
        // rows a posting writes.
        return static_cast<int>(ledger.selectFirst(QStringLiteral("SELECT COUNT(*) FROM LedgerTable "
                                                                   "WHERE TransType = 'B' AND \"Desc\" = ?"),
                                                   {desc})->integer(0));
    }

private Q_SLOTS:
    // Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows its
    // partner is run once for.
    void typingSelectsTheFamiliesWhoseNameStartsSo();
    void selectAllAndNoneAndAChildLeftOut();
    void aFamilyWithListedChildrenStaysSelected();
    void aRunListsWhatTheEngineComputesWithoutTheChildLeftOut();
    void theResultListHasColumnsUnderHeadingsThatStay();
    void postingIntoNextYearAsksFirst_data();
    void postingIntoNextYearAsksFirst();
    void postingAsksItsQuestionsOneByOne_data();
    void postingAsksItsQuestionsOneByOne();
    void printHandsTheBillingSheetToTheReportViewer();
    void aFamilyNotPostedIsListedWithTheReason();
    void billClientsToolOpensWithTheCurrentFamily();
    void anAssistantPostsNothingWhateverTheBoxesSay();
};

// Opened the way the Lists window's tool opens it, with Post ticked by whatever route: the
// run is refused before it computes, and nothing reaches the ledger.
void BillingFrontEndTest::anAssistantPostsNothingWhateverTheBoxesSay()
{
    const QDate today(2024, 3, 20);
    SampleDesk desk(today);
    // Assistant mode is set before the window opens, and it keeps the post boxes disabled.
    desk.session.userMode = UserMode::Assistant;
    BillingFrontEnd *window = desk.openBilling();
    const dates::Period period = billingPeriods(desk.session.center.defaultPeriodLength, today)[defaultBillingPeriodIndex];
    // For a period ending 03-24-2024 the dashed date is cut to "03-24", giving the description
    // "W/E: 03-24" that posted rows carry.
    const QString weekEnding = "W/E: " + dates::format(period.last, dates::DateText::MonthDayYearDashed).left(5);
    click(window, "Command1");
    // Each box is ticked by code, though disabled, to show the run is refused whatever the box
    // says.
    for (const char *box : {"SSCheck1", "SSCheck3"}) {
        auto *check = control<QCheckBox>(window, box);
        QVERIFY(!check->isEnabled());
        check->setChecked(true);
        click(window, "Command3D1");
        // The rights message is the only one shown, and the empty result list shows the run
        // stopped before computing.
        QCOMPARE(desk.prompter.texts(), QStringList{userRightsMessage()});
        QCOMPARE(results(window)->topLevelItemCount(), 0);
        // Unticking and clearing the messages lets the next box be checked alone.
        check->setChecked(false);
        desk.prompter.messages.clear();
    }
    QCOMPARE(billingRows(desk.folder, weekEnding), 0);
    // The preview stays the assistant's to run.
    click(window, "Command3D1");
    QVERIFY(desk.prompter.messages.isEmpty());
    QVERIFY(results(window)->topLevelItemCount() > 0);
    QCOMPARE(billingRows(desk.folder, weekEnding), 0);
}

void BillingFrontEndTest::typingSelectsTheFamiliesWhoseNameStartsSo()
{
    Desk desk;
    desk.session.userMode = UserMode::Assistant;
    BillingFrontEnd *window = desk.openBilling();
    // An assistant gets the post and other storing boxes disabled, while SSCheck2 stays usable.
    QCOMPARE(window->windowTitle(), "Bill Individuals");
    // An assistant previews and prints, but stores nothing.
    QVERIFY(!control<QCheckBox>(window, "SSCheck1")->isEnabled());
    QVERIFY(!control<QCheckBox>(window, "SSCheck3")->isEnabled());
    QVERIFY(control<QCheckBox>(window, "SSCheck2")->isEnabled());
    QCOMPARE(texts(list(window, "List1")), (QStringList{"Adams, Ann", "Adamson, Bo", "Baker, Cy", "Cole, Di"}));
    QVERIFY(texts(list(window, "List1"), true).isEmpty());

    auto *search = control<QLineEdit>(window, "MaskedEdit1");
    search->setFocus();
    // Typing starts from the focused search field, so the keys reach it as a clerk's would.
    QTest::keyClicks(search, "adam");
    // The field shows "Adam" for the typed "adam", and the match ignores case, selecting both Adam
    // families.
    QCOMPARE(search->text(), "Adam");
    QCOMPARE(texts(list(window, "List1"), true), (QStringList{"Adams, Ann", "Adamson, Bo"}));
    QCOMPARE(texts(list(window, "List2")), (QStringList{"Adams, Tom", "Adams, Sue", "Adamson, Lee"}));
    // Every child of the selected families is selected along with them.
    QCOMPARE(texts(list(window, "List2"), true), texts(list(window, "List2")));
    // Typing on narrows the text, never the selection already made.
    QTest::keyClicks(search, "so");
    QCOMPARE(texts(list(window, "List1"), true), (QStringList{"Adams, Ann", "Adamson, Bo"}));
    QVERIFY(!window->allFamiliesSelected());
    QVERIFY(desk.prompter.messages.isEmpty());
}

void BillingFrontEndTest::selectAllAndNoneAndAChildLeftOut()
{
    Desk desk;
    BillingFrontEnd *window = desk.openBilling();
    // Command1 selects all: every family and every child listed, with the all-families flag set.
    click(window, "Command1");
    QCOMPARE(texts(list(window, "List1"), true).size(), 4);
    QCOMPARE(texts(list(window, "List2"), true),
             (QStringList{"Adams, Tom", "Adams, Sue", "Adamson, Lee", "Baker, Max"}));
    QVERIFY(window->allFamiliesSelected());
    QVERIFY(window->currentRequest().allFamiliesSelected);

    // Clicking a selected child deselects it, which also clears the all-families flag.
    clickText(list(window, "List2"), "Adams, Sue");
    QVERIFY(!window->allFamiliesSelected());
    const BillingRequest request = window->currentRequest();
    QCOMPARE(request.families, (QList<qint64>{desk.adams, desk.adamson, desk.baker, desk.cole}));
    // Four children less Sue leaves three in the request, though all four families remain.
    QCOMPARE(request.children.size(), 3);
    QVERIFY(!request.allFamiliesSelected);
    for (const ChosenChild &child : request.children)
        QVERIFY(entryOf(list(window, "List2"), child.childId)->text() != "Adams, Sue");

    // Command2 clears the family selection and empties the child list, though all four families
    // stay listed.
    click(window, "Command2");
    QVERIFY(texts(list(window, "List1"), true).isEmpty());
    QCOMPARE(texts(list(window, "List1")).size(), 4);
    QCOMPARE(list(window, "List2")->count(), 0);
    QVERIFY(!window->allFamiliesSelected());

    // A run with nothing chosen is stopped with an error and fills no results.
    click(window, "Command3D1");
    QCOMPARE(desk.prompter.texts(),
             QStringList{"You must select at least one client/child before starting the billing process."});
    QCOMPARE(desk.prompter.messages[0].icon, Prompter::Icon::Error);
    QCOMPARE(results(window)->topLevelItemCount(), 0);
}

void BillingFrontEndTest::aFamilyWithListedChildrenStaysSelected()
{
    Desk desk;
    BillingFrontEnd *window = desk.openBilling();
    QListWidget *families = list(window, "List1");
    clickText(families, "Adams, Ann");
    // After a family click the focus goes back to the search field, so typing can continue.
    QCOMPARE(window->focusWidget(), control<QWidget>(window, "MaskedEdit1"));
    QCOMPARE(texts(list(window, "List2")), (QStringList{"Adams, Tom", "Adams, Sue"}));

    // A second click on a family whose children are listed brings an information message instead
    // of deselecting it.
    clickText(families, "Adams, Ann");
    QCOMPARE(desk.prompter.texts(), QStringList{BillingFrontEnd::familyDeselectedMessage()});
    QCOMPARE(desk.prompter.messages[0].icon, Prompter::Icon::Information);
    QCOMPARE(texts(families, true), QStringList{"Adams, Ann"});

    // A family without children to take out goes as it came.
    clickText(families, "Cole, Di");
    // Cole has no children, so the second click deselects him quietly and no message is added.
    clickText(families, "Cole, Di");
    QCOMPARE(texts(families, true), QStringList{"Adams, Ann"});
    QCOMPARE(desk.prompter.messages.size(), 1);
}

void BillingFrontEndTest::aRunListsWhatTheEngineComputesWithoutTheChildLeftOut()
{
    const QDate today(2024, 3, 20);
    SampleDesk desk(today);
    BillingFrontEnd *window = desk.openBilling();
    const QList<dates::Period> periods = billingPeriods(desk.session.center.defaultPeriodLength, today);
    const dates::Period period = periods[defaultBillingPeriodIndex];
    QCOMPARE(list(window, "List3")->count(), 8);
    QCOMPARE(list(window, "List3")->currentItem()->text(), dates::periodText(period));
    QCOMPARE(control<QLabel>(window, "Label4")->text(), dates::format(period.first, dates::DateText::MonthDayYearDashed));
    QCOMPARE(control<QLabel>(window, "Label5")->text(), dates::format(period.last, dates::DateText::MonthDayYearDashed));

    // Leave out a child that the whole center's run bills.
    const BillingResult whole = runBilling(desk.folder, everyone(desk.folder, period, today));
    // The first child with a positive charge is picked, so leaving it out must change the run's
    // rows.
    const auto billed = std::find_if(whole.children.cbegin(), whole.children.cend(), [](const ChildBill &child) {
        return child.care + child.extras + child.subsidy > Money();
    });
    QVERIFY(billed != whole.children.cend());
    const ChildBill leftOut = *billed;

    click(window, "Command1");
    // After select all, clicking this child's entry takes it out of the choice.
    clickEntry(list(window, "List2"), entryOf(list(window, "List2"), leftOut.childId));
    click(window, "Command3D1");

    // The engine is run again without that child, and its result is what the window should list.
    const BillingResult expected = runBilling(desk.folder, everyone(desk.folder, period, today, {leftOut.childId}));
    QCOMPARE(rows(results(window)), expectedRows(expected));
    // Leaving out one billed child removes exactly one line from the engine's result.
    QCOMPARE(expected.lines.size(), whole.lines.size() - 1);
    QVERIFY(!rows(results(window)).contains(resultFields(leftOut).join(QStringLiteral(" | "))));
    // The last row, the totals, is made current after a run.
    QCOMPARE(results(window)->indexOfTopLevelItem(results(window)->currentItem()), results(window)->topLevelItemCount() - 1);
    QVERIFY(desk.prompter.messages.isEmpty());
    // A preview stores nothing and keeps the choice, so the same run can be posted next.
    const QString weekEnding = "W/E: " + dates::format(period.last, dates::DateText::MonthDayYearDashed).left(5);
    QCOMPARE(billingRows(desk.folder, weekEnding), 0);
    const QStringList chosenChildren = texts(list(window, "List2"), true);
    // The preview keeps the selection, so the chosen children are the ones the engine billed.
    QCOMPARE(chosenChildren.size(), expected.children.size());
    QCOMPARE(texts(list(window, "List1"), true).size(), list(window, "List1")->count());
    // Ticking SSCheck1, the Post box, and clicking again posts the same choice without another
    // message.
    control<QCheckBox>(window, "SSCheck1")->setChecked(true);
    click(window, "Command3D1");
    QVERIFY(desk.prompter.messages.isEmpty());
    const int families = int(billingFamilies(desk.folder).size());
    // A posting writes one 'B' row per family under the week-ending description, so the count
    // equals the number of families.
    QCOMPARE(billingRows(desk.folder, weekEnding), families);
    QCOMPARE(texts(list(window, "List2"), true), chosenChildren);
    // Post says what it posted: the families and what their ledger rows hold.
    QCOMPARE(rows(results(window)).mid(0, expectedRows(expected).size()), expectedRows(expected));
    // Sums the Amount of every 'B' row with this week's description in the given file, so the
    // posted line can be checked against both ledgers.
    const auto posted = [&](const char *file) {
        Money sum;
        for (const Row &row : desk.database(file).select(
                 QStringLiteral("SELECT Amount FROM LedgerTable WHERE TransType = 'B' AND \"Desc\" = ?"), {weekEnding}))
            sum += row.money(0);
        return sum;
    };
    QVERIFY(posted("Ledger24.MDB") > Money());
    QCOMPARE(rows(results(window)).last(), resultPostedLine(families, posted("Ledger24.MDB"), posted("Sub24.MDB")));
}

void BillingFrontEndTest::theResultListHasColumnsUnderHeadingsThatStay()
{
    // Thirty families give enough rows for the result list to need a scroll bar.
    SampleDesk desk(QDate(2024, 3, 20), 30);
    BillingFrontEnd *window = desk.openBilling();
    // The window is shown so the header and scroll bar get real geometry to measure.
    window->show();
    click(window, "Command1");
    click(window, "Command3D1");
    QTreeWidget *list = results(window);
    // The headings are the list's own header, not a row that scrolls away.
    QVERIFY(list->header()->isVisible());
    QStringList headings;
    for (int column = 0; column < list->columnCount(); ++column)
        headings.append(list->headerItem()->text(column));
    QCOMPARE(headings, (QStringList{"Child", "Hours", "CoPay", "Overtime", "SubPay"}));
    QVERIFY(list->verticalScrollBar()->maximum() > 0);
    const QRect headingsAt = list->header()->geometry();
    // The header ends above the viewport's top, so it lies outside the area that scrolls.
    QVERIFY(headingsAt.bottom() < list->viewport()->y());
    list->scrollToBottom();
    QVERIFY(list->verticalScrollBar()->value() > 0);
    QVERIFY(list->header()->isVisible());
    // After scrolling to the bottom the header keeps the same place and size.
    QCOMPARE(list->header()->geometry(), headingsAt);
    // Each child's whole name, the hours without a leading zero, the figures right-aligned.
    int longNames = 0;
    // Accepts "40.5" and "0.5" but rejects "05.5" and "40": one decimal digit, no leading zero.
    const QRegularExpression hours("^([1-9][0-9]*|0)\\.[0-9]$");
    // Stops three rows before the end, so only child rows are checked and the rows closing the
    // list are not.
    for (int row = 0; row < list->topLevelItemCount() - 3; ++row) {
        const QTreeWidgetItem *item = list->topLevelItem(row);
        QVERIFY2(item->text(0).contains(", "), qPrintable(item->text(0)));
        // Names longer than 12 characters show the whole name is kept; at least one must occur
        // among thirty families.
        longNames += item->text(0).size() > 12 ? 1 : 0;
        QVERIFY2(hours.match(item->text(1)).hasMatch(), qPrintable(item->text(1)));
        QVERIFY(item->text(2).startsWith('$') || item->text(2).startsWith("($"));
        QCOMPARE(item->textAlignment(2) & Qt::AlignRight, Qt::AlignRight);
    }
    QVERIFY(longNames > 0);
}

void BillingFrontEndTest::postingIntoNextYearAsksFirst_data()
{
    QTest::addColumn<bool>("answerYes");
    QTest::newRow("yes posts") << true;
    QTest::newRow("no stores nothing") << false;
}

void BillingFrontEndTest::postingIntoNextYearAsksFirst()
{
    QFETCH(bool, answerYes);
    // A Monday in the last days of December: this week's period ends in January.
    const QDate today(2024, 12, 30);
    SampleDesk desk(today, 4);
    BillingFrontEnd *window = desk.openBilling();
    // From Monday 12-30-2024 the period runs to Sunday 01-05-2025, so Label5 shows the January
    // date.
    QCOMPARE(control<QLabel>(window, "Label5")->text(), "01-05-2025");
    // Choosing the period makes no time file: January has no attendance yet, and needs none.
    QVERIFY(!desk.folder.exists(periodfiles::childTimeFileName(QDate(2025, 1, 5))));
    click(window, "Command1");
    control<QCheckBox>(window, "SSCheck1")->setChecked(true);
    // The answer is queued before the click, as the scripted prompter answers each question from
    // this queue.
    desk.prompter.answers.enqueue(answerYes ? Prompter::Answer::Yes : Prompter::Answer::No);
    click(window, "Command3D1");

    QCOMPARE(desk.prompter.messages.size(), 1);
    const ScriptedPrompter::Message &warning = desk.prompter.messages[0];
    QCOMPARE(warning.title, "WARNING!");
    QCOMPARE(warning.text, postingNextYearWarning());
    QCOMPARE(warning.icon, Prompter::Icon::Question);
    QCOMPARE(warning.buttons, Prompter::Buttons::YesNo);
    // Four generated families give four rows when the answer is yes; a no stores none.
    QCOMPARE(billingRows(desk.folder, "W/E: 01-05"), answerYes ? 4 : 0);
    // A no also leaves the result list empty, as nothing was run.
    QCOMPARE(results(window)->topLevelItemCount() > 0, answerYes);
}

void BillingFrontEndTest::postingAsksItsQuestionsOneByOne_data()
{
    QTest::addColumn<QString>("answers"); // y or n for each question
    QTest::addColumn<bool>("posted");
    QTest::newRow("yes, yes posts") << "yy" << true;
    QTest::newRow("yes, no stores nothing") << "yn" << false;
    QTest::newRow("no stores nothing") << "n" << false;
}

// A posting into next year whose families have no rates: the window asks about the year,
// then about billing everyone $0.00, each once, and posts only after two yeses.
void BillingFrontEndTest::postingAsksItsQuestionsOneByOne()
{
    QFETCH(QString, answers);
    QFETCH(bool, posted);
    Desk desk(QDate(2024, 12, 30));
    // Makes the child time file for December 2024, the month the period starts in, before the
    // window opens.
    periodfiles::ensureChildTimeFile(desk.folder, QDate(2024, 12, 1));
    BillingFrontEnd *window = desk.openBilling();
    QCOMPARE(control<QLabel>(window, "Label5")->text(), "01-05-2025");
    click(window, "Command1");
    control<QCheckBox>(window, "SSCheck1")->setChecked(true);
    for (QChar answer : answers)
        desk.prompter.answers.enqueue(answer == 'y' ? Prompter::Answer::Yes : Prompter::Answer::No);
    click(window, "Command3D1");

    // One message per answer given: a first no stops at the year question, so "n" yields a single
    // message.
    QCOMPARE(desk.prompter.messages.size(), answers.size());
    QCOMPARE(desk.prompter.messages[0].text, postingNextYearWarning());
    if (answers.size() > 1) {
        const ScriptedPrompter::Message &nothing = desk.prompter.messages[1];
        QCOMPARE(nothing.title, "WARNING!");
        // Desk's families have no rates, so every family would be billed nothing, and the window
        // asks before posting.
        QVERIFY2(nothing.text.startsWith("Every family of this run would be billed $0.00 for 12-30-2024 to 01-05-2025"),
                 qPrintable(nothing.text));
        QCOMPARE(nothing.buttons, Prompter::Buttons::YesNo);
    }
    // Desk has four families, Cole included, so a posting writes four rows.
    QCOMPARE(billingRows(desk.folder, "W/E: 01-05"), posted ? 4 : 0);
    QCOMPARE(rows(results(window)).filter("Posted 4 families").size(), posted ? 1 : 0);
}

void BillingFrontEndTest::printHandsTheBillingSheetToTheReportViewer()
{
    SampleDesk desk(QDate(2024, 3, 20), 3);
    // A report file is set beforehand so the test can see printing clear it.
    desk.session.report.reportFile = "Old.rpt";
    BillingFrontEnd *window = desk.openBilling();
    click(window, "Command1");
    // Ticking SSCheck2 prints without posting, so the viewer gets the sheets of a preview.
    control<QCheckBox>(window, "SSCheck2")->setChecked(true);
    click(window, "Command3D1");

    // The viewer shows the sheets of the run, posted or not: a page or more for each family.
    WorkingWindow *viewer = desk.windows().find(window::CrystalReports);
    QVERIFY(viewer);
    QVERIFY(desk.prompter.messages.isEmpty());
    const int families = int(billingFamilies(desk.folder).size());
    // The first three characters of the page-count label are skipped before the number is read,
    // which must be at least one page per family.
    QVERIFY(viewer->findChild<QLabel *>("pageCount")->text().mid(3).toInt() >= families);
    QCOMPARE(viewer->findChild<QLabel *>("reportCaption")->text(), "Client Billing Sheet");
    QCOMPARE(desk.session.report.reportCaption, "Client Billing Sheet");
    QVERIFY(desk.session.report.reportSelection.contains("Weekly.Day1} IN Date("));
    QVERIFY(desk.session.report.reportFile.isEmpty());
    QVERIFY(results(window)->topLevelItemCount() > 0);

    // Closing the window forgets the selection it left.
    click(window, "Command3D2");
    QVERIFY(desk.session.report.reportSelection.isEmpty());
}

void BillingFrontEndTest::aFamilyNotPostedIsListedWithTheReason()
{
    SampleDesk desk(QDate(2024, 3, 20), 3);
    const QList<BillingFamily> families = billingFamilies(desk.folder);
    // The family ledger refuses the second family's rows, as a damaged or locked file would.
    desk.database("Ledger24.MDB")
        .execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON LedgerTable WHEN NEW.ClientID = %1 "
                                "BEGIN SELECT RAISE(ABORT, 'ledger row refused'); END")
                     .arg(families[1].clientId));
    BillingFrontEnd *window = desk.openBilling();
    click(window, "Command1");
    control<QCheckBox>(window, "SSCheck1")->setChecked(true);
    click(window, "Command3D1");

    const QStringList shown = rows(results(window));
    QCOMPARE(shown.filter("Center Total Charges =").size(), 1);
    // Three families with one refused leaves two posted.
    QCOMPARE(shown.filter(QRegularExpression("^Posted 2 families: ")).size(), 1);
    // The refused family is reported last, naming the family and the database's reason.
    QCOMPARE(shown.last().left(12), "NOT POSTED: ");
    QVERIFY(shown.last().contains(families[1].text));
    QVERIFY2(shown.last().contains("ledger row refused"), qPrintable(shown.last()));
    QCOMPARE(shown.filter("NOT POSTED").size(), 1);
    const QString weekEnding = "W/E: " + control<QLabel>(window, "Label5")->text().left(5);
    QCOMPARE(billingRows(desk.folder, weekEnding), 2);
    // The progress counted as posted only the families that were stored.
    QCOMPARE(control<QProgressBar>(window, "progress")->text(),
             QStringLiteral("%1 of %1 families billed, 2 posted").arg(families.size()));
}

void BillingFrontEndTest::billClientsToolOpensWithTheCurrentFamily()
{
    SampleDesk desk(QDate(2024, 3, 20), 5);
    // The main frame must start fully, so its window manager and Lists window exist.
    QCOMPARE(desk.frame().start(), KETORA1::StartResult::Ready);
    MdiWindowManager &windows = desk.frame().windowManager();
    const QList<BillingFamily> families = billingFamilies(desk.folder);
    const BillingFamily chosen = families[2];
    // The family chosen in the Lists window is the one the tool should open billing with.
    windows.lists()->selectFamily(chosen.clientId);

    QVERIFY(desk.trigger("ID_Tool4"));
    auto *window = qobject_cast<BillingFrontEnd *>(windows.find(window::BillingFrontEnd));
    QVERIFY(window);
    // The window opens with only that family selected and lists just its children.
    QCOMPARE(texts(list(window, "List1"), true), QStringList{chosen.text});
    QCOMPARE(list(window, "List2")->count(), billingChildren(desk.folder, chosen.clientId).size());

    // Setting the session's current client directly shows that the menu entry also opens billing
    // on the current family.
    desk.session.currentClientId = families[3].clientId;
    QVERIFY(desk.trigger("mnuBillingFrontEnd"));
    window = qobject_cast<BillingFrontEnd *>(windows.find(window::BillingFrontEnd));
    QCOMPARE(texts(list(window, "List1"), true), QStringList{families[3].text});
}

QTEST_MAIN(BillingFrontEndTest)
#include "tst_billingfrontend.moc"
