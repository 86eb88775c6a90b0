#pragma once

#include "store/DataFolder.h"

#include <QDate>
#include <QStringList>

#include <optional>

namespace ketora {

// What a data folder holds before the program starts on it.
struct DataFolderState {
    // No subject file at all: a folder the program may turn into a new data folder.
    bool empty = false;
    // Subject files a folder that is not empty lacks, in layout order.
    QStringList missingFiles;

    bool complete() const { return !empty && missingFiles.isEmpty(); }
};

// Why no data file of the folder (or server) can be opened: the text naming the store's driver
// that is not installed (SQLite's, or PostgreSQL's for a server); nullopt when it is.
std::optional<QString> missingStoreDriver(const DataFolder &folder);

// Looks at which subject files the folder holds (names matched without regard to case). A
// folder that does not exist yet counts as empty. Throws StoreError when two file names
// differ only in case.
DataFolderState inspectDataFolder(const DataFolder &folder);

// Makes a new data folder as `ketora-cli init` does: every subject file with its tables (only
// the missing ones, so files of the calendar or a password file already there are left alone)
// and the ledgers of today's year. Throws StoreError.
void createDataFolder(const DataFolder &folder, QDate today);

} // namespace ketora
