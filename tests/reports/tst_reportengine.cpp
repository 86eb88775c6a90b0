// The report engine as a whole: layouts read and refused, rows grouped and totalled onto
// pages, CSV, the billing sheets of a run, and every layout that comes with the program run
// on the sample center.

#include "../billing/BillingFixture.h"
#include "attendance/RosterClocking.h"
#include "ledger/LedgerEntry.h"
#include "reports/LayoutLibrary.h"
#include "reports/LayoutReader.h"
#include "reports/ReportEngine.h"
#include "reports/ReportError.h"
#include "reports/ReportPreparation.h"
#include "reports/ReportReader.h"
#include "reports/ReportWriters.h"
#include "demo/SampleCenter.h"

#include <QProcess>
#include <QtTest>

using namespace ketora;

namespace {

// The texts of a page, top to bottom and left to right, one line per row of text.
QStringList pageLines(const ReportDocument &document, int page)
{
    // Only text items are kept, so other kinds of page item never turn up in the lines the tests
    // compare.
    QList<const PageItem *> items;
    for (const PageItem &item : document.pages[page].items) {
        if (item.kind == PageItem::Kind::Text)
            items.append(&item);
    }
    // Tops within half a unit of each other count as one row and are then ordered left to right;
    // the sort is stable, so items in the same spot keep their order in the page.
    std::stable_sort(items.begin(), items.end(), [](const PageItem *a, const PageItem *b) {
        if (qAbs(a->rect.top() - b->rect.top()) > 0.5)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList lines;
    qreal top = -1;
    // An item joins the current line while its top is within half a unit of that line's first
    // item, and " | " goes between cells; a cell with no text item adds nothing, so an empty
    // column leaves no empty part in the line.
    for (const PageItem *item : items) {
        if (lines.isEmpty() || qAbs(item->rect.top() - top) > 0.5) {
            lines.append(item->text);
            top = item->rect.top();
        } else {
            lines.last() += QStringLiteral(" | ") + item->text;
        }
    }
    return lines;
}

// Joins the lines of every page in page order, so each page's footer sits between its rows and the
// next page's; a document with no pages gives an empty list.
QStringList allLines(const ReportDocument &document)
{
    QStringList lines;
    for (int page = 0; page < document.pages.size(); ++page)
        lines += pageLines(document, page);
    return lines;
}

// A layout of ledger rows grouped by family, with the family's and the report's totals.
const char *const familyLedgerLayout =
    "[report]\n"
    "caption = Family ledgers\n"
    "page-numbers = family\n"
    "[data]\n"
    "file = Clients.MDB as clients\n"
    "file = Ledger24.MDB as ledger\n"
    "from = ledger.LedgerTable as LedgerTable\n"
    "join = clients.Parents Information as Parents Information on \"Parents Information\".ClientID = LedgerTable.ClientID\n"
    "select = LedgerTable.*, \"Parents Information\".\"Mother Last Name\"\n"
    "order = \"Parents Information\".\"Mother Last Name\", LedgerTable.TransCount\n"
    "compute = Paid = if {Amount} < 0 then 0 - {Amount} else ''\n"
    "[group family]\n"
    "key = ClientID\n"
    "repeat-header = yes\n"
    "%1"
    "[grid lines]\n"
    "column = 30 left Date\n"
    "column = 40 left Description\n"
    "column = 30 right Amount\n"
    "[page footer]\n"
    "text = Page {page} of {pages}\n"
    "[family header]\n"
    "text = Family {Mother Last Name} {continued}\n"
    "[detail]\n"
    "row = <lines> {TransDate:date} | {Desc} | {Amount:money}\n"
    "[family footer]\n"
    "row = <lines> Total of {Mother Last Name} ({count} rows) | | {sum:Amount:money}\n"
    "text = Paid by {Mother Last Name}: {sum:Paid:money}\n"
    "[report footer]\n"
    "text = All families: {sum:Amount:money}\n";

// A test folder with a year ledger file made for it. Families go into Clients.MDB and ledger rows
// into Ledger24.MDB, and each call opens its file afresh, so every row added before document() is
// what the report reads.
class LedgerCenter : public TestFolder {
public:
    // Ledger24.MDB is created with the year-ledger file layout, so the layout's "file =
    // Ledger24.MDB" and its LedgerTable have something to read.
    LedgerCenter()
    {
        Database::create(data, QStringLiteral("Ledger24.MDB"), *fileLayoutOfKind(FileKind::YearLedger));
    }

    // Returns the ClientID the insert gives, which addRow takes to tie rows to the family; only
    // the mother's last name is set, the name the layout orders and prints by.
    qint64 addFamily(const QString &name)
    {
        return Database::open(data, QStringLiteral("Clients.MDB"))
            .insert(QStringLiteral("Parents Information"), {{QStringLiteral("Mother Last Name"), name}});
    }

    // Every row is of type D; the amount text goes through dollars(), so "-40.50" is stored as a
    // negative money value, which the layout shows as a payment.
    void addRow(qint64 family, QDate date, const QString &desc, const char *amount)
    {
        Database::open(data, QStringLiteral("Ledger24.MDB"))
            .insert(QStringLiteral("LedgerTable"), {{QStringLiteral("ClientID"), family},
                                                    {QStringLiteral("TransDate"), date},
                                                    {QStringLiteral("TransType"), QStringLiteral("D")},
                                                    {QStringLiteral("Desc"), desc},
                                                    {QStringLiteral("Amount"), QVariant::fromValue(dollars(amount))}});
    }

    // QString::arg fills the %1 slot inside [group family] with extra keys such as "new-page =
    // yes\n"; with no options the slot becomes empty and the group keeps just its key and
    // repeat-header.
    ReportLayout layout(const QString &groupOptions = QString()) const
    {
        return readLayoutText(LayoutLibrary(data), QStringLiteral("Families.rpt"),
                              QString::fromLatin1(familyLedgerLayout).arg(groupOptions));
    }

    // Reads the rows under the given selection, then lays them out with a fixed date in the texts,
    // so nothing printed depends on the day the test runs.
    ReportDocument document(const ReportLayout &layout, const QString &selection = QString()) const
    {
        const ReportContent content = readReportContent(data, layout, selection);
        return buildReport(layout, content, ReportTexts{QString(), QString(), QDate(2024, 3, 20)}, data);
    }
};

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data adds rows that the slot of the
// same name without it runs once each, reading them through QFETCH.
class ReportEngineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layoutFaultsNameTheirLine_data();
    void layoutFaultsNameTheirLine();
    void rowsAreGroupedAndTotalled();
    void aBreakRepeatsTheGroupHeaderMarkedContinued();
    void pageNumbersRestartWithEachGroup();
    void aBandThatDoesNotFitGoesOnAtItsBreakableSpace_data();
    void aBandThatDoesNotFitGoesOnAtItsBreakableSpace();
    void csvNeutralisesFormulasButKeepsNumbers();
    void billingSheetsOfARunAddUp();
    void dollarDiscountIsALineOfTheSheet();
    void aRunThatDoesNotPostPrintsWhatItComputed();
    void aPeriodShorterThanAWeekPrintsItsDays_data();
    void aPeriodShorterThanAWeekPrintsItsDays();
    void dataFolderLayoutComesFirst();
    void aSplitPaymentIsOneReceiptListingItsLines();
    void aLayoutWhoseSqlIsMoreThanItsPartIsRefused_data();
    void aLayoutWhoseSqlIsMoreThanItsPartIsRefused();
    void everyShippedLayoutRunsOnTheSampleCenter();
    void commandLineRefusesAMalformedSelection();
    void secretFieldsCannotBeNamed_data();
    void secretFieldsCannotBeNamed();
    void socialSecurityNumbersAreReadByNoReport();
};

void ReportEngineTest::layoutFaultsNameTheirLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fault");
    const QString data = QStringLiteral("[data]\nfile = Clients.MDB as clients\nfrom = clients.Parents Information as P\n");
    QTest::newRow("unknown key") << data + QStringLiteral("colour = red\n") << "line 4: [data] has no key \"colour\"";
    QTest::newRow("unknown section") << data + QStringLiteral("[footer]\ntext = x\n") << "line 4: there is no section [footer]";
    QTest::newRow("row without grid") << data + QStringLiteral("[detail]\nrow = {ClientID}\n") << "line 5: a row names its grid";
    QTest::newRow("unknown style") << data + QStringLiteral("[detail]\ntext = <fancy> x\n") << "line 5: \"fancy\" is no style";
    // The expected fault need only be contained in the message, so here just the line of the
    // unclosed field is checked, not its wording.
    QTest::newRow("unclosed field") << data + QStringLiteral("[detail]\ntext = {ClientID\n") << "line 5: ";
    // The formula "{P.Delete} =" is ten characters of field, then " =", so character 13 lies just
    // past an "=" with nothing on its right.
    QTest::newRow("bad formula") << data + QStringLiteral("selection = {P.Delete} = \n") << "line 4: The formula cannot be read at character 13";
    QTest::newRow("missing include") << QStringLiteral("include = Nowhere.style\n") + data << "line 1: the included file Nowhere.style is not there";
    QTest::newRow("no data") << QStringLiteral("[report]\ncaption = x\n") << "the layout has no [data] section";
    QTest::newRow("reserved alias") << QStringLiteral("[data]\nscratch = Temp.MDB as temp\n") << "line 2: \"temp\" is a name the store keeps";
    QTest::newRow("file outside the folder") << QStringLiteral("[data]\nscratch = ../Other.db as other\n") << "line 2: a file is named by its name alone";
    QTest::newRow("scratch file only") << QStringLiteral("[data]\nscratch = Temp.MDB as scratch\nfrom = scratch.LedgerTable as L\n") << "line 1: the data reads no file of the data folder";
    QTest::newRow("extends nothing") << data + QStringLiteral("[detail]\nextends = included\n") << "line 5: no included file has a [detail] to extend";
    QTest::newRow("extends a data section") << QStringLiteral("include = Center.style\n[report]\nextends = included\n") + data << "line 3: only a band extends";
    QTest::newRow("space option") << data + QStringLiteral("[detail]\nspace = <bold> 4\n") << "line 5: a space takes only the option may-break";
    QTest::newRow("join without condition") << data + QStringLiteral("join = clients.AddressInfo as A\n") << "line 4: a joined table needs";
}

void ReportEngineTest::layoutFaultsNameTheirLine()
{
    QFETCH(QString, text);
    QFETCH(QString, fault);
    LedgerCenter center;
    // The reader must throw ReportError for each faulty text, and reaching QFAIL means it accepted
    // one; QVERIFY2 prints the message it actually gave when that message lacks the expected part.
    try {
        readLayoutText(LayoutLibrary(center.data), QStringLiteral("Bad.rpt"), text);
        QFAIL("the layout was read");
    } catch (const ReportError &error) {
        QVERIFY2(error.message().contains(fault), qPrintable(error.message()));
    }
}

// Baker is added before Adams, but the layout orders by the mother's last name, so Adams prints
// first; within each family the rows keep the order they were added in.
void ReportEngineTest::rowsAreGroupedAndTotalled()
{
    LedgerCenter center;
    const qint64 baker = center.addFamily(QStringLiteral("Baker"));
    const qint64 adams = center.addFamily(QStringLiteral("Adams"));
    center.addRow(baker, QDate(2024, 3, 1), QStringLiteral("Tuition"), "100.00");
    center.addRow(adams, QDate(2024, 3, 2), QStringLiteral("Tuition"), "80.25");
    center.addRow(baker, QDate(2024, 3, 3), QStringLiteral("Check 12"), "-40.50");
    center.addRow(adams, QDate(2024, 3, 4), QStringLiteral("Late fee"), "5.00");
    center.addRow(baker, QDate(2024, 3, 5), QStringLiteral("Cash"), "-9.75");
    const ReportDocument document = center.document(center.layout());
    QCOMPARE(document.pages.size(), 1);
    // Adams: 80.25 + 5.00 = 85.25; Baker: 100.00 - 40.50 - 9.75 = 49.75; all families 135.00. Paid
    // turns each negative amount positive and leaves the rest empty, so Baker paid 40.50 + 9.75 =
    // 50.25 and Adams, with no payment, $0.00. The total row's empty middle cell leaves two parts.
    QCOMPARE(allLines(document), (QStringList{
        QStringLiteral("Family Adams"),
        QStringLiteral("03/02/24 | Tuition | $80.25"),
        QStringLiteral("03/04/24 | Late fee | $5.00"),
        QStringLiteral("Total of Adams (2 rows) | $85.25"),
        QStringLiteral("Paid by Adams: $0.00"),
        QStringLiteral("Family Baker"),
        QStringLiteral("03/01/24 | Tuition | $100.00"),
        QStringLiteral("03/03/24 | Check 12 | ($40.50)"),
        QStringLiteral("03/05/24 | Cash | ($9.75)"),
        QStringLiteral("Total of Baker (3 rows) | $49.75"),
        QStringLiteral("Paid by Baker: $50.25"),
        QStringLiteral("All families: $135.00"),
        QStringLiteral("Page 1 of 1"),
    }));
}

void ReportEngineTest::aBreakRepeatsTheGroupHeaderMarkedContinued()
{
    LedgerCenter center;
    const qint64 baker = center.addFamily(QStringLiteral("Baker"));
    // 120 rows cannot fit on one page, so the one family breaks; repeat-header prints its header
    // again on the next page, where {continued} becomes "(continued)".
    for (int day = 0; day < 120; ++day)
        center.addRow(baker, QDate(2024, 1, 1).addDays(day), QStringLiteral("Day %1").arg(day + 1), "1.00");
    const ReportDocument document = center.document(center.layout(QStringLiteral("new-page = yes\n")));
    QVERIFY(document.pages.size() >= 2);
    const QStringList first = pageLines(document, 0);
    const QStringList second = pageLines(document, 1);
    QCOMPARE(first.first(), QStringLiteral("Family Baker"));
    QCOMPARE(second.first(), QStringLiteral("Family Baker (continued)"));
    // The page footer is the first page's last line, and with one family in the report {pages}
    // counts every page of the document.
    QCOMPARE(first.last(), QStringLiteral("Page 1 of %1").arg(document.pages.size()));
    // No row is lost or shown twice across the break, and the total is the whole family's.
    QCOMPARE(allLines(document).filter(QStringLiteral(" | Day ")).size(), 120);
    // 120 rows of 1.00 add up to $120.00, and the row count in the footer covers the rows on every
    // page.
    QVERIFY(allLines(document).contains(QStringLiteral("Total of Baker (120 rows) | $120.00")));
}

void ReportEngineTest::pageNumbersRestartWithEachGroup()
{
    LedgerCenter center;
    const qint64 adams = center.addFamily(QStringLiteral("Adams"));
    const qint64 baker = center.addFamily(QStringLiteral("Baker"));
    // Adams's 90 rows fill at least two pages, and new-page starts Baker on a page of its own, so
    // Baker's one row takes only the last page and Adams has every page before it.
    for (int day = 0; day < 90; ++day)
        center.addRow(adams, QDate(2024, 1, 1).addDays(day), QStringLiteral("A"), "1.00");
    center.addRow(baker, QDate(2024, 1, 1), QStringLiteral("B"), "1.00");
    const ReportDocument document = center.document(center.layout(QStringLiteral("new-page = yes\n")));
    const int adamsPages = int(document.pages.size()) - 1;
    QVERIFY(adamsPages >= 2);
    // With page-numbers = family, the second page counts against Adams's pages alone, not the
    // whole document.
    QCOMPARE(pageLines(document, 1).last(), QStringLiteral("Page 2 of %1").arg(adamsPages));
    QCOMPARE(pageLines(document, adamsPages).first(), QStringLiteral("Family Baker"));
    // Baker's numbering starts again at one, on a page of one.
    QCOMPARE(pageLines(document, adamsPages).last(), QStringLiteral("Page 1 of 1"));
}

void ReportEngineTest::aBandThatDoesNotFitGoesOnAtItsBreakableSpace_data()
{
    QTest::addColumn<QString>("space");
    // The page, counted from zero, on which "First part" must appear.
    QTest::addColumn<int>("pageOfFirstPart");
    QTest::newRow("kept whole") << QString() << 1;
    QTest::newRow("may break") << QStringLiteral("<may-break> ") << 0;
}

// The report footer below is 128 points high and finds some 60 left on the first page: whole
// it goes to the next page; with a breakable space its first part stays on the first.
void ReportEngineTest::aBandThatDoesNotFitGoesOnAtItsBreakableSpace()
{
    QFETCH(QString, space);
    QFETCH(int, pageOfFirstPart);
    LedgerCenter center;
    center.addFamily(QStringLiteral("Baker"));
    // The report header's 640 of space leaves little room below Baker's detail line; the %1 slot
    // makes the small space after "First part" either plain or marked <may-break>.
    const ReportLayout layout = readLayoutText(
        LayoutLibrary(center.data), QStringLiteral("Footer.rpt"),
        QStringLiteral("[data]\nfile = Clients.MDB as clients\nfrom = clients.Parents Information as P\n"
                       "[report header]\nspace = 640\n[detail]\ntext = {Mother Last Name}\n"
                       "[report footer]\ntext = First part\nspace = %1 4\nspace = 100\ntext = Second part\n").arg(space));
    const ReportDocument document = center.document(layout);
    // Either way the document has two pages and "Second part" ends the second one: only "First
    // part" moves, and the next check makes sure the other page does not hold it too.
    QCOMPARE(document.pages.size(), 2);
    QCOMPARE(pageLines(document, 0).first(), QStringLiteral("Baker"));
    QVERIFY(pageLines(document, pageOfFirstPart).contains(QStringLiteral("First part")));
    QVERIFY(!pageLines(document, 1 - pageOfFirstPart).contains(QStringLiteral("First part")));
    QCOMPARE(pageLines(document, 1).last(), QStringLiteral("Second part"));
}

void ReportEngineTest::csvNeutralisesFormulasButKeepsNumbers()
{
    LedgerCenter center;
    const qint64 adams = center.addFamily(QStringLiteral("Adams"));
    // Each description starts with a character a spreadsheet could read as a formula, or holds a
    // comma and quotes, to test both the guard and the quoting.
    center.addRow(adams, QDate(2024, 3, 1), QStringLiteral("=HYPERLINK(\"http://x\")"), "-12.50");
    center.addRow(adams, QDate(2024, 3, 2), QStringLiteral("+1 refund"), "3.00");
    center.addRow(adams, QDate(2024, 3, 3), QStringLiteral("-5 credit"), "-5.00");
    center.addRow(adams, QDate(2024, 3, 4), QStringLiteral("@SUM(A1)"), "1234.56");
    center.addRow(adams, QDate(2024, 3, 5), QStringLiteral("Check 7, \"late\""), "0.00");
    const ReportLayout layout = center.layout();
    const ReportContent content = readReportContent(center.data, layout, QString());
    const QString csv = QString::fromUtf8(csvText(layout, content, ReportTexts{}));
    // Text fields starting with =, +, - or @ get a leading apostrophe; a field holding a comma or
    // a quote is wrapped in quotes with inner quotes doubled; amounts keep their minus sign with
    // no dollar sign or parentheses; the first line holds the column titles and every line ends
    // with CR LF.
    QCOMPARE(csv, QStringLiteral(
        "Date,Description,Amount\r\n"
        "03/01/24,\"'=HYPERLINK(\"\"http://x\"\")\",-12.50\r\n"
        "03/02/24,'+1 refund,3.00\r\n"
        "03/03/24,'-5 credit,-5.00\r\n"
        "03/04/24,'@SUM(A1),1234.56\r\n"
        "03/05/24,\"Check 7, \"\"late\"\"\",0.00\r\n"));
    // The second argument marks a number: a text led by a tab is prefixed like the others, while
    // "-3.50" given as a number is left as it is.
    QCOMPARE(csvField(QStringLiteral("\tcmd"), false), QStringLiteral("'\tcmd"));
    QCOMPARE(csvField(QStringLiteral("-3.50"), true), QStringLiteral("-3.50"));
}

// The billing sheets of a run: each child's days with hours and charges, adding up to the
// child's charges of the run, and to the amount posted for the family.
void ReportEngineTest::billingSheetsOfARunAddUp()
{
    BillingFixture center;
    // Ann's daily rate charges 225.00 for five days and Abe's and Bo's hourly rate 6.50; Bo has
    // one long day, in the middle of the week.
    const qint64 daily = center.addRate(QStringLiteral("Daily"), QStringLiteral("Full Day"), {{QStringLiteral("day 5"), 225.0}});
    const qint64 hourly = center.addRate(QStringLiteral("Hourly"), QStringLiteral("By Hour"), {{QStringLiteral("hourly rate"), 6.5}});
    const qint64 avery = center.addFamily(QStringLiteral("Avery"));
    const qint64 brown = center.addFamily(QStringLiteral("Brown"));
    const qint64 ann = center.addChild(avery, QStringLiteral("Ann"), BillingType::Daily, daily);
    const qint64 abe = center.addChild(avery, QStringLiteral("Abe"), BillingType::Hourly, hourly);
    const qint64 bo = center.addChild(brown, QStringLiteral("Bo"), BillingType::Hourly, hourly);
    const QDate monday(2024, 3, 4);
    for (int day = 0; day < 5; ++day) {
        center.addStay(ann, monday.addDays(day), QStringLiteral("08:00"), QStringLiteral("16:30"));
        center.addStay(abe, monday.addDays(day), QStringLiteral("09:00"), QStringLiteral("12:15"));
    }
    center.addStay(bo, monday.addDays(2), QStringLiteral("07:30"), QStringLiteral("17:45"));
    BillingRequest request = center.everyone(monday, monday.addDays(6), QDate(2024, 3, 20));
    request.post = true;
    request.print = true;
    // With post and print both set, the run must complete and hand back the layout, selection and
    // caption that loadReport takes next.
    const BillingResult result = runBilling(center.data, request);
    QCOMPARE(result.outcome, BillingResult::Outcome::Completed);
    QCOMPARE(result.reportFile, QStringLiteral("BS5day.rpt"));

    const LoadedReport report = loadReport(center.data, {result.reportFile, result.reportSelection, QString(),
                                                         result.reportCaption}, QDate(2024, 3, 20));
    const ReportRows &rows = report.content.rows;
    // Monday to Friday of each child; the weekend, with nothing on it, is left out.
    QCOMPARE(rows.size(), 15);
    // Sums the Charge column for each ChildID across the sheet's rows; each child's sum must equal
    // the care plus extras the run computed, so the sheets and the billing agree.
    QHash<qint64, Money> chargedPerChild;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const qint64 child = rows.value(row, rows.indexOf(QStringLiteral("ChildID"))).toLongLong();
        chargedPerChild[child] += stored::toMoney(rows.value(row, rows.indexOf(QStringLiteral("Charge"))));
    }
    // Avery's total collects Ann's and Abe's charges unrounded: 225.00 + 5 x 21.125 = 330.625.
    Money avery_total;
    for (const ChildBill &child : result.children) {
        QCOMPARE(chargedPerChild.value(child.childId), child.care + child.extras);
        if (child.clientId == avery)
            avery_total += child.care + child.extras;
    }
    const ReportDocument document = layOutReport(center.data, report);
    QCOMPARE(document.pages.size(), 2); // one sheet per family
    const QStringList averySheet = pageLines(document, 0);
    // Abe's hours cost 3:15 x 6.50 = 21.125 a day: the sheet shows each day's charges as
    // computed, and what is owed (the child's totals, the family's charges) rounded to cents
    // once, as the ledger holds it.
    QVERIFY2(averySheet.contains(QStringLiteral("Tue | 03/05/24 | 3:15 | By Hour | $21.125 | $0.00 | $0.00 | $21.125")),
             qPrintable(averySheet.join(QLatin1Char('\n'))));
    // Five days of 3:15 make 16:15, and 5 x 21.125 = 105.625 is shown rounded once as $105.63.
    QVERIFY(averySheet.contains(QStringLiteral("Total for Abe | 16:15 | $105.63 | $0.00 | $0.00 | $105.63")));
    // Ann's 225.00 over five days is $45.00 a day, for the 8:30 between her arrival and her
    // departure.
    QVERIFY2(averySheet.contains(QStringLiteral("Mon | 03/04/24 | 8:30 | Full Day | $45.00 | $0.00 | $0.00 | $45.00")), qPrintable(averySheet.join(QLatin1Char(0x0a))));
    // 225.00 + 105.625 = 330.625, rounded once to $330.63; rounding each of Abe's days first would
    // have given 5 x 21.13 = 105.65 and a family total of 330.65.
    QVERIFY(averySheet.contains(QStringLiteral("Family charges this period: $330.63, billed to the subsidy agency: $0.00")));
    QCOMPARE(avery_total, dollars("330.625"));
    // The account summary shows the posted billing row as the period's charges.
    const Money posted = Database::open(center.data, QStringLiteral("Ledger24.MDB"))
                             .selectFirst(QStringLiteral("SELECT Amount FROM LedgerTable WHERE ClientID = ? AND TransType = 'B'"), {avery})
                             ->money(0);
    QCOMPARE(posted, dollars("330.63"));
    QVERIFY(averySheet.contains(QStringLiteral("Charges | $330.63")));
    // The second page is Brown's sheet, found by the line naming the account.
    QVERIFY(pageLines(document, 1).contains(QStringLiteral("Pat Brown | Account %1").arg(brown)));
}

