#pragma once

#include "base/Money.h"
#include "store/DataFolder.h"
#include "store/DataFolderSetup.h"

#include <QCoreApplication>
#include <QPair>
#include <QProcess>
#include <QTemporaryDir>

namespace ketora {

// A fresh data folder with every data file, in a temporary directory that goes with the
// test. Engine tests derive their own fixture from it to add the rows they need.
struct TestFolder {
    QTemporaryDir dir;
    DataFolder data{dir.path()};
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
