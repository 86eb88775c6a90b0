#include "store/ServerStore.h"

#include "store/ServerSql.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSet>

namespace ketora {

namespace {

// How long a statement waits for another desk's lock before it reports the file in use, as
// the data folder's connections wait for a busy file.
constexpr const char lockTimeout[] = "30s";
// The two halves of the keys of the server's advisory locks: which kind of lock, then the
// schema's hash. Collisions between two schemas' hashes only make two writers wait in turn.
constexpr int writeLockClass = 0x4b57;  // a write transaction on a data file
constexpr int createLockClass = 0x4b43; // making a data file or the record of them
// Connections a thread keeps open for its next session on the same server.
constexpr int keptConnections = 4;

const QString catalog = QString::fromLatin1(serversql::catalogSchema);

QString quotedOption(const QString &value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

StoreError fileNotFound(const QString &fileName)
{
    return StoreError(StoreErrorKind::FileNotFound, QStringLiteral("File not found: %1").arg(fileName), fileName);
}

StoreError connectionError(const QSqlError &error, const DataFolder &server)
{
    QString text = StoreError::fromSql(error).text();
    // The server never repeats a password, but a driver's text is not ours to trust.
    if (const QString password = server.password(); !password.isEmpty())
        text.replace(password, QLatin1String("(password)"));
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
    std::shared_ptr<Connection> keeper;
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

// The scratch schema of this process for the file, when this process has made scratch data.
std::optional<QString> ownScratchSchema(const QString &address, const QString &fileName)
{
    const ScratchOwner &owner = scratchOwner();
    if (!owner.keeper || owner.address != address)
        return std::nullopt;
    return scratchSchema(owner.backendPid, fileName);
}

// The connections kept for the thread, by server address.
QHash<QString, QList<std::shared_ptr<Connection>>> &keptConnectionsOfThread()
{
    thread_local QHash<QString, QList<std::shared_ptr<Connection>>> kept;
    return kept;
}

void closeAllKeptConnections()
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

std::shared_ptr<Connection> connectToServer(const DataFolder &server)
{
    const QString name = nextConnectionName();
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        if (!connection.isValid()) {
            connection = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw StoreError(StoreErrorKind::CannotOpen, *serverBackend().missingDriver());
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
        qAddPostRoutine(closeAllKeptConnections);
        return true;
    }();
    Q_UNUSED(closedAtExit);
    auto handle = std::make_shared<Connection>();
    handle->name = name;
    handle->poolKey = server.server().url();
    return handle;
}

std::shared_ptr<Connection> serverConnection(const DataFolder &server)
{
    QList<std::shared_ptr<Connection>> &kept = keptConnectionsOfThread()[server.server().url()];
    while (!kept.isEmpty()) {
        std::shared_ptr<Connection> connection = kept.takeLast();
        if (QSqlDatabase::database(connection->name, false).isOpen())
            return connection;
    }
    return connectToServer(server);
}

// A server's session: each data file is a schema named after the file (ServerSql.h), with the
// same tables, fields and positions. Files opened together are one connection and one server
// transaction; the connection's search path is the first file's schema, so unqualified names
// reach it as they reach the main database of a data folder's connection. A write transaction
// takes a lock per file it can write, held until it ends, in the same fixed order as on the
// data folder: writers of one file follow each other as they do on the data files (two desks
// posting to one family's ledger never both read the same balance), and readers never wait.
// The connection is kept open for the next session of the same thread.
class ServerSession : public StoreSession {
public:
    using StoreSession::StoreSession;
    using StoreSession::addFile;
    using StoreSession::executeText;
    using StoreSession::selectText;
    using StoreSession::setFileName;

    ~ServerSession() override
    {
        std::shared_ptr<Connection> connection = std::move(m_connection);
        QSqlDatabase handle = QSqlDatabase::database(connection->name, false);
        if (m_inTransaction) {
            m_inTransaction = false;
            if (!handle.rollback())
                return; // a connection that cannot end its transaction is not kept
        }
        QList<std::shared_ptr<Connection>> &kept = keptConnectionsOfThread()[connection->poolKey];
        if (handle.isOpen() && kept.size() < keptConnections)
            kept.append(std::move(connection));
    }

    const QString &address() const { return m_connection->poolKey; }

    // Unqualified names reach the first file's schema.
    void searchFirstFile()
    {
        if (!files().isEmpty())
            selectText(QStringLiteral("SELECT set_config('search_path', ?, false)"), {serversql::quoted(files().first().schema)});
    }

    qint64 insert(const QString &table, const FieldValues &values, const QString &alias) override
    {
        const QString target = writtenTable(fileOf(alias).schema, table);
        const QString identity = identityColumn(target);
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
        // Under a name of its own: the rows read never show the row key by its own name.
        if (!identity.isEmpty())
            sql += QStringLiteral(" RETURNING %1 AS inserted").arg(serversql::quoted(identity));
        const QList<Row> rows = selectText(sql, parameters);
        if (givenNumber) {
            // A number given by hand: the sequence moves past it, so it never gives it again.
            selectText(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), greatest(?, "
                                      "coalesce(pg_sequence_last_value(pg_get_serial_sequence(?, ?)::regclass), 0)))"),
                       {target, identity, stored::toInteger(*givenNumber), target, identity});
        }
        return rows.isEmpty() ? 0 : rows.first().integer(0);
    }

    qint64 highestNumberGiven(const QString &table, const QString &alias) override
    {
        const QString target = writtenTable(fileOf(alias).schema, table);
        const QString identity = identityColumn(target);
        if (identity.isEmpty() || identity == QLatin1String(serversql::rowKeyColumn))
            return 0;
        const QList<Row> rows = selectText(
            QStringLiteral("SELECT coalesce(pg_sequence_last_value(pg_get_serial_sequence(?, ?)::regclass), 0)"),
            {target, identity});
        return rows.isEmpty() ? 0 : rows.first().integer(0);
    }

    void continueNumbersAfter(const QString &table, qint64 highest, const QString &alias) override
    {
        const QString target = writtenTable(fileOf(alias).schema, table);
        const QString identity = identityColumn(target);
        if (identity.isEmpty() || identity == QLatin1String(serversql::rowKeyColumn) || highest <= 0)
            return;
        selectText(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), greatest(?, "
                                  "coalesce(pg_sequence_last_value(pg_get_serial_sequence(?, ?)::regclass), 0)))"),
                   {target, identity, highest, target, identity});
    }

    bool hasTable(const QString &table, const QString &alias) override
    {
        return !selectText(QStringLiteral("SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                          "WHERE n.nspname = ? AND c.relname = ? AND c.relkind IN ('r', 'v', 'p')"),
                           {fileOf(alias).schema, serversql::folded(table)})
                    .isEmpty();
    }

    QStringList fieldNames(const QString &table, const QString &alias) override
    {
        QStringList names;
        const QList<Row> rows = selectText(
            QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(?) AND attnum > 0 "
                           "AND NOT attisdropped AND attname <> ? ORDER BY attnum"),
            {writtenTable(fileOf(alias).schema, table), QString::fromLatin1(serversql::rowKeyColumn)});
        for (const Row &row : rows)
            names.append(serversql::declaredFieldName(table, row.text(0)));
        return names;
    }

    void createTable(const TableLayout &table, const QString &alias) override
    {
        for (const QString &statement : serversql::createTableSql(table, fileOf(alias).schema))
            executeText(statement);
    }

    void appendField(const QString &table, const FieldDef &field, const QString &alias) override
    {
        const QString schema = fileOf(alias).schema;
        executeText(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(writtenTable(schema, table), serversql::columnSql(field)));
        // A saved query's "SELECT *" took the table's fields as they were when it was made; made
        // again, it shows the new one too, as on the data files.
        for (const FileLayout &file : fileLayouts()) {
            for (const QueryLayout &query : file.queries) {
                if (hasTable(query.name, alias)) {
                    executeText(QStringLiteral("CREATE OR REPLACE VIEW %1 AS %2")
                                    .arg(writtenTable(schema, query.name), serversql::viewSelect(query)));
                }
            }
        }
    }

    void createQuery(const QueryLayout &query, const QString &alias) override
    {
        executeText(serversql::createViewSql(query, fileOf(alias).schema));
    }

    void attachScratch(const QString &fileName, const QString &alias) override
    {
        const std::optional<QString> schema = ownScratchSchema(address(), fileName);
        if (!schema)
            throw fileNotFound(fileName);
        addFile(OpenFile{alias, fileName, *schema, true});
    }

    void begin(Begin kind) override
    {
        if (!handle().transaction())
            throw StoreError::fromSql(handle().lastError(), fileName());
        m_inTransaction = true;
        if (kind == Begin::ReadOnly) {
            // One snapshot for every read of a report, and no change whatever its layout's SQL says.
            executeText(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
            return;
        }
        // The files this connection can write, locked in the order they were opened in.
        for (const OpenFile &file : files())
            selectText(QStringLiteral("SELECT pg_advisory_xact_lock(?, hashtext(?))"), {writeLockClass, file.schema});
    }

    // Takes the lock of making files: of two desks making one at once, the second waits here.
    void lockCreation(const QString &name)
    {
        selectText(QStringLiteral("SELECT pg_advisory_xact_lock(?, hashtext(?))"), {createLockClass, name});
    }

    void commit() override
    {
        // Whatever the outcome, the transaction is over.
        m_inTransaction = false;
        if (!handle().commit()) {
            // The server ends a transaction that met an error with a rollback, even when asked
            // to commit it.
            const StoreError error = StoreError::fromSql(handle().lastError(), fileName());
            handle().rollback();
            throw error;
        }
    }

    void rollback() override
    {
        m_inTransaction = false;
        if (!handle().rollback())
            throw StoreError::fromSql(handle().lastError(), fileName());
    }

protected:
    QString rowKeyColumn() const override { return serversql::quoted(QLatin1String(serversql::rowKeyColumn)); }
    QString writtenName(const QString &name) const override { return serversql::quoted(name); }
    QString writtenTable(const QString &schema, const QString &table) const override
    {
        return serversql::qualified(schema, table);
    }
    bool hides(const QString &column) const override { return column == QLatin1String(serversql::rowKeyColumn); }
    QString shownName(const QString &column) const override { return serversql::declaredName(column); }
    // Transaction control and DDL cannot be prepared on the server; they run as they are.
    bool keepsPrepared(const sqltext::Translation &translation) const override { return translation.preparable; }
    bool isStalePlan(const QSqlError &error) const override
    {
        return error.nativeErrorCode() == QLatin1String("0A000") && error.databaseText().contains(QLatin1String("cached plan"));
    }

private:
    // The column the server numbers in `qualifiedTable` ("schema"."table"), or "".
    QString identityColumn(const QString &qualifiedTable)
    {
        QHash<QString, QString> &known = m_connection->identityColumns;
        if (const auto found = known.constFind(qualifiedTable); found != known.constEnd())
            return *found;
        const QList<Row> rows = selectText(
            QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(?) AND attidentity <> '' "
                           "AND attnum > 0 AND NOT attisdropped ORDER BY attnum LIMIT 1"),
            {qualifiedTable});
        const QString column = rows.isEmpty() ? QString() : rows.first().text(0);
        known.insert(qualifiedTable, column);
        return column;
    }

    friend class ServerBackend;
};

std::unique_ptr<ServerSession> sessionOn(const DataFolder &server, const QList<OpenFile> &files, const QString &fileName)
{
    auto session = std::make_unique<ServerSession>(serverConnection(server), files);
    session->setFileName(fileName);
    return session;
}

void createRecordOfFiles(ServerSession &session)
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
        session.executeText(statement);
}

// The mark of a move of a center onto the server that has not finished (CenterMoveMark): a
// table of the record of files, there from the transaction that makes the record until the
// move's last step.
const QString unfinishedMoveTable = catalog + QStringLiteral(".unfinishedmove");

// The servers this process is moving a center onto (CenterMoveMark): its own opens pass the mark.
QSet<QString> &centersMovedHere()
{
    static QSet<QString> urls;
    return urls;
}

bool movedHere(const DataFolder &server)
{
    return centersMovedHere().contains(server.server().url());
}

bool hasUnfinishedMoveMark(ServerSession &session)
{
    return session.selectText(QStringLiteral("SELECT CASE WHEN to_regclass(?) IS NULL THEN 0 ELSE 1 END"), {unfinishedMoveTable})
               .first()
               .integer(0)
        != 0;
}

std::optional<QString> unfinishedMoveSource(ServerSession &session)
{
    if (!hasUnfinishedMoveMark(session))
        return std::nullopt;
    const QList<Row> rows = session.selectText(QStringLiteral("SELECT source FROM %1").arg(unfinishedMoveTable));
    return rows.isEmpty() ? QString() : rows.first().text(0);
}

StoreError unfinishedMoveError(const DataFolder &server, const QString &source, const QString &fileName)
{
    const QString url = server.server().shownUrl();
    return StoreError(StoreErrorKind::CannotOpen,
                      QStringLiteral("The move of a center from %1 onto the server database %2 was not finished, "
                                     "so that center cannot be opened. Run \"ketora-cli migrate --from %1 --to %2\" "
                                     "again: it clears what the unfinished move left and moves the center anew.")
                          .arg(source, url),
                      fileName);
}

class ServerBackend : public Backend {
public:
    std::unique_ptr<StoreSession> open(const DataFolder &server, const QList<QPair<QString, QString>> &ordered) const override
    {
        QStringList names;
        for (const auto &[fileName, alias] : ordered)
            names.append(fileName);
        std::unique_ptr<ServerSession> session = sessionOn(server, {}, names.join(QLatin1String(", ")));
        for (const auto &[fileName, alias] : ordered) {
            if (isScratchFile(fileName)) {
                const std::optional<QString> schema = ownScratchSchema(server.server().url(), fileName);
                if (!schema)
                    throw fileNotFound(fileName);
                session->addFile(OpenFile{alias, fileName, *schema, true});
                continue;
            }
            const QString schema = serversql::schemaOfFile(fileName);
            QList<Row> recorded;
            try {
                recorded = session->selectText(QStringLiteral("SELECT formatversion, CASE WHEN to_regclass(?) IS NULL THEN 0 ELSE 1 END "
                                                              "FROM %1.datafiles WHERE name = ?").arg(catalog),
                                               {unfinishedMoveTable, schema});
            } catch (const StoreError &error) {
                if (error.kind() != StoreErrorKind::TableNotFound)
                    throw StoreError(error.kind(), error.text(), fileName);
            }
            if (recorded.isEmpty())
                throw fileNotFound(fileName);
            if (recorded.first().integer(1) != 0 && !movedHere(server))
                throw unfinishedMoveError(server, unfinishedMoveSource(*session).value_or(QString()), fileName);
            if (recorded.first().integer(0) > fileFormatVersion)
                throw StoreError(StoreErrorKind::IncompatibleVersion,
                                 QStringLiteral("%1 was written by a newer version of the program.").arg(fileName), fileName);
            session->addFile(OpenFile{alias, fileName, schema, false});
        }
        session->searchFirstFile();
        return session;
    }