// The days keep what they cost and the discount is its own line: the child's totals and the
// family's charges are what the ledger holds.
void ReportEngineTest::dollarDiscountIsALineOfTheSheet()
{
    BillingFixture center;
    const qint64 daily = center.addRate(QStringLiteral("Daily"), QStringLiteral("Day"), {{QStringLiteral("day 3"), 60.0}});
    const qint64 avery = center.addFamily(QStringLiteral("Avery"));
    // The extra fields give Ann a TuitionDiscount of 20 with DiscountInDollars set, so it comes
    // off as 20.00; Abe has no discount.
    const qint64 ann = center.addChild(avery, QStringLiteral("Ann"), BillingType::Daily, daily, BillingType::Hourly, 0,
                                       {{QStringLiteral("TuitionDiscount"), 20.0},
                                        {QStringLiteral("DiscountInDollars"), true}});
    const qint64 abe = center.addChild(avery, QStringLiteral("Abe"), BillingType::Daily, daily);
    const QDate monday(2024, 3, 4);
    for (int day = 0; day < 3; ++day) {
        center.addStay(ann, monday.addDays(day), QStringLiteral("08:00"), QStringLiteral("15:00"));
        center.addStay(abe, monday.addDays(day), QStringLiteral("08:00"), QStringLiteral("15:00"));
    }
    BillingRequest request = center.everyone(monday, monday.addDays(6), QDate(2024, 3, 20));
    request.post = true;
    request.print = true;
    const BillingResult result = runBilling(center.data, request);
    QCOMPARE(result.outcome, BillingResult::Outcome::Completed);
    const LoadedReport report = loadReport(center.data, {result.reportFile, result.reportSelection, QString(),
                                                         result.reportCaption}, QDate(2024, 3, 20));
    const QStringList sheet = allLines(layOutReport(center.data, report));
    const QString text = sheet.join(QLatin1Char('\n'));
    // A three-day rate of 60.00: each day cost 20.00, and Ann's 20.00 discount comes off her week.
    QVERIFY2(sheet.contains(QStringLiteral("Mon | 03/04/24 | 7:00 | Day | $20.00 | $0.00 | $0.00 | $20.00")), qPrintable(text));
    QVERIFY2(sheet.contains(QStringLiteral("Discount | ($20.00) | ($20.00)")), qPrintable(text));
    // Ann: 3 x 20.00 - 20.00 = 40.00 over 3 x 7:00 = 21:00 hours; Abe keeps the full 60.00.
    QVERIFY2(sheet.contains(QStringLiteral("Total for Ann | 21:00 | $40.00 | $0.00 | $0.00 | $40.00")), qPrintable(text));
    QVERIFY2(sheet.contains(QStringLiteral("Total for Abe | 21:00 | $60.00 | $0.00 | $0.00 | $60.00")), qPrintable(text));
    // Only Ann has a discount, so the sheet holds exactly one discount line.
    QCOMPARE(sheet.filter(QStringLiteral("Discount |")).size(), 1);
    // 40.00 + 60.00 = 100.00 for the family, the same amount the run posted to the ledger.
    QVERIFY2(sheet.contains(QStringLiteral("Family charges this period: $100.00, billed to the subsidy agency: $0.00")), qPrintable(text));
    const Money posted = Database::open(center.data, QStringLiteral("Ledger24.MDB"))
                             .selectFirst(QStringLiteral("SELECT Amount FROM LedgerTable WHERE ClientID = ? AND TransType = 'B'"), {avery})
                             ->money(0);
    QCOMPARE(posted, dollars("100.00"));
}

