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
#include <QProcess>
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
    void aKilledMoveLeavesNoCenterThatOpensAndTheNextMoveFinishesIt();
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

void ServerStoreTest::aKilledMoveLeavesNoCenterThatOpensAndTheNextMoveFinishesIt()
{
    FolderCenter center;
    ServerDatabase server;
    const QStringList files = center.data.databaseFiles();
    const QStringList migrate = {QStringLiteral("migrate"), QStringLiteral("--from"), center.dir.path(),
                                 QStringLiteral("--to"), server.data.path()};
    const auto run = [](const QStringList &arguments) {
        QProcess process;
        process.start(QStringLiteral(KETORA_CLI), arguments);
        process.waitForFinished(120000);
        return std::pair(process.exitCode(), QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()));
    };

    // Kills spread over the move: as it starts, after the first data file, a third and two
    // thirds of them, after the last, and while it copies the files kept beside and compares
    // both stores. Each move after the first meets what the one before left.
    const int count = static_cast<int>(files.size());
    const QList<int> killPoints = {0, 1, count / 3, 2 * count / 3, count, count + 1};
    for (const int copiedLines : killPoints) {
        QProcess move;
        move.start(QStringLiteral(KETORA_CLI), migrate);
        QVERIFY(move.waitForStarted());
        int seen = 0;
        while (seen < copiedLines && move.state() == QProcess::Running) {
            if (!move.canReadLine() && !move.waitForReadyRead(60000))
                break;
            while (seen < copiedLines && move.canReadLine()) {
                if (move.readLine().startsWith("copied"))
                    ++seen;
            }
        }
        QCOMPARE(seen, copiedLines);
        move.kill();
        move.waitForFinished();
        QVERIFY2(move.exitStatus() == QProcess::CrashExit, qPrintable(QString::number(copiedLines)));

        for (const QString &file : files) {
            try {
                Database::open(server.data, file);
                QFAIL(qPrintable(QStringLiteral("%1 opens after a move killed after %2 files").arg(file).arg(copiedLines)));
            } catch (const StoreError &error) {
                if (error.kind() != StoreErrorKind::FileNotFound)
                    QVERIFY2(error.text().contains(QLatin1String("was not finished")), qPrintable(error.text()));
            }
        }
    }
    // Nor does any program, nor is a file made there, and each says how to finish the move.
    const auto [shownCode, shown] = run({QStringLiteral("family"), QStringLiteral("--data"), server.data.path(),
                                         QStringLiteral("show"), QStringLiteral("1")});
    QCOMPARE(shownCode, 1);
    QVERIFY2(shown.contains(QLatin1String("ketora-cli migrate --from")), qPrintable(shown));
    QVERIFY_THROWS_EXCEPTION(StoreError, Database::create(server.data, QStringLiteral("Ledger30.MDB"),
                                                          *fileLayoutOf(QStringLiteral("Ledger30.MDB"))));

    const auto [movedCode, moved] = run(migrate);
    QCOMPARE(movedCode, 0);
    QVERIFY2(moved.contains(QLatin1String("cleared what the unfinished move")), qPrintable(moved));
    
    QCOMPARE(server.data.databaseFiles().size(), files.size());
    QCOMPARE(Database::open(server.data, periodfiles::ledgerFileName(center.year))
                 .selectFirst(QStringLiteral("SELECT COUNT(*) FROM LedgerTable"))
                 ->integer(0),
             3);
    QCOMPARE(server.data.readFile(QStringLiteral("Child1.bmp")), std::optional<QByteArray>("BM picture"));
    // A finished center is one: moving onto it again is refused, and it stays.
    QCOMPARE(run(migrate).first, 1);
    QCOMPARE(Database::open(server.data, QStringLiteral("Clients.MDB"))
                 .selectFirst(QStringLiteral("SELECT COUNT(*) FROM \"Parents Information\""))
                 ->integer(0),
             2);
}

QTEST_GUILESS_MAIN(ServerStoreTest)
#include "tst_serverstore.moc"
