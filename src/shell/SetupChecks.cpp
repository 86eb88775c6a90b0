/*
 * Counts the tables of a data file that hold no row, so the first-run wizard can tell what the
 * center still has to set up. countEmptyTables opens the file, probes each named table for a
 * single row and tallies the tables that have none. The two public checks only choose the file and
 * the table names to pass it.
 */
#include "shell/SetupChecks.h"

#include "store/Database.h"
#include "store/Ddl.h"
#include "store/StoreError.h"

#include <optional>

namespace ketora {

static int countEmptyTables(const DataFolder &folder, const QString &fileName,
                            const QStringList &tables)
{
    std::optional<Database> database;
    try {
        // If the open fails for any reason other than DamagedFile, the function returns 0, so the
        // whole file counts as set up. A damaged file is rethrown for the caller.
        database.emplace(Database::open(folder, fileName));
    } catch (const StoreError &error) {
        if (error.kind() == StoreErrorKind::DamagedFile)
            throw;
        return 0;
    }
    int empty = 0;
    for (const QString &table : tables) {
        try {
            // Names come from the program, never from the user.
            if (!database->selectFirst(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(ddl::quoted(table))))
                ++empty;
        } catch (const StoreError &error) {
            // A table that cannot be read for any other reason is skipped rather than counted, the
            // same rule that applies to the file.
            if (error.kind() == StoreErrorKind::DamagedFile)
                throw;
        }
    }
    return empty;
}

bool classroomsAndProgramsEmpty(const DataFolder &folder)
{
    // True only when the count is exactly 2. A file that fails to open gives 0, so the answer is
    // then false.
    return countEmptyTables(folder, QStringLiteral("Groups.Mdb"),
                            {QStringLiteral("Classrooms"), QStringLiteral("Programs")})
        == 2;
}

int emptyRateTableCount(const DataFolder &folder)
{
    // The result runs from 0 to 6. For example, a file where only hourly has rows gives 5.
    return countEmptyTables(folder, QStringLiteral("Rateinfo.Mdb"),
                            {QStringLiteral("hourly"), QStringLiteral("daily"),
                             QStringLiteral("weekly"), QStringLiteral("biweekly"),
                             QStringLiteral("monthly"), QStringLiteral("reg days weekdays")});
}

} // namespace ketora
