/*
 * Tests the ledger rules with QtTest against a scratch data folder, using a fixed "today" of 5
 * March 2024. Each test builds a Folder, which sets up the year ledgers for 2023 and 2024. A
 * Folder can also add families, write raw rows that skip the ledger's rules, and read back the
 * receipts table. LedgerEntry objects then add, edit, remove and list rows. The tests check each
 * refusal text, the stored signs and accounts, the receipts and that every stored balance is the
 * running sum. The same executable also serves as the child of the concurrency test: main reads an
 * environment variable and either adds payments or runs the suite.
 */
#include "base/MoneyLimits.h"
#include "base/TextRules.h"
#include "ledger/ChartOfAccounts.h"
#include "ledger/LedgerArchives.h"
#include "ledger/LedgerEntry.h"
#include "ledger/LedgerImport.h"
#include "store/Database.h"
#include "store/FileLayout.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace ketora;

// A child process started by the concurrency test reads what to do from these variables.
static const char *const childFolderVariable = "KETORA_TEST_ENTRY_FOLDER";
// Both values must be set together: main treats a non-empty folder value as the sign that it runs
// as a child, and then parses this one as an ISO date to use as the child's today.
static const char *const childTodayVariable = "KETORA_TEST_ENTRY_TODAY";

// The rules of entering, correcting and removing ledger rows, as the ledger windows and
// `ketora-cli ledger` use them: refusals, split payments with their receipts, balances after
// edits and removals, archived years, the bank import and the chart of accounts.
class LedgerEntryTest : public QObject {
    Q_OBJECT

private:
    // A fixed date keeps every year rule steady whatever the clock says. Its year 2024 is why the
    // helpers below open Ledger24.MDB, and a year earlier is the archived 2023.
    static QDate today() { return QDate(2024, 3, 5); }

    // A TestFolder with the two year ledgers in place, plus shortcuts that every test starts from.
    // Each test makes its own, so no rows or receipts carry over between tests.
    struct Folder : TestFolder {
        Folder()
        {
            // Last year's ledger is set up first so the archive tests have a 2023 file to open.
            // Each call is given a range of one year.
            ensureYearLedgers(data, today().addYears(-1), today().addYears(-1));
            ensureYearLedgers(data, today(), today());
        }
        // Returns the id that the insert gives the new parent row, and the tests use it as the
        // ClientID of ledger rows. Calling it twice with different last names gives two families.
        qint64 addFamily(const QString &lastName = QStringLiteral("Adams"))
        {
            return Database::open(data, QStringLiteral("Clients.MDB"))
                .insert(QStringLiteral("Parents Information"),
                        {{QStringLiteral("Mother Last Name"), lastName}, {QStringLiteral("Mother First Name"), QStringLiteral("Ann")}});
        }
        // Every ledger made here sees the fixed today(), so a ledger for 2024 is the current one
        // and a ledger for 2023 is archived.
        LedgerEntry ledger(LedgerBook book = LedgerBook::Family, int year = today().year()) const
        {
            return LedgerEntry(data, book, year, today());
        }
        // Rows written as an outside program would, bypassing the ledger's rules.
        void addRawRow(qint64 clientId, const QString &type, const char *amount, const char *balance,
                       const QString &desc = QStringLiteral("Row"))
        {
            // Amount and Balance are stored exactly as given, so a test can plant a drifted
            // balance, a billing row or a card description that LedgerEntry::add would never
            // write. Rows always go to 2024's LedgerTable, dated today with account 0.
            Database::open(data, QStringLiteral("Ledger24.MDB"))
                .insert(QStringLiteral("LedgerTable"),
                        {{QStringLiteral("ClientID"), clientId}, {QStringLiteral("TransDate"), today()},
                         {QStringLiteral("TransType"), type}, {QStringLiteral("AcctCode"), 0},
                         {QStringLiteral("Desc"), desc}, {QStringLiteral("Amount"), QVariant::fromValue(dollars(amount))},
                         {QStringLiteral("Balance"), QVariant::fromValue(dollars(balance))}});
        }
        // Ordered by ReceiptNumber, so index i lines up with the i-th receipted payment in entry
        // order. Column 0 is the number, 1 the TransCount of the row it points at and 2 the note.
        QList<Row> receipts() const
        {
            return Database::open(data, QStringLiteral("Ledger24.MDB"))
                .select(QStringLiteral("SELECT ReceiptNumber, TransCount, Note FROM Receipts ORDER BY ReceiptNumber"));
        }
    };

    // The amount is typed positive, as a user would type it. The ledger is expected to store it
    // negative, and leaves both the split list and the receipt note empty.
    static NewTransaction payment(qint64 clientId, const char *amount, const QString &desc = QStringLiteral("Check 100"))
    {
        return {clientId, today(), transtype::payment, 0, desc, dollars(amount), {}, {}};
    }
    // Starts from zero and adds each amount in listed order. Every stored balance must equal the
    // sum so far. Example: amounts 100, -40, 15 need balances 100, 60, 75. An empty list passes.
    static void checkBalanceChain(const QList<LedgerRow> &rows)
    {
        Money running;
        for (const LedgerRow &row : rows) {
            running += row.amount;
            QCOMPARE(row.balance, running);
        }
    }

private Q_SLOTS:
    void refusals_data();
    void refusals();
    void newRowsKeepTheSignRulesAndGetReceipts();
    void splitPaymentRowsAndReceipts();
    void rowsAreListedByDateThenEntryOrder();
    void receiptNoteGoesToItsReceipt();
    void editKeepsAmountsAndRecomputesBalances();
    void editRefusals_data();
    void editRefusals();
    void onlyTheFamilysLastRowIsRemoved();
    void cardApprovedRowsCannotBeRemoved_data();
    void cardApprovedRowsCannotBeRemoved();
    void archivedYearRefusesEveryWrite();
    void expenseLedgerIsMadeOnFirstUse();
    void twoProcessesAddingPaymentsKeepTheChain();

    void csvRecords();
    void importAddsPaymentsWithReceipts();
    void importWithABadLineAddsNothing();
    void importRefusesDuplicates();
    void importOfManyLinesKeepsEachFamilysChain();
    void importLetsOtherDesksWriteWhileItChecks();
    void importRefusesLinesThatAreNotUtf8();
    void accountNumbersAreThoseTheChartCanHold();

    void archiveYears();
    void chartOfAccounts();
};