// A period posted earlier and billed again without Post: the sheets show this run's charges,
// not the earlier posting's.
void ReportEngineTest::aRunThatDoesNotPostPrintsWhatItComputed()
{
    BillingFixture center;
    const qint64 weekly = center.addRate(QStringLiteral("Weekly"), QStringLiteral("Week"), {{QStringLiteral("weekly rate"), 100.0}});
    const qint64 avery = center.addFamily(QStringLiteral("Avery"));
    const qint64 ann = center.addChild(avery, QStringLiteral("Ann"), BillingType::Weekly, weekly);
    const QDate monday(2024, 3, 4);
    center.addStay(ann, monday, QStringLiteral("08:00"), QStringLiteral("16:00"));
    // This first run posts the week at the 100.00 rate; the rate is then raised to 150 straight in
    // Rateinfo.Mdb, so a second run computes a charge the ledger does not hold.
    center.bill(monday, monday.addDays(6), QDate(2024, 3, 20), true);
    Database::open(center.data, QStringLiteral("Rateinfo.Mdb"))
        .execute(QStringLiteral("UPDATE Weekly SET \"weekly rate\" = 150"));
    BillingRequest request = center.everyone(monday, monday.addDays(6), QDate(2024, 3, 20));
    // Only print is set on this request.
    request.print = true;
    const BillingResult result = runBilling(center.data, request);
    QCOMPARE(result.children.size(), 1);
    // The new rate reaches this run's result: 150.00 for Ann's week.
    QCOMPARE(result.children[0].care, dollars("150.00"));

    const LoadedReport report = loadReport(center.data, {result.reportFile, result.reportSelection, QString(),
                                                         result.reportCaption}, QDate(2024, 3, 20));
    const QStringList sheet = allLines(layOutReport(center.data, report));
    // value(0) gives an empty string when no total line is found, so a missing line fails the
    // check instead of reading past the list.
    QVERIFY2(sheet.filter(QStringLiteral("Total for Ann")).value(0).endsWith(QStringLiteral("$150.00")),
             qPrintable(sheet.join(QLatin1Char('\n'))));
    // The ledger still holds the posted week, and the sheet's account summary says so.
    QVERIFY(sheet.contains(QStringLiteral("Charges | $100.00")));
}

