#include "store/Database.h"

#include "store/Ddl.h"
#include "store/ServerSql.h"
#include "store/ServerStore.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace ketora {

namespace {

// How long a connection waits for another desk's lock before it reports the file in use.
constexpr int busyTimeoutMs = 30000;

QString sqliteUri(const QString &path, bool mayCreate)
{
    const QByteArray encoded = QUrl::toPercentEncoding(QDir::cleanPath(path), "/");
    return QStringLiteral("file:%1?mode=%2")
        .arg(QString::fromLatin1(encoded), mayCreate ? QStringLiteral("rwc") : QStringLiteral("rw"));
}

// Position of a file in the one fixed order in which files are locked together.
int lockOrder(const QString &fileName)
{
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
    return static_cast<int>(layouts.size());
}

// How many prepared statements a connection keeps; a program's statements are few, so the
// limit only stops a run of one-off texts from piling up.
constexpr int maxStatements = 64;

// Removes a file that was being built when its creation did not finish.
class BuildFileGuard {
public:
    explicit BuildFileGuard(QString path) : m_path(std::move(path)) {}
    ~BuildFileGuard()
    {
        QFile::remove(m_path);
        QFile::remove(m_path + QLatin1String("-journal"));
    }

private:
    QString m_path;
};

} // namespace

QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("ketora-store-%1").arg(++counter);
}

bool isScratchFile(const QString &fileName)
{
    return fileName.compare(QLatin1String("Temp.MDB"), Qt::CaseInsensitive) == 0
        || fileName.compare(QLatin1String("Temp1.MDB"), Qt::CaseInsensitive) == 0;
}

// Finishes a statement however its reading ends, so no idle statement holds a lock.
class FinishGuard {
public:
    explicit FinishGuard(QSqlQuery &query) : m_query(query) {}
    ~FinishGuard() { m_query.finish(); }
    FinishGuard(const FinishGuard &) = delete;
    FinishGuard &operator=(const FinishGuard &) = delete;

private:
    QSqlQuery &m_query;
};

Database::Connection::~Connection()
{
    statements.clear();
    {
        QSqlDatabase connection = QSqlDatabase::database(name, false);
        connection.close();
    }
    QSqlDatabase::removeDatabase(name);
}

Database::Database(std::shared_ptr<Connection> connection, QString fileName)
    : m_connection(std::move(connection))
    , m_fileName(std::move(fileName))
{
}

Database::Database(Database &&other) noexcept
    : m_connection(std::move(other.m_connection))
    , m_fileName(std::move(other.m_fileName))
    , m_schemas(std::move(other.m_schemas))
    , m_inTransaction(std::exchange(other.m_inTransaction, false))
{
}

Database &Database::operator=(Database &&other) noexcept
{
    if (this != &other) {
        Database discarded(std::move(*this));
        m_connection = std::move(other.m_connection);
        m_fileName = std::move(other.m_fileName);
        m_schemas = std::move(other.m_schemas);
        m_inTransaction = std::exchange(other.m_inTransaction, false);
    }
    return *this;
}

Database::~Database()
{
    if (!m_connection)
        return;
    if (m_connection->server) {
        ServerStore::release(*this);
        return;
    }
    if (m_inTransaction) {
        m_connection->statements.clear();
        QSqlQuery(QStringLiteral("ROLLBACK"), QSqlDatabase::database(m_connection->name, false));
    }
}

bool Database::isServer() const
{
    return m_connection && m_connection->server;
}

Database Database::connect(const QString &databaseName, const QString &fileName)
{
    const QString name = nextConnectionName();
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        if (!connection.isValid()) {
            connection = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw StoreError(StoreErrorKind::CannotOpen,
                             QStringLiteral("The SQLite driver of Qt is not installed "
                                            "(Debian package libqt6sql6-sqlite)."),
                             fileName);
        }
        connection.setDatabaseName(databaseName);
        connection.setConnectOptions(
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(busyTimeoutMs));
        if (!connection.open()) {
            const StoreError error = StoreError::fromSql(connection.lastError(), fileName);
            connection = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw error;
        }
    }
    auto handle = std::make_shared<Connection>();
    handle->name = name;
    Database database(std::move(handle), fileName);
    database.checkFileVersion(QStringLiteral("main"), fileName);
    database.select(QStringLiteral("PRAGMA main.journal_mode = DELETE"));
    return database;
}

