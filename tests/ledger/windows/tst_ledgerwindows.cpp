/*
 * Qt Test cases that build a fresh Desk for each case, seed families and ledger rows straight
 * through LedgerEntry or raw table inserts, then open windows by name through the window manager
 * and act on their controls by object name with simulated clicks and typing. Each case reads its
 * results two ways: from the controls (list texts, the balance label and its owes property, focus,
 * enabled state) and from storage (LedgerEntry rows, ChartOfAccounts, the Receipts table).
 * Prompter answers are queued before the click that asks, and every message shown is kept for
 * later comparison. The expected dates assume the session clock's today is 03/05/2024, inside the
 * week of 03-04-2024.
 */
#include "base/TextRules.h"
#include "ledger/ChartOfAccounts.h"
#include "ledger/LedgerEntry.h"
#include "ledger/windows/Addtrans.h"
#include "ledger/windows/ChartofAccounts.h"
#include "ledger/windows/LedgerReviewEdit.h"
#include "ledger/windows/LedgerWindowNames.h"
#include "ledger/windows/ReviewArchives.h"
#include "reports/windows/ReportsWindowNames.h"
#include "shell/windows/MdiWindowManager.h"
#include "support/TestFolder.h"
#include "support/WindowChecks.h"
#include "support/WindowTestFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QFile>
#include <QtTest>

using namespace ketora;
using namespace ketora::windowchecks;

// The ledger windows driven as the office drives them, offscreen: the ledger window with its
// date ranges and balance, entering payments (split or not) with their receipts, correcting
// and removing rows, archived years, the expense ledger and the chart of accounts. What they
// store is checked through the ledger engine.
class LedgerWindowsTest : public QObject {
    Q_OBJECT

private:
    using Answer = Prompter::Answer;

    // One case's world: the constructor adds two active families, Adams then Baker, so every case
    // starts with both listed in that order; the helpers seed rows and open windows against the
    // Desk's own folder and session.
    struct Desk : WindowTestFixture {
        Desk()
        {
            adams = family("Adams", "Ann");
            baker = family("Baker", "Bo");
        }
        // Inserts one parent record and returns its id; a deactivated family is stored with Delete
        // set, and the ledger window then lists it only when SSCheck1 is chosen.
        qint64 family(const QString &last, const QString &first, bool deactivated = false)
        {
            return insert(QStringLiteral("Clients.MDB"), QStringLiteral("Parents Information"),
                          {{QStringLiteral("Mother Last Name"), last}, {QStringLiteral("Mother First Name"), first},
                           {QStringLiteral("Delete"), deactivated}});
        }
        // Defaults to the family book of 2024, the year the ledger files the cases open are named
        // for, dated by the session clock.
        LedgerEntry ledger(LedgerBook book = LedgerBook::Family, int year = 2024)
        {
            return LedgerEntry(folder, book, year, session.clock.today());
        }
        // Account code 0 and empty trailing fields; the amount is given unsigned and the ledger
        // applies the kind's sign, as the first case shows: debit 100, payment 40, debit 15 leave
        // a balance of 75. Returns the transCount of the first row that add reports.
        qint64 addRow(qint64 clientId, const QString &type, const char *amount, const QString &desc, QDate date)
        {
            return ledger().add({clientId, date, type, 0, desc, dollars(amount), {}, {}}).first().row.transCount;
        }
        // The ledger window, opened as the toolbar opens it on the family chosen last.
        LedgerReviewEdit *openLedger(qint64 clientId = 0)
        {
            // Set before opening because the window takes its family from the session when it
            // opens; 0 leaves the choice to the window, which then falls on Adams, the first
            // listed.
            session.currentClientId = clientId;
            return qobject_cast<LedgerReviewEdit *>(open(window::LedgerReviewEdit));
        }
        // Null once the entry window has closed, which is how the cases tell whether a save or
        // refusal closed it.
        Addtrans *entryWindow() { return qobject_cast<Addtrans *>(windows().find(window::Addtrans)); }
        qint64 adams = 0;
        qint64 baker = 0;
    };

