#include "store/Database.h"
#include "store/Ddl.h"
#include "store/FileLayout.h"
#include "store/SqlText.h"
#include "store/StoreError.h"
#include "support/TestFolder.h"

#include <QtTest>

using namespace ketora;

namespace {

// Shows what the translation did to each name, so a case reads as the text the store gets.
struct MarkingWriter : sqltext::NameWriter {
    QString name(const QString &name) const override { return QStringLiteral("<%1>").arg(name); }
    QString fileTable(const sqltext::FileTable &table) const override
    {
        return QStringLiteral("<%1|%2>").arg(table.alias, table.table);
    }
    QString rowKey() const override { return QStringLiteral("<row key>"); }
};

// A family and two ledger rows in the files opened together as `clients` and `ledger`.
struct TwoFiles : TestFolder {
    TwoFiles()
    {
        Database::create(data, QStringLiteral("Ledger24.MDB"), *fileLayoutOf(QStringLiteral("Ledger24.MDB")));
        Database clients = Database::open(data, QStringLiteral("Clients.MDB"));
        family = clients.insert(QStringLiteral("Parents Information"), {{QStringLiteral("Mother Last Name"), QStringLiteral("Ames")}});
        Database ledger = Database::open(data, QStringLiteral("Ledger24.MDB"));
        for (const char *amount : {"10", "25"}) {
            ledger.insert(QStringLiteral("LedgerTable"), {{QStringLiteral("ClientID"), family},
                                                          {QStringLiteral("TransType"), QStringLiteral("B")},
                                                          {QStringLiteral("Amount"), QVariant::fromValue(dollars(amount))}});
        }
    }
    Database open() const
    {
        return Database::openTogether(data, {{QStringLiteral("Clients.MDB"), QStringLiteral("clients")},
                                             {QStringLiteral("Ledger24.MDB"), QStringLiteral("ledger")}});
    }
    qint64 family = 0;
};

} // namespace

class SqlTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void translation_data();
    void translation();
    void unclosedPartsAreRefused_data();
    void unclosedPartsAreRefused();
    void markNamesAliasAndTable();

    void bothStoresReadTheSameStatements_data();
    void bothStoresReadTheSameStatements();
    void bothStoresRefuseTheSameStatements_data();
    void bothStoresRefuseTheSameStatements();

    void layoutFragments_data();
    void layoutFragments();

    void misspeltFieldThrowsNamingFieldAndTable();
    void readTransactionWritesNothing();
    void driverTextStandsInForAnEmptyDatabaseText();
};

void SqlTextTest::translation_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("translated");
    QTest::newRow("second file after a subquery in FROM")
        << "SELECT a FROM (SELECT x FROM {clients.T} WHERE y = 1) q, {ledger.LedgerTable} l"
        << "SELECT a FROM (SELECT x FROM <clients|T> WHERE y = 1) q, <ledger|LedgerTable> l";
    QTest::newRow("apostrophe in a block comment")
        << "SELECT /* the family's */ Amount FROM {ledger.LedgerTable} WHERE \"Desc\" = 'x'"
        << "SELECT /* the family's */ Amount FROM <ledger|LedgerTable> WHERE <Desc> = 'x'";
    QTest::newRow("apostrophe in a line comment")
        << "SELECT 1 -- it's {clients.T}\nFROM {clients.T}" << "SELECT 1 -- it's {clients.T}\nFROM <clients|T>";
    QTest::newRow("blanks around the dot") << "SELECT * FROM { ledger . LedgerTable }" << "SELECT * FROM <ledger|LedgerTable>";
    QTest::newRow("in brackets") << "SELECT * FROM ({ledger.LedgerTable})" << "SELECT * FROM (<ledger|LedgerTable>)";
    QTest::newRow("correlation name after a scalar subquery")
        << "SELECT (SELECT max(Amount) FROM {ledger.LedgerTable}) AS m, ledger.ClientID FROM {clients.T} ledger"
        << "SELECT (SELECT max(Amount) FROM <ledger|LedgerTable>) AS m, ledger.ClientID FROM <clients|T> ledger";
    QTest::newRow("correlation name after IS DISTINCT FROM")
        << "SELECT 1 FROM {ledger.LedgerTable} ledger WHERE ledger.Amount IS DISTINCT FROM ledger.Balance"
        << "SELECT 1 FROM <ledger|LedgerTable> ledger WHERE ledger.Amount IS DISTINCT FROM ledger.Balance";
    QTest::newRow("correlation name after EXTRACT(... FROM ...)")
        << "SELECT EXTRACT(YEAR FROM ledger.TransDate) FROM {ledger.LedgerTable} ledger"
        << "SELECT EXTRACT(YEAR FROM ledger.TransDate) FROM <ledger|LedgerTable> ledger";
    QTest::newRow("texts are left alone")
        << "SELECT '{clients.T}', 'a \"b\" c', 'it''s' FROM t" << "SELECT '{clients.T}', 'a \"b\" c', 'it''s' FROM t";
    QTest::newRow("quoted and bracketed names")
        << "SELECT \"Mother \"\"Pin\"\"\", [Father Pin] FROM \"Parents Information\""
        << "SELECT <Mother \"Pin\">, <Father Pin> FROM <Parents Information>";
    QTest::newRow("bare names and qualified fields")
        << "UPDATE {clients.T} SET x = p.y FROM q p" << "UPDATE <clients|T> SET x = p.y FROM q p";
    QTest::newRow("row key") << "SELECT t.{rowid}, { rowid } AS RowKey FROM t" << "SELECT t.<row key>, <row key> AS RowKey FROM t";
}

