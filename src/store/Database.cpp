/*
 * Database is a thin front over a StoreSession chosen by Backend::of: the server backend for a
 * server location, SQLite otherwise, and nearly every call forwards to that session. Opening
 * several files together first sorts them into one fixed lock order, so any two callers take the
 * same files in the same order. Table and field creation also record the change through noteTable
 * and noteField. WriteTransaction and ReadTransaction are scope guards: a write begins immediate
 * or exclusive and rolls back on destruction unless committed, and a read always ends with a
 * rollback.
 */
#include "store/Database.h"

#include "store/Backend.h"
#include "store/ServerStore.h"
#include "store/SqliteStore.h"
#include "store/StoreError.h"

#include <algorithm>

namespace ketora {

namespace {

// Position of a file in the one fixed order in which files are locked together.
int lockOrder(const QString &fileName)
{
    // Order follows fileLayouts(). Files with fixed names match by their whole name, period files
    // match by name prefix, and a file matching no layout gets the position after the last layout.
    const QList<FileLayout> &layouts = fileLayouts();
    for (int i = 0; i < layouts.size(); ++i) {
        if (layouts[i].kind == FileKind::Subject || layouts[i].kind == FileKind::Optional
            || layouts[i].kind == FileKind::Scratch) {
            if (layouts[i].name.compare(fileName, Qt::CaseInsensitive) == 0)
                return i;
        } else if (fileName.startsWith(layouts[i].name, Qt::CaseInsensitive)) {
            return i;
        }
    }
    // Files that match no layout share this last position and are then ordered by name.
    return static_cast<int>(layouts.size());
}

} // namespace

const Backend &Backend::of(const DataFolder &folder)
{
    return folder.isServer() ? serverBackend() : sqliteBackend();
}

Database::Database(std::unique_ptr<StoreSession> session)
    : m_session(std::move(session))
{
}

Database::Database(Database &&other) noexcept = default;
Database &Database::operator=(Database &&other) noexcept = default;
Database::~Database() = default;

Database Database::open(const DataFolder &folder, const QString &fileName)
{
    // A single file opens with an empty alias; openTogether passes the caller's aliases instead.
    return Database(Backend::of(folder).open(folder, {{fileName, QString()}}));
}

Database Database::openTogether(const DataFolder &folder, const QList<QPair<QString, QString>> &fileNamesAndAliases)
{
    QList<QPair<QString, QString>> ordered = fileNamesAndAliases;
    std::sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) {
        const int orderA = lockOrder(a.first);
        const int orderB = lockOrder(b.first);
        if (orderA != orderB)
            return orderA < orderB;
        // Files with the same position are of one kind, for example two year files of one ledger;
        // they are ordered by name, compared without regard to case.
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0; // two years, two months
    });
    // The caller must pass at least one file; the assert checks this in debug builds only.
    Q_ASSERT(!ordered.isEmpty());
    return Database(Backend::of(folder).open(folder, ordered));
}

bool Database::create(const DataFolder &folder, const QString &fileName, const FileLayout &layout)
{
    return Backend::of(folder).create(folder, fileName, layout);
}

void Database::attachScratch(const QString &fileName, const QString &alias)
{
    m_session->attachScratch(fileName, alias);
}

Database Database::recreateScratch(const DataFolder &folder, const QString &fileName)
{
    // Only scratch files may be recreated; this is checked in debug builds only.
    Q_ASSERT(isScratchFile(fileName));
    return Database(Backend::of(folder).recreateScratch(folder, fileName));
}

void Database::copyToScratch(const DataFolder &folder, const QString &fileName, const QString &scratchName)
{
    Backend::of(folder).copyToScratch(folder, fileName, scratchName);
}

Database Database::openServer(const DataFolder &server)
{
    return Database(Backend::of(server).openServer(server));
}

void Database::createRecordOfFiles(const DataFolder &server)
{
    Backend::of(server).createRecordOfFiles(server);
}

void Database::removeCenter(const DataFolder &server)
{
    Backend::of(server).removeCenter(server);
}

void Database::closeKeptConnections(const DataFolder &server)
{
    Backend::of(server).closeKeptConnections(server);
}

std::optional<QString> Database::missingDriver(const DataFolder &folder)
{
    return Backend::of(folder).missingDriver();
}

const QString &Database::fileName() const
{
    return m_session->fileName();
}

QString Database::rowKey() const
{
    return m_session->rowKey();
}

QList<Row> Database::select(const QString &sql, const QVariantList &parameters) const
{
    return m_session->select(sql, parameters);
}

