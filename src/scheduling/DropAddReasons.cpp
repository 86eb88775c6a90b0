/*
 * Reads and edits the drop and add reason lists, kept as one-column text tables in DropAdd.Mdb.
 * The list chosen picks the table and its column. Reads drop blank rows and sort without regard to
 * case. Rows have no key, so changing or deleting a reason removes every row with that text and
 * puts back all but one, inside a single write transaction.
 */
#include "scheduling/DropAddReasons.h"

#include "store/Database.h"

#include <algorithm>

namespace ketora::dropadd {

namespace {

const QString dropAddFile = QStringLiteral("DropAdd.Mdb");

QString tableOf(ReasonList list)
{
    return list == ReasonList::Adds ? QStringLiteral("AddReasons") : QStringLiteral("DropReasons");
}

QString fieldOf(ReasonList list)
{
    return list == ReasonList::Adds ? QStringLiteral("Adds") : QStringLiteral("Drops");
}

// The tables have no key, so one of several rows with the same text is changed by taking
// them all out and putting back all but one, in one transaction.
bool replaceOne(const DataFolder &folder, ReasonList list, const QString &oldText,
                const std::optional<QString> &newText)
{
    Database reasons = Database::open(folder, dropAddFile);
    const QString table = tableOf(list);
    const QString field = fieldOf(list);
    WriteTransaction transaction(reasons);
    // Table and field names are built into the query text, and only the reason text is bound. With
    // three "Moved" rows the count is 3, so two are put back.
    const int count = reasons.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, field), {oldText});
    // When nothing matched, nothing is inserted and the function returns false without calling
    // commit.
    if (count == 0)
        return false;
    for (int i = 1; i < count; ++i)
        reasons.insert(table, {{field, oldText}});
    if (newText)
        reasons.insert(table, {{field, *newText}});
    transaction.commit();
    return true;
}

} // namespace

QStringList readReasons(const DataFolder &folder, ReasonList list)
{
    QStringList result;
    const Database reasons = Database::open(folder, dropAddFile);
    for (const Row &row : reasons.select(QStringLiteral("SELECT * FROM %1").arg(tableOf(list)))) {
        if (!row.text(0).trimmed().isEmpty())
            result.append(row.text(0));
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return result;
}

void addReason(const DataFolder &folder, ReasonList list, const QString &reason)
{
    Database::open(folder, dropAddFile).insert(tableOf(list), {{fieldOf(list), reason}});
}

bool changeReason(const DataFolder &folder, ReasonList list, const QString &oldText, const QString &newText)
{
    return replaceOne(folder, list, oldText, newText);
}

bool deleteReason(const DataFolder &folder, ReasonList list, const QString &reason)
{
    return replaceOne(folder, list, reason, std::nullopt);
}

} // namespace ketora::dropadd
