/*
 * Runs the ledger command-line tool as a separate process against a throwaway data folder and
 * checks its exit codes, standard output, error text and JSON. It then reads what was stored back
 * through LedgerEntry and Database, to confirm the files match what was printed. Each test builds
 * its own Folder, which seeds one family record and the 2024 ledger files, and drives the tool
 * through cli(), which sets the tool's date with the KETORA_TODAY environment variable. The tests
 * expect exit code 0 for success, 1 for a refusal by the ledger rules and 2 for a malformed
 * command line. Some tests first write CSV files into the folder with writeFile or writeBytes,
 * then import them.
 */
#include "base/Dates.h"
#include "ledger/LedgerEntry.h"
#include "store/Database.h"
#include "support/TestFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace ketora;

// `ketora-cli ledger` run as a script runs it: its options, JSON, messages and exit codes,
// and what it stores, read back through the ledger engine.
class LedgerCliTest : public QObject {
    Q_OBJECT

private:
    // Holds the captured result of one tool run. exitCode stays -1 unless a process result
    // replaces it. json() parses standard output as one JSON object and gives an empty object when
    // the text is not valid JSON or not an object.
    struct Run {
        int exitCode = -1;
        QString out;
        QString err;
        QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
    };

    // Extends TestFolder with one seeded family and ledgers for 2024. The data and dir members
    // come from TestFolder, and family keeps the new record's id for later commands.
    struct Folder : TestFolder {
        Folder()
        {
            // Inserts a single parent record into Clients.MDB and keeps the id that insert
            // returns. Tests that pass folder.id() therefore name an existing family, while ids
            // such as 77 name none.
            family = Database::open(data, QStringLiteral("Clients.MDB"))
                         .insert(QStringLiteral("Parents Information"), {{QStringLiteral("Mother Last Name"), QStringLiteral("Adams")}});
            // Creates the ledger files for the year of 03/20/2024 up front, so add and show
            // against 2024 find them. The missing-year test deletes one of them afterwards.
            ensureYearLedgers(data, QDate(2024, 3, 20), QDate(2024, 3, 20));
        }
        // `ketora-cli ledger` (or the command named by `command`) on the folder, on `today`.
        Run cli(const QStringList &arguments, const QString &today = QStringLiteral("03/20/2024"),
                const QString &command = QStringLiteral("ledger")) const
        {
            QProcess process;
            // Starts from the caller's environment and overrides only KETORA_TODAY. The tool then
            // takes the given mm/dd/yyyy text as today, and the default 03/20/2024 keeps entries
            // inside 2024.
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("KETORA_TODAY"), today);
            process.setProcessEnvironment(environment);
            // Builds the argument list as the command, then the first test argument (the
            // subcommand, such as add or show), then --data with the folder path, then the rest.
            // For example, {"show","--family","1"} becomes ledger show --data <path> --family 1,
            // and an empty list gives just the command and --data.
            process.start(QStringLiteral(KETORA_CLI),
                          QStringList{command} + arguments.mid(0, 1)
                              + QStringList{QStringLiteral("--data"), data.path()} + arguments.mid(1));
            // Blocks for at most 60000 ms before the exit code and output are read.
            process.waitForFinished(60000);
            // Both streams are decoded as UTF-8, which the exact message comparisons in the tests
            // rely on.
            return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                    QString::fromUtf8(process.readAllStandardError())};
        }
        // Reads the seeded family's 2024 family-ledger rows directly through LedgerEntry, apart
        // from the tool's output, so a test can check what was actually stored.
        QList<LedgerRow> rows() const
        {
            return LedgerEntry(data, LedgerBook::Family, 2024, QDate(2024, 3, 20)).rows(family);
        }
        // Gives the family id as text, for --family arguments and CSV lines.
        QString id() const { return QString::number(family); }
        QString writeFile(const QString &name, const QString &text) const { return writeBytes(name, text.toUtf8()); }
        // Writes raw bytes so a test can put text that is not valid UTF-8 into a file, and returns
        // the path for import. If the file cannot be opened, nothing is written but the path is
        // still returned.
        QString writeBytes(const QString &name, const QByteArray &bytes) const
        {
            const QString path = dir.filePath(name);
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
            return path;
        }
        // Stays zero until the constructor stores the inserted record's id.
        qint64 family = 0;
    };

