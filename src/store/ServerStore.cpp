#include "store/ServerStore.h"

#include "store/ServerSql.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

namespace ketora {

namespace {

// How long a statement waits for another desk's lock before it reports the file in use, as
// the data folder's connections wait for a busy file.
constexpr const char lockTimeout[] = "30s";
// The two halves of the keys of the server's advisory locks: which kind of lock, then the
// schema's hash. Collisions between two schemas' hashes only make two writers wait in turn.
constexpr int writeLockClass = 0x4b57;  // a write transaction on a data file
constexpr int createLockClass = 0x4b43; // making a data file or the record of them
// Connections a thread keeps open for its next Database on the same server.
constexpr int keptConnections = 4;

const QString catalog = QString::fromLatin1(serversql::catalogSchema);

QString quotedOption(const QString &value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

StoreError connectionError(const QSqlError &error, const DataFolder &server)
{
    const QString text = error.databaseText().trimmed();
    if (text.contains(QLatin1String("no password supplied")) || text.contains(QLatin1String("password authentication failed")))
        return StoreError(StoreErrorKind::PasswordNeeded,
                          QStringLiteral("The server at %1 asks for a password.").arg(server.path()));
    if (text.contains(QLatin1String("does not exist")) && text.contains(QLatin1String("database")))
        return StoreError(StoreErrorKind::FileNotFound, QStringLiteral("The server at %1 has no such database: %2")
                                                            .arg(server.path(), text));
    return StoreError(StoreErrorKind::CannotOpen,
                      QStringLiteral("Cannot reach the server at %1: %2").arg(server.path(), text));
}

// The scratch schema of this process on the server, named after the server process of a
// connection kept open for as long as this process runs: when the process ends, the next
// desk that makes scratch data sees that the connection is gone and drops the schema.
struct ScratchOwner {
    std::shared_ptr<ServerStore::Connection> keeper;
    QString address;
    int backendPid = 0;
};

ScratchOwner &scratchOwner()
{
    static ScratchOwner owner;
    return owner;
}

QString scratchSchema(int backendPid, const QString &fileName)
{
    return QStringLiteral("scratch_%1_%2").arg(backendPid).arg(serversql::schemaOfFile(fileName));
}

} // namespace

// The connections kept for the thread, by server address.
static QHash<QString, QList<std::shared_ptr<ServerStore::Connection>>> &keptConnectionsOfThread()
{
    thread_local QHash<QString, QList<std::shared_ptr<ServerStore::Connection>>> kept;
    return kept;
}

static void closeKeptConnections()
{
    keptConnectionsOfThread().clear();
    ScratchOwner &owner = scratchOwner();
    if (owner.keeper) {
        // The process's scratch data goes with it.
        QSqlQuery drop(QSqlDatabase::database(owner.keeper->name, false));
        drop.exec(QStringLiteral("SELECT nspname FROM pg_namespace WHERE nspname LIKE 'scratch\\_%1\\_%'").arg(owner.backendPid));
        QStringList schemas;
        while (drop.next())
            schemas.append(drop.value(0).toString());
        for (const QString &schema : std::as_const(schemas))
            drop.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(serversql::quoted(schema)));
        drop = QSqlQuery();
        owner.keeper.reset();
    }
}

static std::shared_ptr<ServerStore::Connection> connectToServer(const DataFolder &server)
{
    const QString name = nextConnectionName();
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        if (!connection.isValid()) {
            connection = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw StoreError(StoreErrorKind::CannotOpen,
                             QStringLiteral("The PostgreSQL driver of Qt is not installed "
                                            "(Debian package libqt6sql6-psql)."));
        }
        const ServerAddress &address = server.server();
        if (!address.host.isEmpty())
            connection.setHostName(address.host);
        if (address.port > 0)
            connection.setPort(address.port);
        connection.setDatabaseName(address.databaseName);
        if (!address.userName.isEmpty())
            connection.setUserName(address.userName);
        const QString password = server.password();
        if (!password.isEmpty())
            connection.setPassword(password);
        QStringList options = {QStringLiteral("connect_timeout=15"), QStringLiteral("application_name=ketora")};
        for (const QString &option : address.options) {
            const qsizetype equals = option.indexOf(QLatin1Char('='));
            options.append(option.left(equals) + QLatin1Char('=') + quotedOption(option.mid(equals + 1)));
        }
        connection.setConnectOptions(options.join(QLatin1Char(';')));
        if (!connection.open()) {
            const StoreError error = connectionError(connection.lastError(), server);
            connection = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw error;
        }
        QSqlQuery settings(connection);
        // Notices (a schema that is there already) are not for the user's terminal.
        for (const QString &setting : {QStringLiteral("SET client_min_messages = warning"),
                                       QStringLiteral("SET lock_timeout = '%1'").arg(QLatin1String(lockTimeout))}) {
            if (!settings.exec(setting)) {
                const StoreError error = StoreError::fromSql(settings.lastError());
                settings = QSqlQuery();
                connection = QSqlDatabase();
                QSqlDatabase::removeDatabase(name);
                throw error;
            }
        }
    }
    static const bool closedAtExit = [] {
        qAddPostRoutine(closeKeptConnections);
        return true;
    }();
    Q_UNUSED(closedAtExit);
    auto handle = std::make_shared<ServerStore::Connection>();
    handle->name = name;
    handle->server = true;
    handle->poolKey = server.server().url();
    return handle;
}

