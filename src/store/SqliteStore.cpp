#include "store/SqliteStore.h"

#include "store/DataFileModes.h"
#include "store/Ddl.h"
#include "store/ServerSql.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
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

// The name a file is attached under: the name a server gives its schema, so that a statement
// that names it without the store's mark fails alike on both stores. SQLite keeps "temp" for
// itself, so scratch files have a name of their own.
QString attachedName(const QString &fileName)
{
    const QString schema = serversql::schemaOfFile(fileName);
    return isScratchFile(fileName) ? QStringLiteral("scratch_") + schema : schema;
}

OpenFile openFile(const QString &fileName, const QString &alias)
{
    return OpenFile{alias, fileName, attachedName(fileName), isScratchFile(fileName)};
}

StoreError fileNotFound(const QString &fileName)
{
    return StoreError(StoreErrorKind::FileNotFound, QStringLiteral("File not found: %1").arg(fileName), fileName);
}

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

// A data folder's connection: the first file is the connection's main database, the others
// are attached to it. Sharing a folder between desks, every connection waits for a busy file
// instead of failing at once, the journal is the rollback journal (never WAL, which breaks
// atomic commits across files and is unsafe on network shares), write transactions begin
// with BEGIN IMMEDIATE, and a query is finished as soon as its rows are read.
class SqliteSession : public StoreSession {
public:
    using StoreSession::StoreSession;

    ~SqliteSession() override
    {
        if (m_inTransaction) {
            m_connection->statements.clear();
            QSqlQuery(QStringLiteral("ROLLBACK"), handle());
            if (m_readOnly)
                QSqlQuery(QStringLiteral("PRAGMA query_only = 0"), handle());
        }
    }

    // Opens `databaseName` (an SQLite URI) as the main database of a new connection.
    static std::unique_ptr<SqliteSession> connect(const QString &databaseName, const OpenFile &file)
    {
        const QString name = nextConnectionName();
        {
            QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            if (!connection.isValid()) {
                connection = QSqlDatabase();
                QSqlDatabase::removeDatabase(name);
                throw StoreError(StoreErrorKind::CannotOpen, *sqliteBackend().missingDriver(), file.fileName);
            }
            connection.setDatabaseName(databaseName);
            connection.setConnectOptions(
                QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(busyTimeoutMs));
            if (!connection.open()) {
                const StoreError error = StoreError::fromSql(connection.lastError(), file.fileName);
                connection = QSqlDatabase();
                QSqlDatabase::removeDatabase(name);
                throw error;
            }
        }
        auto handle = std::make_shared<Connection>();
        handle->name = name;
        auto session = std::make_unique<SqliteSession>(std::move(handle), QList<OpenFile>{file});
        session->configure(file.schema);
        session->checkFileVersion(file);
        return session;
    }

    void attach(const QString &path, const OpenFile &file)
    {
        // Until it is attached, what fails is about this file alone.
        const QString attached = fileName();
        setFileName(file.fileName);
        try {
            executeText(QStringLiteral("ATTACH DATABASE ? AS %1").arg(ddl::quoted(file.schema)), {sqliteUri(path, false)});
            checkFileVersion(file);
        } catch (const StoreError &error) {
            setFileName(attached);
            throw StoreError(error.kind(), error.text(), file.fileName);
        }
        addFile(file);
        setFileName(attached + QLatin1String(", ") + file.fileName);
    }

    void copyInto(const QString &target)
    {
        executeText(QStringLiteral("VACUUM INTO ?"), {target});
    }

    void setUserVersion(int version)
    {
        executeText(QStringLiteral("PRAGMA %1.user_version = %2").arg(ddl::quoted(files().first().schema)).arg(version));
    }