// Each row describes one transaction that must be refused. It gives the book, the kind, the
// description, the typed amount, the splits written as "description:amount", and the exact text of
// the refusal.
void LedgerEntryTest::refusals_data()
{
    QTest::addColumn<int>("book");
    QTest::addColumn<QString>("transType");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QStringList>("splits");
    QTest::addColumn<QString>("message");

    // The book travels through the table as an int and is cast back to LedgerBook in refusals().
    const int family = static_cast<int>(LedgerBook::Family);
    const QString p = transtype::payment;
    QTest::newRow("no description") << family << p << "" << "25" << QStringList() << LedgerEntry::descriptionMissingMessage();
    QTest::newRow("no amount") << family << p << "Cash" << "" << QStringList() << LedgerEntry::amountMissingMessage();
    // 0.004 is refused as a missing amount, not as a fraction of a cent the way 12.345 is below.
    QTest::newRow("amount 0") << family << transtype::debit << "Fee" << "0.004" << QStringList()
                              << LedgerEntry::amountMissingMessage();
    // The kind gives the sign: a minus typed is refused, never turned round.
    QTest::newRow("a payment typed negative") << family << p << "Cash" << "-5" << QStringList()
                                              << LedgerEntry::signedAmountMessage();
    QTest::newRow("a debit typed negative") << family << transtype::debit << "Fee" << "-25" << QStringList()
                                            << LedgerEntry::signedAmountMessage();
    // 31 characters, one past the limit named in the message.
    QTest::newRow("description too long") << family << p << QString(31, QLatin1Char('x')) << "5" << QStringList()
                                          << "A description holds at most 30 characters.";
    // The transaction's own description is empty in every split case: with splits, each line needs
    // its own description.
    QTest::newRow("split #1 without description") << family << p << "" << "50" << QStringList{":30", ":20"}
                                                  << LedgerEntry::splitDescriptionMissingMessage(1);
    // The middle line ":" has neither a description nor an amount and is passed over as empty. The
    // third line has 20 but no description, so the refusal names split #3 by its position, not by
    // a count of filled lines.
    QTest::newRow("split #3 without description") << family << p << "" << "50" << QStringList{"Tuition:30", ":", ":20"}
                                                  << "You MUST enter a pplit #3 description before saving.";
    QTest::newRow("splits short of the amount") << family << p << "" << "50" << QStringList{"Tuition:30", "Fee:15"}
                                                << LedgerEntry::splitTotalMessage();
    // Three empty lines add up to 0, not 50, so the total rule fails before any description rule.
    QTest::newRow("splits all empty") << family << p << "" << "50" << QStringList{":", ":", ":"}
                                      << LedgerEntry::splitTotalMessage();
    // 60 + (-10) is 50, so the total matches. Each line must still be above zero, and the refusal
    // names line #2.
    QTest::newRow("a split below 0 that balances the sum") << family << p << "" << "50" << QStringList{"Tuition:60", "Back:-10"}
                                                           << "The amount of split #2 MUST be greater than zero.";
    // The four lines add up to the amount of 4, so the refusal can only come from there being more
    // than three lines.
    QTest::newRow("four splits") << family << p << "" << "4" << QStringList{"A:1", "B:1", "C:1", "D:1"}
                                 << "A payment can be split over at most 3 lines.";
    QTest::newRow("a split credit") << family << transtype::credit << "" << "50" << QStringList{"A:50"}
                                    << "Only payments can be split.";
    // The expected text is whatever typedMoneyProblem gives for the value. That keeps this table
    // in step with the shared money rule, not with a copied sentence.
    QTest::newRow("a fraction of a cent") << family << p << "Cash" << "12.345" << QStringList()
                                          << *typedMoneyProblem(dollars("12.345"));
    QTest::newRow("above the typed maximum") << family << transtype::debit << "Fee" << "100000000" << QStringList()
                                             << *typedMoneyProblem(dollars("100000000"));
    // A tab in the main description is named under the field "Desc".
    QTest::newRow("a tab in the description") << family << p << "Cash\tbox" << "5" << QStringList()
                                              << *controlCharacterProblem(u"Cash\tbox", QStringLiteral("Desc"));
    const QString nul = QStringLiteral("Tui") + QChar(0) + QStringLiteral("tion");
    // In a split's description the field is named "Desc 1" after the split's position. The NUL
    // sits inside the text, so the QString keeps it.
    QTest::newRow("a NUL in a split's description") << family << p << "" << "50" << QStringList{nul + ":50"}
                                                    << *controlCharacterProblem(nul, QStringLiteral("Desc 1"));
    // 49.995 + 0.005 is exactly 50. The refusal is for the first line's fraction of a cent, not
    // for the total.
    QTest::newRow("a split with a fraction of a cent") << family << p << "" << "50" << QStringList{"A:49.995", "B:0.005"}
                                                       << *typedMoneyProblem(dollars("49.995"));
    QTest::newRow("a payment on the expense ledger") << static_cast<int>(LedgerBook::Expenses) << p << "Rent" << "900"
                                                     << QStringList() << "Payments cannot be entered on the expense ledger.";
}

// Runs one data row three ways. checkNew must return the exact text, add must throw Refusal, and
// afterwards neither ledger rows nor receipts may have been written.
void LedgerEntryTest::refusals()
{
    QFETCH(int, book);
    QFETCH(QString, transType);
    QFETCH(QString, desc);
    QFETCH(QString, amount);
    QFETCH(QStringList, splits);
    QFETCH(QString, message);
    Folder folder;
    const qint64 family = folder.addFamily();
    LedgerEntry ledger = folder.ledger(static_cast<LedgerBook>(book));
    // The typed text goes through Money::parse, so an empty amount reaches the ledger as whatever
    // parse makes of "", and the ledger decides.
    NewTransaction transaction{family, today(), transType, 0, desc, Money::parse(amount), {}, {}};
    for (const QString &split : splits) {
        const QStringList parts = split.split(QLatin1Char(':'));
        // parts[1] exists for every row because each split in the table holds a colon, and ":"
        // splits into two empty parts.
        transaction.splits.append({0, parts[0], Money::parse(parts[1])});
    }
    const std::optional<Refusal> refusal = ledger.checkNew(transaction);
    QVERIFY(refusal);
    QCOMPARE(refusal->text(), message);
    QVERIFY_THROWS_EXCEPTION(Refusal, ledger.add(transaction));
    QVERIFY(ledger.rows(family).size() <= 1); // at most its starting balance
    QVERIFY(folder.receipts().isEmpty());
}

