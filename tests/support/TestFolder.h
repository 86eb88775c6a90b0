#pragma once

#include "base/Money.h"
#include "store/DataFolder.h"
#include "store/DataFolderSetup.h"

#include <QCoreApplication>
#include <QPair>
#include <QProcess>
#include <QTemporaryDir>

namespace ketora {

// A store of its own for one test, empty: a temporary folder, or, when the tests run against
// the server (KETORA_TEST_STORE=server), a new database on the test server that
// scripts/test.sh starts (KETORA_TEST_PG_URL), dropped when the test ends. A program run
// against the server without one exits with 77, which CTest counts as skipped.
class TestStore {
    QString m_database; // on the server; made before `data`, which names it

public:
    TestStore();
    ~TestStore();
    TestStore(const TestStore &) = delete;
    TestStore &operator=(const TestStore &) = delete;

    static bool onServer();
    // Takes a data file away whole, as deleting it from the folder does.
    void removeDataFile(const QString &fileName) const;
    // Marks a data file as written by another version of the program.
    void setFormatVersion(const QString &fileName, int version) const;
    // A URL to the test server's own database, for making and dropping databases.
    static QString serverUrl();

    // The folder store, and on either store a folder for files a test keeps beside the data.
    QTemporaryDir dir;
    DataFolder data;
};

// A fresh store with every data file. Engine tests derive their own fixture from it to add
// the rows they need.
struct TestFolder : TestStore {
    TestFolder() { setUpDataFolder(data, false); }
};

// Starts this test program again with `variables` added to its environment, for tests of
// two processes working on one folder at once. The caller owns the process.
inline QProcess *startThisTestAgain(const QList<QPair<const char *, QString>> &variables)
{
    auto *process = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : variables)
        environment.insert(QLatin1String(name), value);
    process->setProcessEnvironment(environment);
    process->start(QCoreApplication::applicationFilePath(), {});
    return process;
}

// An amount written as the user types it ("112.50", "0.125").
inline Money dollars(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

} // namespace ketora