void Database::checkFileVersion(const QString &schema, const QString &fileName)
{
    // Reading the schema is the first real access: a file that is not a database fails here.
    select(QStringLiteral("SELECT count(*) FROM %1").arg(ddl::qualified(schema, QStringLiteral("sqlite_master"))));
    const std::optional<Row> version =
        selectFirst(QStringLiteral("PRAGMA %1.user_version").arg(ddl::quoted(schema)));
    if (version && version->integer(0) > fileFormatVersion) {
        throw StoreError(StoreErrorKind::IncompatibleVersion,
                         QStringLiteral("%1 was written by a newer version of the program.")
                             .arg(fileName),
                         fileName);
    }
}

Database Database::open(const DataFolder &folder, const QString &fileName)
{
    if (folder.isServer())
        return ServerStore::open(folder, fileName);
    if (isScratchFile(fileName)) {
        const QString path = DataFolder::scratchPath(fileName);
        if (!QFileInfo::exists(path))
            throw StoreError(StoreErrorKind::FileNotFound, QStringLiteral("File not found: %1").arg(fileName), fileName);
        return connect(sqliteUri(path, false), fileName);
    }
    const std::optional<QString> path = folder.existingFile(fileName);
    if (!path) {
        throw StoreError(StoreErrorKind::FileNotFound,
                         QStringLiteral("File not found: %1").arg(fileName), fileName);
    }
    return connect(sqliteUri(*path, false), fileName);
}

Database Database::openTogether(const DataFolder &folder,
                                const QList<QPair<QString, QString>> &fileNamesAndAliases)
{
    QList<QPair<QString, QString>> ordered = fileNamesAndAliases;
    std::sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) {
        const int orderA = lockOrder(a.first);
        const int orderB = lockOrder(b.first);
        if (orderA != orderB)
            return orderA < orderB;
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0; // two years, two months
    });
    Q_ASSERT(!ordered.isEmpty());
    if (folder.isServer())
        return ServerStore::openTogether(folder, ordered);
    QStringList names;
    for (const auto &[fileName, alias] : ordered)
        names.append(fileName);
    // The first file is the connection's main database and the others are attached to it.
    // SQLite commits a transaction that changed several files through a super-journal beside
    // the main database, which makes the commit whole even when the process dies half way;
    // it writes none when the main database is in memory or a temporary file, and then each
    // file commits on its own. The main database keeps its alias as its schema name ("main"
    // still reaches it too), so callers name every file alike.
    const auto &[mainFile, mainAlias] = ordered.first();
    Database database = open(folder, mainFile);
    database.nameMainSchema(mainAlias);
    for (const auto &[fileName, alias] : ordered.mid(1)) {
        const std::optional<QString> path = isScratchFile(fileName)
            ? std::optional<QString>(DataFolder::scratchPath(fileName))
            : folder.existingFile(fileName);
        if (!path) {
            throw StoreError(StoreErrorKind::FileNotFound,
                             QStringLiteral("File not found: %1").arg(fileName), fileName);
        }
        database.attach(*path, fileName, alias);
    }
    database.m_fileName = names.join(QLatin1String(", "));
    return database;
}

void Database::nameMainSchema(const QString &alias)
{
    const QVariant handle = QSqlDatabase::database(m_connection->name, false).driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw StoreError(StoreErrorKind::CannotOpen, QStringLiteral("Not an SQLite connection."), m_fileName);
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    // SQLite keeps the pointer, not a copy: the text lives as long as the connection.
    m_connection->mainSchemaName = alias.toUtf8();
    if (sqlite3_db_config(connection, SQLITE_DBCONFIG_MAINDBNAME, m_connection->mainSchemaName.constData()) != SQLITE_OK)
        throw StoreError(StoreErrorKind::CannotOpen,
                         QStringLiteral("Cannot name the main database %1.").arg(alias), m_fileName);
}