// A weekly center may bill part of a week (Monday to Friday): the sheets show the days the
// run billed, and the period as it was billed.
void ReportEngineTest::aPeriodShorterThanAWeekPrintsItsDays_data()
{
    // The number of days from Monday on which Ann stays, and also the length of the billed period.
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("period");
    QTest::newRow("Monday to Friday") << 5 << QStringLiteral("Period 03/04/2024 to 03/08/2024");
    QTest::newRow("Monday to Wednesday") << 3 << QStringLiteral("Period 03/04/2024 to 03/06/2024");
}

void ReportEngineTest::aPeriodShorterThanAWeekPrintsItsDays()
{
    QFETCH(int, days);
    QFETCH(QString, period);
    BillingFixture center;
    const qint64 daily = center.addRate(QStringLiteral("Daily"), QStringLiteral("Day"), {{QStringLiteral("day 5"), 200.0}});
    const qint64 ann = center.addChild(center.addFamily(QStringLiteral("Avery")), QStringLiteral("Ann"), BillingType::Daily, daily);
    const QDate monday(2024, 3, 4);
    for (int day = 0; day < days; ++day)
        center.addStay(ann, monday.addDays(day), QStringLiteral("08:00"), QStringLiteral("16:00"));
    // The period ends on the last billed day, Monday plus days - 1: Friday for five days,
    // Wednesday for three.
    BillingRequest request = center.everyone(monday, monday.addDays(days - 1), QDate(2024, 3, 20));
    request.print = true;
    const BillingResult result = runBilling(center.data, request);
    QCOMPARE(result.children.size(), 1);
    const LoadedReport report = loadReport(center.data, {result.reportFile, result.reportSelection, QString(),
                                                         result.reportCaption}, QDate(2024, 3, 20));
    // The sheet holds one row for each day the run billed.
    QCOMPARE(report.content.rows.size(), days);
    const QStringList sheet = allLines(layOutReport(center.data, report));
    const QString text = sheet.join(QLatin1Char('\n'));
    // The sheet must not come out empty, and it must print the period as it was billed rather than
    // as a full week.
    QVERIFY2(!text.contains(QStringLiteral("Nothing to show")), qPrintable(text));
    QVERIFY2(text.contains(period), qPrintable(text));
    // Ann's total line must end with the run's care plus extras, formatted by toCurrencyText the
    // way the sheet formats money.
    QVERIFY2(sheet.filter(QStringLiteral("Total for Ann")).value(0).endsWith(
                 (result.children[0].care + result.children[0].extras).toCurrencyText()),
             qPrintable(text));
}