// Each case adds one row with account 7 and checks the stored sign, the new balance and whether a
// receipt came with it. Only the payment gets one.
void LedgerEntryTest::newRowsKeepTheSignRulesAndGetReceipts()
{
    Folder folder;
    const qint64 family = folder.addFamily();
    LedgerEntry ledger = folder.ledger();
    struct Case {
        QString type;
        const char *typed;
        const char *stored;
        bool receipt;
    };
    // Running balance: 100, then 100 - 25 = 75, then 75 + 25 = 100, then 100 - 12.34 = 87.66,
    // which the balance check after the loop expects.
    const QList<Case> cases = {
        {transtype::debit, "100", "100.00", false},
        {transtype::payment, "25", "-25.00", true}, // a payment typed positive is stored negative
        {transtype::debit, "25", "25.00", false},
        {transtype::credit, "12.34", "-12.34", false},
    };
    Money balance;
    for (const Case &c : cases) {
        const QList<AddedRow> added = ledger.add({family, today(), c.type, 7, QStringLiteral("Row"), dollars(c.typed), {}, {}});
        QCOMPARE(added.size(), 1);
        balance += dollars(c.stored);
        QCOMPARE(added[0].row.amount, dollars(c.stored));
        QCOMPARE(added[0].row.balance, balance);
        QCOMPARE(added[0].row.acctCode, 7);
        QCOMPARE(added[0].receiptNumber.has_value(), c.receipt);
    }
    QCOMPARE(ledger.balance(family), dollars("87.66"));
    // A subsidy payment has no receipt: receipts are the parents'.
    LedgerEntry subsidy = folder.ledger(LedgerBook::Subsidy);
    // The subsidy payment is added with no refusal but gets no receipt. The receipts table still
    // holds only the one family payment from above.
    QVERIFY(!subsidy.add(payment(family, "10")).first().receiptNumber);
    QCOMPARE(folder.receipts().size(), 1);
}

// 30 + 20 + 0 for 50: two payment rows with consecutive numbers, balances after each, and a
// receipt pointing at each row, the empty line left out.
void LedgerEntryTest::splitPaymentRowsAndReceipts()
{
    // The family starts owing 100, so the 30 split brings the balance to 70 and the 20 split to
    // 50.
    Folder folder;
    const qint64 family = folder.addFamily();
    LedgerEntry ledger = folder.ledger();
    ledger.add({family, today(), transtype::debit, 0, QStringLiteral("Tuition"), dollars("100"), {}, {}});
    NewTransaction split = payment(family, "50", QString());
    // The third line is 0 with no description. It is left out rather than refused, so two rows and
    // two receipts come back.
    split.splits = {{4000, QStringLiteral("Tuition"), dollars("30")}, {4100, QStringLiteral("Fees"), dollars("20")},
                    {0, QString(), dollars("0")}};
    const QList<AddedRow> added = ledger.add(split);
    QCOMPARE(added.size(), 2);
    QCOMPARE(added[0].row.balance, dollars("70"));
    QCOMPARE(added[1].row.balance, dollars("50"));
    QCOMPARE(added[0].row.acctCode, 4000);
    QCOMPARE(added[1].row.desc, QStringLiteral("Fees"));
    // splitLine is 1-based, so the second added row reports 2.
    QCOMPARE(added[1].splitLine, 2);
    // The lines get consecutive TransCounts, so nothing else can be numbered between them.
    QCOMPARE(added[1].row.transCount, added[0].row.transCount + 1);
    const QList<Row> receipts = folder.receipts();
    QCOMPARE(receipts.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Receipts are numbered in the same order as the rows they point at.
        QCOMPARE(receipts[i].integer(0), *added[i].receiptNumber);
        QCOMPARE(receipts[i].integer(1), added[i].row.transCount);
    }

    // Cents are compared exactly: 0.10 + 0.20 is 0.30, as no binary fraction would have it.
    NewTransaction cents = payment(family, "0.30", QString());
    cents.splits = {{0, QStringLiteral("A"), dollars("0.10")}, {0, QStringLiteral("B"), dollars("0.20")}};
    QVERIFY(!ledger.checkNew(cents));
    // 50 - 0.10 - 0.20 leaves 49.70 on the last split row.
    QCOMPARE(ledger.add(cents).last().row.balance, dollars("49.70"));
    checkBalanceChain(ledger.rows(family));
}

// A payment typed before the billing of an earlier week is listed after it.
void LedgerEntryTest::rowsAreListedByDateThenEntryOrder()
{
    // The payment is entered first, dated today. The two rows entered after it carry an earlier
    // date.
    Folder folder;
    const qint64 family = folder.addFamily();
    LedgerEntry ledger = folder.ledger();
    ledger.add(payment(family, "40"));
    // today() minus four days is 1 March 2024, earlier than the payment's date.
    const QDate monday = today().addDays(-4);
    ledger.add({family, monday, transtype::debit, 0, QStringLiteral("Week"), dollars("100"), {}, {}});
    ledger.add({family, monday, transtype::credit, 0, QStringLiteral("Sibling"), dollars("10"), {}, {}});
    QStringList listed;
    for (const LedgerRow &row : ledger.rows(family))
        listed.append(row.desc);
    // The two earlier-dated rows come first, in the order they were entered, and the payment comes
    // last.
    QCOMPARE(listed, (QStringList{QStringLiteral("Week"), QStringLiteral("Sibling"), QStringLiteral("Check 100")}));
    // 100 - 10 - 40.
    QCOMPARE(ledger.balance(family), dollars("50"));
}

void LedgerEntryTest::receiptNoteGoesToItsReceipt()
{
    // Two families, so the two receipts are told apart by number, not by family.
    Folder folder;
    const QList<qint64> families = {folder.addFamily(), folder.addFamily(QStringLiteral("Baker"))};
    LedgerEntry ledger = folder.ledger();
    const qint64 first = *ledger.add(payment(families[0], "10")).first().receiptNumber;
    NewTransaction noted = payment(families[1], "20");
    noted.receiptNote = QStringLiteral("Thank you");
    const qint64 second = *ledger.add(noted).first().receiptNumber;
    // The first payment was added with no note, so this sets one afterwards.
    ledger.setReceiptNote(first, QStringLiteral("For March"));
    ledger.setReceiptNote(second, QString()); // an empty note changes nothing
    const QList<Row> receipts = folder.receipts();
    QCOMPARE(receipts[0].text(2), QStringLiteral("For March"));
    QCOMPARE(receipts[1].text(2), QStringLiteral("Thank you"));

    // A receipt note on anything but a payment is refused. A credit gets no receipt for the note
    // to go to.
    NewTransaction creditWithNote{families[0], today(), transtype::credit, 0, QStringLiteral("Credit"), dollars("5"), {},
                                  QStringLiteral("Note")};
    QVERIFY(ledger.checkNew(creditWithNote));
}

// An edit changes kind, account and description; the amount stays, and every stored
// balance of the family is the running sum again afterwards, whatever was stored before.
void LedgerEntryTest::editKeepsAmountsAndRecomputesBalances()
{
    // Raw rows plant a balance chain that add() would never produce. The middle balance 999.99 is
    // wrong on purpose, and the last 0 is wrong too. The edit must rewrite both.
    Folder folder;
    const qint64 family = folder.addFamily();
    folder.addRawRow(family, transtype::debit, "100", "100", startingBalanceText);
    folder.addRawRow(family, transtype::payment, "-40", "999.99"); // a drifted balance
    folder.addRawRow(family, transtype::debit, "15", "0");
    LedgerEntry ledger = folder.ledger();
    // Rows are listed by date, then entry order, and all three share today's date, so index 1 is
    // the -40 payment.
    const qint64 paymentRow = ledger.rows(family)[1].transCount;
    const LedgerRow edited = ledger.edit(paymentRow, {transtype::credit, 4200, QStringLiteral("Refund Credit")});
    QCOMPARE(edited.transType, transtype::credit);
    QCOMPARE(edited.acctCode, 4200);
    QCOMPARE(edited.desc, QStringLiteral("Refund Credit"));
    QCOMPARE(edited.amount, dollars("-40"));
    const QList<LedgerRow> rows = ledger.rows(family);
    checkBalanceChain(rows);
    // After the edit: 100, 100 - 40 = 60, 60 + 15 = 75.
    QCOMPARE(rows.last().balance, dollars("75"));
}