static std::shared_ptr<ServerStore::Connection> serverConnection(const DataFolder &server)
{
    QList<std::shared_ptr<ServerStore::Connection>> &kept = keptConnectionsOfThread()[server.server().url()];
    while (!kept.isEmpty()) {
        std::shared_ptr<ServerStore::Connection> connection = kept.takeLast();
        if (QSqlDatabase::database(connection->name, false).isOpen())
            return connection;
    }
    return connectToServer(server);
}

void ServerStore::release(Database &database)
{
    std::shared_ptr<ServerStore::Connection> connection = std::move(database.m_connection);
    QSqlDatabase handle = QSqlDatabase::database(connection->name, false);
    if (database.m_inTransaction) {
        database.m_inTransaction = false;
        if (!handle.rollback())
            return; // a connection that cannot end its transaction is not kept
    }
    QList<std::shared_ptr<ServerStore::Connection>> &kept = keptConnectionsOfThread()[connection->poolKey];
    if (handle.isOpen() && kept.size() < keptConnections)
        kept.append(std::move(connection));
}

bool ServerStore::canPrepare(const QString &sql)
{
    static const QRegularExpression preparable(QStringLiteral("^\\s*\\(*\\s*(SELECT|INSERT|UPDATE|DELETE|WITH|VALUES)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    return preparable.match(sql).hasMatch();
}

std::shared_ptr<ServerStore::Statement> ServerStore::runUnprepared(const Database &database, const QString &sql,
                                                                const QVariantList &parameters, bool translate)
{
    if (!parameters.isEmpty())
        throw std::logic_error("the server runs this kind of statement without values");
    auto statement = std::make_shared<ServerStore::Statement>(QSqlDatabase::database(database.m_connection->name, false));
    statement->query.setForwardOnly(true);
    if (!statement->query.exec(translate ? serversql::translate(sql, database.m_schemas) : sql))
        throw StoreError::fromSql(statement->query.lastError(), database.m_fileName);
    return statement;
}

bool ServerStore::isStalePlan(const QSqlError &error)
{
    return error.nativeErrorCode() == QLatin1String("0A000")
        && error.databaseText().contains(QLatin1String("cached plan"));
}

Database ServerStore::openServer(const DataFolder &server)
{
    return Database(serverConnection(server), server.path());
}

void ServerStore::closeKeptConnections(const DataFolder &server)
{
    keptConnectionsOfThread().remove(server.server().url());
    ScratchOwner &owner = scratchOwner();
    if (owner.keeper && owner.address == server.server().url())
        owner.keeper.reset();
}

Database ServerStore::open(const DataFolder &server, const QString &fileName)
{
    return openTogether(server, {{fileName, QString()}});
}

Database ServerStore::openTogether(const DataFolder &server, const QList<QPair<QString, QString>> &ordered)
{
    QStringList names;
    for (const auto &[fileName, alias] : ordered)
        names.append(fileName);
    Database database(serverConnection(server), names.join(QLatin1String(", ")));
    for (const auto &[fileName, alias] : ordered) {
        QString schema;
        if (isScratchFile(fileName)) {
            const ScratchOwner &owner = scratchOwner();
            if (!owner.keeper || owner.address != server.server().url())
                throw StoreError(StoreErrorKind::FileNotFound, QStringLiteral("File not found: %1").arg(fileName), fileName);
            schema = scratchSchema(owner.backendPid, fileName);
        } else {
            schema = serversql::schemaOfFile(fileName);
            std::optional<Row> recorded;
            try {
                recorded = database.selectFirst(QStringLiteral("SELECT formatversion FROM %1.datafiles WHERE name = ?")
                                                    .arg(catalog),
                                                {schema});
            } catch (const StoreError &error) {
                if (error.kind() != StoreErrorKind::TableNotFound)
                    throw StoreError(error.kind(), error.text(), fileName);
            }
            if (!recorded)
                throw StoreError(StoreErrorKind::FileNotFound, QStringLiteral("File not found: %1").arg(fileName), fileName);
            if (recorded->integer(0) > fileFormatVersion)
                throw StoreError(StoreErrorKind::IncompatibleVersion,
                                 QStringLiteral("%1 was written by a newer version of the program.").arg(fileName),
                                 fileName);
        }
        database.m_schemas.append({serversql::folded(alias), schema});
    }
    if (!database.m_schemas.isEmpty())
        database.select(QStringLiteral("SELECT set_config('search_path', ?, false)"),
                        {serversql::quoted(database.m_schemas.first().second)});
    return database;
}

static void createRecordOfFiles(Database &database)
{
    const QString statements[] = {
        QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(catalog),
        // One row per data file, made in the transaction that makes its schema.
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1.datafiles (name TEXT COLLATE \"C\" PRIMARY KEY, "
                       "filename TEXT NOT NULL, formatversion INTEGER NOT NULL)").arg(catalog),
        // The files the data folder keeps beside its databases, by their name in lower case.
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1.storedfiles (name TEXT COLLATE \"C\" PRIMARY KEY, "
                       "filename TEXT NOT NULL, content BYTEA NOT NULL, modified TEXT NOT NULL)").arg(catalog),
    };
    for (const QString &statement : statements)
        ServerStore::runUnprepared(database, statement, {}, false);
}

void ServerStore::createCatalog(const DataFolder &server)
{
    Database database(serverConnection(server), server.path());
    begin(database);
    database.select(QStringLiteral("SELECT pg_advisory_xact_lock(?, hashtext(?))"), {createLockClass, catalog});
    createRecordOfFiles(database);
    database.commit();
}

bool ServerStore::create(const DataFolder &server, const QString &fileName, const FileLayout &layout)
{
    const QString schema = serversql::schemaOfFile(fileName);
    Database database(serverConnection(server), fileName);
    database.m_schemas = {{QString(), schema}};
    begin(database);
    // Of two desks making the file at once, the second waits here and then finds it made.
    database.select(QStringLiteral("SELECT pg_advisory_xact_lock(?, hashtext(?))"), {createLockClass, schema});
    try {
        if (database.selectFirst(QStringLiteral("SELECT 1 FROM %1.datafiles WHERE name = ?").arg(catalog), {schema}))
            return false;
    } catch (const StoreError &error) {
        throw StoreError(error.kind() == StoreErrorKind::TableNotFound ? StoreErrorKind::FileNotFound : error.kind(),
                         error.kind() == StoreErrorKind::TableNotFound
                             ? QStringLiteral("The server database %1 holds no center: make one with ketora-cli init.")
                                   .arg(server.path())
                             : error.text(),
                         fileName);
    }
    runUnprepared(database, QStringLiteral("CREATE SCHEMA %1").arg(serversql::quoted(schema)), {}, false);
    // Saved queries name their tables without the schema.
    runUnprepared(database, QStringLiteral("SET LOCAL search_path TO %1").arg(serversql::quoted(schema)), {}, false);
    for (const TablePlacement &placement : layout.tables) {
        if (placement.createdWithFile)
            database.createTable(placement.layout);
    }
    for (const QueryLayout &query : layout.queries)
        database.createQuery(query);
    database.execute(QStringLiteral("INSERT INTO %1.datafiles (name, filename, formatversion) VALUES (?, ?, ?)").arg(catalog),
                     {schema, fileName, fileFormatVersion});
    database.commit();
    return true;
}

static QString identityColumn(const Database &database, const QString &qualifiedTable,
                              QHash<QString, QString> &known);

void ServerStore::copyToScratch(const DataFolder &server, const QString &fileName, const QString &scratchName)
{
    const FileLayout *layout = fileLayoutOf(fileName);
    if (!layout)
        throw StoreError(StoreErrorKind::FileNotFound, QStringLiteral("File not found: %1").arg(fileName), fileName);
    Database source = open(server, fileName);
    const QString sourceSchema = source.m_schemas.first().second;
    Database scratch = recreateScratch(server, scratchName, false);
    const QString scratchSchemaName = scratch.m_schemas.first().second;
    // One snapshot of the source for every table, on the connection that writes the copy.
    scratch.m_schemas.append({QStringLiteral("source"), sourceSchema});
    QSqlDatabase handle = QSqlDatabase::database(scratch.m_connection->name, false);
    if (!handle.transaction())
        throw StoreError::fromSql(handle.lastError(), scratchName);
    scratch.m_inTransaction = true;
    runUnprepared(scratch, QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"), {}, false);
    for (const TablePlacement &placement : layout->tables) {
        const QString table = placement.layout.name();
        if (!source.hasTable(table))
            continue;
        for (const QString &statement : serversql::createTableSql(placement.layout, scratchSchemaName))
            runUnprepared(scratch, statement, {}, false);
        QStringList columns;
        for (const QString &field : source.fieldNames(table))
            columns.append(serversql::quoted(field));
        const QString target = serversql::qualified(scratchSchemaName, table);
        runUnprepared(scratch, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY %4")
                                   .arg(target, columns.join(QLatin1String(", ")),
                                        serversql::qualified(sourceSchema, table),
                                        serversql::quoted(QLatin1String(serversql::rowKeyColumn))),
                      {}, false);
        // Rows added to the copy later get numbers after the copied ones.
        const QString identity = identityColumn(scratch, target, scratch.m_connection->identityColumns);
        if (!identity.isEmpty() && identity != QLatin1String(serversql::rowKeyColumn)) {
            scratch.select(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), "
                                          "coalesce((SELECT max(%1) FROM %2), 0) + 1, false)")
                               .arg(serversql::quoted(identity), target),
                           {target, identity});
        }
    }
    scratch.m_inTransaction = false;
    commit(scratch);
}

Database ServerStore::recreateScratch(const DataFolder &server, const QString &fileName)
{
    return recreateScratch(server, fileName, true);
}

Database ServerStore::recreateScratch(const DataFolder &server, const QString &fileName, bool withTables)
{
    ScratchOwner &owner = scratchOwner();
    if (!owner.keeper || owner.address != server.server().url()) {
        owner.keeper = connectToServer(server);
        owner.address = server.server().url();
        QSqlQuery pid(QSqlDatabase::database(owner.keeper->name, false));
        if (!pid.exec(QStringLiteral("SELECT pg_backend_pid()")) || !pid.next())
            throw StoreError::fromSql(pid.lastError(), fileName);
        owner.backendPid = pid.value(0).toInt();
    }
    const QString schema = scratchSchema(owner.backendPid, fileName);
    Database database(serverConnection(server), fileName);
    database.m_schemas = {{QString(), schema}};
    begin(database);
    // Scratch schemas of processes that ended without dropping theirs.
    const QList<Row> orphans = database.select(
        QStringLiteral("SELECT nspname FROM pg_namespace WHERE nspname LIKE 'scratch\\_%' "
                       "AND substring(nspname from '^scratch_([0-9]+)_')::int NOT IN (SELECT pid FROM pg_stat_activity)"));
    for (const Row &orphan : orphans)
        runUnprepared(database, QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(serversql::quoted(orphan.text(0))), {}, false);
    runUnprepared(database, QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(serversql::quoted(schema)), {}, false);
    runUnprepared(database, QStringLiteral("CREATE SCHEMA %1").arg(serversql::quoted(schema)), {}, false);
    for (const TablePlacement &placement : fileLayoutOfKind(FileKind::Scratch)->tables) {
        if (withTables && placement.createdWithFile)
            database.createTable(placement.layout);
    }
    database.commit();
    database.select(QStringLiteral("SELECT set_config('search_path', ?, false)"), {serversql::quoted(schema)});
    return database;
}

void ServerStore::attachScratch(Database &database, const QString &fileName, const QString &alias)
{
    const ScratchOwner &owner = scratchOwner();
    if (!owner.keeper || owner.address != database.m_connection->poolKey)
        throw StoreError(StoreErrorKind::FileNotFound, QStringLiteral("File not found: %1").arg(fileName), fileName);
    database.m_schemas.append({serversql::folded(alias), scratchSchema(owner.backendPid, fileName)});
}

static QString identityColumn(const Database &database, const QString &qualifiedTable,
                              QHash<QString, QString> &known)
{
    if (const auto found = known.constFind(qualifiedTable); found != known.constEnd())
        return *found;
    const std::optional<Row> row = database.selectFirst(
        QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(?) AND attidentity <> '' "
                       "AND attnum > 0 AND NOT attisdropped ORDER BY attnum LIMIT 1"),
        {qualifiedTable});
    const QString column = row ? row->text(0) : QString();
    known.insert(qualifiedTable, column);
    return column;
}

