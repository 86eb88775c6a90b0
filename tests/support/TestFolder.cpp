/*
 * Gives each test a store of its own. That store is a temporary folder, or, when KETORA_TEST_STORE
 * is server, a fresh database on the test server that the destructor drops. The constructor
 * obtains the server database name through storeFor while building data. removeDataFile and
 * setFormatVersion act either on the folder's file or on the matching schema and ketora.datafiles
 * row.
 */
#include "support/TestFolder.h"

#include "store/Database.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace ketora {

bool TestStore::onServer()
{
    return qEnvironmentVariable("KETORA_TEST_STORE") == QLatin1String("server");
}

QString TestStore::serverUrl()
{
    const QString url = qEnvironmentVariable("KETORA_TEST_PG_URL");
    if (url.isEmpty()) {
        std::fprintf(stderr, "No test server: KETORA_TEST_PG_URL is not set (scripts/test.sh starts one).\n");
        std::exit(77);
    }
    return url;
}

static QString newDatabaseName()
{
    // The process id and an atomic counter keep names apart, both between test programs running at
    // once and between stores in one program. For example, process 4211 makes ketora_test_4211_1,
    // then ketora_test_4211_2.
    static std::atomic<int> counter{0};
    return QStringLiteral("ketora_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
}

// database is filled only on the server. Its staying empty tells the destructor there is nothing
// to drop.
static DataFolder storeFor(const QTemporaryDir &dir, QString &database)
{
    if (!TestStore::onServer())
        return DataFolder(dir.path());
    const DataFolder admin(TestStore::serverUrl());
    database = newDatabaseName();
    Database::openServer(admin).execute(QStringLiteral("CREATE DATABASE %1").arg(database));
    ServerAddress address = admin.server().withDatabase(database);
    return DataFolder(address.url());
}

void TestStore::removeDataFile(const QString &fileName) const
{
    if (!data.isServer()) {
        if (!QFile::remove(data.pathFor(fileName)))
            throw std::runtime_error("cannot remove a test file");
        return;
    }
    // On the server a data file is a schema named by the file's base name in lower case: Ledger.db
    // becomes the schema ledger.
    const QString schema = QFileInfo(fileName).completeBaseName().toLower();
    Database server = Database::openServer(data);
    server.execute(QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(schema));
    server.execute(QStringLiteral("DELETE FROM ketora.datafiles WHERE name = ?"), {schema});
}

void TestStore::setFormatVersion(const QString &fileName, int version) const
{
    if (!data.isServer()) {
        // In a folder, the version is the SQLite user_version of the file itself.
        Database::open(data, fileName).execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
        return;
    }
    Database::openServer(data).execute(QStringLiteral("UPDATE ketora.datafiles SET formatversion = ? WHERE name = ?"),
                                       {version, QFileInfo(fileName).completeBaseName().toLower()});
}

TestStore::TestStore()
    : data(storeFor(dir, m_database))
{
}

TestStore::~TestStore()
{
    if (m_database.isEmpty())
        return;
    // The kept connections to the test database are closed before the drop, and FORCE ends any
    // other sessions still on it.
    Database::closeKeptConnections(data);
    try {
        Database::openServer(DataFolder(serverUrl()))
            .execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Cannot drop the test database %s: %s\n", qPrintable(m_database), error.what());
    }
}

} // namespace ketora