    bool create(const DataFolder &server, const QString &fileName, const FileLayout &layout) const override
    {
        const QString schema = serversql::schemaOfFile(fileName);
        std::unique_ptr<ServerSession> session = sessionOn(server, {OpenFile{QString(), fileName, schema, false}}, fileName);
        session->begin(StoreSession::Begin::Immediate);
        session->lockCreation(schema);
        if (!movedHere(server)) {
            if (const std::optional<QString> source = unfinishedMoveSource(*session))
                throw unfinishedMoveError(server, *source, fileName);
        }
        try {
            if (!session->selectText(QStringLiteral("SELECT 1 FROM %1.datafiles WHERE name = ?").arg(catalog), {schema}).isEmpty())
                return false;
        } catch (const StoreError &error) {
            throw StoreError(error.kind() == StoreErrorKind::TableNotFound ? StoreErrorKind::FileNotFound : error.kind(),
                             error.kind() == StoreErrorKind::TableNotFound
                                 ? QStringLiteral("The server database %1 holds no center: make one with ketora-cli init.")
                                       .arg(server.path())
                                 : error.text(),
                             fileName);
        }
        session->executeText(QStringLiteral("CREATE SCHEMA %1").arg(serversql::quoted(schema)));
        // Saved queries name their tables without the schema.
        session->executeText(QStringLiteral("SET LOCAL search_path TO %1").arg(serversql::quoted(schema)));
        for (const TablePlacement &placement : layout.tables) {
            if (placement.createdWithFile)
                session->createTable(placement.layout, QString());
        }
        for (const QueryLayout &query : layout.queries)
            session->createQuery(query, QString());
        session->executeText(QStringLiteral("INSERT INTO %1.datafiles (name, filename, formatversion) VALUES (?, ?, ?)").arg(catalog),
                             {schema, fileName, fileFormatVersion});
        session->commit();
        return true;
    }