void ReportEngineTest::dataFolderLayoutComesFirst()
{
    LedgerCenter center;
    const LayoutLibrary library(center.data);
    // With no file of that name in the data folder yet, the shipped layout is read.
    const ReportLayout shipped = readLayout(library, QStringLiteral("ALdgprnt.rpt"));
    QCOMPARE(shipped.caption, QStringLiteral("Client Ledger Report"));
    // Its page header is the shared one (down to the center's phone) with its column headings.
    const auto cellsOf = [](const LayoutBand &band) {
        QStringList cells;
        for (const LayoutElement &element : band.elements)
            cells.append(element.kind == LayoutElement::Kind::Headings ? QStringLiteral("headings") : element.cells.join(QLatin1Char('|')));
        return cells;
    };
    const QStringList shippedHeader = cellsOf(shipped.pageHeader);
    // Exactly one element of the shipped page header names the center's phone field.
    QVERIFY2(shippedHeader.filter(QStringLiteral("{center.Phone:phone}")).size() == 1, qPrintable(shippedHeader.join(QLatin1Char('\n'))));
    QCOMPARE(shippedHeader.last(), QStringLiteral("headings"));

    // The file is written under a different case from the name asked for; reading "ALdgprnt.rpt"
    // afterwards finds it, so the data folder's own file is matched regardless of case and is
    // taken before the shipped one.
    center.data.writeFile(QStringLiteral("aldgprnt.RPT"),
                          "include = Ldgprnt.rpt\n[report]\ncaption = Our own ledger\n"
                          "[page header]\nextends = included\ntext = Closed on holidays\n");
    const ReportLayout ours = readLayout(library, QStringLiteral("ALdgprnt.rpt"));
    QCOMPARE(ours.caption, QStringLiteral("Our own ledger"));
    QVERIFY(!ours.detail.isEmpty()); // the rest comes from the shipped layout it includes
    // "extends = included" keeps every element of the included page header and adds the new text
    // after them.
    QCOMPARE(cellsOf(ours.pageHeader), shippedHeader + QStringList{QStringLiteral("Closed on holidays")});
    // A name reaching outside the folder and a name found nowhere both throw ReportError.
    QVERIFY_THROWS_EXCEPTION(ReportError, readLayout(library, QStringLiteral("../Clients.MDB")));
    QVERIFY_THROWS_EXCEPTION(ReportError, readLayout(library, QStringLiteral("Nowhere.rpt")));
}

