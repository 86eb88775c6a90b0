// Selection formulas: what the parser reads and refuses, and that the condition the store
// runs selects the rows the formula means.

#include "reports/FieldBinding.h"
#include "reports/Formula.h"
#include "reports/LayoutReader.h"
#include "reports/ReportError.h"
#include "reports/ReportReader.h"
#include "store/Database.h"
#include "support/TestFolder.h"

#include <QtTest>

using namespace ketora;

namespace {

// Four families and their ledger rows of 2024:
//   family 1 active:        TransCount 1 "P" 03/01 -40.00, 2 "B" 03/07 at 14:30 125.50
//   family 2 deactivated:   3 "D" 03/08 10.00
//   family 3 active:        4 "C" 02/29 -5.25, 5 "P" 03/02 -60.00
//   family 4 active:        6 "B" 03/03 99.99 with no description
class LedgerFixture : public TestFolder {
public:
    // Creates the year's ledger file from its kind's layout, then fills both files with the rows
    // described above.
    LedgerFixture()
    {
        Database::create(data, QStringLiteral("Ledger24.MDB"), *fileLayoutOfKind(FileKind::YearLedger));
        Database clients = Database::open(data, QStringLiteral("Clients.MDB"));
        const bool deleted[] = {false, true, false, false};
        // The UPDATE uses the loop counter as the ClientID, so it relies on the four families
        // getting ids 1 to 4 in insertion order.
        for (int family = 1; family <= 4; ++family) {
            clients.insert(QStringLiteral("Parents Information"),
                           {{QStringLiteral("Mother Last Name"), QStringLiteral("Family%1").arg(family)}});
            // The Delete flag is set by a separate UPDATE. The value, converted by stored::toSql,
            // and the id are passed as bound parameters.
            clients.execute(QStringLiteral("UPDATE \"Parents Information\" SET \"Delete\" = ? WHERE ClientID = ?"),
                            {stored::toSql(deleted[family - 1]), family});
        }
        Database ledger = Database::open(data, QStringLiteral("Ledger24.MDB"));
        const struct {
            int family;
            const char *type;
            QDateTime when;
            double amount;
        } rows[] = {
            {1, "P", QDateTime(QDate(2024, 3, 1), QTime(0, 0)), -40.00},
            {1, "B", QDateTime(QDate(2024, 3, 7), QTime(14, 30)), 125.50},
            {2, "D", QDateTime(QDate(2024, 3, 8), QTime(0, 0)), 10.00},
            {3, "C", QDateTime(QDate(2024, 2, 29), QTime(0, 0)), -5.25},
            {3, "P", QDateTime(QDate(2024, 3, 2), QTime(0, 0)), -60.00},
            {4, "B", QDateTime(QDate(2024, 3, 3), QTime(0, 0)), 99.99},
        };
        // The six rows are inserted in order, giving the TransCounts 1 to 6 used in every expected
        // list.
        for (const auto &row : rows) {
            // Family 4's Desc is null, which the IsNull case relies on. Amounts are stored as
            // Money built from the doubles.
            ledger.insert(QStringLiteral("LedgerTable"),
                          {{QStringLiteral("ClientID"), row.family},
                           {QStringLiteral("TransDate"), row.when},
                           {QStringLiteral("TransType"), QLatin1String(row.type)},
                           {QStringLiteral("Desc"), row.family == 4 ? QVariant() : QVariant(QStringLiteral("row"))},
                           {QStringLiteral("Amount"), QVariant::fromValue(Money::fromDouble(row.amount))}});
        }
    }