    std::unique_ptr<StoreSession> recreateScratch(const DataFolder &server, const QString &fileName) const override
    {
        return makeScratch(server, fileName, true);
    }

    void copyToScratch(const DataFolder &server, const QString &fileName, const QString &scratchName) const override
    {
        const FileLayout *layout = fileLayoutOf(fileName);
        if (!layout)
            throw fileNotFound(fileName);
        const std::unique_ptr<StoreSession> source = open(server, {{fileName, QString()}});
        const QString sourceSchema = source->files().first().schema;
        std::unique_ptr<ServerSession> scratch = makeScratch(server, scratchName, false);
        const QString scratchSchemaName = scratch->files().first().schema;
        // One snapshot of the source for every table, on the connection that writes the copy.
        if (!scratch->handle().transaction())
            throw StoreError::fromSql(scratch->handle().lastError(), scratchName);
        scratch->m_inTransaction = true;
        scratch->executeText(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
        for (const TablePlacement &placement : layout->tables) {
            const QString table = placement.layout.name();
            if (!source->hasTable(table, QString()))
                continue;
            for (const QString &statement : serversql::createTableSql(placement.layout, scratchSchemaName))
                scratch->executeText(statement);
            QStringList columns;
            for (const QString &field : source->fieldNames(table, QString()))
                columns.append(serversql::quoted(field));
            const QString target = serversql::qualified(scratchSchemaName, table);
            scratch->executeText(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY %4")
                                     .arg(target, columns.join(QLatin1String(", ")), serversql::qualified(sourceSchema, table),
                                          serversql::quoted(QLatin1String(serversql::rowKeyColumn))));
            // Rows added to the copy later get numbers after the copied ones.
            const QString identity = scratch->identityColumn(target);
            if (!identity.isEmpty() && identity != QLatin1String(serversql::rowKeyColumn)) {
                scratch->selectText(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), "
                                                   "coalesce((SELECT max(%1) FROM %2), 0) + 1, false)")
                                        .arg(serversql::quoted(identity), target),
                                    {target, identity});
            }
        }
        scratch->commit();
    }