private Q_SLOTS:
    void addPrintsTheRowsWithTheirReceipts();
    void addRefusesWithTheWindowsMessages();
    void wrongCommandLinesExitWithTwo_data();
    void wrongCommandLinesExitWithTwo();
    void showListsTheRangeWithTheYearsBalance();
    void showJsonIsTheLedgersRows();
    void deleteTakesTheLastRowOnly();
    void importChecksTheWholeFileFirst();
    void refusedAndReadingCommandsMakeNoNewYear();
    void aMissingYearFileStopsEntriesUntilStartedAnew();
    void typedLimitsAreRefused_data();
    void typedLimitsAreRefused();
    void amountsAtTheBoundKeepAnExactBalance();
    void importRefusesLinesThatAreNotUtf8();
};

void LedgerCliTest::addPrintsTheRowsWithTheirReceipts()
{
    Folder folder;
    // A plain 100 debit comes first, so the split payment below has a balance to reduce.
    QCOMPARE(folder.cli({"add", "--family", folder.id(), "--type", "debit", "--amount", "100", "--desc", "Tuition"}).exitCode, 0);
    // Adds a 50 payment split into 30 on account 4000 and 20 on no account. The expected row shows
    // that the first colon field is the account, the last is the amount, and the middle, which
    // holds a colon itself, is the description.
    const Run split = folder.cli({"add", "--family", folder.id(), "--type", "payment", "--amount", "50", "--desc",
                                  "Check 88", "--note", "Thank you", "--split", "4000:Tuition: week 12:30",
                                  "--split", ":Fees:20", "--json"});
    QCOMPARE(split.exitCode, 0);
    const QJsonArray rows = split.json().value(QStringLiteral("rows")).toArray();
    QCOMPARE(rows.size(), 2);
    const QJsonObject first = rows[0].toObject();
    // Each split row's description is the split text followed by the main --desc in parentheses.
    QCOMPARE(first.value(QStringLiteral("desc")).toString(), QStringLiteral("Tuition: week 12 (Check 88)"));
    QCOMPARE(first.value(QStringLiteral("account")).toInteger(), 4000);
    QCOMPARE(first.value(QStringLiteral("type")).toString(), QStringLiteral("P"));
    QCOMPARE(first.value(QStringLiteral("date")).toString(), QStringLiteral("03/20/2024"));
    // A payment is stored as a negative amount: 100 - 30 gives a running balance of 70, and the 20
    // split then brings it to 50.
    QCOMPARE(first.value(QStringLiteral("amount")).toDouble(), -30.0);
    QCOMPARE(first.value(QStringLiteral("balance")).toDouble(), 70.0);
    QCOMPARE(rows[1].toObject().value(QStringLiteral("balance")).toDouble(), 50.0);
    // The top-level balance equals the last new row's balance.
    QCOMPARE(split.json().value(QStringLiteral("balance")).toDouble(), 50.0);

    const QList<LedgerRow> stored = folder.rows();
    // Three rows are stored: the debit and the two split rows. That is why stored[i + 1] below
    // lines up with JSON rows[i].
    QCOMPARE(stored.size(), 3);
    QCOMPARE(stored[0].amount, dollars("100"));
    // Receipts are kept in the year file Ledger24.MDB. Each payment row gets one receipt that
    // carries the shared note and is linked to its row by TransCount.
    const QList<Row> receipts = Database::open(folder.data, QStringLiteral("Ledger24.MDB"))
                                    .select(QStringLiteral("SELECT ReceiptNumber, TransCount, Note FROM Receipts"));
    QCOMPARE(receipts.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(receipts[i].integer(0), rows[i].toObject().value(QStringLiteral("receiptNumber")).toInteger());
        QCOMPARE(receipts[i].integer(1), stored[i + 1].transCount);
        QCOMPARE(receipts[i].text(2), QStringLiteral("Thank you"));
    }

    // A --subsidy payment is accepted, but its JSON row has no receiptNumber.
    const Run subsidy = folder.cli({"add", "--family", folder.id(), "--subsidy", "--type", "payment", "--amount", "9",
                                    "--desc", "Agency", "--json"});
    QCOMPARE(subsidy.exitCode, 0);
    QVERIFY(!subsidy.json().value(QStringLiteral("rows")).toArray()[0].toObject().contains(QStringLiteral("receiptNumber")));
}