std::optional<Row> Database::selectFirst(const QString &sql, const QVariantList &parameters) const
{
    // Runs the full select and keeps the first row; the query itself is not limited to one row.
    QList<Row> rows = select(sql, parameters);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

int Database::execute(const QString &sql, const QVariantList &parameters)
{
    return m_session->execute(sql, parameters);
}

void Database::prepare(const QString &sql) const
{
    m_session->prepare(sql);
}

qint64 Database::insert(const QString &table, const FieldValues &values, const QString &schema)
{
    return m_session->insert(table, values, schema);
}

int Database::update(const QString &table, const FieldValues &values, const QString &keyField, const QVariant &key,
                     const QString &schema)
{
    return m_session->update(table, values, keyField, key, schema);
}

qint64 Database::highestNumberGiven(const QString &table, const QString &schema) const
{
    return m_session->highestNumberGiven(table, schema);
}

void Database::continueNumbersAfter(const QString &table, qint64 highest, const QString &schema)
{
    m_session->continueNumbersAfter(table, highest, schema);
}

bool Database::hasTable(const QString &table, const QString &schema) const
{
    return m_session->hasTable(table, schema);
}

void Database::requireTable(const QString &table, const QString &schema) const
{
    // Checking first makes a missing table raise TableNotFound naming the file, before the session
    // is asked for anything else.
    if (!hasTable(table, schema)) {
        throw StoreError(StoreErrorKind::TableNotFound,
                         QStringLiteral("The table or query '%1' does not exist in %2.").arg(table, fileName()),
                         fileName());
    }
}

QStringList Database::fieldNames(const QString &table, const QString &schema) const
{
    requireTable(table, schema);
    return m_session->fieldNames(table, schema);
}

int Database::fieldCount(const QString &table, const QString &schema) const
{
    // Goes through fieldNames, so a missing table throws instead of counting zero.
    return static_cast<int>(fieldNames(table, schema).size());
}

void Database::createTable(const TableLayout &table, const QString &schema)
{
    m_session->createTable(table, schema);
    // The note is made only after the session has created the table, since a throw skips it.
    noteTable(m_session->files(), schema, table);
}

void Database::appendField(const QString &table, const FieldDef &field, const QString &schema)
{
    m_session->appendField(table, field, schema);
    noteField(m_session->files(), schema, table, field);
}

void Database::createQuery(const QueryLayout &query, const QString &schema)
{
    m_session->createQuery(query, schema);
}

bool Database::inTransaction() const
{
    return m_session->inTransaction();
}

void Database::beginImmediate()
{
    m_session->begin(StoreSession::Begin::Immediate);
}

void Database::beginExclusive()
{
    m_session->begin(StoreSession::Begin::Exclusive);
}

void Database::beginReadOnly()
{
    m_session->begin(StoreSession::Begin::ReadOnly);
}

void Database::commit()
{
    m_session->commit();
}

void Database::rollback()
{
    m_session->rollback();
}

void Database::savepoint(const QString &name)
{
    m_session->savepoint(name);
}

void Database::releaseSavepoint(const QString &name)
{
    m_session->releaseSavepoint(name);
}

void Database::rollbackToSavepoint(const QString &name)
{
    m_session->rollbackToSavepoint(name);
}

WriteTransaction::WriteTransaction(Database &database, Lock lock)
    : m_database(database)
{
    // Any lock other than Exclusive begins an immediate transaction.
    if (lock == Lock::Exclusive)
        m_database.beginExclusive();
    else
        m_database.beginImmediate();
}

WriteTransaction::~WriteTransaction()
{
    // After commit, m_open is false, so a committed transaction is never rolled back here.
    if (!m_open)
        return;
    try {
        // Only StoreError is caught here: a failed rollback on a connection that already ended the
        // transaction is ignored.
        m_database.rollback();
    } catch (const StoreError &) {
        // The connection already lost the transaction (SQLite rolls back on some errors).
    }
}

void WriteTransaction::commit()
{
    m_database.commit();
    // m_open is cleared only after commit returns, so a commit that throws leaves the rollback to
    // the destructor.
    m_open = false;
}

ReadTransaction::ReadTransaction(Database &database)
    : m_database(database)
{
    m_database.beginReadOnly();
}

ReadTransaction::~ReadTransaction()
{
    try {
        // A read transaction is ended by rollback in every case, since it wrote nothing.
        m_database.rollback();
    } catch (const StoreError &) {
        // Nothing was written; a connection that lost the transaction has nothing to end.
    }
}

} // namespace ketora