    // Joins each ledger row to its family and exposes the family's Delete as FamilyDeleted.
    // Ordering by TransCount keeps every selection in ascending order.
    ReportLayout layout() const
    {
        return readLayoutText(LayoutLibrary(data), QStringLiteral("Fixture.rpt"), QStringLiteral(
            "[data]\n"
            "file = Clients.MDB as clients\n"
            "file = Ledger24.MDB as ledger\n"
            "from = ledger.LedgerTable as LedgerTable\n"
            "join = clients.Parents Information as Parents Information on \"Parents Information\".ClientID = LedgerTable.ClientID\n"
            "select = LedgerTable.*, \"Parents Information\".\"Delete\" AS FamilyDeleted\n"
            "order = LedgerTable.TransCount\n"));
    }

    // The TransCounts the store selects for the formula.
    QList<qint64> selected(const QString &formula) const
    {
        // The formula is passed as the report's selection, so the store itself applies the
        // condition.
        const ReportContent content = readReportContent(data, layout(), formula);
        QList<qint64> counts;
        for (qsizetype row = 0; row < content.rows.size(); ++row)
            counts.append(content.rows.value(row, content.rows.indexOf(QStringLiteral("TransCount"))).toLongLong());
        return counts;
    }

    // The TransCounts for which the formula holds when evaluated row by row, as the layouts'
    // own conditions are.
    QList<qint64> evaluated(QString formula) const
    {
        // An empty formula reads every row, so the formula can then be tested on each one.
        const ReportContent all = readReportContent(data, layout(), QString());
        // The rows carry the family's Delete as FamilyDeleted.
        formula.replace(QStringLiteral("{Parents Information.Delete}"), QStringLiteral("{FamilyDeleted}"));
        // With LedgerTable.* selected, the plain ClientID column holds the ledger's ClientID,
        // which the join makes equal to the family's.
        formula.replace(QStringLiteral("{Parents_Information.ClientID}"), QStringLiteral("{ClientID}"));
        // Binds the formula's fields to the columns of all. The context points at all, which
        // outlives the loop.
        const BoundFormula bound(formula, all);
        RenderContext context;
        context.content = &all;
        QList<qint64> counts;
        for (qsizetype row = 0; row < all.rows.size(); ++row) {
            if (bound.holds(context, row))
                counts.append(all.rows.value(row, all.rows.indexOf(QStringLiteral("TransCount"))).toLongLong());
        }
        return counts;
    }
};

} // namespace

class FormulaTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One fixture is built before the first test and freed after the last.
    void initTestCase() { m_fixture = std::make_unique<LedgerFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }
    void selectsWhatTheFormulaMeans_data();
    void selectsWhatTheFormulaMeans();
    void malformedFormulasAreRefusedWithTheirPosition_data();
    void malformedFormulasAreRefusedWithTheirPosition();
    void fieldsTheReportDoesNotReadAreRefused_data();
    void fieldsTheReportDoesNotReadAreRefused();
    void valuesAreBoundNotSpliced();
    void aThousandAlternativesStayWithinTheStoresLimits();
    void layoutSelectionIsJoinedWithTheRequests();

private:
    // The formulas only read, so one center serves them all.
    std::unique_ptr<LedgerFixture> m_fixture;
};