    qint64 insert(const QString &table, const FieldValues &values, const QString &alias) override
    {
        QStringList names;
        QStringList placeholders;
        QVariantList parameters;
        for (const auto &[name, value] : values) {
            names.append(ddl::quoted(name));
            placeholders.append(QStringLiteral("?"));
            parameters.append(value);
        }
        const QString target = writtenTable(fileOf(alias).schema, table);
        const QString sql = values.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(target)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(target, names.join(QLatin1String(", ")), placeholders.join(QLatin1String(", ")));
        executeText(sql, parameters);
        // This connection's last insert: another desk's row never answers for it.
        return sqlite3_last_insert_rowid(sqliteHandle());
    }

    qint64 highestNumberGiven(const QString &table, const QString &alias) override
    {
        if (!hasSequence(alias))
            return 0;
        const QList<Row> rows = selectText(QStringLiteral("SELECT seq FROM %1 WHERE name = ? COLLATE NOCASE")
                                               .arg(writtenTable(fileOf(alias).schema, QStringLiteral("sqlite_sequence"))),
                                           {table});
        return rows.isEmpty() ? 0 : rows.first().integer(0);
    }

    void continueNumbersAfter(const QString &table, qint64 highest, const QString &alias) override
    {
        if (highest <= highestNumberGiven(table, alias))
            return;
        const QString sequence = writtenTable(fileOf(alias).schema, QStringLiteral("sqlite_sequence"));
        if (executeText(QStringLiteral("UPDATE %1 SET seq = ? WHERE name = ? COLLATE NOCASE").arg(sequence), {highest, table}) == 0)
            executeText(QStringLiteral("INSERT INTO %1 (name, seq) VALUES (?, ?)").arg(sequence), {table, highest});
    }

    bool hasTable(const QString &table, const QString &alias) override
    {
        return !selectText(QStringLiteral("SELECT 1 FROM %1 WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE")
                               .arg(master(alias)),
                           {table})
                    .isEmpty();
    }

    QStringList fieldNames(const QString &table, const QString &alias) override
    {
        QStringList names;
        for (const Row &row : selectText(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"),
                                         {table, fileOf(alias).schema}))
            names.append(row.text(0));
        return names;
    }

    void createTable(const TableLayout &table, const QString &alias) override
    {
        const QString schema = fileOf(alias).schema;
        executeText(ddl::createTableSql(table, schema));
        for (const QString &statement : ddl::createIndexSql(table, schema))
            executeText(statement);
    }

    void appendField(const QString &table, const FieldDef &field, const QString &alias) override
    {
        executeText(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                        .arg(writtenTable(fileOf(alias).schema, table), ddl::columnSql(field)));
    }

    void createQuery(const QueryLayout &query, const QString &alias) override
    {
        executeText(ddl::createViewSql(query, fileOf(alias).schema));
    }

    void attachScratch(const QString &fileName, const QString &alias) override
    {
        const QString path = DataFolder::scratchPath(fileName);
        if (!QFileInfo::exists(path))
            throw fileNotFound(fileName);
        attach(path, openFile(fileName, alias));
    }

    void begin(Begin kind) override
    {
        Q_ASSERT(!m_inTransaction);
        // A report's read changes nothing, whatever its layout's SQL says.
        if (kind == Begin::ReadOnly)
            executeText(QStringLiteral("PRAGMA query_only = 1"));
        m_readOnly = kind == Begin::ReadOnly;
        executeText(kind == Begin::Exclusive ? QStringLiteral("BEGIN EXCLUSIVE")
                        : kind == Begin::Immediate ? QStringLiteral("BEGIN IMMEDIATE")
                                                   : QStringLiteral("BEGIN"));
        m_inTransaction = true;
    }

    void commit() override
    {
        executeText(QStringLiteral("COMMIT"));
        m_inTransaction = false;
        endReadOnly();
    }