qint64 ServerStore::insert(Database &database, const QString &table, const FieldValues &values, const QString &alias)
{
    const QString target = serversql::qualified(database.schemaOf(alias), table);
    const QString identity = identityColumn(database, target, database.m_connection->identityColumns);
    QStringList names;
    QStringList placeholders;
    QVariantList parameters;
    std::optional<QVariant> givenNumber;
    for (const auto &[name, value] : values) {
        names.append(serversql::quoted(name));
        placeholders.append(QStringLiteral("?"));
        parameters.append(value);
        if (serversql::folded(name) == identity && !stored::isNull(value))
            givenNumber = value;
    }
    QString sql = values.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(target)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(target, names.join(QLatin1String(", ")), placeholders.join(QLatin1String(", ")));
    if (!identity.isEmpty())
        sql += QStringLiteral(" RETURNING %1").arg(serversql::quoted(identity));
    const QList<Row> rows = database.select(sql, parameters);
    if (givenNumber) {
        // A number given by hand: the sequence moves past it, so it never gives it again.
        database.select(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), greatest(?, "
                                       "coalesce(pg_sequence_last_value(pg_get_serial_sequence(?, ?)::regclass), 0)))"),
                        {target, identity, stored::toInteger(*givenNumber), target, identity});
    }
    return rows.isEmpty() ? 0 : rows.first().integer(0);
}