    std::optional<QString> missingDriver() const override
    {
        if (QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
            return std::nullopt;
        return QStringLiteral("The PostgreSQL driver of Qt is not installed (Debian package libqt6sql6-psql).");
    }

    std::unique_ptr<StoreSession> openServer(const DataFolder &server) const override
    {
        return sessionOn(server, {}, server.path());
    }

    void createRecordOfFiles(const DataFolder &server) const override
    {
        std::unique_ptr<ServerSession> session = sessionOn(server, {}, server.path());
        session->begin(StoreSession::Begin::Immediate);
        session->lockCreation(catalog);
        ketora::createRecordOfFiles(*session);
        session->commit();
    }

    void removeCenter(const DataFolder &server) const override
    {
        std::unique_ptr<ServerSession> session = sessionOn(server, {}, server.path());
        session->begin(StoreSession::Begin::Immediate);
        session->lockCreation(catalog);
        QStringList schemas;
        try {
            for (const Row &row : session->selectText(QStringLiteral("SELECT name FROM %1.datafiles").arg(catalog)))
                schemas.append(row.text(0));
        } catch (const StoreError &error) {
            if (error.kind() != StoreErrorKind::TableNotFound)
                throw;
            session->rollback();
            return;
        }
        for (const QString &schema : std::as_const(schemas))
            session->executeText(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(serversql::quoted(schema)));
        session->executeText(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(catalog));
        session->commit();
        session.reset();
        keptConnectionsOfThread().remove(server.server().url());
    }

    void closeKeptConnections(const DataFolder &server) const override
    {
        keptConnectionsOfThread().remove(server.server().url());
        ScratchOwner &owner = scratchOwner();
        if (owner.keeper && owner.address == server.server().url())
            owner.keeper.reset();
    }

private:
    // Makes this process's scratch schema for the file anew, with the scratch tables made
    // with the file when `withTables`.
    static std::unique_ptr<ServerSession> makeScratch(const DataFolder &server, const QString &fileName, bool withTables)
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
        std::unique_ptr<ServerSession> session = sessionOn(server, {OpenFile{QString(), fileName, schema, true}}, fileName);
        session->begin(StoreSession::Begin::Immediate);
        // Scratch schemas of processes that ended without dropping theirs.
        const QList<Row> orphans = session->selectText(
            QStringLiteral("SELECT nspname FROM pg_namespace WHERE nspname LIKE 'scratch\\_%' "
                           "AND substring(nspname from '^scratch_([0-9]+)_')::int NOT IN (SELECT pid FROM pg_stat_activity)"));
        for (const Row &orphan : orphans)
            session->executeText(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(serversql::quoted(orphan.text(0))));
        session->executeText(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(serversql::quoted(schema)));
        session->executeText(QStringLiteral("CREATE SCHEMA %1").arg(serversql::quoted(schema)));
        for (const TablePlacement &placement : fileLayoutOfKind(FileKind::Scratch)->tables) {
            if (withTables && placement.createdWithFile)
                session->createTable(placement.layout, QString());
        }
        session->commit();
        session->searchFirstFile();
        return session;
    }
};