void Database::attachScratch(const QString &fileName, const QString &alias)
{
    if (isServer()) {
        ServerStore::attachScratch(*this, fileName, alias);
        return;
    }
    const QString path = DataFolder::scratchPath(fileName);
    if (!QFileInfo::exists(path))
        throw StoreError(StoreErrorKind::FileNotFound, QStringLiteral("File not found: %1").arg(fileName), fileName);
    attach(path, fileName, alias);
}

void Database::attach(const QString &path, const QString &fileName, const QString &alias)
{
    try {
        execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(ddl::quoted(alias)),
                {sqliteUri(path, false)});
        checkFileVersion(alias, fileName);
        select(QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(ddl::quoted(alias)));
    } catch (const StoreError &error) {
        throw StoreError(error.kind(), error.text(), fileName);
    }
}

bool Database::create(const DataFolder &folder, const QString &fileName, const FileLayout &layout)
{
    if (folder.isServer())
        return ServerStore::create(folder, fileName, layout);
    if (folder.exists(fileName))
        return false;
    const QString finalPath = QDir(folder.path()).filePath(fileName);
    const QString buildPath = QStringLiteral("%1.%2.creating")
                                  .arg(finalPath)
                                  .arg(QCoreApplication::applicationPid());
    BuildFileGuard guard(buildPath);
    QFile::remove(buildPath);
    {
        Database database = connect(sqliteUri(buildPath, true), fileName);
        database.execute(QStringLiteral("PRAGMA user_version = %1").arg(fileFormatVersion));
        WriteTransaction transaction(database);
        for (const TablePlacement &placement : layout.tables) {
            if (placement.createdWithFile)
                database.createTable(placement.layout);
        }
        for (const QueryLayout &query : layout.queries)
            database.createQuery(query);
        transaction.commit();
    }
    // A hard link puts the finished file in place and fails if a file of that name appeared
    // meanwhile, so another desk's new file is never replaced.
    const QByteArray from = QFile::encodeName(buildPath);
    const QByteArray to = QFile::encodeName(finalPath);
    if (::link(from.constData(), to.constData()) == 0)
        return true;
    const int linkError = errno;
    if (linkError == EEXIST)
        return false;
    if (linkError == EPERM || linkError == ENOTSUP || linkError == EOPNOTSUPP || linkError == EXDEV
        || linkError == ENOSYS) {
        // Shares without hard links: QFile::rename refuses to replace an existing file.
        if (QFile::exists(finalPath))
            return false;
        if (QFile::rename(buildPath, finalPath))
            return true;
    }
    throw StoreError(StoreErrorKind::PathFileAccess,
                     QStringLiteral("Cannot create %1: %2")
                         .arg(QDir::toNativeSeparators(finalPath),
                              QString::fromLocal8Bit(std::strerror(linkError))),
                     fileName);
}

Database Database::openServer(const DataFolder &server)
{
    Q_ASSERT(server.isServer());
    return ServerStore::openServer(server);
}

void Database::createRecordOfFiles(const DataFolder &server)
{
    Q_ASSERT(server.isServer());
    ServerStore::createCatalog(server);
}

void Database::removeCenter(const DataFolder &server)
{
    Q_ASSERT(server.isServer());
    ServerStore::removeCenter(server);
}

void Database::closeKeptConnections(const DataFolder &server)
{
    if (server.isServer())
        ServerStore::closeKeptConnections(server);
}

Database Database::recreateScratch(const DataFolder &folder, const QString &fileName)
{
    Q_ASSERT(isScratchFile(fileName));
    if (folder.isServer())
        return ServerStore::recreateScratch(folder, fileName);
    const QString path = DataFolder::scratchPath(fileName);
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    const DataFolder scratch(QFileInfo(path).path());
    create(scratch, QFileInfo(path).fileName(), *fileLayoutOfKind(FileKind::Scratch));
    return connect(sqliteUri(path, false), fileName);
}