    void rollback() override
    {
        m_inTransaction = false;
        std::optional<StoreError> failure;
        try {
            executeText(QStringLiteral("ROLLBACK"));
        } catch (const StoreError &error) {
            failure = error;
        }
        endReadOnly();
        if (failure)
            throw *failure;
    }

protected:
    // SQLite does not say which of a connection's files is damaged: the first that fails its
    // check is named, so that the message points at the file to restore.
    StoreError failure(const QSqlError &error) override
    {
        StoreError failure = StoreError::fromSql(error, fileName());
        if (failure.kind() != StoreErrorKind::DamagedFile || files().size() < 2)
            return failure;
        for (const OpenFile &file : files()) {
            if (isDamaged(file))
                return StoreError::fromSql(error, file.fileName);
        }
        return failure;
    }

    QString rowKeyColumn() const override { return QStringLiteral("rowid"); }
    QString writtenName(const QString &name) const override { return ddl::quoted(name); }
    QString writtenTable(const QString &schema, const QString &table) const override
    {
        return ddl::quoted(schema) + QLatin1Char('.') + ddl::quoted(table);
    }

private:
    sqlite3 *sqliteHandle() const
    {
        const QVariant value = handle().driver()->handle();
        if (!value.isValid() || qstrcmp(value.typeName(), "sqlite3*") != 0)
            throw StoreError(StoreErrorKind::CannotOpen, QStringLiteral("Not an SQLite connection."), fileName());
        return *static_cast<sqlite3 *const *>(value.constData());
    }

    // Names the main database as the file's own and turns off SQLite's double-quoted texts,
    // so that "B" is a name on both stores; then the journal, before any statement.
    void configure(const QString &schema)
    {
        sqlite3 *connection = sqliteHandle();
        // SQLite keeps the pointer, not a copy: the text lives as long as the connection.
        m_connection->mainSchemaName = schema.toUtf8();
        const bool configured =
            sqlite3_db_config(connection, SQLITE_DBCONFIG_MAINDBNAME, m_connection->mainSchemaName.constData()) == SQLITE_OK
            && sqlite3_db_config(connection, SQLITE_DBCONFIG_DQS_DML, 0, nullptr) == SQLITE_OK
            && sqlite3_db_config(connection, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr) == SQLITE_OK;
        if (!configured)
            throw StoreError(StoreErrorKind::CannotOpen, QStringLiteral("Cannot configure the connection to %1.").arg(fileName()),
                             fileName());
    }

    void checkFileVersion(const OpenFile &file)
    {
        // Reading the schema is the first real access: a file that is not a database fails here.
        selectText(QStringLiteral("SELECT count(*) FROM %1").arg(writtenTable(file.schema, QStringLiteral("sqlite_master"))));
        const QList<Row> version = selectText(QStringLiteral("PRAGMA %1.user_version").arg(ddl::quoted(file.schema)));
        if (!version.isEmpty() && version.first().integer(0) > fileFormatVersion) {
            throw StoreError(StoreErrorKind::IncompatibleVersion,
                             QStringLiteral("%1 was written by a newer version of the program.").arg(file.fileName),
                             file.fileName);
        }
        selectText(QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(ddl::quoted(file.schema)));
    }

    // Run on the connection itself, not through the session, whose failures would ask again.
    bool isDamaged(const OpenFile &file) const
    {
        QSqlQuery check(handle());
        if (!check.exec(QStringLiteral("PRAGMA %1.quick_check(1)").arg(ddl::quoted(file.schema))))
            return StoreError::fromSql(check.lastError()).kind() == StoreErrorKind::DamagedFile;
        return check.next() && check.value(0).toString() != QLatin1String("ok");
    }

        QString master(const QString &alias) const
    {
        return writtenTable(fileOf(alias).schema, QStringLiteral("sqlite_master"));
    }

    bool hasSequence(const QString &alias)
    {
        return !selectText(QStringLiteral("SELECT 1 FROM %1 WHERE name = 'sqlite_sequence'").arg(master(alias))).isEmpty();
    }

    void endReadOnly()
    {
        if (m_readOnly) {
            m_readOnly = false;
            executeText(QStringLiteral("PRAGMA query_only = 0"));
        }
    }

    bool m_readOnly = false;
};