// A check split over two accounts: its rows keep the check's description and print as one
// receipt; the payment after it, by the same family on the same day, has its own.
void ReportEngineTest::aSplitPaymentIsOneReceiptListingItsLines()
{
    TestFolder center;
    const QDate today(2024, 3, 20);
    // Makes the ledger file for the year of today before any payment is added.
    ensureYearLedgers(center.data, today, today);
    const qint64 adams = Database::open(center.data, QStringLiteral("Clients.MDB"))
                             .insert(QStringLiteral("Parents Information"),
                                     {{QStringLiteral("Mother Last Name"), QStringLiteral("Adams")},
                                      {QStringLiteral("Mother First Name"), QStringLiteral("Ann")}});
    LedgerEntry ledger(center.data, LedgerBook::Family, 2024, today);
    // The check's 50.00 is split 30.00 to account 4000 and 20.00 to 4100; each split becomes its
    // own ledger row, described by the split's name with the check's description in parentheses.
    NewTransaction check{adams, today, transtype::payment, 0, QStringLiteral("Check 88"), dollars("50"), {}, {}};
    check.splits = {{4000, QStringLiteral("Tuition"), dollars("30")}, {4100, QStringLiteral("Fees"), dollars("20")}};
    const QList<AddedRow> added = ledger.add(check);
    QCOMPARE(added[1].row.desc, QStringLiteral("Fees (Check 88)"));
    ledger.add({adams, today, transtype::payment, 0, QStringLiteral("Cash"), dollars("5"), {}, {}});
    // The Receipts table holds three rows, one for each split of the check and one for the cash
    // payment.
    QCOMPARE(Database::open(center.data, QStringLiteral("Ledger24.MDB")).select(QStringLiteral("SELECT * FROM Receipts")).size(), 3);

    const QString layout = QStringLiteral("Receipt.rpt");
    // Receipt.rpt needs its data prepared first, here for the period from the start of the year to
    // today.
    prepareReport(center.data, preparationFor(layout, QString()), {QDate(2024, 1, 1), today});
    const LoadedReport report = loadReport(center.data, {layout, QString(), QString(), QString()}, today);
    const QStringList lines = allLines(layOutReport(center.data, report));
    // Two receipts print: the check's, under the number of its first row, and the cash payment's,
    // under a number two past it.
    QCOMPARE(lines.filter(QStringLiteral("Payment Receipt")),
             (QStringList{QStringLiteral("Payment Receipt | No. %1").arg(*added[0].receiptNumber),
                          QStringLiteral("Payment Receipt | No. %1").arg(*added[0].receiptNumber + 2)}));
    QCOMPARE(lines.filter(QStringLiteral("Amount received")),
             (QStringList{QStringLiteral("Amount received | $50.00"), QStringLiteral("Amount received | $5.00")}));
    // The check's receipt lists both its lines with their amounts, while the cash receipt shows
    // only its description.
    QCOMPARE(lines.filter(QStringLiteral("Paid by")),
             (QStringList{QStringLiteral("Paid by | Tuition (Check 88): $30.00"),
                          QStringLiteral("Paid by | Fees (Check 88): $20.00"), QStringLiteral("Paid by | Cash")}));
}

void ReportEngineTest::aLayoutWhoseSqlIsMoreThanItsPartIsRefused_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("fault");
    // The character is counted from the start of the value after the key: in "*; DELETE" the ";"
    // is character 2.
    QTest::newRow("a statement after the select")
        << "select = *; DELETE FROM \"Parents Information\"\n"
        << "Evil.rpt, line 4: the select holds a \";\", which would end the statement, at character 2.";
    QTest::newRow("a comment in the select")
        << "select = P.* /* */\n" << "Evil.rpt, line 4: the select holds a comment, at character 5.";
    QTest::newRow("a comment ending the order")
        << "order = P.ClientID --\n" << "Evil.rpt, line 4: the order holds a comment, at character 12.";
    QTest::newRow("a subquery in the order")
        << "order = (SELECT count(*) FROM \"Parents Information\")\n"
        << "Evil.rpt, line 4: the order holds SELECT, which is more than one part of a SELECT, at character 2.";
    // Counted from after "on ", the unopened ")" is character 24, right after the second ClientID.
    QTest::newRow("a join condition that closes a bracket it did not open")
        << "join = clients.AddressInfo as A on A.ClientID = P.ClientID) OR (1 = 1\n"
        << "Evil.rpt, line 4: the join condition closes a bracket it did not open, at character 24.";
}