// Each row plants one raw row with a kind and a description, tries to change them to newType and
// newDesc, and gives the expected refusal.
void LedgerEntryTest::editRefusals_data()
{
    QTest::addColumn<QString>("transType");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("newType");
    QTest::addColumn<QString>("newDesc");
    QTest::addColumn<QString>("message");
    // A billing row, kind B, cannot be edited, whatever the new values.
    QTest::newRow("billing row") << "B" << "W/E: 03-08" << "B" << "Week" << LedgerEntry::billingRowMessage();
    QTest::newRow("deleted row") << "P" << "Deleted" << "P" << "Check" << LedgerEntry::deletedRowMessage();
    QTest::newRow("debit to credit") << "D" << "Fee" << "C" << "Fee"
                                     << "Only a payment can become a credit, or a credit a payment.";
    QTest::newRow("payment to debit") << "P" << "Check" << "D" << "Check"
                                      << "Only a payment can become a credit, or a credit a payment.";
    // A payment described with CC or CA cannot change its description or its kind. The next row
    // checks the kind.
    QTest::newRow("card description") << "P" << "CC 1234" << "P" << "Cash"
                                      << "This transaction was approved by X-Charge: its description and kind cannot be changed.";
    QTest::newRow("card payment to credit") << "P" << "CA 5678" << "C" << "CA 5678"
                                            << "This transaction was approved by X-Charge: its description and kind cannot be changed.";
    QTest::newRow("no description") << "C" << "Credit" << "C" << "" << LedgerEntry::descriptionMissingMessage();
}

// The planted row is the family's only row. After the refusal, its description and kind must read
// back unchanged.
void LedgerEntryTest::editRefusals()
{
    QFETCH(QString, transType);
    QFETCH(QString, desc);
    QFETCH(QString, newType);
    QFETCH(QString, newDesc);
    QFETCH(QString, message);
    Folder folder;
    const qint64 family = folder.addFamily();
    // Debit and billing rows are stored positive and the others negative, matching the sign add()
    // would give. The balance stays 10 either way because no test here checks the chain.
    folder.addRawRow(family, transType, transType == QLatin1String("D") || transType == QLatin1String("B") ? "10" : "-10",
                     "10", desc);
    LedgerEntry ledger = folder.ledger();
    const LedgerRow row = ledger.rows(family).last();
    try {
        ledger.edit(row.transCount, {newType, 0, newDesc});
        QFAIL("the change was stored");
    } catch (const Refusal &refused) {
        QCOMPARE(refused.text(), message);
    }
    QCOMPARE(ledger.rows(family).last().desc, desc);
    QCOMPARE(ledger.rows(family).last().transType, transType);
}

// Rows of 100 (starting balance), -40 and 15 on the family, another family's row in between:
// only the family's last row by TransCount can go, and it stays as "Deleted" with amount 0.
void LedgerEntryTest::onlyTheFamilysLastRowIsRemoved()
{
    // Two families share the ledger, so "last row" has to be judged per family and not over the
    // whole table.
    Folder folder;
    const qint64 family = folder.addFamily();
    const qint64 other = folder.addFamily(QStringLiteral("Baker"));
    LedgerEntry ledger = folder.ledger();
    ledger.add({family, today(), transtype::debit, 0, QStringLiteral("Opening"), dollars("100"), {}, {}});
    const qint64 paid = ledger.add(payment(family, "40")).first().row.transCount;
    ledger.add({other, today(), transtype::debit, 0, QStringLiteral("Fee"), dollars("5"), {}, {}});
    // The other family's fee came after the payment, yet the payment is still this family's last
    // row and may go.
    QVERIFY(!ledger.checkRemove(family, paid)); // the family's last row, whatever others came after
    const qint64 fee = ledger.add({family, today(), transtype::debit, 0, QStringLiteral("Fee"), dollars("15"), {}, {}})
                           .first().row.transCount;
    QCOMPARE(ledger.checkRemove(family, paid)->text(), LedgerEntry::notDeletableMessage());
    QVERIFY_THROWS_EXCEPTION(Refusal, ledger.remove(family, paid));

    const LedgerRow removed = ledger.remove(family, fee);
    QCOMPARE(removed.desc, QStringLiteral("Deleted"));
    QVERIFY(removed.amount.isZero());
    // The row stays in place with amount 0, so the family's balance returns to 100 - 40 = 60.
    QCOMPARE(removed.balance, dollars("60"));
    QCOMPARE(ledger.balance(family), dollars("60"));
    // The removed row is now the last: it cannot be removed again, and the one before it
    // stays where it is.
    QCOMPARE(ledger.checkRemove(family, fee)->text(), LedgerEntry::notDeletableMessage());
    // After the removal, the row marked Deleted is the family's last row, so the payment before it
    // can no longer be removed either.
    QCOMPARE(ledger.checkRemove(family, paid)->text(), LedgerEntry::notDeletableMessage());
    checkBalanceChain(ledger.rows(family));
    // The other family's fee of 5 is untouched.
    QCOMPARE(ledger.balance(other), dollars("5"));

    // A billing row is never removed here.
    folder.addRawRow(other, transtype::billing, "80", "85");
    // A raw billing row of 80 becomes the other family's last row. It is refused even so, because
    // it is a billing row.
    QCOMPARE(ledger.checkRemove(other, ledger.lastRow(other)->transCount)->text(), LedgerEntry::notDeletableMessage());
}

// Each row plants one raw row and says whether isCardApproved must be true for it. The expected
// removal refusal follows the same flag.
void LedgerEntryTest::cardApprovedRowsCannotBeRemoved_data()
{
    QTest::addColumn<QString>("transType");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<bool>("approved");
    QTest::newRow("card") << "P" << "CC Visa 1234" << true;
    QTest::newRow("approval code") << "P" << "App 123456 " << true;
    QTest::newRow("checking account") << "P" << "CA 5678 " << true;
    // A debit whose description starts with CC counts as card-approved, as a payment does.
    QTest::newRow("card debit") << "D" << "CC fee" << true;
    QTest::newRow("plain check") << "P" << "Check 1001" << false;
    // A credit with the same CC prefix is not approved, so the kind matters as well as the text.
    QTest::newRow("card credit") << "C" << "CC refund" << false;
}

