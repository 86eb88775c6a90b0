#pragma once

// The parts of the store that only the store itself sees: what a connection keeps, and the
// PostgreSQL side of Database. Engines include Database.h, never this.

#include "store/Database.h"
#include "store/Row.h"

#include <QSqlQuery>

class QSqlError;

namespace ketora {

// The layout version this program writes into every file it creates. A file with a higher
// number was made by a newer version whose layouts this one does not know.
inline constexpr int fileFormatVersion = 1;

// Temp.MDB and Temp1.MDB: scratch files, one per desk and process.
bool isScratchFile(const QString &fileName);
QString nextConnectionName();

struct Database::Statement {
    explicit Statement(const QSqlDatabase &connection) : query(connection) {}
    QSqlQuery query;
    // The columns of its rows as last read, shared by the rows of every run that has them.
    QSharedPointer<const RowColumns> columns;
};

// One connection to a store and what is kept with it: its prepared statements and, on a
// server, what the server was asked about its tables. On a server a connection outlives the
// Database that used it, kept for the next one of the same thread.
struct Database::Connection {
    ~Connection();
    QString name; // of the QSqlDatabase
    bool server = false;
    QByteArray mainSchemaName; // SQLite keeps a pointer to this text while the connection is open
    QHash<QString, std::shared_ptr<Statement>> statements;
    QString poolKey;                         // server: the address it is kept under
    QHash<QString, QString> identityColumns; // server: "schema"."table" -> column numbered by the store
};

// The PostgreSQL side of Database (see Database.h for what each does).
struct ServerStore {
    using Connection = Database::Connection;
    using Statement = Database::Statement;

    static Database open(const DataFolder &server, const QString &fileName);
    static Database openServer(const DataFolder &server);
    static void closeKeptConnections(const DataFolder &server);
    static Database openTogether(const DataFolder &server, const QList<QPair<QString, QString>> &ordered);
    static bool create(const DataFolder &server, const QString &fileName, const FileLayout &layout);
    static Database recreateScratch(const DataFolder &server, const QString &fileName);
    static Database recreateScratch(const DataFolder &server, const QString &fileName, bool withTables);
    static void attachScratch(Database &database, const QString &fileName, const QString &alias);
    static void copyToScratch(const DataFolder &server, const QString &fileName, const QString &scratchName);
    // Gives the connection back for the next Database, rolling back what was left open.
    static void release(Database &database);

    // Transaction control and DDL cannot be prepared on the server; they run as they are,
    // without values.
    static bool canPrepare(const QString &sql);
    static std::shared_ptr<Database::Statement> runUnprepared(const Database &database, const QString &sql,
                                                              const QVariantList &parameters, bool translate = true);
    // The server refused a kept statement because a table it reads changed its fields.
    static bool isStalePlan(const QSqlError &error);

    static qint64 insert(Database &database, const QString &table, const FieldValues &values, const QString &alias);
    static void continueNumbersAfter(Database &database, const QString &table, qint64 highest, const QString &alias);
    static void removeCenter(const DataFolder &server);
    static qint64 highestNumberGiven(const Database &database, const QString &table, const QString &alias);
    static bool hasTable(const Database &database, const QString &table, const QString &alias);
    static void appendField(Database &database, const QString &table, const FieldDef &field, const QString &alias);
    static QStringList fieldNames(const Database &database, const QString &table, const QString &alias);
    static void begin(Database &database);
    static void commit(Database &database);

    // The server's record of its data files and the files kept beside them.
    // The file's name as recorded, or nullopt.
    static std::optional<QString> recordedName(const DataFolder &server, const QString &fileName);
    static QStringList dataFileNames(const DataFolder &server);
    static std::optional<QByteArray> readStoredFile(const DataFolder &server, const QString &fileName);
    static void writeStoredFile(const DataFolder &server, const QString &fileName, const QByteArray &content);
    // Makes the record when the server database has none yet.
    static void createCatalog(const DataFolder &server);
};

} // namespace ketora