void LedgerCliTest::addRefusesWithTheWindowsMessages()
{
    Folder folder;
    struct Case {
        QStringList arguments;
        QString message;
    };
    // Each case passes option parsing but breaks a ledger rule, so the exit code is 1. The first
    // case splits 30 + 15 = 45 against 50. The second totals 60 - 10 = 50 but has a negative
    // split.
    const QList<Case> cases = {
        {{"--type", "payment", "--amount", "50", "--desc", "x", "--split", "1:A:30", "--split", "2:B:15"},
         LedgerEntry::splitTotalMessage()},
        {{"--type", "payment", "--amount", "50", "--desc", "x", "--split", "1:A:60", "--split", "2:B:-10"},
         QStringLiteral("The amount of split #2 MUST be greater than zero.")},
        {{"--type", "payment", "--amount", "0", "--desc", "Cash"}, LedgerEntry::amountMissingMessage()},
        // The kind gives the sign: a minus is refused, never stored as a 5.00 payment.
        {{"--type", "payment", "--amount", "-5", "--desc", "Cash"}, LedgerEntry::signedAmountMessage()},
        {{"--type", "debit", "--amount", "-5", "--desc", "Fee"}, LedgerEntry::signedAmountMessage()},
        {{"--type", "payment", "--amount", "-50", "--desc", "x", "--split", "1:A:30", "--split", "2:B:20"},
         LedgerEntry::signedAmountMessage()},
        {{"--type", "credit", "--amount", "5", "--desc", ""}, LedgerEntry::descriptionMissingMessage()},
        {{"--type", "credit", "--amount", "5", "--desc", "Old", "--date", "12/30/2023"},
         QStringLiteral("Only dates in 2024 can be entered in this ledger.")},
    };
    // Every refusal must leave standard output empty, with the whole message on standard error.
    for (const Case &c : cases) {
        const Run run = folder.cli(QStringList{"add", "--family", folder.id()} + c.arguments);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err.trimmed(), c.message);
        QVERIFY(run.out.isEmpty());
    }
    // An id with no record in Clients.MDB is refused with exit code 1, and the message names that
    // id.
    const Run nobody = folder.cli({"add", "--family", "77", "--type", "credit", "--amount", "5", "--desc", "Old"});
    QCOMPARE(nobody.exitCode, 1);
    QCOMPARE(nobody.err.trimmed(), QStringLiteral("There is no family 77."));
    // None of the refused entries above reached the ledger.
    QVERIFY(folder.rows().isEmpty());
}

void LedgerCliTest::wrongCommandLinesExitWithTwo_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Each row is malformed: an unknown --type kind, a missing --amount, a split with no colons,
    // an ISO date instead of mm/dd/yyyy, or a subcommand without its required option or file.
    QTest::newRow("no subcommand") << QStringList{};
    QTest::newRow("unknown kind") << QStringList{"add", "--family", "1", "--type", "refund", "--amount", "5", "--desc", "x"};
    QTest::newRow("no amount") << QStringList{"add", "--family", "1", "--type", "credit", "--desc", "x"};
    QTest::newRow("split without colons") << QStringList{"add", "--family", "1", "--type", "payment", "--amount", "5",
                                                         "--desc", "x", "--split", "5"};
    QTest::newRow("date not mm/dd/yyyy") << QStringList{"add", "--family", "1", "--type", "credit", "--amount", "5",
                                                        "--desc", "x", "--date", "2024-03-01"};
    QTest::newRow("no family") << QStringList{"show"};
    QTest::newRow("delete without --last") << QStringList{"delete", "--family", "1"};
    QTest::newRow("import without a file") << QStringList{"import"};
}

void LedgerCliTest::wrongCommandLinesExitWithTwo()
{
    QFETCH(QStringList, arguments);
    Folder folder;
    // The empty row runs the bare command with only --data, which is the no-subcommand case.
    const Run run = folder.cli(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!run.err.isEmpty());
    // A rejected command line must leave the 2024 ledger empty.
    QVERIFY(folder.rows().isEmpty());
}