void LedgerEntryTest::cardApprovedRowsCannotBeRemoved()
{
    QFETCH(QString, transType);
    QFETCH(QString, desc);
    QFETCH(bool, approved);
    Folder folder;
    const qint64 family = folder.addFamily();
    // Debits are stored positive and the rest negative. Amount and balance are equal because this
    // is the family's only row.
    folder.addRawRow(family, transType, transType == QLatin1String("D") ? "20" : "-20",
                     transType == QLatin1String("D") ? "20" : "-20", desc);
    LedgerEntry ledger = folder.ledger();
    const LedgerRow row = *ledger.lastRow(family);
    QCOMPARE(isCardApproved(row), approved);
    const std::optional<Refusal> refusal = ledger.checkRemove(family, row.transCount);
    // The row is the family's last and not a billing row, so card approval is the only thing left
    // that can refuse its removal.
    QCOMPARE(refusal.has_value(), approved);
    if (approved)
        QCOMPARE(refusal->text(), LedgerEntry::cardApprovedMessage());
}

void LedgerEntryTest::archivedYearRefusesEveryWrite()
{
    Folder folder;
    const qint64 family = folder.addFamily();
    {
        // Rows of last year, written while it was the current one.
        LedgerEntry lastYear(folder.data, LedgerBook::Family, 2023, QDate(2023, 6, 1));
        NewTransaction paid = payment(family, "10");
        paid.date = QDate(2023, 6, 1);
        lastYear.add(paid);
    }
    // The same year opened with the 2024 today() is now in the past and must be read-only.
    LedgerEntry archive = folder.ledger(LedgerBook::Family, 2023);
    QVERIFY(archive.isArchived());
    const LedgerRow row = *archive.lastRow(family);
    const QString message = QStringLiteral("The ledger of 2023 is archived and cannot be changed.");
    NewTransaction paid = payment(family, "5");
    // The date lies within 2023, so the only reason left to refuse it is the archive.
    paid.date = QDate(2023, 12, 30);
    QCOMPARE(archive.checkNew(paid)->text(), message);
    QCOMPARE(archive.checkEdit(row)->text(), message);
    QCOMPARE(archive.checkRemove(family, row.transCount)->text(), message);
    QVERIFY_THROWS_EXCEPTION(Refusal, archive.add(paid));
    QVERIFY_THROWS_EXCEPTION(Refusal, archive.edit(row.transCount, {transtype::credit, 0, QStringLiteral("X")}));
    QVERIFY_THROWS_EXCEPTION(Refusal, archive.remove(family, row.transCount));
    // Receipt notes are refused too, even for a receipt number chosen without a lookup.
    QVERIFY_THROWS_EXCEPTION(Refusal, archive.setReceiptNote(1, QStringLiteral("Note")));
    // The row written in 2023 is still the only one, so no refused write left anything behind.
    QCOMPARE(archive.rows(family).size(), 1);

    // This year's ledger takes only this year's dates.
    QCOMPARE(folder.ledger().checkNew(paid)->text(), QStringLiteral("Only dates in 2024 can be entered in this ledger."));
}

void LedgerEntryTest::expenseLedgerIsMadeOnFirstUse()
{
    Folder folder;
    // The expense table is not part of a fresh year ledger. It only appears once something is
    // written to it.
    QVERIFY(!Database::open(folder.data, QStringLiteral("Ledger24.MDB")).hasTable(QStringLiteral("ExpenseTable")));
    // Reading an archived expense ledger gives no rows, and the check after this line shows the
    // table was not created there.
    QVERIFY(folder.ledger(LedgerBook::Expenses, 2023).rows(0).isEmpty()); // an archive is only read
    QVERIFY(!Database::open(folder.data, QStringLiteral("Ledger23.MDB")).hasTable(QStringLiteral("ExpenseTable")));
    LedgerEntry expenses = folder.ledger(LedgerBook::Expenses);
    // The client id 99 is passed, but the expense book files every row under client 0, as rows(0)
    // shows below.
    expenses.add({99, today(), transtype::debit, 5100, QStringLiteral("Supplies"), dollars("80"), {}, {}});
    // The credit of 30 is stored as -30, so the balance is 80 - 30 = 50.
    expenses.add({99, today(), transtype::credit, 0, QStringLiteral("Return"), dollars("30"), {}, {}});
    const QList<LedgerRow> rows = expenses.rows(0);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].clientId, 0);
    QCOMPARE(rows[1].amount, dollars("-30"));
    QCOMPARE(expenses.balance(0), dollars("50"));
    QVERIFY(folder.receipts().isEmpty());
    // Client 99 got nothing in the family book, so the expense rows went only to the expense
    // table.
    QVERIFY(folder.ledger().rows(99).isEmpty());
}

void LedgerEntryTest::twoProcessesAddingPaymentsKeepTheChain()
{
    Folder folder;
    const qint64 family = folder.addFamily();
    // The family starts owing 1000, so the final balance shows whether every child payment was
    // counted once.
    folder.ledger().add({family, today(), transtype::debit, 0, QStringLiteral("Tuition"), dollars("1000"), {}, {}});
    QList<QProcess *> children;
    for (int i = 0; i < 2; ++i) {
        // Both children are started before either is awaited, so their writes can overlap on the
        // same ledger file.
        auto *process = new QProcess(this);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(childFolderVariable), folder.data.path());
        environment.insert(QLatin1String(childTodayVariable), today().toString(Qt::ISODate));
        process->setProcessEnvironment(environment);
        // The child is this same test executable. The environment, not the arguments, makes main
        // run addPayments in place of the suite.
        process->start(QCoreApplication::applicationFilePath(), {});
        children.append(process);
    }
    for (QProcess *process : children) {
        // Up to two minutes per child, and a non-zero exit shows the child's stderr in the
        // failure.
        QVERIFY(process->waitForFinished(120000));
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
    }
    const QList<LedgerRow> rows = folder.ledger().rows(family);
    // Each child writes 60 single rows plus 60 two-line splits, which is 180 rows. Two children
    // make 360, plus the tuition row. The children write to client 1, so the count only holds when
    // addFamily gave this family id 1.
    QCOMPARE(rows.size(), 1 + 2 * 60 * 3);
    checkBalanceChain(rows);
    // Each child pays 60 × (3.25 + 6.50) = 60 × 9.75. Both together pay 120 × 9.75 = 1170, so the
    // last balance is 1000 - 1170 = -170.
    QCOMPARE(rows.last().balance, dollars("1000") - dollars("9.75").times(120));
    // Every receipt points at a payment row of its own.
    QSet<qint64> payments;
    for (const LedgerRow &row : rows) {
        if (row.transType == transtype::payment)
            payments.insert(row.transCount);
    }
    QSet<qint64> receipted;
    for (const Row &receipt : folder.receipts())
        receipted.insert(receipt.integer(1));
    // Set equality means no payment row lacks a receipt and no receipt points at a non-payment
    // row. With 360 payment rows, a repeated TransCount would shrink one side and fail the check.
    QCOMPARE(receipted, payments);
}

