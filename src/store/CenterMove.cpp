/*
 * Moves a center from a data folder to a PostgreSQL server. moveCenter checks the direction and
 * that the server is empty, clearing first what an unfinished move left, then sets a move mark and
 * runs copyCenter. That copies every data file's tables, then the other files beside the
 * databases, and only then verifies row counts and ledger balances. Any failure removes everything
 * from the server and rethrows; the mark is finished only after complete success.
 */
#include "store/CenterMove.h"

#include "base/Money.h"
#include "store/Database.h"
#include "store/Ddl.h"
#include "store/FileLayout.h"
#include "store/ServerStore.h"
#include "store/StoreError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>

namespace ketora {

namespace {

StoreError moveError(const QString &text)
{
    // Every failure of a move is reported as the CannotOpen kind, with its own text.
    return StoreError(StoreErrorKind::CannotOpen, text);
}

// Files of the folder that are not kept on the server: the databases themselves, their
// journals, files being made and this desk's scratch files.
bool isKeptBeside(const QString &relativePath)
{
    // Only the last path segment, lowercased, is tested, so "Sub/Photo.JPG" is kept while
    // "Kids.MDB", "Kids.mdb-wal" and "x-journal" are not.
    const QString name = relativePath.section(QLatin1Char('/'), -1).toLower();
    return !name.endsWith(QLatin1String(".mdb")) && !name.contains(QLatin1String(".mdb-"))
        && !name.endsWith(QLatin1String(".creating")) && !name.endsWith(QLatin1String("-journal"));
}

// Copies one table's rows in their order, with every field both stores have; returns the
// number of rows.
qint64 copyTable(const Database &source, Database &target, const TableLayout &table)
{
    const QStringList sourceFields = source.fieldNames(table.name());
    const QStringList targetFields = target.fieldNames(table.name());
    QStringList quotedFields;
    for (const QString &field : sourceFields) {
        // Every source field must exist on the server, matched without case; one that doesn't
        // stops the move rather than dropping data.
        if (!targetFields.contains(field, Qt::CaseInsensitive))
            throw moveError(QStringLiteral("%1: the field %2 of %3 has no place on the server.")
                                .arg(source.fileName(), field, table.name()));
        quotedFields.append(ddl::quoted(field));
    }
    const QString fields = quotedFields.join(QLatin1String(", "));
    // Read in row-key order so rows reach the server in the order they were added.
    const QList<Row> rows = source.select(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                              .arg(fields, ddl::quoted(table.name()), source.rowKey()));
    // One placeholder per field: three fields give "VALUES (?, ?, ?)", bound from each row's
    // values in the same field order as the SELECT.
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(ddl::quoted(table.name()), fields,
                                    QStringList(quotedFields.size(), QStringLiteral("?")).join(QLatin1String(", ")));
    // The inserts and the counter continuations are committed together, and only after all of them
    // have been written.
    WriteTransaction transaction(target);
    for (const Row &row : rows)
        target.execute(insert, row.values());
    // Numbers the source gave stay given, deleted rows' numbers included.
    for (const FieldDef &field : table.fields()) {
        if (!field.counter)
            continue;
        // The highest number the source ever gave may exceed the highest still present: if 12 was
        // given and rows 10 to 12 were deleted, MAX is 9, and the server still continues after 12.
        qint64 highest = source.highestNumberGiven(table.name());
        if (const auto row = source.selectFirst(QStringLiteral("SELECT MAX(%1) FROM %2")
                                                    .arg(ddl::quoted(field.name), ddl::quoted(table.name()))))
            highest = std::max(highest, row->integer(0));
        target.continueNumbersAfter(table.name(), highest);
    }
    transaction.commit();
    return rows.size();
}

qint64 rowCount(const Database &database, const QString &table)
{
    // COUNT(*) always yields one row, so the result is dereferenced without a check.
    return database.selectFirst(QStringLiteral("SELECT COUNT(*) FROM %1").arg(ddl::quoted(table)))->integer(0);
}

// Per family: the sum of its ledger rows and the running balance of its last row.
QHash<qint64, QPair<Money, Money>> familyBalances(const Database &ledger)
{
    QHash<qint64, QPair<Money, Money>> balances;
    // Ordered by TransCount so the last row read for a family is its latest, leaving that row's
    // Balance in `last`; amounts 50 and -20 with balances 50 and 30 give sum 30 and last 30.
    for (const Row &row : ledger.select(QStringLiteral("SELECT ClientID, Amount, Balance FROM LedgerTable "
                                                       "ORDER BY TransCount"))) {
        // A family's first row creates its entry in the hash.
        auto &[sum, last] = balances[row.integer(0)];
        sum += row.money(1);
        last = row.money(2);
    }
    return balances;
}

void verify(const DataFolder &from, const DataFolder &to, const QString &fileName, const FileLayout &layout,
            CenterMoveReport &report)
{
    const Database source = Database::open(from, fileName);
    const Database target = Database::open(to, fileName);
    for (const TablePlacement &placement : layout.tables) {
        const QString &table = placement.layout.name();
        // Tables the source file lacks were not copied either, so they are not compared.
        if (!source.hasTable(table))
            continue;
        const qint64 before = rowCount(source, table);
        const qint64 after = rowCount(target, table);
        if (before != after)
            throw moveError(QStringLiteral("%1: %2 holds %3 rows in the folder but %4 on the server.")
                                .arg(fileName, table)
                                .arg(before)
                                .arg(after));
    }
    // The balance check runs only when this file's layout has a LedgerTable and the source
    // actually holds it.
    if (!layout.table(QStringLiteral("LedgerTable")) || !source.hasTable(QStringLiteral("LedgerTable")))
        return;
    const auto before = familyBalances(source);
    const auto after = familyBalances(target);
    for (auto family = before.cbegin(); family != before.cend(); ++family) {
        // A family missing on the server reads as a default pair and so counts as differing.
        if (after.value(family.key()) != family.value())
            throw moveError(QStringLiteral("%1: family %2's balance differs on the server.").arg(fileName).arg(family.key()));
    }
    report.ledgerFamilies += static_cast<int>(before.size());
}

CenterMoveReport copyCenter(const DataFolder &from, const DataFolder &to,
                            const std::function<void(const QString &)> &progress)
{
    CenterMoveReport report;
    QList<QPair<QString, const FileLayout *>> files;
    // Files are collected first so each progress line can show how far along the copy is, such as
    // "(2/5)".
    for (const QString &fileName : from.databaseFiles()) {
        const FileLayout *layout = fileLayoutOf(fileName);
        // Files with no known layout, and scratch files, are reported and skipped.
        if (!layout || layout->kind == FileKind::Scratch) {
            progress(QStringLiteral("skipped %1: not a data file of the center").arg(fileName));
            continue;
        }
        files.append({fileName, layout});
    }
    for (const auto &[fileName, layout] : files) {
        Database::create(to, fileName, *layout);
        const Database source = Database::open(from, fileName);
        Database target = Database::open(to, fileName);
        qint64 rows = 0;
        for (const TablePlacement &placement : layout->tables) {
            if (!source.hasTable(placement.layout.name()))
                continue;
            // A table the fresh file lacks is created from the layout before its rows are copied.
            if (!target.hasTable(placement.layout.name()))
                target.createTable(placement.layout);
            rows += copyTable(source, target, placement.layout);
            ++report.tables;
        }
        report.rows += rows;
        ++report.dataFiles;
        progress(QStringLiteral("copied %1 (%2/%3): %4 rows").arg(fileName).arg(report.dataFiles).arg(files.size()).arg(rows));
    }
    // Walks subfolders and hidden files too; each file is stored under its path relative to the
    // folder, so the layout of subfolders carries over.
    QDirIterator beside(from.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir root(from.path());
    while (beside.hasNext()) {
        const QString path = beside.next();
        const QString relative = root.relativeFilePath(path);
        if (!isKeptBeside(relative))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw moveError(QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        to.writeFile(relative, file.readAll());
        ++report.storedFiles;
    }
    if (report.storedFiles > 0)
        progress(QStringLiteral("copied %1 files kept beside the databases").arg(report.storedFiles));
    // Verification starts only after everything is copied, reopening each file on both sides.
    for (const auto &[fileName, layout] : files)
        verify(from, to, fileName, *layout, report);
    progress(QStringLiteral("verified: every table's rows and %1 family balances match").arg(report.ledgerFamilies));
    return report;
}

} // namespace

CenterMoveReport moveCenter(const DataFolder &from, const DataFolder &to,
                            const std::function<void(const QString &)> &progress)
{
    // Only the direction from a data folder to a server is supported.
    if (from.isServer() || !to.isServer())
        throw moveError(QStringLiteral("A center moves from a data folder to a PostgreSQL server."));
    if (!QDir(from.path()).exists())
        throw StoreError(StoreErrorKind::FileNotFound,
                         QStringLiteral("There is no data folder %1.").arg(QDir::toNativeSeparators(from.path())));
    from.checkNoCaseTwins();
    // A folder with no database files is refused, so an empty center is never moved.
    if (from.databaseFiles().isEmpty())
        throw moveError(QStringLiteral("%1 holds no center.").arg(QDir::toNativeSeparators(from.path())));
    if (const std::optional<QString> unfinished = serverstore::unfinishedCenterMove(to)) {
        // No program ever opened what an unfinished move left, so nothing of it is kept.
        Database::removeCenter(to);
        progress(QStringLiteral("cleared what the unfinished move from %1 left").arg(*unfinished));
    }
    // Checked after the unfinished move is cleared, so only a center that actually finished moving
    // blocks this one.
    if (!to.databaseFiles().isEmpty())
        throw moveError(QStringLiteral("The server database %1 already holds a center; "
                                       "moving one there would mix two centers.").arg(to.server().shownUrl()));
    // Set before any copying, so an interrupted move is recognised and cleared by the next
    // attempt.
    serverstore::CenterMoveMark mark(to, QDir::toNativeSeparators(from.path()));
    CenterMoveReport report;
    try {
        report = copyCenter(from, to, progress);
    } catch (...) {
        // Nothing half moved stays behind. Should this fail too (the server gone), the mark
        // stays: no program opens the center, and the next move clears it.
        try {
            // A StoreError from the cleanup is swallowed so that the rethrow below reports the
            // original failure.
            Database::removeCenter(to);
        } catch (const StoreError &) {
        }
        throw;
    }
    // The last step: only now does the center open.
    mark.finish();
    return report;
}

} // namespace ketora