void Database::copyToScratch(const DataFolder &folder, const QString &fileName, const QString &scratchName)
{
    if (folder.isServer()) {
        ServerStore::copyToScratch(folder, fileName, scratchName);
        return;
    }
    const QString target = DataFolder::scratchPath(scratchName);
    QFile::remove(target);
    QFile::remove(target + QStringLiteral("-journal"));
    Database source = open(folder, fileName);
    source.execute(QStringLiteral("VACUUM INTO ?"), {target});
}

QString Database::schemaOf(const QString &alias) const
{
    const QString key = serversql::folded(alias);
    if (key.isEmpty() || key == QLatin1String("main"))
        return m_schemas.isEmpty() ? QString() : m_schemas.first().second;
    for (const auto &[name, schema] : m_schemas) {
        if (name == key)
            return schema;
    }
    return key;
}

std::shared_ptr<Database::Statement> Database::prepared(const QString &sql) const
{
    QHash<QString, std::shared_ptr<Statement>> &statements = m_connection->statements;
    // A kept server connection serves Databases whose aliases name other schemas: the
    // statement is kept under the text the server was given.
    const QString text = m_connection->server ? serversql::translate(sql, m_schemas) : sql;
    std::shared_ptr<Statement> statement = statements.value(text);
    if (statement)
        return statement;
    if (statements.size() >= maxStatements)
        statements.clear();
    statement = std::make_shared<Statement>(QSqlDatabase::database(m_connection->name, false));
    statement->query.setForwardOnly(true);
    if (!statement->query.prepare(text))
        throw StoreError::fromSql(statement->query.lastError(), m_fileName);
    statements.insert(text, statement);
    return statement;
}

std::shared_ptr<Database::Statement> Database::run(const QString &sql, const QVariantList &parameters) const
{
    if (m_connection->server && !ServerStore::canPrepare(sql))
        return ServerStore::runUnprepared(*this, sql, parameters);
    for (int attempt = 0;; ++attempt) {
        const std::shared_ptr<Statement> statement = prepared(sql);
        for (int i = 0; i < parameters.size(); ++i)
            statement->query.bindValue(i, stored::toSql(parameters[i]));
        if (statement->query.exec())
            return statement;
        const StoreError error = StoreError::fromSql(statement->query.lastError(), m_fileName);
        statement->query.finish();
        // A server plans a kept statement once; a table that gained a field since then
        // makes it prepare the statement again.
        if (m_connection->server && attempt == 0 && ServerStore::isStalePlan(statement->query.lastError())
            && !m_inTransaction) {
            m_connection->statements.remove(serversql::translate(sql, m_schemas));
            continue;
        }
        throw error;
    }
}

QList<Row> Database::select(const QString &sql, const QVariantList &parameters) const
{
    const std::shared_ptr<Statement> ran = run(sql, parameters);
    Statement &statement = *ran;
    QSqlQuery &query = statement.query;
    const FinishGuard finish(query);
    const QSqlRecord record = query.record();
    // The columns the rows show: on a server every column but the hidden row key.
    QList<int> shown;
    shown.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) {
        if (!m_connection->server || record.fieldName(i) != QLatin1String(serversql::rowKeyColumn))
            shown.append(i);
    }
    const auto shownName = [&](int i) {
        return m_connection->server ? serversql::declaredName(record.fieldName(shown[i])) : record.fieldName(shown[i]);
    };
    const int count = static_cast<int>(shown.size());
    bool sameColumns = statement.columns && statement.columns->names().size() == count;
    for (int i = 0; sameColumns && i < count; ++i)
        sameColumns = statement.columns->names()[i] == shownName(i);
    if (!sameColumns) {
        QStringList names;
        names.reserve(count);
        for (int i = 0; i < count; ++i)
            names.append(shownName(i));
        statement.columns = QSharedPointer<const RowColumns>::create(std::move(names));
    }
    QList<Row> rows;
    while (query.next()) {
        QVariantList values;
        values.reserve(count);
        for (int column : std::as_const(shown))
            values.append(query.value(column));
        rows.append(Row(statement.columns, std::move(values)));
    }
    if (query.lastError().isValid())
        throw StoreError::fromSql(query.lastError(), m_fileName);
    return rows;
}

