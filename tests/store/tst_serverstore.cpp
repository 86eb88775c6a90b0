// What only the server store does: asking for a password, and moving a center from a data
// folder onto a server. Runs when scripts/test.sh has started a test server.

#include "store/CenterMove.h"
#include "store/DataFolder.h"
#include "store/DataFolderSetup.h"
#include "store/Database.h"
#include "store/PeriodFiles.h"
#include "store/StoreError.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace ketora;

namespace {

// An empty server database of its own for one test (initTestCase sends every TestStore of
// this program to the server).
using ServerDatabase = TestStore;

// A small center in a folder: two families with ledger rows (one deleted, so its number is
// given but gone), a child, and a picture kept beside the databases.
struct FolderCenter {
    QTemporaryDir dir;
    DataFolder data{dir.path()};
    QDate year{2024, 1, 1};

    FolderCenter()
    {
        setUpDataFolder(data, false);
        Database::create(data, periodfiles::ledgerFileName(year), *fileLayoutOf(periodfiles::ledgerFileName(year)));
        Database clients = Database::open(data, QStringLiteral("Clients.MDB"));
        const qint64 first = clients.insert(QStringLiteral("Parents Information"), {{QStringLiteral("Mother Last Name"), QStringLiteral("O'Hara")}});
        const qint64 second = clients.insert(QStringLiteral("Parents Information"), {{QStringLiteral("Mother Last Name"), QStringLiteral("Smith")}});
        Database::open(data, QStringLiteral("Children.MDB"))
            .insert(QStringLiteral("Children Information"), {{QStringLiteral("ClientID"), first}});
        Database ledger = Database::open(data, periodfiles::ledgerFileName(year));
        const auto row = [&](qint64 family, const char *amount, const char *balance) {
            return ledger.insert(QStringLiteral("LedgerTable"),
                                 {{QStringLiteral("ClientID"), family}, {QStringLiteral("TransDate"), QDate(2024, 3, 4)},
                                  {QStringLiteral("TransType"), QStringLiteral("B")},
                                  {QStringLiteral("Amount"), QVariant::fromValue(dollars(amount))},
                                  {QStringLiteral("Balance"), QVariant::fromValue(dollars(balance))}});
        };
        row(first, "112.50", "112.50");
        row(second, "80.00", "80.00");
        row(first, "-12.25", "100.25");
        const qint64 deleted = row(second, "1.00", "81.00");
        ledger.execute(QStringLiteral("DELETE FROM LedgerTable WHERE TransCount = ?"), {deleted});
        QFile picture(QDir(dir.path()).filePath(QStringLiteral("Child1.bmp")));
        picture.open(QIODevice::WriteOnly);
        picture.write("BM picture");
    }
};

} // namespace

class ServerStoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void aServerThatAsksForAPasswordIsOpenedWithTheOneTyped();
    void aCenterMovesWholeWithItsNumbersAndFiles();
    void aMoveIsRefusedOrUndoneWithoutLeavingHalfACenter();
};

void ServerStoreTest::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("KETORA_TEST_PG_URL"))
        QSKIP("No test server: scripts/test.sh starts one.");
    qputenv("KETORA_TEST_STORE", "server");
}

void ServerStoreTest::aServerThatAsksForAPasswordIsOpenedWithTheOneTyped()
{
    const QString url = qEnvironmentVariable("KETORA_TEST_PG_PASSWORD_URL");
    if (url.isEmpty())
        QSKIP("The test server has no user with a password.");
    // A password in the URL would show in the process list: refused before any connection.
    QString withPassword = url;
    withPassword.replace(QStringLiteral("ketora_password@"), QStringLiteral("ketora_password:secret@"));
    try {
        DataFolder refused(withPassword);
        QFAIL("a URL carrying a password was taken");
    } catch (const StoreError &error) {
        QVERIFY(!error.text().contains(QLatin1String("secret")));
    }

    qunsetenv("PGPASSWORD");
    const DataFolder server(url);
    const auto kindOfFailure = [&]() -> std::optional<StoreErrorKind> {
        try {
            Database::openServer(server).select(QStringLiteral("SELECT 1"));
            return std::nullopt;
        } catch (const StoreError &error) {
            // Whatever the failure says, it never repeats the password.
            if (error.text().contains(QLatin1String("wrong-one")) || error.text().contains(QLatin1String("ketora-test")))
                return StoreErrorKind::CannotOpen;
            return error.kind();
        }
    };
    QCOMPARE(kindOfFailure(), std::optional(StoreErrorKind::PasswordNeeded));
    server.setPassword(QStringLiteral("wrong-one"));
    QCOMPARE(kindOfFailure(), std::optional(StoreErrorKind::PasswordNeeded));
    // Every copy of the location shares the password typed for the run.
    const DataFolder copy = server;
    copy.setPassword(QStringLiteral("ketora-test"));
    QCOMPARE(kindOfFailure(), std::nullopt);
    QVERIFY(!server.path().contains(QLatin1String("ketora-test")));
    Database::closeKeptConnections(server);
}

