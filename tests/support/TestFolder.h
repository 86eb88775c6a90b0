#pragma once

#include "base/Money.h"
#include "store/DataFolder.h"
#include "store/DataFolderSetup.h"

#include <QTemporaryDir>

namespace ketora {

// A fresh data folder with every data file, in a temporary directory that goes with the
// test. Engine tests derive their own fixture from it to add the rows they need.
struct TestFolder {
    QTemporaryDir dir;
    DataFolder data{dir.path()};
    TestFolder() { setUpDataFolder(data, false); }
};

// An amount written as the user types it ("112.50", "0.125").
inline Money dollars(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

} // namespace ketora