// A session on the server database alone, for the record of its files.
std::unique_ptr<ServerSession> catalogSession(const DataFolder &server, const QString &fileName)
{
    return sessionOn(server, {}, fileName);
}

} // namespace

const Backend &serverBackend()
{
    static const ServerBackend backend;
    return backend;
}

namespace serverstore {

std::optional<QString> recordedName(const DataFolder &server, const QString &fileName)
{
    const std::unique_ptr<ServerSession> session = catalogSession(server, fileName);
    const bool dataFile = fileName.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive);
    try {
        const QList<Row> rows = session->selectText(
            QStringLiteral("SELECT filename FROM %1.datafiles WHERE name = ? "
                           "UNION ALL SELECT filename FROM %1.storedfiles WHERE name = ?").arg(catalog),
            {dataFile ? serversql::schemaOfFile(fileName) : QString(), serversql::folded(fileName)});
        if (!rows.isEmpty())
            return rows.first().text(0);
    } catch (const StoreError &error) {
        if (error.kind() != StoreErrorKind::TableNotFound)
            throw;
    }
    return std::nullopt;
}

QStringList dataFileNames(const DataFolder &server)
{
    const std::unique_ptr<ServerSession> session = catalogSession(server, server.path());
    QStringList names;
    try {
        for (const Row &row : session->selectText(QStringLiteral("SELECT filename FROM %1.datafiles ORDER BY name").arg(catalog)))
            names.append(row.text(0));
    } catch (const StoreError &error) {
        if (error.kind() != StoreErrorKind::TableNotFound)
            throw;
    }
    return names;
}