// Rows of 100 (the balance carried in), -40 and 15: the range lists some, the balance is
// always the file's.
void LedgerCliTest::showListsTheRangeWithTheYearsBalance()
{
    Folder folder;
    // Last year's ledgers, made after this year's: on purpose.
    startYearLedgersAnew(folder.data, 2023, QDate(2023, 6, 1));
    // A single 2023 row of 100 gives the archive year its own balance, which the --year 2023 check
    // below reads.
    LedgerEntry(folder.data, LedgerBook::Family, 2023, QDate(2023, 6, 1))
        .add({folder.family, QDate(2023, 6, 1), transtype::debit, 0, QStringLiteral("Tuition"), dollars("100"), {}, {}});
    LedgerEntry ledger(folder.data, LedgerBook::Family, 2024, QDate(2024, 3, 20));
    // The opening row uses startingBalanceText as its description, and show prints it with the
    // words Starting Balance.
    ledger.add({folder.family, QDate(2024, 1, 2), transtype::debit, 0, startingBalanceText, dollars("100"), {}, {}});
    ledger.add({folder.family, QDate(2024, 2, 1), transtype::payment, 0, QStringLiteral("Check 1"), dollars("40"), {}, {}});
    ledger.add({folder.family, QDate(2024, 3, 1), transtype::debit, 0, QStringLiteral("Late fee"), dollars("15"), {}, {}});

    // Without --from or --to, every 2024 row is listed.
    const Run all = folder.cli({"show", "--family", folder.id()});
    QCOMPARE(all.exitCode, 0);
    const QStringList lines = all.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Five non-empty lines: the header, three rows and the balance line, where 100 - 40 + 15 = 75.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], ledgerLineHeader());
    QVERIFY(lines[1].contains(QLatin1String("Starting Balance")));
    QCOMPARE(lines[4], QStringLiteral("The current balance is $ 75.00"));

    // The February range lists only the Check 1 row. The balance is still 75, the year's full
    // total, not the 60 reached by the end of that range.
    const Run range = folder.cli({"show", "--family", folder.id(), "--from", "02/01/2024", "--to", "02/29/2024", "--json"});
    QCOMPARE(range.exitCode, 0);
    const QJsonArray rows = range.json().value(QStringLiteral("rows")).toArray();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].toObject().value(QStringLiteral("desc")).toString(), QStringLiteral("Check 1"));
    QCOMPARE(range.json().value(QStringLiteral("balance")).toDouble(), 75.0);

    // --year reads another year's file, and the JSON reports that year and its own balance of 100.
    const Run archive = folder.cli({"show", "--family", folder.id(), "--year", "2023", "--json"});
    QCOMPARE(archive.json().value(QStringLiteral("rows")).toArray().size(), 1);
    QCOMPARE(archive.json().value(QStringLiteral("year")).toInt(), 2023);
    QCOMPARE(archive.json().value(QStringLiteral("balance")).toDouble(), 100.0);

    // A year that has no file is refused with exit code 1.
    const Run missing = folder.cli({"show", "--family", folder.id(), "--year", "2019"});
    QCOMPARE(missing.exitCode, 1);
    QCOMPARE(missing.err.trimmed(), QStringLiteral("There is no ledger of 2019 in the data folder."));
}

// The raw JSON text, not a double read back: every amount is the row's exact decimal, and each
// row's keys come in the documented order.
void LedgerCliTest::showJsonIsTheLedgersRows()
{
    Folder folder;
    LedgerEntry ledger(folder.data, LedgerBook::Family, 2024, QDate(2024, 3, 20));
    // Rows of 0.10 and 0.20 must give a balance printed as 0.3. A binary double sum of those two
    // values does not come out as exactly 0.3.
    ledger.add({folder.family, QDate(2024, 1, 2), transtype::debit, 0, QStringLiteral("Tuition"), dollars("0.10"), {}, {}});
    ledger.add({folder.family, QDate(2024, 1, 3), transtype::debit, 0, QStringLiteral("Fees"), dollars("0.20"), {}, {}});
    // A large amount on account 4000 checks the account field and a balance in the millions.
    ledger.add({folder.family, QDate(2024, 2, 1), transtype::debit, 4000, QStringLiteral("Year"),
                dollars("1234567.89"), {}, {}});
    ledger.add({folder.family, QDate(2024, 3, 1), transtype::payment, 0, QStringLiteral("Check 7"), dollars("0.30"), {}, {}});

    const Run shown = folder.cli({"show", "--family", folder.id(), "--json"});
    QCOMPARE(shown.exitCode, 0);
    const QList<LedgerRow> rows = folder.rows();
    QCOMPARE(rows.size(), 4);
    // Matches each row object only when its keys come in this order: transCount, date, type,
    // account, desc, amount, balance. A reordered row would not match, and the count check below
    // would then fail.
    static const QRegularExpression rowPattern(
        QStringLiteral("\\{\\s*\"transCount\": (\\d+),\\s*\"date\": \"([^\"]*)\",\\s*\"type\": \"([^\"]*)\",\\s*"
                       "\"account\": (\\d+),\\s*\"desc\": \"([^\"]*)\",\\s*\"amount\": (-?[0-9.]+),\\s*"
                       "\"balance\": (-?[0-9.]+)"));
    QList<QRegularExpressionMatch> written;
    // globalMatch returns matches in text order, so written[i] pairs with stored row i.
    for (QRegularExpressionMatchIterator it = rowPattern.globalMatch(shown.out); it.hasNext();)
        written.append(it.next());
    QCOMPARE(written.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QRegularExpressionMatch &row = written[i];
        QCOMPARE(row.captured(1).toLongLong(), rows[i].transCount);
        QCOMPARE(row.captured(2), dates::format(rows[i].transDate, dates::DateText::MonthDayYear));
        QCOMPARE(row.captured(3), rows[i].transType);
        QCOMPARE(row.captured(4).toLongLong(), rows[i].acctCode);
        QCOMPARE(row.captured(5), rows[i].desc);
        // The JSON number text must equal the stored decimal's plain text, character for
        // character.
        QCOMPARE(row.captured(6), rows[i].amount.toPlainText());
        QCOMPARE(row.captured(7), rows[i].balance.toPlainText());
    }
    // The second row's balance is 0.10 + 0.20 = 0.3, with no trailing zero.
    QCOMPARE(written[1].captured(7), QStringLiteral("0.3"));
    // The 0.30 payment is written as a negative amount.
    QCOMPARE(written[3].captured(6), QStringLiteral("-0.3"));
    // The final balance is 0.3 + 1234567.89 - 0.3 = 1234567.89, written after the rows array at
    // four-space indentation.
    QVERIFY(shown.out.endsWith(QLatin1String("],\n    \"balance\": 1234567.89\n}\n")));
}