class SqliteBackend : public Backend {
public:
    std::unique_ptr<StoreSession> open(const DataFolder &folder, const QList<QPair<QString, QString>> &ordered) const override
    {
        return openFiles(folder, ordered);
    }

    static std::unique_ptr<SqliteSession> openFiles(const DataFolder &folder, const QList<QPair<QString, QString>> &ordered)
    {
        // The first file is the connection's main database and the others are attached to it.
        // SQLite commits a transaction that changed several files through a super-journal
        // beside the main database, which makes the commit whole even when the process dies
        // half way; it writes none when the main database is in memory or a temporary file,
        // and then each file commits on its own.
        std::unique_ptr<SqliteSession> session;
        for (const auto &[fileName, alias] : ordered) {
            const std::optional<QString> path = isScratchFile(fileName)
                ? std::optional<QString>(DataFolder::scratchPath(fileName))
                : folder.existingFile(fileName);
            if (!path || (isScratchFile(fileName) && !QFileInfo::exists(*path)))
                throw fileNotFound(fileName);
            if (session)
                session->attach(*path, openFile(fileName, alias));
            else
                session = SqliteSession::connect(sqliteUri(*path, false), openFile(fileName, alias));
        }
        return session;
    }

    bool create(const DataFolder &folder, const QString &fileName, const FileLayout &layout) const override
    {
        if (folder.exists(fileName))
            return false;
        const QString finalPath = QDir(folder.path()).filePath(fileName);
        const QString buildPath = QStringLiteral("%1.%2.creating").arg(finalPath).arg(QCoreApplication::applicationPid());
        BuildFileGuard guard(buildPath);
        QFile::remove(buildPath);
        {
            std::unique_ptr<SqliteSession> session = SqliteSession::connect(sqliteUri(buildPath, true), openFile(fileName, QString()));
            session->setUserVersion(fileFormatVersion);
            session->begin(StoreSession::Begin::Immediate);
            for (const TablePlacement &placement : layout.tables) {
                if (placement.createdWithFile)
                    session->createTable(placement.layout, QString());
            }
            for (const QueryLayout &query : layout.queries)
                session->createQuery(query, QString());
            session->commit();
        }
        // The files hold PINs and health records: readable by the owner and the group (the
        // center's desks) only, whatever the umask. SQLite gives its journals the same mode.
        if (::chmod(QFile::encodeName(buildPath).constData(), dataFileMode) != 0)
            throw StoreError(StoreErrorKind::PathFileAccess,
                             QStringLiteral("Cannot set who may read %1: %2")
                                 .arg(QDir::toNativeSeparators(finalPath), QString::fromLocal8Bit(std::strerror(errno))),
                             fileName);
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
                             .arg(QDir::toNativeSeparators(finalPath), QString::fromLocal8Bit(std::strerror(linkError))),
                         fileName);
    }

    std::unique_ptr<StoreSession> recreateScratch(const DataFolder &, const QString &fileName) const override
    {
        const QString path = DataFolder::scratchPath(fileName);
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
        create(DataFolder(QFileInfo(path).path()), QFileInfo(path).fileName(), *fileLayoutOfKind(FileKind::Scratch));
        return SqliteSession::connect(sqliteUri(path, false), openFile(fileName, QString()));
    }

    void copyToScratch(const DataFolder &folder, const QString &fileName, const QString &scratchName) const override
    {
        const QString target = DataFolder::scratchPath(scratchName);
        QFile::remove(target);
        QFile::remove(target + QStringLiteral("-journal"));
        openFiles(folder, {{fileName, QString()}})->copyInto(target);
    }

    std::optional<QString> missingDriver() const override
    {
        if (QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
            return std::nullopt;
        return QStringLiteral("The SQLite driver of Qt is not installed (Debian package libqt6sql6-sqlite).");
    }
};

} // namespace

const Backend &sqliteBackend()
{
    static const SqliteBackend backend;
    return backend;
}

} // namespace ketora