// A center's own layout is stored text that the program runs: its SQL is refused when it is
// more than the part it stands for, and nothing is read or written on either store.
void ReportEngineTest::aLayoutWhoseSqlIsMoreThanItsPartIsRefused()
{
    QFETCH(QString, data);
    QFETCH(QString, fault);
    LedgerCenter center;
    center.addFamily(QStringLiteral("Baker"));
    center.data.writeFile(QStringLiteral("Evil.rpt"),
                          ("[data]\nfile = Clients.MDB as clients\nfrom = clients.Parents Information as P\n" + data).toUtf8());
    try {
        loadReport(center.data, {QStringLiteral("Evil.rpt"), QString(), QString(), QString()}, QDate(2024, 3, 20));
        QFAIL("the layout was run");
    } catch (const ReportError &error) {
        // The message must end with the whole expected text, file name and line included.
        QVERIFY2(error.message().endsWith(fault), qPrintable(error.message()));
    }
    // The family count stays at the one added, so the DELETE after the ";" never ran.
    QCOMPARE(Database::open(center.data, QStringLiteral("Clients.MDB"))
                 .selectFirst(QStringLiteral("SELECT count(*) FROM \"Parents Information\""))
                 ->integer(0),
             1);
}

void ReportEngineTest::everyShippedLayoutRunsOnTheSampleCenter()
{
    const TestStore store;
    const DataFolder &folder = store.data;
    const QDate today(2024, 3, 20);
    // The sample center is built with fixed options and a fixed today, so each layout meets the
    // same data on every run.
    makeSampleCenter(folder, SampleCenterOptions{12, 1, 3}, today);
    // Keeps the built-in names containing ".rpt" in any case; the size check below guards against
    // a library that comes back nearly empty.
    const QStringList layouts = LayoutLibrary::builtInNames().filter(QStringLiteral(".rpt"), Qt::CaseInsensitive);
    QVERIFY(layouts.size() >= 30);
    for (const QString &name : layouts) {
        const ReportPreparation preparation = preparationFor(name, QString());
        // Layouts that need doses due have them computed first, before any other preparation.
        if (preparation.dosesDue)
            prepareDosesDue(folder, today);
        if (preparation.isNeeded()) {
            // Other prepared layouts get their data made for the start of the year to today.
            prepareReport(folder, preparation, {QDate(2024, 1, 1), today});
        } else if (name.contains(QStringLiteral("BS"))) {
            // Each sheet follows a run of its period length.
            const int length = name.startsWith(QStringLiteral("Bi")) ? 1 : name.startsWith(QStringLiteral("Mon")) ? 2 : 0;
            const dates::Period periods[] = {{QDate(2024, 3, 4), QDate(2024, 3, 10)},
                                             {QDate(2024, 3, 4), QDate(2024, 3, 17)},
                                             {QDate(2024, 3, 1), QDate(2024, 3, 31)}};
            Database::open(folder, QStringLiteral("Rateinfo.Mdb"))
                .execute(QStringLiteral("UPDATE CenterTimes SET DefaultPeriodLength = ?"), {length});
            BillingRequest request = everyoneRequest(folder, periods[length], today);
            request.print = true;
            // The run's result is not checked here; only the layout that follows must load.
            runBilling(folder, request);
        } else if (name == rosterclocking::errorReportLayout) {
            // The refusals of a clocking: nobody on the rosters is in yet at midnight.
            const QList<rosterclocking::Entry> entries =
                rosterclocking::clockingList(folder, rosters::readNames(folder, rosters::Kind::Rosters));
            // Clocking everyone on the rosters out at midnight is refused for each of them, and
            // those refusals are written to the table the error layout reads.
            rosterclocking::writeErrorTable(folder, rosterclocking::clock(folder, entries, Direction::Out, QTime(0, 0), today).refused);
        }
        // The skip comes after the preparation steps, so only the loading is left out for this
        // layout.
        if (name == QLatin1String("ExpenseStatement.rpt"))
            continue; // the sample center keeps no expense ledger
        // Loading, laying out and writing CSV must all succeed; a ReportError fails the test with
        // the layout's name and message, so the first layout that breaks is the one reported.
        try {
            const LoadedReport report = loadReport(folder, {name, QString(), QString(), QString()}, today);
            const ReportDocument document = layOutReport(folder, report);
            QVERIFY2(!document.pages.isEmpty(), qPrintable(name));
            csvText(report.layout, report.content, report.texts);
        } catch (const ReportError &error) {
            QFAIL(qPrintable(name + QStringLiteral(": ") + error.message()));
        }
    }
}

void ReportEngineTest::commandLineRefusesAMalformedSelection()
{
    LedgerCenter center;
    QProcess process;
    // Runs the program named by KETORA_CLI on Master1.rpt in this folder, with a selection ending
    // on "or" and a CSV file asked for.
    process.start(QStringLiteral(KETORA_CLI),
                  {QStringLiteral("report"), QStringLiteral("Master1.rpt"), QStringLiteral("--status"), QStringLiteral("A"),
                   QStringLiteral("--data"), center.data.path(), QStringLiteral("--selection"),
                   QStringLiteral("{Parents Information.ClientID} = 1 or"), QStringLiteral("--csv"),
                   center.dir.filePath(QStringLiteral("out.csv"))});
    // Waits up to 60 seconds; running longer fails the test.
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 1);
    const QByteArray errors = process.readAllStandardError();
    // The selection is 37 characters long and ends on "or", so character 38 is just past its end,
    // where the missing operand should start.
    QVERIFY2(errors.contains("at character 38"), errors.constData());
    // A refused selection writes no CSV file at all.
    QVERIFY(!QFile::exists(center.dir.filePath(QStringLiteral("out.csv"))));
}