void ServerStoreTest::aCenterMovesWholeWithItsNumbersAndFiles()
{
    FolderCenter center;
    ServerDatabase server;
    QStringList progress;
    const CenterMoveReport report = moveCenter(center.data, server.data, [&](const QString &line) { progress.append(line); });

    QCOMPARE(server.data.databaseFiles().size(), center.data.databaseFiles().size());
    QCOMPARE(report.dataFiles, center.data.databaseFiles().size());
    QCOMPARE(report.ledgerFamilies, 2);
    QCOMPARE(report.storedFiles, 1);
    QVERIFY(progress.last().startsWith(QLatin1String("verified")));
    QCOMPARE(server.data.readFile(QStringLiteral("child1.BMP")), std::optional<QByteArray>("BM picture"));

    const QString ledgerFile = periodfiles::ledgerFileName(center.year);
    Database ledger = Database::open(server.data, ledgerFile);
    const QList<Row> rows = ledger.select(QStringLiteral("SELECT TransCount, ClientID, Amount, Balance FROM LedgerTable ORDER BY TransCount"));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[2].money(2), dollars("-12.25"));
    QCOMPARE(rows[2].money(3), dollars("100.25"));
    // The deleted row's number stays given: the next row gets a number after it.
    QCOMPARE(ledger.insert(QStringLiteral("LedgerTable"), {{QStringLiteral("ClientID"), 1}}), 5);
    QCOMPARE(Database::open(server.data, QStringLiteral("Clients.MDB"))
                 .selectFirst(QStringLiteral("SELECT \"Mother Last Name\" FROM \"Parents Information\" WHERE ClientID = 1"))
                 ->text(0),
             QStringLiteral("O'Hara"));
}

void ServerStoreTest::aMoveIsRefusedOrUndoneWithoutLeavingHalfACenter()
{
    FolderCenter center;
    ServerDatabase server;
    moveCenter(center.data, server.data, [](const QString &) {});
    // A second move into a database that holds a center would mix two centers.
    QVERIFY_THROWS_EXCEPTION(StoreError, moveCenter(center.data, server.data, [](const QString &) {}));
    QCOMPARE(Database::open(server.data, QStringLiteral("Clients.MDB"))
                 .selectFirst(QStringLiteral("SELECT COUNT(*) FROM \"Parents Information\""))
                 ->integer(0),
             2);

    // A field the server's layout does not have stops the move part way; nothing stays.
    FolderCenter odd;
    Database::open(odd.data, periodfiles::ledgerFileName(odd.year))
        .execute(QStringLiteral("ALTER TABLE LedgerTable ADD COLUMN Unknown TEXT"));
    ServerDatabase empty;
    try {
        moveCenter(odd.data, empty.data, [](const QString &) {});
        QFAIL("a field without a place on the server was moved");
    } catch (const StoreError &error) {
        QVERIFY(error.text().contains(QLatin1String("Unknown")));
    }
    QVERIFY(empty.data.databaseFiles().isEmpty());
    QVERIFY(!empty.data.readFile(QStringLiteral("Child1.bmp")));
    // And the emptied database takes the center afterwards.
    Database::open(odd.data, periodfiles::ledgerFileName(odd.year)).execute(QStringLiteral("ALTER TABLE LedgerTable DROP COLUMN Unknown"));
    QCOMPARE(moveCenter(odd.data, empty.data, [](const QString &) {}).ledgerFamilies, 2);
}

QTEST_GUILESS_MAIN(ServerStoreTest)
#include "tst_serverstore.moc"