void FormulaTest::selectsWhatTheFormulaMeans_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QList<qint64>>("expected");
    // The shapes the program's requests write.
    QTest::newRow("one family") << "{LedgerTable.ClientID}=3" << QList<qint64>{4, 5};
    // The end date Date(2024,03,07) still takes TransCount 2 at 14:30 on that day. Row 4 (Feb 29)
    // and row 3 (Mar 8) fall outside.
    QTest::newRow("date range includes a time on its last day")
        << "{LedgerTable.TransDate} IN Date(2024,03,01) TO Date(2024,03,07)" << QList<qint64>{1, 2, 5, 6};
    // ClientID 0 matches no row. Families 1 and 3 in March give 1, 2 and 5, while row 4 is dated
    // February.
    QTest::newRow("statement of chosen families")
        << "({LedgerTable.ClientID}=0 or {LedgerTable.ClientID}=1 or {LedgerTable.ClientID}=3) and "
           "{LedgerTable.TransDate} IN Date(2024,03,01) TO Date(2024,03,31)"
        << QList<qint64>{1, 2, 5};
    // Only family 2 is deactivated, so its row 3 is the one left out of the year.
    QTest::newRow("active families")
        << "({Parents Information.Delete}=false) and {LedgerTable.TransDate} IN Date(2024,01,01) TO Date(2024,12,31)"
        << QList<qint64>{1, 2, 4, 5, 6};
    QTest::newRow("deactivated families") << "{Parents Information.Delete}=True" << QList<qint64>{3};
    // P rows are 1 and 5, and both families are active.
    QTest::newRow("receipts") << "{LedgerTable.TransType}='P' and ({Parents Information.Delete}=false)"
                              << QList<qint64>{1, 5};
    // The underscore table name reads the same ClientID. Family 0 has no rows, so only family 4's
    // row 6 matches.
    QTest::newRow("underscore names the same table") << "{Parents_Information.ClientID}=0 or {Parents_Information.ClientID}=4"
                                                     << QList<qint64>{6};
    QTest::newRow("receipt after a count") << "{LedgerTable.ClientID}=1 and {LedgerTable.TransCount}>=2"
                                           << QList<qint64>{2};
    // The comparison is strict: -40 and -60 match, and row 4 at exactly -5.25 does not.
    QTest::newRow("negative amounts and decimals") << "{LedgerTable.Amount} < -5.25" << QList<qint64>{1, 5};
    // 125.5 equals the stored 125.50.
    QTest::newRow("amount equal to cents") << "{LedgerTable.Amount} = 125.5" << QList<qint64>{2};
    // Leaves the D row 3 and the C row 4.
    QTest::newRow("not, with brackets") << "not ({LedgerTable.TransType} = 'B' or {LedgerTable.TransType} = 'P')"
                                        << QList<qint64>{3, 4};
    // Double quotes also delimit text. Of the positive amounts, row 3 is type D, so 2 and 6
    // remain.
    QTest::newRow("keywords in any case") << "{LedgerTable.Amount} > 0 AND NOT {LedgerTable.TransType} = \"D\""
                                          << QList<qint64>{2, 6};
    QTest::newRow("date before") << "{LedgerTable.TransDate} < Date(2024,3,1)" << QList<qint64>{4};
    // The doubled quote stands for one quote inside the text. Desc is only "row" or null, so
    // nothing matches.
    QTest::newRow("text with a doubled quote matches nothing") << "{LedgerTable.Desc} = 'O''Brien'" << QList<qint64>{};
    // Only row 1 has -40.00, so only it matches.
    QTest::newRow("sum of fields") << "{LedgerTable.Amount} + 40 = 0" << QList<qint64>{1};
    // P rows need an amount below -50, which only row 5 has. Other rows need more than 100, which
    // only row 2 has.
    QTest::newRow("if then else") << "if {LedgerTable.TransType} = 'P' then {LedgerTable.Amount} < -50 else {LedgerTable.Amount} > 100"
                                  << QList<qint64>{2, 5};
    QTest::newRow("is null") << "IsNull({LedgerTable.Desc})" << QList<qint64>{6};
}

// Each formula must select the same rows through the store and through row-by-row evaluation.
void FormulaTest::selectsWhatTheFormulaMeans()
{
    QFETCH(QString, formula);
    QFETCH(QList<qint64>, expected);
    const LedgerFixture &fixture = *m_fixture;
    QCOMPARE(fixture.selected(formula), expected);
    QCOMPARE(fixture.evaluated(formula), expected);
}

