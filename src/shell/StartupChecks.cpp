#include "shell/StartupChecks.h"

#include "ledger/Ledger.h"
#include "store/DataFolderSetup.h"
#include "store/Database.h"
#include "store/FileLayout.h"


namespace ketora {

std::optional<QString> missingStoreDriver(const DataFolder &folder)
{
    return Database::missingDriver(folder);
}

DataFolderState inspectDataFolder(const DataFolder &folder)
{
    folder.checkNoCaseTwins();
    DataFolderState state;
    int present = 0;
    for (const FileLayout &layout : fileLayouts()) {
        if (layout.kind != FileKind::Subject)
            continue;
        if (folder.exists(layout.name))
            ++present;
        else
            state.missingFiles.append(layout.name);
    }
    state.empty = present == 0;
    if (state.empty)
        state.missingFiles.clear();
    return state;
}

void createDataFolder(const DataFolder &folder, QDate today)
{
    // Adding only what is missing: the folder may already hold the calendar's own file or a
    // password file, which a new data folder keeps.
    setUpDataFolder(folder, true);
    ensureYearLedgers(folder, today, today);
}

} // namespace ketora