    static QListWidget *list(QWidget *window, const char *name)
    {
        return control<QListWidget>(window, QLatin1String(name));
    }
    // Every row's shown text in list order, so a whole list is compared in one step.
    static QStringList texts(const QListWidget *list)
    {
        QStringList result;
        for (int row = 0; row < list->count(); ++row)
            result.append(list->item(row)->text());
        return result;
    }
    static void doubleClick(QListWidget *list, int row)
    {
        QListWidgetItem *item = list->item(row);
        // Scrolled first so the item's rectangle lies inside the viewport; a point off the visible
        // area would hit nothing.
        list->scrollToItem(item);
        const QPoint at = list->visualItemRect(item).center();
        // A view takes a double click only on the entry the first click pressed.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // Option buttons and check boxes take a click on their indicator or text, not anywhere in
    // the width a layout gives them.
    static void choose(QWidget *window, const char *name)
    {
        auto *button = control<QAbstractButton>(window, QLatin1String(name));
        QVERIFY2(button->isEnabled(), name);
        // Six pixels in from the left at mid height lands on the indicator.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    static void answer(Desk &desk, std::initializer_list<Answer> answers)
    {
        // Cleared first so an answer left over from an earlier step is never taken by the next
        // prompt.
        desk.prompter.answers.clear();
        for (Answer given : answers)
            desk.prompter.answers.enqueue(given);
    }
    // Label7 shows the balance with two decimals and a minus sign when negative, as in -12.00.
    static QString balanceText(QWidget *window) { return control<QLabel>(window, QStringLiteral("Label7"))->text(); }
    // True at 75.00 and 60.00, false at 0.00 in these cases; the ledger window draws an owing
    // balance in red.
    static bool owes(QWidget *window) { return control<QLabel>(window, QStringLiteral("Label7"))->property("owes").toBool(); }
    static void chooseFamily(QWidget *window, qint64 clientId)
    {
        QListWidget *families = list(window, "List1");
        // Matched on the client id stored under Qt::UserRole, not on the shown name; when no row
        // matches, the selection stays as it was.
        for (int row = 0; row < families->count(); ++row) {
            if (families->item(row)->data(Qt::UserRole).toLongLong() == clientId)
                families->setCurrentRow(row);
        }
    }

private Q_SLOTS:
    // Each case builds its own Desk, so no case sees files or windows another left behind.
    void ledgerWindowShowsTheRangeAndTheYearsBalance();
    void aMissingLedgerFileIsAskedAboutNotMadeAgain();
    void familiesAreFoundByTypingOrAmongTheDeactivated();
    void enteringAPaymentMakesItsReceipt();
    void entryRefusalsKeepTheWindowOpen();
    void cashOnlyFamilyIsNoticed();
    void splitPaymentMakesARowAndAReceiptPerLine();
    void editingChangesKindAndDescriptionOnly();
    void editingRefusesBillingDeletedAndLocksCardRows();
    void deletingTakesOnlyTheFamilysLastRow();
    void restrictedModeCannotDelete();
    void archivedYearIsReadOnly();
    void reportYearHandsOverToTheReportOptions();
    void expenseLedgerTakesCreditsAndDebitsOfTheCenter();
    void emptyFamilyListSaysWhyNothingWasSaved();
    void printingAsksForTheStatementOfTheRange();
    void chartOfAccountsAddsEditsAndDeletes();
    void entryWindowTakesAnAccountFromTheChart();
};

void LedgerWindowsTest::aMissingLedgerFileIsAskedAboutNotMadeAgain()
{
    Desk desk;
    desk.addRow(desk.adams, transtype::debit, "100", QStringLiteral("Tuition"), QDate(2024, 3, 4));
    // The debit just added created this year's files; removing the subsidy ledger sets up the case
    // where opening finds it gone.
    QVERIFY(QFile::remove(desk.folder.pathFor(QStringLiteral("Sub24.MDB"))));

    // No: the file stays missing, for the user to restore.
    answer(desk, {Answer::No});
    LedgerReviewEdit *window = desk.openLedger(desk.adams);
    // Exactly one question, a YesNo naming the file; answering No makes nothing.
    QCOMPARE(desk.prompter.messages.size(), 1);
    QCOMPARE(desk.prompter.messages[0].buttons, Prompter::Buttons::YesNo);
    QVERIFY2(desk.prompter.messages[0].text.contains(QLatin1String("Sub24.MDB")), qPrintable(desk.prompter.messages[0].text));
    QVERIFY(!desk.folder.exists(QStringLiteral("Sub24.MDB")));
    window->close();

    // Yes: the year's subsidy ledger starts anew; the family ledger is untouched.
    answer(desk, {Answer::Yes});
    // The same family again: the first No left the file absent, so opening asks a second time.
    desk.openLedger(desk.adams);
    QCOMPARE(desk.prompter.messages.size(), 2);
    QVERIFY(desk.folder.exists(QStringLiteral("Sub24.MDB")));
    // Still 100 after the subsidy file is made anew, so the family rows live in another file.
    QCOMPARE(desk.ledger().balance(desk.adams), dollars("100"));
}

void LedgerWindowsTest::ledgerWindowShowsTheRangeAndTheYearsBalance()
{
    Desk desk;
    desk.addRow(desk.adams, transtype::debit, "100", QStringLiteral("Starting Balance"), QDate(2024, 1, 2));
    desk.addRow(desk.adams, transtype::payment, "40", QStringLiteral("Check 1001"), QDate(2024, 2, 20));
    desk.addRow(desk.adams, transtype::debit, "15", QStringLiteral("Late fee"), QDate(2024, 3, 4));
    LedgerReviewEdit *window = desk.openLedger();
    QCOMPARE(window->windowTitle(), QStringLiteral("Review /Edit Ledgers"));
    // Seven date ranges, the current one last at index 6: the week holding the clock's today.
    QCOMPARE(list(window, "List3")->count(), 7);
    QCOMPARE(list(window, "List3")->currentRow(), 6);
    QCOMPARE(list(window, "List3")->currentItem()->text(), QStringLiteral("03-04-2024 to 03-10-2024"));
    chooseFamily(window, desk.adams);

    // The current week lists the late fee only; the balance is the year's.
    QCOMPARE(texts(list(window, "List4")), QStringList{QStringLiteral("   03/04/2024   D          Late fee               15.00")});
    // 100 − 40 + 15 = 75.00, though only the fee lies in the range shown.
    QCOMPARE(balanceText(window), QStringLiteral("75.00"));
    QVERIFY(owes(window));

    // A date typed whole is read whole, whichever part the caret was in.
    type(window, QStringLiteral("SSDateCombo1"), QStringLiteral("01/01/2024"));
    QCOMPARE(control<QLineEdit>(window, QStringLiteral("SSDateCombo1"))->text(), QStringLiteral("01/01/2024"));
    // From 01/01/2024 all three rows fall in range; the balance stays 75.00 since it is the
    // year's, not the range's.
    QCOMPARE(list(window, "List4")->count(), 3);
    QCOMPARE(balanceText(window), QStringLiteral("75.00"));

    chooseFamily(window, desk.baker);
    QCOMPARE(list(window, "List4")->count(), 0);
    QCOMPARE(balanceText(window), QStringLiteral("0.00"));
    QVERIFY(!owes(window));

    // The family's security deposit has a window of its own, built with the deposits.
    click(window, QStringLiteral("Label8"));
    WorkingWindow *deposit = desk.windows().find(window::SecurityDeposit);
    QVERIFY(deposit);
    QCOMPARE(deposit->request().clientId, desk.baker);
}

void LedgerWindowsTest::familiesAreFoundByTypingOrAmongTheDeactivated()
{
    Desk desk;
    // Carter is stored deactivated, so the normal list shows only Adams and Baker, as "Last,
    // First".
    const qint64 gone = desk.family(QStringLiteral("Carter"), QStringLiteral("Cy"), true);
    LedgerReviewEdit *window = desk.openLedger();
    QCOMPARE(texts(list(window, "List1")), (QStringList{"Adams, Ann", "Baker, Bo"}));
    type(window, QStringLiteral("MaskedEdit1"), QStringLiteral("bak"));
    // The box capitalises the first letter it is typed, and the typed prefix selects the matching
    // family.
    QCOMPARE(control<QLineEdit>(window, QStringLiteral("MaskedEdit1"))->text(), QStringLiteral("Bak"));
    QCOMPARE(window->selectedFamily(), desk.baker);
    // SSCheck1 switches the list to the deactivated families alone and selects the first, Carter.
    choose(window, "SSCheck1");
    QCOMPARE(texts(list(window, "List1")), QStringList{"Carter, Cy"});
    QCOMPARE(window->selectedFamily(), gone);
}

void LedgerWindowsTest::enteringAPaymentMakesItsReceipt()
{
    Desk desk;
    desk.addRow(desk.adams, transtype::debit, "100", QStringLiteral("Tuition"), QDate(2024, 3, 4));
    LedgerReviewEdit *window = desk.openLedger(desk.adams);
    // Command3D1 opens the entry window for the family chosen in the ledger window.
    click(window, QStringLiteral("Command3D1"));
    Addtrans *entry = desk.entryWindow();
    QVERIFY(entry);
    // Payment is the kind chosen on opening; the split button waits for an amount.
    QVERIFY(control<QRadioButton>(entry, QStringLiteral("Option3D1_0"))->isChecked());
    QVERIFY(!control<QPushButton>(entry, QStringLiteral("SSCommand3"))->isEnabled());
    type(entry, QStringLiteral("MaskedEdit1_1"), QStringLiteral("check 1001"));
    QCOMPARE(control<QLineEdit>(entry, QStringLiteral("MaskedEdit1_1"))->text(), QStringLiteral("Check 1001"));
    type(entry, QStringLiteral("MaskedEdit1_2"), QStringLiteral("40"));
    QVERIFY(control<QPushButton>(entry, QStringLiteral("SSCommand3"))->isEnabled());
    QVERIFY(!control<QPushButton>(entry, QStringLiteral("Command1"))->isEnabled()); // the card program comes later

    // Yes to the note question opens the Receipt Note window; its own Yes then answers the print
    // question.
    answer(desk, {Answer::Yes});
    click(entry, QStringLiteral("Command3D1"));
    QCOMPARE(desk.prompter.texts(), QStringList{"Add a note to this receipt?"});
    WorkingWindow *note = desk.windows().find(window::ReceiptNote);
    QVERIFY(note);
    QCOMPARE(note->windowTitle(), QStringLiteral("Receipt Note"));
    type(note, QStringLiteral("Text1"), QStringLiteral("March tuition"));
    answer(desk, {Answer::Yes});
    click(note, QStringLiteral("Command3D1"));
    // The second message asked: the print question follows the note question.
    QCOMPARE(desk.prompter.texts().mid(1, 1), QStringList{"Print this receipt now?"});

    const LedgerRow row = *desk.ledger().lastRow(desk.adams);
    QCOMPARE(row.transType, transtype::payment);
    // Typed 40 as a payment, stored as -40, leaving 100 − 40 = 60.
    QCOMPARE(row.amount, dollars("-40"));
    QCOMPARE(row.balance, dollars("60"));
    const Row receipt = *desk.database(QStringLiteral("Ledger24.MDB"))
                             .selectFirst(QStringLiteral("SELECT TransCount, Note FROM Receipts"));
    // The receipt row points at the ledger row by TransCount and carries the note typed.
    QCOMPARE(receipt.integer(0), row.transCount);
    QCOMPARE(receipt.text(1), QStringLiteral("March tuition"));
    QCOMPARE(desk.session.report.reportFile, QStringLiteral("Receipt.rpt"));
    QCOMPARE(desk.session.report.reportTitle, QStringLiteral("Client Receipt"));
    // The selection starts at the new row's count, and the split case asks its single print
    // question after two rows, so one receipt report can take in every row written for it.
    QCOMPARE(desk.session.report.reportSelection,
             QStringLiteral("{LedgerTable.ClientID}=%1 and {LedgerTable.TransCount}>=%2").arg(desk.adams).arg(row.transCount));

    // The ledger window shows the payment and the new balance, in red.
    QCOMPARE(list(window, "List4")->count(), 2);
    QCOMPARE(balanceText(window), QStringLiteral("60.00"));
    QVERIFY(owes(window));
}

void LedgerWindowsTest::entryRefusalsKeepTheWindowOpen()
{
    Desk desk;
    LedgerReviewEdit *window = desk.openLedger();
    // No family was passed, so the window's choice falls on Adams and any saved row is his.
    click(window, QStringLiteral("Command3D1"));
    Addtrans *entry = desk.entryWindow();
    type(entry, QStringLiteral("MaskedEdit1_2"), QStringLiteral("25"));
    // An amount with no description: refused first, before the amount is looked at.
    click(entry, QStringLiteral("Command3D1"));
    QCOMPARE(desk.prompter.texts(), QStringList{LedgerEntry::descriptionMissingMessage()});
    QCOMPARE(desk.prompter.messages.last().icon, Prompter::Icon::Information);
    QVERIFY(entry->isVisible());
    // The refusal puts the focus in the box of the field it names.
    QCOMPARE(entry->focusWidget(), control<QLineEdit>(entry, QStringLiteral("MaskedEdit1_1")));
    type(entry, QStringLiteral("MaskedEdit1_1"), QStringLiteral("Cash"));
    type(entry, QStringLiteral("MaskedEdit1_2"), QStringLiteral("0"));
    // A description with a zero amount is refused too, and the window stays open.
    click(entry, QStringLiteral("Command3D1"));
    QCOMPARE(desk.prompter.texts().last(), LedgerEntry::amountMissingMessage());
    QVERIFY(entry->isVisible());
    QCOMPARE(entry->focusWidget(), control<QLineEdit>(entry, QStringLiteral("MaskedEdit1_2")));
    // Neither refusal wrote a row.
    QVERIFY(desk.ledger().rows(desk.adams).isEmpty());

    // The kind gives the sign: a debit typed negative is refused, typed plain it is a charge.
    choose(entry, "Option3D1_2");
    type(entry, QStringLiteral("MaskedEdit1_2"), QStringLiteral("-25"));
    click(entry, QStringLiteral("Command3D1"));
    QCOMPARE(desk.prompter.texts().last(), LedgerEntry::signedAmountMessage());
    QVERIFY(desk.ledger().rows(desk.adams).isEmpty());
    type(entry, QStringLiteral("MaskedEdit1_2"), QStringLiteral("25"));
    click(entry, QStringLiteral("Command3D1"));
    // The plain 25 is saved and the entry window closes.
    QVERIFY(!desk.entryWindow());
    QCOMPARE(desk.ledger().lastRow(desk.adams)->amount, dollars("25"));
    QCOMPARE(desk.ledger().lastRow(desk.adams)->transType, transtype::debit);
}

void LedgerWindowsTest::cashOnlyFamilyIsNoticed()
{
    Desk desk;
    // Baker alone is marked Cash Only, straight in the client table.
    desk.database(QStringLiteral("Clients.MDB"))
        .update(QStringLiteral("Parents Information"), {{QStringLiteral("Cash Only"), true}}, QStringLiteral("ClientID"),
                desk.baker);
    LedgerReviewEdit *window = desk.openLedger(desk.baker);
    // Baker must show the cash-only notice in Label1 and Adams an empty label; each pass chooses
    // the family in the ledger window before opening the entry window.
    for (const auto &[clientId, notice] : {std::pair{desk.baker, Addtrans::cashOnlyNotice()}, std::pair{desk.adams, QString()}}) {
        chooseFamily(window, clientId);
        click(window, QStringLiteral("Command3D1"));
        Addtrans *entry = desk.entryWindow();
        QCOMPARE(control<QLabel>(entry, QStringLiteral("Label1"))->text(), notice);
        // Command3D2 closes without saving, so the next pass opens a fresh window.
        click(entry, QStringLiteral("Command3D2"));
    }
}

void LedgerWindowsTest::splitPaymentMakesARowAndAReceiptPerLine()
{
    Desk desk;
    desk.addRow(desk.adams, transtype::debit, "100", QStringLiteral("Tuition"), QDate(2024, 3, 4));
    LedgerReviewEdit *window = desk.openLedger(desk.adams);
    click(window, QStringLiteral("Command3D1"));
    Addtrans *entry = desk.entryWindow();
    type(entry, QStringLiteral("MaskedEdit1_1"), QStringLiteral("Check 88"));
    type(entry, QStringLiteral("MaskedEdit1_2"), QStringLiteral("50"));
    // SSCommand3 turns the entry into a split: the frame of split lines appears and the total of
    // 50 becomes read only.
    click(entry, QStringLiteral("SSCommand3"));
    QVERIFY(control<QWidget>(entry, QStringLiteral("SSFrame1"))->isVisible());
    QVERIFY(control<QLineEdit>(entry, QStringLiteral("MaskedEdit1_2"))->isReadOnly());
    // Help topic 613 belongs to the split view.
    QCOMPARE(entry->helpTopic(), 613);
    type(entry, QStringLiteral("MaskEdBox2_0"), QStringLiteral("Tuition"));
    type(entry, QStringLiteral("MaskEdBox3_0"), QStringLiteral("30"));
    type(entry, QStringLiteral("MaskEdBox2_1"), QStringLiteral("Fees"));
    type(entry, QStringLiteral("MaskEdBox3_1"), QStringLiteral("15"));
    // Lines of 30 and 15 make 45, not the 50 total, so saving is refused with an error icon and
    // focus goes to the first line's amount.
    click(entry, QStringLiteral("Command3D1"));
    QCOMPARE(desk.prompter.texts(), QStringList{LedgerEntry::splitTotalMessage()});
    QCOMPARE(desk.prompter.messages.last().icon, Prompter::Icon::Error);
    QCOMPARE(entry->focusWidget(), control<QLineEdit>(entry, QStringLiteral("MaskEdBox3_0")));
    // Only the seeded debit: nothing of the split was written.
    QCOMPARE(desk.ledger().rows(desk.adams).size(), 1);
    // A split line's own box takes the focus: the second line's description.
    type(entry, QStringLiteral("MaskEdBox2_1"), QString());
    click(entry, QStringLiteral("Command3D1"));
    // The message counts lines from one, so the second line is named 2.
    QCOMPARE(desk.prompter.texts().last(), LedgerEntry::splitDescriptionMissingMessage(2));
    QCOMPARE(entry->focusWidget(), control<QLineEdit>(entry, QStringLiteral("MaskEdBox2_1")));
    type(entry, QStringLiteral("MaskEdBox2_1"), QStringLiteral("Fees"));

    // 30 + 20 = 50 matches the total; the third line's 0 marks it unused and it makes no row.
    type(entry, QStringLiteral("MaskEdBox3_1"), QStringLiteral("20"));
    type(entry, QStringLiteral("MaskEdBox3_2"), QStringLiteral("0"));
    // Two note questions, one per split line, then one print question; all No, so no note window
    // opens and no report is prepared.
    answer(desk, {Answer::No, Answer::No, Answer::No});
    click(entry, QStringLiteral("Command3D1"));
    // The first two messages are the refusals above.
    QCOMPARE(desk.prompter.texts().mid(2), (QStringList{"Add a note to the receipt for split #1?",
                                                        "Add a note to the receipt for split #2?",
                                                        "Print this receipt now?"}));
    const QList<LedgerRow> rows = desk.ledger().rows(desk.adams);
    QCOMPARE(rows.size(), 3);
    // Each line becomes its own payment row: 100 − 30 = 70, then 70 − 20 = 50.
    QCOMPARE(rows[1].amount, dollars("-30"));
    QCOMPARE(rows[1].balance, dollars("70"));
    QCOMPARE(rows[2].amount, dollars("-20"));
    QCOMPARE(rows[2].balance, dollars("50"));
    // Each row keeps the check it was paid with.
    QCOMPARE(rows[1].desc, QStringLiteral("Tuition (Check 88)"));
    QCOMPARE(rows[2].desc, QStringLiteral("Fees (Check 88)"));
    const QList<Row> receipts = desk.database(QStringLiteral("Ledger24.MDB"))
                                    .select(QStringLiteral("SELECT TransCount FROM Receipts ORDER BY ReceiptNumber"));
    // One receipt per split line, in receipt-number order matching the rows.
    QCOMPARE(receipts.size(), 2);
    QCOMPARE(receipts[0].integer(0), rows[1].transCount);
    QCOMPARE(receipts[1].integer(0), rows[2].transCount);
    QCOMPARE(balanceText(window), QStringLiteral("50.00"));
}

void LedgerWindowsTest::editingChangesKindAndDescriptionOnly()
{
    Desk desk;
    desk.addRow(desk.adams, transtype::debit, "100", QStringLiteral("Tuition"), QDate(2024, 3, 4));
    desk.addRow(desk.adams, transtype::payment, "40", QStringLiteral("Check 1001"), QDate(2024, 3, 4));
    LedgerReviewEdit *window = desk.openLedger(desk.adams);
    // A double click on a listed row opens it in the entry window for editing.
    doubleClick(list(window, "List4"), 1);
    Addtrans *entry = desk.entryWindow();
    QVERIFY(entry);
    // The stored amount is shown signed and cannot be changed, nor can a payment become a debit or
    // be split.
    QCOMPARE(control<QLineEdit>(entry, QStringLiteral("MaskedEdit1_2"))->text(), QStringLiteral("-40.00"));
    QVERIFY(!control<QLineEdit>(entry, QStringLiteral("MaskedEdit1_2"))->isEnabled());
    QVERIFY(!control<QRadioButton>(entry, QStringLiteral("Option3D1_2"))->isEnabled());
    QVERIFY(!control<QPushButton>(entry, QStringLiteral("SSCommand3"))->isEnabled());
    // Option3D1_1 is the credit kind; account code and description can still change.
    choose(entry, "Option3D1_1");
    type(entry, QStringLiteral("MaskedEdit1_0"), QStringLiteral("4200"));
    type(entry, QStringLiteral("MaskedEdit1_1"), QStringLiteral("Refund"));
    click(entry, QStringLiteral("Command3D1"));
    QVERIFY(desk.prompter.texts().isEmpty()); // no receipt for a change
    const LedgerRow row = *desk.ledger().lastRow(desk.adams);
    QCOMPARE(row.transType, transtype::credit);
    QCOMPARE(row.acctCode, 4200);
    QCOMPARE(row.desc, QStringLiteral("Refund"));
    QCOMPARE(row.amount, dollars("-40"));
    // Amount and balance stay as they were: only kind, account and description were changed.
    QCOMPARE(row.balance, dollars("60"));
    QCOMPARE(balanceText(window), QStringLiteral("60.00"));

    // A debit stays a debit.
    doubleClick(list(window, "List4"), 0);
    entry = desk.entryWindow();
    // A debit opens with Debit chosen and the payment and credit kinds disabled.
    QVERIFY(control<QRadioButton>(entry, QStringLiteral("Option3D1_2"))->isChecked());
    QVERIFY(!control<QRadioButton>(entry, QStringLiteral("Option3D1_0"))->isEnabled());
    QVERIFY(!control<QRadioButton>(entry, QStringLiteral("Option3D1_1"))->isEnabled());
    click(entry, QStringLiteral("Command3D2"));
}

void LedgerWindowsTest::editingRefusesBillingDeletedAndLocksCardRows()
{
    Desk desk;
    const QDate today = desk.session.clock.today();
    // A row of type B is written straight to the table, since the ledger calls here add only the
    // kinds they name.
    desk.insert(QStringLiteral("Ledger24.MDB"), QStringLiteral("LedgerTable"),
                {{QStringLiteral("ClientID"), desk.adams}, {QStringLiteral("TransDate"), today},
                 {QStringLiteral("TransType"), QStringLiteral("B")}, {QStringLiteral("Desc"), QStringLiteral("W/E: 03-08")},
                 {QStringLiteral("Amount"), QVariant::fromValue(dollars("200"))},
                 {QStringLiteral("Balance"), QVariant::fromValue(dollars("200"))}});
    const qint64 removed = desk.addRow(desk.adams, transtype::debit, "5", QStringLiteral("Fee"), today);
    // Removing leaves the fee in place as a deleted row.
    desk.ledger().remove(desk.adams, removed);
    desk.addRow(desk.adams, transtype::payment, "50", QStringLiteral("App 123456 T 1"), today);
    LedgerReviewEdit *window = desk.openLedger(desk.adams);

    // All three rows share today's date; the cases rely on the list holding them in the order
    // added: billing, deleted, then the payment.
    doubleClick(list(window, "List4"), 0);
    doubleClick(list(window, "List4"), 1);
    // Both refusals come as messages and no entry window opens.
    QCOMPARE(desk.prompter.texts(), (QStringList{LedgerEntry::billingRowMessage(), LedgerEntry::deletedRowMessage()}));
    QVERIFY(!desk.entryWindow());

    // The payment seeded with that description opens, but its description and the credit kind are
    // locked.
    doubleClick(list(window, "List4"), 2);
    Addtrans *entry = desk.entryWindow();
    QVERIFY(entry);
    QVERIFY(!control<QLineEdit>(entry, QStringLiteral("MaskedEdit1_1"))->isEnabled());
    QVERIFY(!control<QRadioButton>(entry, QStringLiteral("Option3D1_1"))->isEnabled());
    QVERIFY(!control<QPushButton>(entry, QStringLiteral("Command2"))->isHidden()); // "&Void", shown but not yet working
    QVERIFY(!control<QPushButton>(entry, QStringLiteral("Command2"))->isEnabled());
    click(entry, QStringLiteral("Command3D2"));
}

void LedgerWindowsTest::deletingTakesOnlyTheFamilysLastRow()
{
    Desk desk;
    const QDate today = desk.session.clock.today();
    desk.addRow(desk.adams, transtype::debit, "100", QStringLiteral("Starting Balance"), today);
    desk.addRow(desk.adams, transtype::payment, "40", QStringLiteral("Check 1001"), today);
    const qint64 late = desk.addRow(desk.adams, transtype::debit, "15", QStringLiteral("Late fee"), QDate(2024, 3, 20));
    LedgerReviewEdit *window = desk.openLedger(desk.adams);
    QListWidget *rows = list(window, "List4");
    // The range shown is the current week, and 03-20 lies after it.
    QCOMPARE(rows->count(), 2); // the late fee lies after the range shown

    // The last entry listed is not the family's last row.
    rows->setCurrentRow(1);
    // Command3D3 deletes; the payment is not the family's last row, since the late fee follows it.
    click(window, QStringLiteral("Command3D3"));
    QCOMPARE(desk.prompter.texts(), QStringList{LedgerEntry::notDeletableMessage()});

    // Removing the fee behind the window's back; it stays as a deleted row and is still the last
    // row.
    desk.ledger().remove(desk.adams, late);
    // Moving to another range and back makes the window read the ledger again.
    window->findChild<QListWidget *>(QStringLiteral("List3"))->setCurrentRow(5);
    window->findChild<QListWidget *>(QStringLiteral("List3"))->setCurrentRow(6);
    rows->setCurrentRow(1);
    click(window, QStringLiteral("Command3D3"));
    // A second refusal: the only row deletable is the last one, and that is the already deleted
    // fee.
    QCOMPARE(desk.prompter.texts().size(), 2); // the deleted fee is now the last row
    QCOMPARE(desk.ledger().lastRow(desk.adams)->transCount, late);

    const qint64 paid = desk.addRow(desk.adams, transtype::payment, "10", QStringLiteral("Cash"), today);
    // Digits alone; the date box puts in the slashes. The list now runs to the end of the year.
    type(window, QStringLiteral("SSDateCombo2"), QStringLiteral("12312024"));
    // Listed by date, the cash entered last stands before the fee of 03/20.
    const int cashRow = rows->count() - 2;
    QVERIFY(rows->item(cashRow)->text().contains(QLatin1String("Cash")));
    rows->setCurrentRow(cashRow);
    // Cancel at the confirmation leaves the row in place.
    answer(desk, {Answer::Cancel});
    click(window, QStringLiteral("Command3D3"));
    QCOMPARE(desk.prompter.messages.last().title, QStringLiteral("Delete Record?"));
    // The question quotes the listed row, starting with its date and kind letter.
    QVERIFY(desk.prompter.messages.last().text.startsWith(QLatin1String("Are you sure you want to delete\n   03/05/2024   P")));
    QCOMPARE(desk.ledger().lastRow(desk.adams)->desc, QStringLiteral("Cash"));

    rows->setCurrentRow(cashRow);
    // Deleted this time: the row stays with desc Deleted and a zero amount; both removed rows now
    // count zero, so the balance is 100 − 40 = 60.
    click(window, QStringLiteral("Command3D3"));
    const LedgerRow removed = *desk.ledger().row(paid);
    QCOMPARE(removed.desc, QStringLiteral("Deleted"));
    QVERIFY(removed.amount.isZero());
    QCOMPARE(removed.balance, dollars("60"));
    QCOMPARE(balanceText(window), QStringLiteral("60.00"));
}

void LedgerWindowsTest::restrictedModeCannotDelete()
{
    Desk desk;
    desk.addRow(desk.adams, transtype::payment, "40", QStringLiteral("Check 1001"), QDate(2024, 3, 4));
    desk.session.userMode = UserMode::Restricted;
    LedgerReviewEdit *window = desk.openLedger(desk.adams);
    // Restricted users cannot delete but can still enter rows.
    QVERIFY(!control<QPushButton>(window, QStringLiteral("Command3D3"))->isEnabled());
    QVERIFY(control<QPushButton>(window, QStringLiteral("Command3D1"))->isEnabled());
    // Nor may a row be changed: the double-click that opens it for editing is refused, and so
    // is the entry window opened for an edit by any other route.
    doubleClick(list(window, "List4"), 0);
    QVERIFY(!desk.entryWindow());
    QCOMPARE(desk.prompter.texts(), QStringList{userRightsMessage()});
    WindowRequest edit = WindowRequest::toEdit();
    edit.clientId = desk.adams;
    edit.recordId = desk.ledger().lastRow(desk.adams)->transCount;
    // Asking the window manager directly for an edit is refused as well: no window is returned.
    QVERIFY(!desk.windows().openModal(window::Addtrans, edit));
    QCOMPARE(desk.ledger().lastRow(desk.adams)->desc, QStringLiteral("Check 1001"));
}

// Chosen in the archives window, last year's ledger opens in the ledger window read only.
void LedgerWindowsTest::archivedYearIsReadOnly()
{
    Desk desk;
    // Earlier years' ledgers, made after this year's: on purpose.
    startYearLedgersAnew(desk.folder, 2022, QDate(2022, 1, 1));
    startYearLedgersAnew(desk.folder, 2023, QDate(2023, 1, 1));
    // The 2023 payment is dated in 2023 so it lands in that year's family ledger.
    LedgerEntry(desk.folder, LedgerBook::Family, 2023, QDate(2023, 5, 1))
        .add({desk.adams, QDate(2023, 5, 1), transtype::payment, 0, QStringLiteral("Check 77"), dollars("12"), {}, {}});

    WorkingWindow *archives = desk.windows().openModal(window::ReviewArchives);
    QComboBox *years = control<QComboBox>(archives, QStringLiteral("Combo1"));
    // Two earlier years, with the latest, Ledger23, chosen first.
    QCOMPARE(years->count(), 2);
    QCOMPARE(years->currentText(), QStringLiteral("Ledger23"));
    // SSCommand1 opens the chosen year in the ledger window and closes the archives window.
    click(archives, QStringLiteral("SSCommand1"));
    auto *window = qobject_cast<LedgerReviewEdit *>(desk.windows().find(window::LedgerReviewEdit));
    QVERIFY(window);
    QVERIFY(!desk.windows().find(window::ReviewArchives));
    QCOMPARE(window->windowTitle(), QStringLiteral("Review Archived Ledgers"));
    // An archived year shows one range covering the whole year.
    QCOMPARE(texts(list(window, "List3")), QStringList{"01-01-2023 to 12-31-2023"});
    // Add, delete and the deposit button are all disabled for an archived year.
    for (const char *name : {"Command3D1", "Command3D3", "Label8"})
        QVERIFY(!control<QPushButton>(window, QLatin1String(name))->isEnabled());
    chooseFamily(window, desk.adams);
    QCOMPARE(list(window, "List4")->count(), 2); // the carried balance and the payment
    // The carried balance row is zero here, so only the 12 payment counts: -12.00.
    QCOMPARE(balanceText(window), QStringLiteral("-12.00"));

    doubleClick(list(window, "List4"), 1);
    // Editing is refused with a message naming the year, and no entry window opens.
    QCOMPARE(desk.prompter.texts(), QStringList{"The ledger of 2023 is archived and cannot be changed."});
    QVERIFY(!desk.entryWindow());
}

void LedgerWindowsTest::reportYearHandsOverToTheReportOptions()
{
    Desk desk;
    startYearLedgersAnew(desk.folder, 2023, QDate(2023, 1, 1));
    WindowRequest request;
    // The report-year use changes the archives window's title and label and lists years rather
    // than ledger files.
    request.use = ArchivesUse::YearlyFinancialStatement;
    WorkingWindow *archives = desk.windows().openModal(window::ReviewArchives, request);
    QCOMPARE(archives->windowTitle(), QStringLiteral("Choose report year"));
    QCOMPARE(control<QLabel>(archives, QStringLiteral("Label1"))->text(), QStringLiteral("Year"));
    QComboBox *years = control<QComboBox>(archives, QStringLiteral("Combo1"));
    QCOMPARE(years->count(), 2);
    // The current year is listed too, and chosen first; index 0 is 2023.
    QCOMPARE(years->currentText(), QStringLiteral("2024"));
    years->setCurrentIndex(0);
    click(archives, QStringLiteral("SSCommand1"));
    WorkingWindow *options = desk.windows().find(window::WeeklyReportOptions);
    QVERIFY(options);
    QCOMPARE(options->windowTitle(), QStringLiteral("Financial Statement"));
    // The chosen year reaches the report options window in its request.
    QCOMPARE(options->request().year, 2023);
    QCOMPARE(desk.session.report.reportTitle, QStringLiteral("Monthly Financial Statement"));
}

void LedgerWindowsTest::expenseLedgerTakesCreditsAndDebitsOfTheCenter()
{
    Desk desk;
    LedgerReviewEdit *window = desk.openLedger();
    // Option3D1_2 switches the ledger window to the expense book, which has no family: the family
    // list and deposit button are disabled.
    choose(window, "Option3D1_2");
    QVERIFY(!list(window, "List1")->isEnabled());
    QVERIFY(!control<QPushButton>(window, QStringLiteral("Label8"))->isEnabled());
    click(window, QStringLiteral("Command3D1"));
    Addtrans *entry = desk.entryWindow();
    // Expense entries open as credits; payments are not offered.
    QVERIFY(control<QRadioButton>(entry, QStringLiteral("Option3D1_1"))->isChecked());
    QVERIFY(!control<QRadioButton>(entry, QStringLiteral("Option3D1_0"))->isEnabled());
    choose(entry, "Option3D1_2");
    type(entry, QStringLiteral("MaskedEdit1_1"), QStringLiteral("Supplies"));
    type(entry, QStringLiteral("MaskedEdit1_2"), QStringLiteral("80"));
    click(entry, QStringLiteral("Command3D1"));
    QVERIFY(desk.prompter.texts().isEmpty());
    // Expense rows are stored under client id 0, and a debit of 80 is kept positive.
    const QList<LedgerRow> rows = desk.ledger(LedgerBook::Expenses).rows(0);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].clientId, 0);
    QCOMPARE(rows[0].amount, dollars("80"));
    QCOMPARE(list(window, "List4")->count(), 1);
    QCOMPARE(balanceText(window), QStringLiteral("80.00"));
    // Nothing reaches the family ledger.
    QVERIFY(desk.ledger().rows(desk.adams).isEmpty());
}