std::optional<Row> Database::selectFirst(const QString &sql, const QVariantList &parameters) const
{
    QList<Row> rows = select(sql, parameters);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

int Database::execute(const QString &sql, const QVariantList &parameters)
{
    const std::shared_ptr<Statement> statement = run(sql, parameters);
    const FinishGuard finish(statement->query);
    return statement->query.numRowsAffected();
}

QString Database::rowKey() const
{
    return isServer() ? QString::fromLatin1(serversql::rowKeyColumn) : QStringLiteral("rowid");
}

qint64 Database::insert(const QString &table, const FieldValues &values, const QString &schema)
{
    if (isServer())
        return ServerStore::insert(*this, table, values, schema);
    QStringList names;
    QStringList placeholders;
    QVariantList parameters;
    for (const auto &[name, value] : values) {
        names.append(ddl::quoted(name));
        placeholders.append(QStringLiteral("?"));
        parameters.append(value);
    }
    const QString target = ddl::qualified(schema, table);
    const QString sql = values.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(target)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(target, names.join(QLatin1String(", ")), placeholders.join(QLatin1String(", ")));
    const std::shared_ptr<Statement> statement = run(sql, parameters);
    const FinishGuard finish(statement->query);
    return statement->query.lastInsertId().toLongLong();
}

int Database::update(const QString &table, const FieldValues &values, const QString &keyField,
                     const QVariant &key, const QString &schema)
{
    Q_ASSERT(!values.isEmpty());
    QStringList assignments;
    QVariantList parameters;
    for (const auto &[name, value] : values) {
        assignments.append(ddl::quoted(name) + QLatin1String(" = ?"));
        parameters.append(value);
    }
    parameters.append(key);
    return execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                       .arg(ddl::qualified(schema, table),
                            assignments.join(QLatin1String(", ")), ddl::quoted(keyField)),
                   parameters);
}

qint64 Database::highestNumberGiven(const QString &table, const QString &schema) const
{
    if (isServer())
        return ServerStore::highestNumberGiven(*this, table, schema);
    const QString sequence = ddl::qualified(schema.isEmpty() ? QStringLiteral("main") : schema,
                                            QStringLiteral("sqlite_sequence"));
    if (!hasTable(QStringLiteral("sqlite_sequence"), schema))
        return 0;
    const std::optional<Row> row =
        selectFirst(QStringLiteral("SELECT seq FROM %1 WHERE name = ? COLLATE NOCASE").arg(sequence), {table});
    return row ? row->integer(0) : 0;
}

void Database::continueNumbersAfter(const QString &table, qint64 highest, const QString &schema)
{
    if (isServer()) {
        ServerStore::continueNumbersAfter(*this, table, highest, schema);
        return;
    }
    if (highest <= highestNumberGiven(table, schema))
        return;
    const QString sequence = ddl::qualified(schema.isEmpty() ? QStringLiteral("main") : schema,
                                            QStringLiteral("sqlite_sequence"));
    if (execute(QStringLiteral("UPDATE %1 SET seq = ? WHERE name = ? COLLATE NOCASE").arg(sequence), {highest, table}) == 0)
        execute(QStringLiteral("INSERT INTO %1 (name, seq) VALUES (?, ?)").arg(sequence), {table, highest});
}

bool Database::hasTable(const QString &table, const QString &schema) const
{
    if (isServer())
        return ServerStore::hasTable(*this, table, schema);
    if (table.compare(QLatin1String("sqlite_sequence"), Qt::CaseInsensitive) == 0) {
        const QString master = ddl::qualified(schema.isEmpty() ? QStringLiteral("main") : schema,
                                              QStringLiteral("sqlite_master"));
        return selectFirst(QStringLiteral("SELECT 1 FROM %1 WHERE name = 'sqlite_sequence'").arg(master)).has_value();
    }
    const QString master = ddl::qualified(schema.isEmpty() ? QStringLiteral("main") : schema,
                                          QStringLiteral("sqlite_master"));
    return selectFirst(QStringLiteral("SELECT 1 FROM %1 WHERE type IN ('table', 'view') "
                                      "AND name = ? COLLATE NOCASE")
                           .arg(master),
                       {table})
        .has_value();
}