void SqlTextTest::translation()
{
    QFETCH(QString, sql);
    QFETCH(QString, translated);
    QCOMPARE(sqltext::translate(sql, MarkingWriter()).text, translated);
}

void SqlTextTest::unclosedPartsAreRefused_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");
    QTest::newRow("text") << "SELECT 'abc" << "a text open from character 8";
    QTest::newRow("quoted name") << "SELECT \"abc" << "a quoted name open from character 8";
    QTest::newRow("comment") << "SELECT 1 /* it's" << "a comment open from character 10";
    QTest::newRow("mark") << "SELECT * FROM {clients.T" << "a mark of the store open from character 15";
}

void SqlTextTest::unclosedPartsAreRefused()
{
    QFETCH(QString, sql);
    QFETCH(QString, message);
    try {
        sqltext::translate(sql, MarkingWriter());
        QFAIL("an unclosed part was read");
    } catch (const StoreError &error) {
        QVERIFY2(error.text().contains(message), qPrintable(error.text()));
    }
}

void SqlTextTest::markNamesAliasAndTable()
{
    QCOMPARE(ddl::qualified(QStringLiteral("clients"), QStringLiteral("Parents Information")),
             QStringLiteral("{clients.Parents Information}"));
    QCOMPARE(ddl::qualified(QString(), QStringLiteral("Parents Information")), QStringLiteral("\"Parents Information\""));
    // A name from a layout file cannot close the mark early and add SQL of its own.
    QVERIFY_THROWS_EXCEPTION(StoreError, ddl::qualified(QStringLiteral("clients"), QStringLiteral("T} x; {y.T")));
    QVERIFY_THROWS_EXCEPTION(StoreError, sqltext::translate(QStringLiteral("SELECT * FROM {clients}"), MarkingWriter()));
}

void SqlTextTest::bothStoresReadTheSameStatements_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected"); // the first field of every row, joined by blanks
    QTest::newRow("second file after a subquery in FROM")
        << "SELECT CAST(l.Amount AS INTEGER) FROM (SELECT ClientID FROM {clients.Parents Information} WHERE \"Mother Last Name\" = 'Ames') q, "
           "{ledger.LedgerTable} l WHERE l.ClientID = q.ClientID ORDER BY l.TransCount"
        << "10 25";
    QTest::newRow("apostrophe in a block comment")
        << "SELECT /* the family's rows */ count(*) FROM {ledger.LedgerTable}" << "2";
    QTest::newRow("blanks around the dot, and brackets")
        << "SELECT count(*) FROM ({ ledger . LedgerTable } l JOIN {clients.Parents Information} p ON p.ClientID = l.ClientID)"
        << "2";
    QTest::newRow("correlation name after a scalar subquery")
        << "SELECT (SELECT CAST(max(Amount) AS INTEGER) FROM {ledger.LedgerTable}) AS m, ledger.ClientID "
           "FROM {clients.Parents Information} ledger"
        << "25";
    QTest::newRow("correlation name after IS DISTINCT FROM")
        << "SELECT count(*) FROM {ledger.LedgerTable} ledger WHERE ledger.TransType IS DISTINCT FROM 'P'" << "2";
    QTest::newRow("correlation name that is a file's alias")
        << "SELECT clients.\"Mother Last Name\" FROM {clients.Parents Information} clients" << "Ames";
    QTest::newRow("texts that look like names")
        << "SELECT '{clients.T} \"B\"' FROM {clients.Parents Information}" << "{clients.T} \"B\"";
    QTest::newRow("the first file without a mark") << "SELECT \"Mother Last Name\" FROM \"Parents Information\"" << "Ames";
}

void SqlTextTest::bothStoresReadTheSameStatements()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    TwoFiles folder;
    QStringList firsts;
    for (const Row &row : folder.open().select(sql))
        firsts.append(row.text(0));
    QCOMPARE(firsts.join(QLatin1Char(' ')), expected);
}

void SqlTextTest::bothStoresRefuseTheSameStatements_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("a double-quoted text is a name") << "SELECT count(*) FROM {clients.Parents Information} WHERE "
                                                       "\"Mother Last Name\" = \"Ames\"";
    QTest::newRow("a file's alias without the mark") << "SELECT count(*) FROM ledger.LedgerTable";
    QTest::newRow("an alias no file was opened under") << "SELECT count(*) FROM {billing.Weekly}";
}

void SqlTextTest::bothStoresRefuseTheSameStatements()
{
    QFETCH(QString, sql);
    TwoFiles folder;
    QVERIFY_THROWS_EXCEPTION(StoreError, folder.open().select(sql));
}