void LedgerWindowsTest::emptyFamilyListSaysWhyNothingWasSaved()
{
    Desk desk;
    LedgerReviewEdit *window = desk.openLedger();
    choose(window, "SSCheck1"); // no family is deactivated
    // With no family listed, there is none to save against.
    QCOMPARE(list(window, "List1")->count(), 0);
    click(window, QStringLiteral("Command3D1"));
    Addtrans *entry = desk.entryWindow();
    type(entry, QStringLiteral("MaskedEdit1_1"), QStringLiteral("Cash"));
    type(entry, QStringLiteral("MaskedEdit1_2"), QStringLiteral("10"));
    click(entry, QStringLiteral("Command3D1"));
    // The save is refused with a message and the entry window closes anyway.
    QCOMPARE(desk.prompter.texts(), QStringList{Addtrans::noFamilyMessage()});
    QVERIFY(!desk.entryWindow());
    QVERIFY(desk.ledger().rows(desk.adams).isEmpty());
    // Neither a family row nor a row under client id 0 was written.
    QVERIFY(desk.ledger().rows(0).isEmpty());
}

void LedgerWindowsTest::printingAsksForTheStatementOfTheRange()
{
    Desk desk;
    LedgerReviewEdit *window = desk.openLedger(desk.baker);
    // Option3D1_1 chooses the subsidy ledger.
    choose(window, "Option3D1_1");
    click(window, QStringLiteral("SSCommand1"));
    QCOMPARE(desk.session.report.reportFile, QStringLiteral("Statement.rpt"));
    QCOMPARE(desk.session.report.reportTitle, QStringLiteral("Subsidy Ledger Statements"));
    QCOMPARE(desk.session.report.reportSelection,
             QStringLiteral("{LedgerTable.ClientID}=%1 and {LedgerTable.Transdate} IN Date(2024,03,04) TO Date(2024,03,10)")
                 .arg(desk.baker));
    window->close();
    // Closing the window clears the selection it set.
    QVERIFY(desk.session.report.reportSelection.isEmpty());
}