void LedgerCliTest::deleteTakesTheLastRowOnly()
{
    Folder folder;
    QCOMPARE(folder.cli({"delete", "--family", folder.id(), "--last"}).exitCode, 1); // nothing to delete
    folder.cli({"add", "--family", folder.id(), "--type", "debit", "--amount", "100", "--desc", "Tuition"});
    folder.cli({"add", "--family", folder.id(), "--type", "payment", "--amount", "40", "--desc", "Check 9"});
    // Removing the 40 payment brings the balance back to 100.
    const Run removed = folder.cli({"delete", "--family", folder.id(), "--last"});
    QCOMPARE(removed.exitCode, 0);
    QVERIFY(removed.out.endsWith(QLatin1String("The current balance is $ 100.00\n")));
    // The row is kept and marked with the description Deleted rather than erased, so it is now the
    // last row.
    QCOMPARE(folder.rows().last().desc, QStringLiteral("Deleted"));
    QCOMPARE(folder.rows().last().balance, dollars("100"));

    // The deleted row is now the last: the row before it stays.
    const Run again = folder.cli({"delete", "--family", folder.id(), "--last"});
    QCOMPARE(again.exitCode, 1);
    QCOMPARE(again.err.trimmed(), LedgerEntry::notDeletableMessage());
    // The original 100 debit is unchanged.
    QCOMPARE(folder.rows().first().amount, dollars("100"));

    // A payment described as CA 1234 with a trailing space is refused on delete with the
    // card-approved message.
    folder.cli({"add", "--family", folder.id(), "--type", "payment", "--amount", "10", "--desc", "CA 1234 "});
    const Run card = folder.cli({"delete", "--family", folder.id(), "--last"});
    QCOMPARE(card.exitCode, 1);
    QCOMPARE(card.err.trimmed(), LedgerEntry::cardApprovedMessage());
}