void LedgerEntryTest::csvRecords()
{
    QList<ImportProblem> problems;
    const QList<CsvRecord> records = readCsv(
        QStringLiteral("\xFEFF" "family,date,amount,description,check\r\n"
                       "1,03/01/2024,\"1,250.00\",\"Tuition, \"\"March\"\"\",\r\n"
                       "\r\n"
                       "2,03/02/2024,10,\"Two\nlines\",55\n"
                       "3,03/03/2024,5,bad\"quote,\n"
                       "4,03/04/2024,5,\"closed\"x,\n"
                       "5,03/05/2024,5,last,77"),
        problems);
    QCOMPARE(records.size(), 4);
    QCOMPARE(records[0].fields.join(QLatin1Char('|')), QStringLiteral("family|date|amount|description|check"));
    QCOMPARE(records[1].lineNumber, 2);
    // The quoted "1,250.00" keeps its comma, doubled quotes become one, and the trailing empty
    // field is kept, so every record has five fields.
    QCOMPARE(records[1].fields, (QStringList{"1", "03/01/2024", "1,250.00", "Tuition, \"March\"", ""}));
    // A record is numbered by the line it starts on, even when a quoted newline carries it onto
    // the next line.
    QCOMPARE(records[2].lineNumber, 4);
    QCOMPARE(records[2].fields[3], QStringLiteral("Two\nlines"));
    QCOMPARE(records[3].lineNumber, 8);
    QCOMPARE(records[3].fields[4], QStringLiteral("77"));
    QCOMPARE(problems.size(), 2);
    QCOMPARE(problems[0].lineNumber, 6);
    QCOMPARE(problems[1].lineNumber, 7);
}