void LedgerWindowsTest::chartOfAccountsAddsEditsAndDeletes()
{
    Desk desk;
    WorkingWindow *chart = desk.open(window::ChartofAccounts);
    QCOMPARE(chart->windowTitle(), QStringLiteral("Setup Chart of Accounts"));
    // Editing needs a chosen account, so Command2 starts disabled.
    QVERIFY(!control<QPushButton>(chart, QStringLiteral("Command2"))->isEnabled());
    click(chart, QStringLiteral("Command1"));
    WorkingWindow *account = desk.windows().find(window::AddChartofAccounts);
    QVERIFY(account);
    type(account, QStringLiteral("Text1_0"), QStringLiteral("bob's fund"));
    type(account, QStringLiteral("Text1_1"), QStringLiteral("4000"));
    // The apostrophe is refused with the quote-marks message.
    click(account, QStringLiteral("Command3D1"));
    type(account, QStringLiteral("Text1_0"), QStringLiteral("tuition income x"));
    // The name box capitalises each word and holds 15 characters: "Tuition Income " fills it, so
    // the x is dropped.
    QCOMPARE(control<QLineEdit>(account, QStringLiteral("Text1_0"))->text(), QStringLiteral("Tuition Income "));
    type(account, QStringLiteral("Text1_1"), QStringLiteral("0"));
    click(account, QStringLiteral("Command3D1"));
    // A number of 0 is refused for not being above zero; the two messages follow in the order
    // asked.
    QCOMPARE(desk.prompter.texts(), (QStringList{quoteMarksMessage(), ChartOfAccounts::numberNotAboveZeroMessage()}));
    type(account, QStringLiteral("Text1_1"), QStringLiteral("4000"));
    click(account, QStringLiteral("Command3D1"));
    QVERIFY(!desk.windows().find(window::AddChartofAccounts));
    // The name is kept without its trailing space.
    QCOMPARE(ChartOfAccounts(desk.folder).find(4000)->name, QStringLiteral("Tuition Income"));
    QCOMPARE(list(chart, "List1")->count(), 1);

    list(chart, "List1")->setCurrentRow(0);
    click(chart, QStringLiteral("Command2"));
    account = desk.windows().find(window::AddChartofAccounts);
    // On an edit the account number is fixed.
    QVERIFY(!control<QLineEdit>(account, QStringLiteral("Text1_1"))->isEnabled());
    type(account, QStringLiteral("Text1_0"), QStringLiteral("Tuition"));
    click(account, QStringLiteral("Command3D1"));
    QCOMPARE(ChartOfAccounts(desk.folder).accounts().size(), 1);
    // Renaming keeps one account, listed as its number, three spaces, then the name.
    QVERIFY(list(chart, "List1")->item(0)->text().startsWith(QLatin1String("4000   Tuition ")));

    list(chart, "List1")->setCurrentRow(0);
    click(chart, QStringLiteral("Command4"));
    // No answer was queued, and the account is removed after the question.
    QCOMPARE(desk.prompter.messages.last().title, QStringLiteral("Delete Account?"));
    QVERIFY(ChartOfAccounts(desk.folder).accounts().isEmpty());
    QCOMPARE(list(chart, "List1")->count(), 0);
}