qint64 ServerStore::highestNumberGiven(const Database &database, const QString &table, const QString &alias)
{
    const QString target = serversql::qualified(database.schemaOf(alias), table);
    const QString identity = identityColumn(database, target, database.m_connection->identityColumns);
    if (identity.isEmpty() || identity == QLatin1String(serversql::rowKeyColumn))
        return 0;
    const std::optional<Row> row = database.selectFirst(
        QStringLiteral("SELECT coalesce(pg_sequence_last_value(pg_get_serial_sequence(?, ?)::regclass), 0)"),
        {target, identity});
    return row ? row->integer(0) : 0;
}

void ServerStore::continueNumbersAfter(Database &database, const QString &table, qint64 highest, const QString &alias)
{
    const QString target = serversql::qualified(database.schemaOf(alias), table);
    const QString identity = identityColumn(database, target, database.m_connection->identityColumns);
    if (identity.isEmpty() || identity == QLatin1String(serversql::rowKeyColumn) || highest <= 0)
        return;
    database.select(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), greatest(?, "
                                   "coalesce(pg_sequence_last_value(pg_get_serial_sequence(?, ?)::regclass), 0)))"),
                    {target, identity, highest, target, identity});
}

void ServerStore::removeCenter(const DataFolder &server)
{
    Database database(serverConnection(server), server.path());
    begin(database);
    database.select(QStringLiteral("SELECT pg_advisory_xact_lock(?, hashtext(?))"), {createLockClass, catalog});
    QStringList schemas;
    try {
        for (const Row &row : database.select(QStringLiteral("SELECT name FROM %1.datafiles").arg(catalog)))
            schemas.append(row.text(0));
    } catch (const StoreError &error) {
        if (error.kind() != StoreErrorKind::TableNotFound)
            throw;
        database.rollback();
        return;
    }
    for (const QString &schema : std::as_const(schemas))
        runUnprepared(database, QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(serversql::quoted(schema)), {}, false);
    runUnprepared(database, QStringLiteral("DROP SCHEMA %1 CASCADE").arg(catalog), {}, false);
    database.commit();
    keptConnectionsOfThread().remove(server.server().url());
}