void SqlTextTest::layoutFragments_data()
{
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<int>("position"); // -1: sound
    QTest::addColumn<QString>("reason");
    QTest::newRow("columns") << "LedgerTable.*, \"Parents Information\".\"Mother Last Name\" AS Mother, Amount * -1" << -1 << "";
    QTest::newRow("case and functions")
        << "CASE WHEN COALESCE(a.x, 0) <> 0 THEN 'yes' ELSE 'no' END, ROUND(a.y, 2), a.z IN (1, 2), a.w || '-'" << -1 << "";
    QTest::newRow("order") << "LedgerTable.TransDate DESC, LedgerTable.TransCount" << -1 << "";
    QTest::newRow("statement after a semicolon") << "*; DELETE FROM \"Parents Information\"" << 1 << "holds a \";\"";
    QTest::newRow("block comment") << "a.x /* */, a.y" << 4 << "holds a comment";
    QTest::newRow("line comment") << "a.x -- rest" << 4 << "holds a comment";
    QTest::newRow("subquery") << "(SELECT max(x) FROM t)" << 1 << "holds SELECT";
    QTest::newRow("union") << "a.x UNION ALL SELECT 1" << 4 << "holds UNION";
    QTest::newRow("bracket closed early") << "a.x) AS y, (b" << 3 << "closes a bracket it did not open";
    QTest::newRow("bracket left open") << "count(a.x" << 5 << "leaves a bracket open";
    QTest::newRow("parameter") << "a.x = ?" << 6 << "holds a parameter";
    QTest::newRow("mark of the store") << "{clients.T}.x" << 0 << "holds a mark of the store";
    QTest::newRow("unknown function") << "pg_read_file('x')" << 0 << "calls pg_read_file";
    QTest::newRow("unclosed text") << "a.x = 'abc" << 6 << "leaves a text";
    QTest::newRow("cast sign") << "a.x::text" << 3 << "holds \":\"";
}

void SqlTextTest::layoutFragments()
{
    QFETCH(QString, fragment);
    QFETCH(int, position);
    QFETCH(QString, reason);
    const std::optional<sqltext::FragmentFault> fault = sqltext::checkFragment(fragment);
    if (position < 0) {
        QVERIFY2(!fault, fault ? qPrintable(fault->reason) : "");
        return;
    }
    QVERIFY(fault);
    QCOMPARE(fault->position, position);
    QVERIFY2(fault->reason.startsWith(reason), qPrintable(fault->reason));
}

void SqlTextTest::misspeltFieldThrowsNamingFieldAndTable()
{
    TwoFiles folder;
    const Row row = *folder.open().selectFirst(QStringLiteral("SELECT * FROM {clients.Parents Information}"));
    QCOMPARE(row.text(QStringLiteral("mother last name")), QStringLiteral("Ames"));
    try {
        row.text(QStringLiteral("Mother LastName"));
        QFAIL("a misspelt field was read");
    } catch (const StoreError &error) {
        QCOMPARE(error.kind(), StoreErrorKind::ItemNotFound);
        QVERIFY2(error.text().contains(QLatin1String("Mother LastName")) && error.text().contains(QLatin1String("Parents Information")),
                 qPrintable(error.text()));
    }
    QVERIFY_THROWS_EXCEPTION(StoreError, row.value(row.size()));
    QVERIFY(!row.lateField(QStringLiteral("Mother LastName")));
    QCOMPARE(stored::toText(*row.lateField(QStringLiteral("Mother Last Name"))), QStringLiteral("Ames"));
}

void SqlTextTest::readTransactionWritesNothing()
{
    TwoFiles folder;
    Database database = folder.open();
    {
        ReadTransaction read(database);
        QCOMPARE(database.selectFirst(QStringLiteral("SELECT count(*) FROM {ledger.LedgerTable}"))->integer(0), 2);
        QVERIFY_THROWS_EXCEPTION(StoreError, database.execute(QStringLiteral("DELETE FROM {ledger.LedgerTable}")));
    }
    QCOMPARE(database.selectFirst(QStringLiteral("SELECT count(*) FROM {ledger.LedgerTable}"))->integer(0), 2);
    // The connection writes again once the read is over.
    QCOMPARE(database.execute(QStringLiteral("DELETE FROM {ledger.LedgerTable} WHERE Amount > 20")), 1);
}

void SqlTextTest::driverTextStandsInForAnEmptyDatabaseText()
{
    TwoFiles folder;
    const Database database = folder.open();
    try {
        // Two values for one placeholder: the driver refuses before the store says anything.
        database.select(QStringLiteral("SELECT count(*) FROM {ledger.LedgerTable} WHERE Amount > ?"), {1, 2});
        QFAIL("a statement with a value too many ran");
    } catch (const StoreError &error) {
        QVERIFY2(!error.text().isEmpty() && !error.text().contains(QLatin1String("not an error")), qPrintable(error.text()));
    }
}

QTEST_GUILESS_MAIN(SqlTextTest)
#include "tst_sqltext.moc"
