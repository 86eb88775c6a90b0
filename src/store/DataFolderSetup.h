#pragma once

#include "store/DataFolder.h"

#include <QStringList>

namespace ketora {

struct SetupReport {
    QStringList createdFiles;
    QStringList addedTables; // "File: table", tables added to files that already existed
};

// Makes a complete, empty data folder: every subject file with its tables. Never the period
// files (made on demand), the scratch files, the calendar's own file or the password files,
// whose mere presence switches the login on. The folder is created when missing.
//
// A folder that already holds data files is refused (StoreError) unless `addMissing` is set;
// then only the files and tables it lacks are added and nothing present is changed.
SetupReport setUpDataFolder(const DataFolder &folder, bool addMissing);

} // namespace ketora