bool ServerStore::hasTable(const Database &database, const QString &table, const QString &alias)
{
    return database
        .selectFirst(QStringLiteral("SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                    "WHERE n.nspname = ? AND c.relname = ? AND c.relkind IN ('r', 'v', 'p')"),
                     {database.schemaOf(alias), serversql::folded(table)})
        .has_value();
}

QStringList ServerStore::fieldNames(const Database &database, const QString &table, const QString &alias)
{
    QStringList names;
    const QList<Row> rows = database.select(
        QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(?) AND attnum > 0 "
                       "AND NOT attisdropped AND attname <> ? ORDER BY attnum"),
        {serversql::qualified(database.schemaOf(alias), table), QString::fromLatin1(serversql::rowKeyColumn)});
    for (const Row &row : rows)
        names.append(serversql::declaredFieldName(table, row.text(0)));
    return names;
}

void ServerStore::appendField(Database &database, const QString &table, const FieldDef &field, const QString &alias)
{
    runUnprepared(database, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                .arg(serversql::qualified(database.schemaOf(alias), table), serversql::columnSql(field)),
                  {}, false);
    // A saved query's "SELECT *" took the table's fields as they were when it was made; made
    // again, it shows the new one too, as on the data files.
    for (const FileLayout &file : fileLayouts()) {
        for (const QueryLayout &query : file.queries) {
            if (hasTable(database, query.name, alias)) {
                runUnprepared(database, QStringLiteral("CREATE OR REPLACE VIEW %1 AS %2")
                                            .arg(serversql::qualified(database.schemaOf(alias), query.name), serversql::translate(query.select)),
                              {}, false);
            }
        }
    }
}