std::optional<QByteArray> readStoredFile(const DataFolder &server, const QString &fileName)
{
    const std::unique_ptr<ServerSession> session = catalogSession(server, fileName);
    try {
        const QList<Row> rows = session->selectText(QStringLiteral("SELECT content FROM %1.storedfiles WHERE name = ?").arg(catalog),
                                                    {serversql::folded(fileName)});
        if (!rows.isEmpty())
            return rows.first().value(0).toByteArray();
    } catch (const StoreError &error) {
        if (error.kind() != StoreErrorKind::TableNotFound)
            throw;
    }
    return std::nullopt;
}

void writeStoredFile(const DataFolder &server, const QString &fileName, const QByteArray &content)
{
    const std::unique_ptr<ServerSession> session = catalogSession(server, fileName);
    session->executeText(QStringLiteral("INSERT INTO %1.storedfiles (name, filename, content, modified) VALUES (?, ?, ?, ?) "
                                        "ON CONFLICT (name) DO UPDATE SET filename = excluded.filename, "
                                        "content = excluded.content, modified = excluded.modified").arg(catalog),
                         // An empty file (a time clock's lock file) is kept as no bytes, never as no value.
                         {serversql::folded(fileName), fileName, content.isNull() ? QByteArray("") : content,
                          QDateTime::currentDateTime()});
}

CenterMoveMark::CenterMoveMark(const DataFolder &server, const QString &source)
    : m_server(server)
{
    std::unique_ptr<ServerSession> session = catalogSession(server, server.path());
    session->begin(StoreSession::Begin::Immediate);
    session->lockCreation(catalog);
    createRecordOfFiles(*session);
    session->executeText(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (source TEXT NOT NULL, started TEXT NOT NULL)")
                             .arg(unfinishedMoveTable));
    session->executeText(QStringLiteral("DELETE FROM %1").arg(unfinishedMoveTable));
    session->executeText(QStringLiteral("INSERT INTO %1 (source, started) VALUES (?, ?)").arg(unfinishedMoveTable),
                         {source, QDateTime::currentDateTime()});
    session->commit();
    centersMovedHere().insert(server.server().url());
}

CenterMoveMark::~CenterMoveMark()
{
    centersMovedHere().remove(m_server.server().url());
}

void CenterMoveMark::finish()
{
    std::unique_ptr<ServerSession> session = catalogSession(m_server, m_server.path());
    session->begin(StoreSession::Begin::Immediate);
    session->lockCreation(catalog);
    session->executeText(QStringLiteral("DROP TABLE IF EXISTS %1").arg(unfinishedMoveTable));
    session->commit();
}

std::optional<QString> unfinishedCenterMove(const DataFolder &server)
{
    std::unique_ptr<ServerSession> session = catalogSession(server, server.path());
    return unfinishedMoveSource(*session);
}

} // namespace serverstore

} // namespace ketora