void Database::requireTable(const QString &table, const QString &schema) const
{
    if (!hasTable(table, schema)) {
        throw StoreError(StoreErrorKind::TableNotFound,
                         QStringLiteral("The table or query '%1' does not exist in %2.")
                             .arg(table, m_fileName),
                         m_fileName);
    }
}

QStringList Database::fieldNames(const QString &table, const QString &schema) const
{
    requireTable(table, schema);
    if (isServer())
        return ServerStore::fieldNames(*this, table, schema);
    QStringList names;
    const QList<Row> rows = select(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"),
                                   {table, schema.isEmpty() ? QStringLiteral("main") : schema});
    for (const Row &row : rows)
        names.append(row.text(0));
    return names;
}

int Database::fieldCount(const QString &table, const QString &schema) const
{
    return static_cast<int>(fieldNames(table, schema).size());
}

void Database::createTable(const TableLayout &table, const QString &schema)
{
    if (isServer()) {
        for (const QString &statement : serversql::createTableSql(table, schemaOf(schema)))
            ServerStore::runUnprepared(*this, statement, {}, false);
        return;
    }
    execute(ddl::createTableSql(table, schema));
    for (const QString &statement : ddl::createIndexSql(table, schema))
        execute(statement);
}

void Database::appendField(const QString &table, const FieldDef &field, const QString &schema)
{
    if (isServer()) {
        ServerStore::appendField(*this, table, field, schema);
        return;
    }
    execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                .arg(ddl::qualified(schema, table), ddl::columnSql(field)));
}

void Database::createQuery(const QueryLayout &query, const QString &schema)
{
    if (isServer()) {
        ServerStore::runUnprepared(*this, serversql::createViewSql(query, schemaOf(schema)),
                                   {}, false);
        return;
    }
    execute(ddl::createViewSql(query, schema));
}

void Database::begin(const char *sqliteStatement)
{
    Q_ASSERT(!m_inTransaction);
    if (isServer())
        ServerStore::begin(*this);
    else
        execute(QLatin1String(sqliteStatement));
    m_inTransaction = true;
}

void Database::beginImmediate()
{
    begin("BEGIN IMMEDIATE");
}

void Database::beginExclusive()
{
    begin("BEGIN EXCLUSIVE");
}

void Database::commit()
{
    if (isServer()) {
        // Whatever the outcome, the transaction is over.
        m_inTransaction = false;
        ServerStore::commit(*this);
        return;
    }
    execute(QStringLiteral("COMMIT"));
    m_inTransaction = false;
}

void Database::rollback()
{
    m_inTransaction = false;
    execute(QStringLiteral("ROLLBACK"));
}

void Database::savepoint(const QString &name)
{
    Q_ASSERT(m_inTransaction);
    execute(QStringLiteral("SAVEPOINT %1").arg(ddl::quoted(name)));
}

void Database::releaseSavepoint(const QString &name)
{
    execute(QStringLiteral("RELEASE SAVEPOINT %1").arg(ddl::quoted(name)));
}

void Database::rollbackToSavepoint(const QString &name)
{
    execute(QStringLiteral("ROLLBACK TO SAVEPOINT %1").arg(ddl::quoted(name)));
    execute(QStringLiteral("RELEASE SAVEPOINT %1").arg(ddl::quoted(name)));
}

WriteTransaction::WriteTransaction(Database &database, Lock lock)
    : m_database(database)
{
    if (lock == Lock::Exclusive)
        m_database.beginExclusive();
    else
        m_database.beginImmediate();
}

WriteTransaction::~WriteTransaction()
{
    if (!m_open)
        return;
    try {
        m_database.rollback();
    } catch (const StoreError &) {
        // The connection already lost the transaction (SQLite rolls back on some errors).
    }
}

void WriteTransaction::commit()
{
    m_database.commit();
    m_open = false;
}

} // namespace ketora