void ServerStore::begin(Database &database)
{
    QSqlDatabase handle = QSqlDatabase::database(database.m_connection->name, false);
    if (!handle.transaction())
        throw StoreError::fromSql(handle.lastError(), database.m_fileName);
    database.m_inTransaction = true;
    // The files this connection can write, locked in the order they were opened in.
    for (const auto &[alias, schema] : std::as_const(database.m_schemas))
        database.select(QStringLiteral("SELECT pg_advisory_xact_lock(?, hashtext(?))"), {writeLockClass, schema});
}

void ServerStore::commit(Database &database)
{
    QSqlDatabase handle = QSqlDatabase::database(database.m_connection->name, false);
    if (!handle.commit()) {
        // The server ends a transaction that met an error with a rollback, even when asked to
        // commit it.
        const StoreError error = StoreError::fromSql(handle.lastError(), database.m_fileName);
        handle.rollback();
        throw error;
    }
}

std::optional<QString> ServerStore::recordedName(const DataFolder &server, const QString &fileName)
{
    Database database(serverConnection(server), fileName);
    const bool dataFile = fileName.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive);
    try {
        const std::optional<Row> row = database.selectFirst(
            QStringLiteral("SELECT filename FROM %1.datafiles WHERE name = ? "
                           "UNION ALL SELECT filename FROM %1.storedfiles WHERE name = ?").arg(catalog),
            {dataFile ? serversql::schemaOfFile(fileName) : QString(), serversql::folded(fileName)});
        if (row)
            return row->text(0);
    } catch (const StoreError &error) {
        if (error.kind() != StoreErrorKind::TableNotFound)
            throw;
    }
    return std::nullopt;
}

QStringList ServerStore::dataFileNames(const DataFolder &server)
{
    Database database(serverConnection(server), server.path());
    QStringList names;
    try {
        for (const Row &row : database.select(QStringLiteral("SELECT filename FROM %1.datafiles ORDER BY name").arg(catalog)))
            names.append(row.text(0));
    } catch (const StoreError &error) {
        if (error.kind() != StoreErrorKind::TableNotFound)
            throw;
    }
    return names;
}

std::optional<QByteArray> ServerStore::readStoredFile(const DataFolder &server, const QString &fileName)
{
    Database database(serverConnection(server), fileName);
    try {
        const std::optional<Row> row = database.selectFirst(
            QStringLiteral("SELECT content FROM %1.storedfiles WHERE name = ?").arg(catalog), {serversql::folded(fileName)});
        if (row)
            return row->value(0).toByteArray();
    } catch (const StoreError &error) {
        if (error.kind() != StoreErrorKind::TableNotFound)
            throw;
    }
    return std::nullopt;
}

void ServerStore::writeStoredFile(const DataFolder &server, const QString &fileName, const QByteArray &content)
{
    Database database(serverConnection(server), fileName);
    database.execute(QStringLiteral("INSERT INTO %1.storedfiles (name, filename, content, modified) VALUES (?, ?, ?, ?) "
                                    "ON CONFLICT (name) DO UPDATE SET filename = excluded.filename, "
                                    "content = excluded.content, modified = excluded.modified").arg(catalog),
                     {serversql::folded(fileName), fileName, content, QDateTime::currentDateTime()});
}

} // namespace ketora