void LedgerEntryTest::importAddsPaymentsWithReceipts()
{
    Folder folder;
    const qint64 adams = folder.addFamily();
    const qint64 baker = folder.addFamily(QStringLiteral("Baker"));
    // The family column holds the ids from addFamily. An empty description with a check number
    // becomes "Check <number>", as the next assertions show.
    const QString csv = QStringLiteral("family,date,amount,description,check\n"
                                       "%1,03/01/2024,125.50,,1001\n"
                                       "%2,03/02/2024,\"1,000.00\",Bank transfer,\n"
                                       "%1,03/04/2024,20,,1002\n")
                            .arg(adams)
                            .arg(baker);
    const ImportResult result = importPayments(folder.data, csv, today());
    QVERIFY(result.problems.isEmpty());
    QCOMPARE(result.added.size(), 3);
    QCOMPARE(result.added[0].row.desc, QStringLiteral("Check 1001"));
    QCOMPARE(result.added[0].row.transDate, QDate(2024, 3, 1));
    // The line typed as "1,000.00" is read through its quoted thousands separator and stored
    // negative as a payment.
    QCOMPARE(result.added[1].row.amount, dollars("-1000"));
    const QList<LedgerRow> rows = folder.ledger().rows(adams);
    // Adams pays 125.50 + 20 = 145.50 from a zero start.
    QCOMPARE(rows.last().balance, dollars("-145.50"));
    checkBalanceChain(rows);
    QCOMPARE(folder.receipts().size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(folder.receipts()[i].integer(1), result.added[i].row.transCount);
}

void LedgerEntryTest::importWithABadLineAddsNothing()
{
    Folder folder;
    const qint64 family = folder.addFamily();
    const QString csv = QStringLiteral("family,date,amount,description,check\n"
                                       "%1,03/01/2024,10,Good,\n"
                                       "%1,3/1/2024,10,Short date,\n"
                                       "%1,03/01/2024,-10,Negative,\n"
                                       "%1,03/01/2024,10.005,Fraction,\n"
                                       "777,03/01/2024,10,Nobody,\n"
                                       "%1,12/31/2023,10,Last year,\n"
                                       "%1,03/01/2024,10,,\n"
                                       "%1,03/01/2024,10,Too,many,fields\n")
                            .arg(family);
    const ImportResult result = importPayments(folder.data, csv, today());
    QVERIFY(result.added.isEmpty());
    QList<int> lines;
    for (const ImportProblem &problem : result.problems)
        lines.append(problem.lineNumber);
    QCOMPARE(lines, (QList<int>{3, 4, 5, 6, 7, 8, 9}));
    // Each message starts with "line N: " followed by the same text the ledger itself would give.
    QVERIFY(result.problems[0].message.startsWith(QLatin1String("line 3: ")));
    QCOMPARE(result.problems[4].message, QStringLiteral("line 7: Only dates in 2024 can be entered in this ledger."));
    QCOMPARE(result.problems[5].message, QStringLiteral("line 8: ") + LedgerEntry::descriptionMissingMessage());
    QVERIFY(folder.ledger().rows(family).isEmpty());
    QVERIFY(folder.receipts().isEmpty());

    QCOMPARE(importPayments(folder.data, QStringLiteral("client,date\n1,2\n"), today()).problems.first().lineNumber, 1);
}

void LedgerEntryTest::importRefusesDuplicates()
{
    Folder folder;
    const qint64 family = folder.addFamily();
    const QString csv = QStringLiteral("family,date,amount,description,check\n%1,03/01/2024,40,,2001\n").arg(family);
    QCOMPARE(importPayments(folder.data, csv, today()).added.size(), 1);
    const ImportResult again = importPayments(folder.data, csv, today());
    QVERIFY(again.added.isEmpty());
    QCOMPARE(again.problems.size(), 1);
    QVERIFY(again.problems[0].duplicate);
    QCOMPARE(again.problems[0].lineNumber, 2);
    QCOMPARE(folder.ledger().balance(family), dollars("-40"));

    // A line repeating an earlier line of the same file is a duplicate too, and a file with a
    // duplicate adds nothing at all.
    const QString twice = QStringLiteral("family,date,amount,description,check\n"
                                         "%1,03/02/2024,15,Cash,\n%1,03/02/2024,15,Cash,\n").arg(family);
    const ImportResult repeated = importPayments(folder.data, twice, today());
    QCOMPARE(repeated.problems.size(), 1);
    // The second of two equal lines in one file is the duplicate. The file adds nothing, so the
    // family keeps its single row.
    QCOMPARE(repeated.problems[0].lineNumber, 3);
    QCOMPARE(folder.ledger().rows(family).size(), 1);

    // section(..., 1) drops the header of twice, so the file is the 40 line followed by two 15
    // lines. With duplicates allowed, all three are added, even though the 40 line is already in
    // the ledger.
    QCOMPARE(importPayments(folder.data, csv + twice.section(QLatin1Char('\n'), 1), today(),
                            LedgerEntry::Duplicates::Allowed)
                 .added.size(),
             3);
    // -40 from the first import, then -40 - 15 - 15 more, gives -110.
    QCOMPARE(folder.ledger().balance(family), dollars("-110"));
}

// A batch of many lines is written many rows to a statement: each family's balances still
// follow its rows, starting from what it owed, and each receipt points at its own payment.
void LedgerEntryTest::importOfManyLinesKeepsEachFamilysChain()
{
    Folder folder;
    const QList<qint64> families{folder.addFamily(), folder.addFamily(QStringLiteral("Baker")),
                                 folder.addFamily(QStringLiteral("Clark"))};
    // Baker starts owing 500 from January, so one family's chain does not start at zero.
    folder.ledger().add({families[1], QDate(2024, 1, 2), transtype::debit, 0, QStringLiteral("Tuition"), dollars("500"), {}, {}});
    QString csv = importHeader + QLatin1Char('\n');
    for (int line = 0; line < 1000; ++line)
        csv += QStringLiteral("%1,03/01/2024,%2.%3,,%4\n").arg(families[line % 3]).arg(1 + line % 7).arg(line % 100, 2, 10, QLatin1Char('0')).arg(line);
    const ImportResult result = importPayments(folder.data, csv, today());
    QVERIFY(result.problems.isEmpty());
    QCOMPARE(result.added.size(), 1000);
    // 999 mod 3 is 0, so the last line belongs to families[0], and its empty description becomes
    // "Check 999".
    QCOMPARE(result.added[999].row.desc, QStringLiteral("Check 999"));
    QCOMPARE(result.added[999].row.clientId, families[0]);
    Money paid;
    for (const qint64 family : families) {
        const QList<LedgerRow> rows = folder.ledger().rows(family);
        checkBalanceChain(rows);
        for (const LedgerRow &row : rows)
            paid += row.transType == transtype::payment ? row.amount : Money();
    }
    // Baker's tuition dated 2 January lists before the March payments, so his first balance is
    // still 500.
    QCOMPARE(folder.ledger().rows(families[1]).first().balance, dollars("500"));
    Money imported;
    for (const AddedRow &added : result.added)
        imported += added.row.amount;
    // The payments found across the three families add up to exactly what the import reports, so
    // none is lost or counted twice.
    QCOMPARE(paid, imported);
    const QList<Row> receipts = folder.receipts();
    QCOMPARE(receipts.size(), 1000);
    for (int i = 0; i < 1000; ++i) {
        QCOMPARE(receipts[i].integer(0), *result.added[i].receiptNumber);
        QCOMPARE(receipts[i].integer(1), result.added[i].row.transCount);
    }
}

// The file is read and checked with no lock held, so another desk writes meanwhile; the
// balances and the duplicate rule then start from what that desk wrote.
void LedgerEntryTest::importLetsOtherDesksWriteWhileItChecks()
{
    Folder folder;
    const qint64 family = folder.addFamily();
    const QString csv = importHeader + QStringLiteral("\n%1,03/01/2024,40,,2001\n%1,03/02/2024,15,Cash,\n").arg(family);
    bool wroteMeanwhile = false;
    // importPayments runs this callback after it has checked the file and before it writes. Here
    // it adds a debit of 100 dated 1 February, earlier than both import lines.
    const auto otherDesk = [&] {
        LedgerEntry other(folder.data, LedgerBook::Family, today().year(), today());
        other.add({family, QDate(2024, 2, 1), transtype::debit, 0, QStringLiteral("Tuition"), dollars("100"), {}, {}});
        wroteMeanwhile = true;
    };
    const ImportResult result = importPayments(folder.data, csv, today(), LedgerEntry::Duplicates::Refused, otherDesk);
    QVERIFY(wroteMeanwhile);
    QVERIFY(result.problems.isEmpty());
    const QList<LedgerRow> rows = folder.ledger().rows(family);
    QCOMPARE(rows.size(), 3);
    // The rows list as 100 on 1 February, then -40 and -15, so the last balance is 100 - 55 = 45.
    QCOMPARE(rows.last().balance, dollars("45"));
    checkBalanceChain(rows);

    // The same payment written by another desk between the check and the write is found.
    const QString again = importHeader + QStringLiteral("\n%1,03/03/2024,25,Cash,\n").arg(family);
    // This writes the same family, date, kind, description and amount as the single import line,
    // after the file has been checked.
    const auto samePayment = [&] {
        LedgerEntry(folder.data, LedgerBook::Family, today().year(), today())
            .add({family, QDate(2024, 3, 3), transtype::payment, 0, QStringLiteral("Cash"), dollars("25"), {}, {}});
    };
    const ImportResult refused = importPayments(folder.data, again, today(), LedgerEntry::Duplicates::Refused, samePayment);
    QCOMPARE(refused.problems.size(), 1);
    QVERIFY(refused.problems[0].duplicate);
    // The three earlier rows plus the payment from the callback. The refused import added none.
    QCOMPARE(folder.ledger().rows(family).size(), 4);
}

void LedgerEntryTest::importRefusesLinesThatAreNotUtf8()
{
    Folder folder;
    const QByteArray family = QByteArray::number(folder.addFamily());
    const QByteArray file = importHeader.toUtf8() + "\n" + family + ",03/01/2024,10,Caf\xc3\xa9,\n" + family
        + ",03/01/2024,10,Caf\xe9,\n" + family + ",03/01/2024,10,\"Two\nlines \xc3\",\n";
    const ImportResult result = importPayments(folder.data, file, today());
    QCOMPARE(result.problems.size(), 2);
    // The valid first data line is not listed as a problem, yet it is not added, because the file
    // as a whole is refused.
    QCOMPARE(result.problems[0].message, QStringLiteral("line 3: the line is not UTF-8 text"));
    QCOMPARE(result.problems[1].lineNumber, 5);
    QVERIFY(folder.ledger().rows(QString::fromLatin1(family).toLongLong()).isEmpty());
    QVERIFY(folder.receipts().isEmpty());
}

// A ledger row's account is 0 or a number the chart of accounts can hold, on every store, even
// where the chart no longer has it (a deposit refund's 99999).
void LedgerEntryTest::accountNumbersAreThoseTheChartCanHold()
{
    Folder folder;
    const qint64 family = folder.addFamily();
    LedgerEntry ledger = folder.ledger();
    // The number is far beyond highestNumber, and the refusal names the field AcctCode.
    NewTransaction fee{family, today(), transtype::debit, 99999999999999, QStringLiteral("Fee"), dollars("5"), {}, {}};
    const std::optional<Refusal> refusal = ledger.checkNew(fee);
    QVERIFY(refusal);
    QCOMPARE(refusal->field(), QStringLiteral("AcctCode"));
    QCOMPARE(refusal->text(), ChartOfAccounts::numberOutOfRangeMessage(99999999999999));
    fee.acctCode = -1;
    // A negative account is refused too, so 0 is the one number allowed below 1.
    QVERIFY(ledger.checkNew(fee));
    NewTransaction split{family, today(), transtype::payment, 0, QStringLiteral("Check 5"), dollars("5"),
                         {{1000000, QStringLiteral("Tuition"), dollars("5")}}, {}};
    // A split line's account is named by its position, so the first line's field is "AcctCode 1".
    QCOMPARE(ledger.checkNew(split)->field(), QStringLiteral("AcctCode 1"));
    QVERIFY_THROWS_EXCEPTION(Refusal, ledger.add(split));
    QVERIFY(ledger.rows(family).isEmpty());

    // The largest number the chart allows is stored as it is.
    fee.acctCode = ChartOfAccounts::highestNumber;
    QCOMPARE(ledger.add(fee).first().row.acctCode, ChartOfAccounts::highestNumber);
    // checkSave returns a refusal for a name holding a tab.
    QVERIFY(ChartOfAccounts::checkSave(QStringLiteral("Rent\tDue"), QStringLiteral("10")));
}

void LedgerEntryTest::archiveYears()
{
    TestFolder folder;
    // Each name gets the same year-ledger layout, so only the file name decides which ones count
    // as years.
    for (const char *name : {"Ledger21.MDB", "ledger22.mdb", "Ledger23.MDB", "Ledger24.MDB", "Ledger99.MDB",
                             "Ledger2x.MDB", "OldLedger23.MDB", "Sub22.MDB"}) {
        // Every name gets a ledger's tables: only the name tells a year's ledger.
        Database::create(folder.data, QLatin1String(name), *fileLayoutOfKind(FileKind::YearLedger));
    }
    const QDate today(2024, 1, 10);
    // With today in 2024, the years before it are archived. ledger22 counts despite its lower
    // case, and Ledger99 counts as 1999. Ledger2x, OldLedger23 and Sub22 are not year ledgers, and
    // 2024 is current.
    QCOMPARE(archivedLedgerYears(folder.data, today), (QList<int>{1999, 2021, 2022, 2023}));
    // On 10 January 2024 the reports offer 2023 and 2024.
    QCOMPARE(reportLedgerYears(folder.data, today), (QList<int>{2023, 2024}));
    // In 2026 there is no file for 2025 or 2026, so nothing is offered.
    QCOMPARE(reportLedgerYears(folder.data, QDate(2026, 1, 2)), QList<int>{});
}

void LedgerEntryTest::chartOfAccounts()
{
    TestFolder folder;
    ChartOfAccounts chart(folder.data);
    struct Refused {
        const char *name;
        const char *number;
        QString message;
    };
    // Each case must be refused by checkSave and by save, and nothing may be stored, as the empty
    // accounts list afterwards shows.
    for (const Refused &refused : {Refused{"Bob's", "10", quoteMarksMessage()},
                                   Refused{"", "10", ChartOfAccounts::noDescriptionMessage()},
                                   Refused{"Tuition", "0", ChartOfAccounts::numberNotAboveZeroMessage()},
                                   Refused{"Tuition", "abc", ChartOfAccounts::numberNotAboveZeroMessage()}}) {
        const auto refusal = ChartOfAccounts::checkSave(QLatin1String(refused.name), QLatin1String(refused.number));
        QVERIFY(refusal);
        QCOMPARE(refusal->text(), refused.message);
        QVERIFY_THROWS_EXCEPTION(Refusal, chart.save(QLatin1String(refused.name), QLatin1String(refused.number)));
    }
    QVERIFY(chart.accounts().isEmpty());

    const Account tuition = chart.save(QStringLiteral("Tuition"), QStringLiteral("4000"));
    // A new account comes back with type R and status D, and entryText shows those two letters at
    // its end.
    QCOMPARE(tuition.type, QStringLiteral("R"));
    QCOMPARE(tuition.status, QStringLiteral("D"));
    chart.save(QStringLiteral("Fees"), QStringLiteral("4100"));
    // Saving under an existing number renames that account, so there are still only two.
    chart.save(QStringLiteral("Tuition Fees"), QStringLiteral("4000")); // the number's account is renamed
    QCOMPARE(chart.accounts().size(), 2);
    QCOMPARE(chart.find(4000)->name, QStringLiteral("Tuition Fees"));
    QCOMPARE(ChartOfAccounts::entryText(*chart.find(4000)),
             QStringLiteral("4000   Tuition Fees") + QString(13 + 3, QLatin1Char(' ')) + QStringLiteral("RD"));

    // Two rows with one number: deleting deletes neither.
    Database::open(folder.data, QStringLiteral("Acctno.mdb"))
        .insert(QStringLiteral("AccountNo"), {{QStringLiteral("AcctNo"), 4100}, {QStringLiteral("AcctName"), QStringLiteral("Again")}});
    // A number held by two rows cannot be removed, and both rows stay.
    QVERIFY(!chart.remove(4100));
    QVERIFY(chart.remove(4000));
    // After removing 4000, only the two rows with number 4100 are left.
    QCOMPARE(chart.accounts().size(), 2);
}

// The task of the child processes: 60 single payments and 60 split payments of two lines.
static int addPayments(const QString &folderPath, QDate today)
{
    // The folder path and date come from the parent through the environment. The year of that date
    // picks which ledger file is current.
    const DataFolder folder(folderPath);
    LedgerEntry ledger(folder, LedgerBook::Family, today.year(), today);
    for (int i = 0; i < 60; ++i) {
        // Client 1 is the id that the parent's first addFamily is expected to have in its fresh
        // folder.
        ledger.add({1, today, transtype::payment, 0, QStringLiteral("Desk"), dollars("3.25"), {}, {}});
        // The two split lines add up to 3.00 + 3.50 = 6.50, so each split passes the total rule
        // and writes two rows.
        ledger.add({1, today, transtype::payment, 0, QString(), dollars("6.50"),
                    {{0, QStringLiteral("A"), dollars("3.00")}, {0, QStringLiteral("B"), dollars("3.50")}}, {}});
    }
    // Any refusal is thrown out of add rather than returned, so reaching this line means all 120
    // adds were stored.
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // An empty value means a normal test run. Only the concurrency test sets the variable for its
    // children.
    const QString childFolder = qEnvironmentVariable(childFolderVariable);
    if (!childFolder.isEmpty()) {
        try {
            return addPayments(childFolder, QDate::fromString(qEnvironmentVariable(childTodayVariable), Qt::ISODate));
        } catch (const std::exception &error) {
            fprintf(stderr, "%s\n", error.what());
            // Exit code 2, with the message on stderr, makes the parent's exit-code check fail and
            // print why.
            return 2;
        }
    }
    LedgerEntryTest test;
    // The suite's command-line arguments go to QTest, so single tests and data rows can be picked
    // from the command line.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ledgerentry.moc"