void LedgerWindowsTest::entryWindowTakesAnAccountFromTheChart()
{
    Desk desk;
    // Two accounts stored before the entry window opens, so its chart list holds both.
    ChartOfAccounts(desk.folder).save(QStringLiteral("Tuition"), QStringLiteral("4000"));
    ChartOfAccounts(desk.folder).save(QStringLiteral("Fees"), QStringLiteral("4100"));
    LedgerReviewEdit *window = desk.openLedger();
    click(window, QStringLiteral("Command3D1"));
    Addtrans *entry = desk.entryWindow();
    QListWidget *accounts = list(entry, "List1");
    QVERIFY(!accounts->isVisible());
    // Command3D3 shows the chart list and its label turns to Hide.
    click(entry, QStringLiteral("Command3D3"));
    QVERIFY(accounts->isVisible());
    QCOMPARE(control<QPushButton>(entry, QStringLiteral("Command3D3"))->text(), QStringLiteral("&Hide Chart of Accounts"));
    QCOMPARE(accounts->count(), 2);
    doubleClick(accounts, 1);
    // A double click on the second account, Fees, puts its number into the account box.
    QCOMPARE(control<QLineEdit>(entry, QStringLiteral("MaskedEdit1_0"))->text(), QStringLiteral("4100"));
    click(entry, QStringLiteral("Command3D2"));
}

QTEST_MAIN(LedgerWindowsTest)
#include "tst_ledgerwindows.moc"