void ReportEngineTest::secretFieldsCannotBeNamed_data()
{
    QTest::addColumn<QString>("layout");    // a shipped layout, or Spy.rpt
    QTest::addColumn<QString>("data");      // for Spy.rpt: what follows its table
    QTest::addColumn<QString>("selection"); // the request's
    QTest::addColumn<QString>("fault");
    const QString none;
    // "{Parents Information.ClientID}" is 30 characters, and "=1 and " brings the secret field's
    // opening brace to character 38.
    QTest::newRow("a parent's PIN in a request's selection")
        << "AMaster1.rpt" << none << "{Parents Information.ClientID}=1 and {Parents Information.Mother Pin} <= 50000"
        << "at character 38: {Parents Information.Mother Pin} is a secret field, which no selection may name.";
    // The secret field opens the selection, so its brace is character 1.
    QTest::newRow("a sponsor's PIN in a request's selection")
        << "Sponsormst.rpt" << none << "{Sponsors.PIN1} <= 5000"
        << "at character 1: {Sponsors.PIN1} is a secret field, which no selection may name.";
    // A saved query carries the same column, and naming it through the query, in lower case, is
    // refused as well.
    QTest::newRow("a PIN through a saved query")
        << "Spy.rpt" << "from = clients.Parents Information Query as Q\n" << "{Q.father pin} > 0"
        << "{Q.father pin} is a secret field, which no selection may name.";
    QTest::newRow("the layout's own selection")
        << "Spy.rpt" << "from = clients.Parents Information as P\nselection = {P.Father Pin} > 0\n" << none
        << "{P.Father Pin} is a secret field, which no selection may name.";
    // "P." takes characters 1 and 2, so the quoted name starts at character 3.
    QTest::newRow("a sort")
        << "Spy.rpt" << "from = clients.Parents Information as P\norder = P.\"Mother Pin\"\n" << none
        << "Spy.rpt, line 4: the order names the secret field Mother Pin, which no report may read, at character 3.";
    // "P.ClientID, " is 12 characters and "P." two more, so the quote opens at 15; renaming the
    // column with AS does not let it through.
    QTest::newRow("a PIN read under another name")
        << "Spy.rpt" << "from = clients.Parents Information as P\nselect = P.ClientID, P.\"Father Pin\" AS Code\n" << none
        << "Spy.rpt, line 4: the select names the secret field Father Pin, which no report may read, at character 15.";
    // Counted from after "on ", the column name after "S." is character 31.
    QTest::newRow("a join condition")
        << "Spy.rpt"
        << "from = clients.Parents Information as P\njoin = clients.Sponsors as S on S.ClientID = P.ClientID AND S.pin2 < 5000\n"
        << none << "Spy.rpt, line 4: the join condition names the secret field pin2, which no report may read, at character 31.";
    // A secret field in a formula, in a keep rule or placed on the page through a lookup is
    // refused with no line given.
    QTest::newRow("a computed field")
        << "Spy.rpt" << "from = clients.Parents Information as P\ncompute = Low = if {Mother Pin} < 50000 then 1 else 0\n"
        << none << "Mother Pin is a secret field, which no report may show or compute with.";
    QTest::newRow("the rows kept")
        << "Spy.rpt" << "from = clients.Parents Information as P\nkeep = {Father Pin} < 50000\n" << none
        << "Father Pin is a secret field, which no report may show or compute with.";
    QTest::newRow("a lookup's field on the page")
        << "Spy.rpt" << "from = clients.Sponsors as S\nlookup = first = clients.Parents Information\n[detail]\ntext = {first.Mother Pin}\n"
        << none << "first.Mother Pin is a secret field, which no report may show or compute with.";
    // Unfolding 1..5 over "PIN#" gives PIN1 first, and that name is refused although it is renamed
    // Code.
    QTest::newRow("unfolded under another name")
        << "Spy.rpt" << "from = clients.Sponsors as S\nunfold = 1..5: PIN# as Code\n" << none
        << "Spy.rpt, line 4: PIN1 is a secret field, which no report may show.";
}

// A selection can be tried again and again: one that could compare a PIN with a number would
// find it in a few runs. A secret field is refused wherever a report would name it.
void ReportEngineTest::secretFieldsCannotBeNamed()
{
    QFETCH(QString, layout);
    QFETCH(QString, data);
    QFETCH(QString, selection);
    QFETCH(QString, fault);
    LedgerCenter center;
    const qint64 family = center.addFamily(QStringLiteral("Baker"));
    Database clients = Database::open(center.data, QStringLiteral("Clients.MDB"));
    // Both parents get PIN values and a sponsor row with a PIN is added, so each case has real
    // values behind the field it names.
    clients.execute(QStringLiteral("UPDATE \"Parents Information\" SET \"Mother Pin\" = 12345, \"Father Pin\" = 23456"));
    clients.insert(QStringLiteral("Sponsors"), {{QStringLiteral("ClientID"), family},
                                                {QStringLiteral("LastName1"), QStringLiteral("Cole")},
                                                {QStringLiteral("PIN1"), 34567}});
    center.data.writeFile(QStringLiteral("Spy.rpt"), ("[data]\nfile = Clients.MDB as clients\n" + data).toUtf8());
    try {
        // Reading and laying out are both inside the try, so a refusal from either one counts.
        layOutReport(center.data, loadReport(center.data, {layout, selection, QString(), QString()}, QDate(2024, 3, 20)));
        QFAIL("the report was read");
    } catch (const ReportError &error) {
        QVERIFY2(error.message().endsWith(fault), qPrintable(error.message()));
    }

    // What the report may show is read without the secrets that came with a "*".
    center.data.writeFile(QStringLiteral("All.rpt"),
                          "[data]\nfile = Clients.MDB as clients\nfrom = clients.Sponsors as S\n"
                          "join = clients.Parents Information as P on P.ClientID = S.ClientID\nselect = S.*, P.*\n");
    const LoadedReport all = loadReport(center.data, {QStringLiteral("All.rpt"), QString(), QString(), QString()}, QDate(2024, 3, 20));
    QCOMPARE(all.content.rows.size(), 1);
    // LastName1 being there shows the sponsor's columns did come through the "*".
    QVERIFY(all.content.rows.indexOf(QStringLiteral("LastName1")) >= 0);
    // No column name may contain "pin" in any case.
    for (const QString &name : all.content.rows.names())
        QVERIFY2(!name.contains(QLatin1String("pin"), Qt::CaseInsensitive), qPrintable(name));
    // Each PIN value set above contains "345", so one substring check covers all three.
    for (const QVariant &value : all.content.rows.row(0))
        QVERIFY2(!value.toString().contains(QLatin1String("345")), qPrintable(value.toString()));
}

// No report reads an employee's Social Security number, in any user mode: a center's own
// layout that selects it is refused, so neither the page nor the CSV can carry it.
void ReportEngineTest::socialSecurityNumbersAreReadByNoReport()
{
    LedgerCenter center;
    // Staff.rpt selects the number under its own column name; loadReport alone must refuse it,
    // before any page or CSV is made.
    center.data.writeFile(QStringLiteral("Staff.rpt"),
                          "[data]\nfile = Employee.MDB as staff\nfrom = staff.Employee Information as E\n"
                          "select = E.\"Emp Last Name\", E.\"Emp Soc Sec\"\n\n[detail]\nrow = {Emp Last Name} {Emp Soc Sec}\n");
    try {
        loadReport(center.data, {QStringLiteral("Staff.rpt"), QString(), QString(), QString()}, QDate(2024, 3, 20));
        QFAIL("the report was read");
    } catch (const ReportError &error) {
        // Only the part naming the field is checked, since the message also names the file and
        // line.
        QVERIFY2(error.message().contains(QStringLiteral("secret field Emp Soc Sec")), qPrintable(error.message()));
    }
}

// QTEST_MAIN makes main, which creates the application object and runs every test slot; the moc
// include supplies the Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(ReportEngineTest)
#include "tst_reportengine.moc"