void LedgerCliTest::importChecksTheWholeFileFirst()
{
    Folder folder;
    // The CSV has CRLF line ends, one line with an empty description and a check number, and one
    // line with a quoted amount that holds a thousands comma and a quoted description that holds a
    // comma.
    const QString good = folder.writeFile(
        QStringLiteral("deposits.csv"),
        QStringLiteral("family,date,amount,description,check\r\n%1,03/18/2024,125.50,,1001\r\n"
                       "%1,03/19/2024,\"1,000.00\",\"Transfer, March\",\r\n").arg(folder.family));
    const Run imported = folder.cli({"import", good, "--json"});
    QCOMPARE(imported.exitCode, 0);
    const QJsonArray rows = imported.json().value(QStringLiteral("rows")).toArray();
    QCOMPARE(rows.size(), 2);
    // An empty description with check 1001 is stored as Check 1001.
    QCOMPARE(rows[0].toObject().value(QStringLiteral("desc")).toString(), QStringLiteral("Check 1001"));
    QCOMPARE(rows[1].toObject().value(QStringLiteral("desc")).toString(), QStringLiteral("Transfer, March"));
    // The second imported row carries a receiptNumber.
    QVERIFY(rows[1].toObject().contains(QStringLiteral("receiptNumber")));

    const Run twice = folder.cli({"import", good});
    QCOMPARE(twice.exitCode, 1);
    QVERIFY(twice.err.startsWith(QLatin1String("line 2: ")));
    QVERIFY(twice.err.contains(QLatin1String("--allow-duplicates")));
    QCOMPARE(folder.rows().size(), 2);

    const QString bad = folder.writeFile(
        QStringLiteral("bad.csv"),
        QStringLiteral("family,date,amount,description,check\n%1,03/18/2024,20,,1002\n%1,03/18/2024,abc,,1003\n")
            .arg(folder.family));
    const Run refused = folder.cli({"import", bad});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY(refused.err.startsWith(QLatin1String("line 3: the amount \"abc\"")));
    QCOMPARE(folder.rows().size(), 2);

    // With --allow-duplicates the same two lines are added again, giving four rows.
    QCOMPARE(folder.cli({"import", good, "--allow-duplicates"}).exitCode, 0);
    QCOMPARE(folder.rows().size(), 4);
}

void LedgerCliTest::refusedAndReadingCommandsMakeNoNewYear()
{
    Folder folder;
    // Every command in the first part runs with today in 2025, before any 2025 ledger file exists.
    const QString newYear = QStringLiteral("01/06/2025");
    // The date has month 13 and day 45, so it is not a valid date.
    const QString badDate = folder.writeFile(
        QStringLiteral("bad.csv"), QStringLiteral("family,date,amount,description,check\n%1,13/45/2025,20,,1002\n").arg(folder.family));
    const Run refused = folder.cli({"import", badDate}, newYear);
    QCOMPARE(refused.exitCode, 1);
    QVERIFY(refused.err.contains(QLatin1String("Nothing was added.")));
    // show without --year reads the current year, which has no file yet, so it exits with 1.
    QCOMPARE(folder.cli({"show", "--family", folder.id()}, newYear).exitCode, 1);
    QCOMPARE(folder.cli({"show", "--family", folder.id(), "--year", "2024"}, newYear).exitCode, 0);
    QCOMPARE(folder.cli({"delete", "--family", folder.id(), "--last"}, newYear).exitCode, 1);
    // A 2024 date is refused while today is in 2025.
    const Run lastYearsDate = folder.cli({"add", "--family", folder.id(), "--type", "debit", "--amount", "5", "--desc",
                                          "Late", "--date", "12/31/2024"},
                                         newYear);
    QCOMPARE(lastYearsDate.exitCode, 1);
    // None of the attempts above created the 2025 files.
    QVERIFY(!folder.data.exists(QStringLiteral("Ledger25.MDB")));
    QVERIFY(!folder.data.exists(QStringLiteral("Sub25.MDB")));

    // So 2024 can still be billed on a desk whose date is still in 2024; once 2025's first
    // entry has made its ledgers, the year rule refuses it.
    const Run billed2024 = folder.cli({"add", "--parent", "Baker, Bo", "--child", "Baker, Cy", "--fee", "0", "--json"},
                                      QStringLiteral("12/02/2024"), QStringLiteral("family"));
    QCOMPARE(billed2024.exitCode, 0);
    const QString withChild = QString::number(billed2024.json().value(QStringLiteral("clientId")).toInteger());
    // The child has no rate, so the week bills $0.00: --yes posts it all the same.
    const QStringList bill = {"--post", "--yes", "--period", "12-16-2024 to 12-20-2024", "--family", withChild};
    // With today still in 2024, billing a December 2024 week posts because no 2025 ledger exists
    // yet.
    const QString stillIn2024 = QStringLiteral("12/30/2024");
    const QString yearRule = QStringLiteral("has already been created");
    const Run billed = folder.cli(bill, stillIn2024, QStringLiteral("bill"));
    // The error text is shown if this check fails.
    QVERIFY2(!billed.err.contains(yearRule) && billed.out.contains(QLatin1String("Posted 1 family")), qPrintable(billed.err));

    const QString good = folder.writeFile(
        QStringLiteral("good.csv"), QStringLiteral("family,date,amount,description,check\n%1,01/05/2025,20,,1003\n").arg(folder.family));
    // A valid 2025 import creates both 2025 files, the family ledger and the subsidy one.
    QCOMPARE(folder.cli({"import", good}, newYear).exitCode, 0);
    QVERIFY(folder.data.exists(QStringLiteral("Ledger25.MDB")));
    QVERIFY(folder.data.exists(QStringLiteral("Sub25.MDB")));
    // Once those files exist, the same 2024 billing is refused with the year-rule message.
    QVERIFY(folder.cli(bill, stillIn2024, QStringLiteral("bill")).err.contains(yearRule));
}

