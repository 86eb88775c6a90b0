/*
 * Builds an empty data folder or server store. It creates a missing folder with owner-and-group
 * permissions and refuses case twins and, unless adding is allowed, existing data files. It then
 * creates each subject file from its layout. A file that already exists gets only the tables and
 * saved queries it lacks, added inside one write transaction per file.
 */
#include "store/DataFolderSetup.h"

#include "store/DataFileModes.h"
#include "store/Database.h"
#include "store/FileLayout.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace ketora {

static void addMissingTables(const DataFolder &folder, const FileLayout &layout,
                             SetupReport &report)
{
    Database database = Database::open(folder, layout.name);
    // Everything added to this file commits together; if any creation throws, the transaction's
    // destructor rolls back and the file keeps none of this call's additions.
    WriteTransaction transaction(database);
    for (const TablePlacement &placement : layout.tables) {
        // Tables marked as created on first use are left out, and tables already present are never
        // altered.
        if (placement.createdWithFile && !database.hasTable(placement.layout.name())) {
            database.createTable(placement.layout);
            report.addedTables.append(layout.name + QLatin1String(": ") + placement.layout.name());
        }
    }
    for (const QueryLayout &query : layout.queries) {
        if (!database.hasTable(query.name)) {
            database.createQuery(query);
            report.addedTables.append(layout.name + QLatin1String(": ") + query.name);
        }
    }
    transaction.commit();
}

SetupReport setUpDataFolder(const DataFolder &folder, bool addMissing)
{
    if (!folder.isServer() && !QDir(folder.path()).exists()) {
        // chmod after mkpath gives the data folder 0770 whatever the umask; parent folders that
        // mkpath also made keep the umask's mode.
        if (!QDir().mkpath(folder.path())
            || ::chmod(QFile::encodeName(folder.path()).constData(), dataFolderMode) != 0)
            throw StoreError(StoreErrorKind::PathFileAccess,
                             QStringLiteral("Cannot create the folder %1.")
                                 .arg(QDir::toNativeSeparators(folder.path())));
    }
    folder.checkNoCaseTwins();
    const QStringList present = folder.databaseFiles();
    if (!present.isEmpty() && !addMissing) {
        throw StoreError(StoreErrorKind::PathFileAccess,
                         QStringLiteral("%1 already holds data files (%2). Use --force to add "
                                        "only what is missing.")
                             .arg(folder.isServer() ? folder.server().shownUrl() : QDir::toNativeSeparators(folder.path()),
                                  present.join(QLatin1String(", "))));
    }
    if (folder.isServer())
        Database::createRecordOfFiles(folder);
    SetupReport report;
    for (const FileLayout &layout : fileLayouts()) {
        if (layout.kind != FileKind::Subject)
            continue;
        // When create reports that the file was not made, the file is only topped up with what it
        // lacks.
        if (Database::create(folder, layout.name, layout))
            report.createdFiles.append(layout.name);
        else
            addMissingTables(folder, layout, report);
    }
    return report;
}

} // namespace ketora