// Positions are zero-based offsets into the formula text.
void FormulaTest::malformedFormulasAreRefusedWithTheirPosition_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("position");
    QTest::newRow("empty") << "" << 0;
    // "{LedgerTable.ClientID}" is 22 characters and " =" brings it to 24, so the fault is placed
    // at the end of the text.
    QTest::newRow("missing value") << "{LedgerTable.ClientID} =" << 24;
    QTest::newRow("unclosed field") << "{LedgerTable.ClientID = 5" << 0;
    // 23 characters of field plus "=" put the unclosed opening quote at 24.
    QTest::newRow("unclosed text") << "{LedgerTable.TransType}='P" << 24;
    // "{A.B} in " is 9 characters, so the fault is placed at the start of the first Date.
    QTest::newRow("date off the calendar") << "{A.B} in Date(2024,02,30) to Date(2024,03,01)" << 9;
    // "{A.B} = Date(2024,3" ends at 19, so the fault is the closing bracket where a third part was
    // expected.
    QTest::newRow("date with two parts") << "{A.B} = Date(2024,3)" << 19;
    QTest::newRow("missing bracket") << "({A.B}=1" << 8;
    // The surplus bracket is the eighth character, at offset 7.
    QTest::newRow("extra bracket") << "{A.B}=1)" << 7;
    QTest::newRow("dangling and") << "{A.B}=1 and" << 11;
    QTest::newRow("five decimals") << "{A.B} = 1.23456" << 8;
    // The unknown sign sits at offset 6.
    QTest::newRow("unknown sign") << "{A.B} # 1" << 6;
    QTest::newRow("range without to") << "{A.B} in 1" << 10;
    QTest::newRow("empty field") << "{} = 1" << 0;
    QTest::newRow("table without field") << "{A.} = 1" << 0;
    QTest::newRow("unnamed formula field") << "{@} = 1" << 0;
    QTest::newRow("unknown word") << "{A.B} = yes" << 8;
    // The second "=" sits at offset 6.
    QTest::newRow("two comparisons in a row") << "1 = 1 = 1" << 6;
    // 150 opening brackets are refused at offset 100, the 101st bracket.
    QTest::newRow("nested too deeply") << QString(150, QLatin1Char('(')) + QStringLiteral("1") << 100;
    // 150 minus signs are refused at the 101st, offset 100, just like the brackets.
    QTest::newRow("too many signs") << QString(150, QLatin1Char('-')) + QStringLiteral("1") << 100;
    // "if {A.B} = 1 then true" is 22 characters long, so the missing else is reported at its end.
    QTest::newRow("if without else") << "if {A.B} = 1 then true" << 22;
}

void FormulaTest::malformedFormulasAreRefusedWithTheirPosition()
{
    QFETCH(QString, formula);
    QFETCH(int, position);
    try {
        // Parsing alone, with no report, must throw. Reaching the next line fails the test.
        parseFormula(formula);
        QFAIL("the formula was read");
    } catch (const FormulaError &error) {
        QCOMPARE(error.position(), position);
        // The message names the position as a one-based character number.
        QVERIFY2(error.message().contains(QStringLiteral("at character %1").arg(position + 1)), qPrintable(error.message()));
    }
}

// These faults show up only when the formula is bound to the fields the report reads, so they are
// checked through selected().
void FormulaTest::fieldsTheReportDoesNotReadAreRefused_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("fault");
    // "{LedgerTable.TransType}='P' and " is 32 characters, so the unknown field starts at 32.
    QTest::newRow("unknown field") << "{LedgerTable.TransType}='P' and {LedgerTable.Nope}=1" << 32 << "{LedgerTable.Nope}";
    QTest::newRow("table the report does not join") << "{Children Information.ChildID}=5" << 0 << "{Children Information.ChildID}";
    // A bare ClientID names a column of both the ledger and the family table.
    QTest::newRow("field of two tables") << "{ClientID}=1" << 0 << "more than one table";
    QTest::newRow("yes/no ordered") << "{Parents Information.Delete} < true" << 0 << "only be compared with = or <>";
    QTest::newRow("date against number") << "{LedgerTable.TransDate} in Date(2024,1,1) to 5" << 0 << "a date can only be compared";
    // Arithmetic alone yields a value, not a condition.
    QTest::newRow("value as condition") << "{LedgerTable.Amount} + 1" << 0 << "not a condition";
    QTest::newRow("formula field") << "{@Total Time} > 0" << 0 << "{@Total Time}";
}