void LedgerCliTest::aMissingYearFileStopsEntriesUntilStartedAnew()
{
    Folder folder;
    // The first subsidy entry succeeds while Sub24.MDB still exists.
    QCOMPARE(folder.cli({"add", "--family", folder.id(), "--subsidy", "--type", "debit", "--amount", "40", "--desc", "Agency"}).exitCode, 0);
    folder.removeDataFile(QStringLiteral("Sub24.MDB"));

    const QStringList entry = {"add", "--family", folder.id(), "--subsidy", "--type", "debit", "--amount", "12", "--desc", "Agency"};
    // The refusal names the missing file and the ledger start-year command. The next check shows
    // the file is not created again as a side effect.
    const Run refused = folder.cli(entry);
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(QLatin1String("Sub24.MDB")) && refused.err.contains(QLatin1String("ledger start-year")),
             qPrintable(refused.err));
    QVERIFY(!folder.data.exists(QStringLiteral("Sub24.MDB")));
    // start-year without --year is a command-line error, exit code 2.
    QCOMPARE(folder.cli({"start-year"}).exitCode, 2);

    const Run started = folder.cli({"start-year", "--year", "2024"});
    QCOMPARE(started.exitCode, 0);
    QVERIFY(started.out.contains(QLatin1String("Sub24.MDB")));
    // Running start-year again for a year whose file already exists is refused with exit code 1.
    QCOMPARE(folder.cli({"start-year", "--year", "2024"}).exitCode, 1);
    QCOMPARE(folder.cli(entry).exitCode, 0);
    const Run shown = folder.cli({"show", "--family", folder.id(), "--subsidy", "--json"});
    // The new Sub24.MDB starts empty, so only the 12 debit counts; the earlier 40 went away with
    // the removed file.
    QCOMPARE(shown.json().value(QStringLiteral("balance")).toDouble(), 12.0);
}

// What a user types is taken as typed or refused with what is wrong, never rounded or cut,
// and nothing is stored.
void LedgerCliTest::typedLimitsAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message"); // what the refusal says
    const QStringList payment{"--type", "payment", "--desc", "Cash"};
    // 12.345 has three decimal places, and the tool must refuse it rather than round it.
    QTest::newRow("a fraction of a cent") << QStringList{"--type", "payment", "--desc", "Cash", "--amount", "12.345"}
                                          << "12.345 has a fraction of a cent";
    QTest::newRow("above the maximum") << QStringList{"--type", "debit", "--desc", "Fee", "--amount", "900000000000000"}
                                       << "900000000000000 is out of bounds: an amount is at most 99,999,999.99";
    // 100000000 is one cent more than the maximum of 99,999,999.99.
    QTest::newRow("a cent above the maximum") << QStringList{"--type", "debit", "--desc", "Fee", "--amount", "100000000"}
                                              << "100000000 is out of bounds";
    // 49.995 + 0.005 adds up to exactly 50, so only the fraction-of-a-cent rule can refuse it. The
    // refusal names the first split that breaks the rule.
    QTest::newRow("a split's fraction of a cent")
        << QStringList{"--type", "payment", "--desc", "x", "--amount", "50", "--split", "1:A:49.995", "--split", "2:B:0.005"}
        << "49.995 has a fraction of a cent";
    // Accounts run from 0 to 999999, and a longer number is refused rather than cut short.
    QTest::newRow("an account beyond the chart")
        << QStringList{"--type", "debit", "--desc", "Fee", "--amount", "5", "--account", "99999999999999"}
        << "--account must be a whole number from 0 to 999999";
    QTest::newRow("a tab in the description") << QStringList{"--type", "debit", "--desc", "Late\tfee", "--amount", "5"}
                                              << "--desc holds a tab";
    QTest::newRow("a line break in the description") << QStringList{"--type", "debit", "--desc", "Late\nfee", "--amount", "5"}
                                                     << "--desc holds a line break";
    QTest::newRow("a tab in the note") << QStringList{"--type", "payment", "--desc", "Cash", "--amount", "5", "--note", "a\tb"}
                                       << "--note holds a tab";
}

void LedgerCliTest::typedLimitsAreRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    Folder folder;
    const Run run = folder.cli(QStringList{"add", "--family", folder.id()} + arguments);
    // Typed-limit refusals are command-line errors with exit code 2, unlike the rule refusals,
    // which exit with 1.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(folder.rows().isEmpty());
}

// The largest amounts a user can type add up exactly, on both stores, and a note keeps its
// line break.
void LedgerCliTest::amountsAtTheBoundKeepAnExactBalance()
{
    Folder folder;
    // Three debits at the maximum give 3 × 99,999,999.99 = 299,999,999.97, beyond the cap for a
    // single amount, and the balance must hold that exactly.
    for (int i = 0; i < 3; ++i) {
        // The amount is typed with thousands commas, which the tool accepts.
        const Run run = folder.cli({"add", "--family", folder.id(), "--type", "debit", "--amount", "99,999,999.99",
                                    "--desc", "Fee", "--account", "999999"});
        QCOMPARE(run.exitCode, 0);
    }
    // A 0.01 payment brings the balance to 299,999,999.96. Its note holds a line break, which
    // --note accepts although --desc refuses one.
    QCOMPARE(folder.cli({"add", "--family", folder.id(), "--type", "payment", "--amount", "0.01", "--desc", "Cash",
                         "--note", "Paid\nin full"}).exitCode, 0);
    const QList<LedgerRow> rows = folder.rows();
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[2].balance, dollars("299999999.97"));
    QCOMPARE(rows[3].balance, dollars("299999999.96"));
    // Account 999999, the top of the allowed range, is stored as given.
    QCOMPARE(rows[0].acctCode, 999999);
    const Run shown = folder.cli({"show", "--family", folder.id()});
    QVERIFY(shown.out.endsWith(QLatin1String("The current balance is $ 299999999.96\n")));
}

// A line that is not UTF-8 is refused with its number, never stored with replacement
// characters; a NUL or a tab in a description, and an amount out of bounds, name theirs.
void LedgerCliTest::importRefusesLinesThatAreNotUtf8()
{
    Folder folder;
    const QByteArray id = folder.id().toUtf8();
    const QString notUtf8 = folder.writeBytes(
        QStringLiteral("latin1.csv"),
        "family,date,amount,description,check\n" + id + ",03/18/2024,20,Caf\xe9,\n" + id + ",03/18/2024,20,Fine,\n" + id
            + ",03/18/2024,20,\xff\xfe,\n");
    const Run refused = folder.cli({"import", notUtf8});
    QCOMPARE(refused.exitCode, 1);
    // Each bad line is reported in order, followed by Nothing was added.
    QCOMPARE(refused.err, QStringLiteral("line 2: the line is not UTF-8 text\nline 4: the line is not UTF-8 text\n"
                                         "Nothing was added.\n"));

    const QString controls = folder.writeBytes(
        QStringLiteral("controls.csv"),
        QByteArray("family,date,amount,description,check\n") + id + ",03/18/2024,20,Caf\xc3\xa9,\n" + id
            + ",03/18/2024,20,\"A" + '\0' + "B\",\n" + id + ",03/18/2024,20,\"A\tB\",\n" + id + ",03/18/2024,100000000,Big,\n");
    const Run refusedToo = folder.cli({"import", controls});
    QCOMPARE(refusedToo.exitCode, 1);
    // The NUL is reported with its position in the field: A is character 1 and the NUL is
    // character 2.
    QVERIFY2(refusedToo.err.startsWith(QLatin1String("line 3: Desc holds a NUL character (U+0000, character 2)")),
             qPrintable(refusedToo.err));
    QVERIFY(refusedToo.err.contains(QLatin1String("\nline 4: Desc holds a tab")));
    QVERIFY(refusedToo.err.contains(QLatin1String("\nline 5: the amount 100000000 is out of bounds")));
    QVERIFY(folder.rows().isEmpty());
}

// Runs the tests without creating a GUI application object.
QTEST_GUILESS_MAIN(LedgerCliTest)
#include "tst_ledgercli.moc"