void FormulaTest::fieldsTheReportDoesNotReadAreRefused()
{
    QFETCH(QString, formula);
    QFETCH(int, position);
    QFETCH(QString, fault);
    const LedgerFixture &fixture = *m_fixture;
    try {
        fixture.selected(formula);
        QFAIL("the formula was used");
    } catch (const FormulaError &error) {
        QCOMPARE(error.position(), position);
        QVERIFY2(error.message().contains(fault), qPrintable(error.message()));
    }
}

// A value that looks like SQL stays a value.
void FormulaTest::valuesAreBoundNotSpliced()
{
    const LedgerFixture &fixture = *m_fixture;
    // The doubled quote keeps everything inside one text value, which no TransType equals, so no
    // row is selected.
    QCOMPARE(fixture.selected(QStringLiteral("{LedgerTable.TransType} = 'P'' OR 1=1 --'")), QList<qint64>{});
    QCOMPARE(fixture.selected(QStringLiteral("{LedgerTable.TransType} = 'x\"); DROP TABLE LedgerTable; --'")),
             QList<qint64>{});
    // After both attempts the ledger still holds family 1's two rows.
    QCOMPARE(fixture.selected(QStringLiteral("{LedgerTable.ClientID}=1")).size(), 2);
}

// The billing sheet of a large center lists every chosen child: a thousand alternatives are
// one IN list, not a condition nested a thousand deep, which the store would refuse.
void FormulaTest::aThousandAlternativesStayWithinTheStoresLimits()
{
    const LedgerFixture &fixture = *m_fixture;
    // Alternatives 0, 5 to 1004 and 3 make 1002 ClientIDs, and only 3 has rows.
    QString formula = QStringLiteral("({LedgerTable.ClientID}=0");
    for (int id = 5; id < 1005; ++id)
        formula += QStringLiteral(" or {LedgerTable.ClientID}=%1").arg(id);
    // None of the thousand Z types exists, so only negative amounts qualify. Family 3's rows 4 and
    // 5 are both negative.
    formula += QStringLiteral(" or {LedgerTable.ClientID}=3) and ({LedgerTable.Amount} < 0");
    for (int i = 0; i < 1000; ++i)
        formula += QStringLiteral(" or {LedgerTable.TransType} = 'Z%1'").arg(i);
    formula += QLatin1Char(')');
    QCOMPARE(fixture.selected(formula), (QList<qint64>{4, 5}));
}

void FormulaTest::layoutSelectionIsJoinedWithTheRequests()
{
    const LedgerFixture &fixture = *m_fixture;
    ReportLayout layout = fixture.layout();
    // The layout's own selection keeps only P rows.
    layout.data.selection = QStringLiteral("{LedgerTable.TransType} = 'P'");
    // The request's alternatives stay inside its brackets: family 3's payment only, not the
    // other large amounts.
    const ReportContent content = readReportContent(fixture.data, layout,
                                                    QStringLiteral("{LedgerTable.ClientID} = 3 or {LedgerTable.Amount} > 50"));
    // Family 3's payment is row 5. If the request's brackets were lost, rows 2 and 6, with amounts
    // above 50, would also be selected.
    QCOMPARE(content.rows.size(), 1);
    // A fault in the request's part is placed in the request's own text.
    try {
        readReportContent(fixture.data, layout, QStringLiteral("{LedgerTable.ClientID} = "));
        QFAIL("the selection was read");
    } catch (const FormulaError &error) {
        // The request text is 25 characters long, so the position is counted within the request
        // alone and not within its combination with the layout's selection.
        QCOMPARE(error.position(), 25);
    }
}

// A full application object is created before the tests run.
QTEST_MAIN(FormulaTest)
#include "tst_formula.moc"
