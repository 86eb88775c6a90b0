#pragma once

// The two stores behind Database, and what each does for it: a data folder of SQLite files
// (SqliteStore) and a PostgreSQL server (ServerStore). Only the store sees this: engines
// include Database.h, never this, and never ask which store they are on.

#include "store/Database.h"
#include "store/SqlText.h"
#include "store/StoreError.h"

#include <QHash>
#include <QSharedPointer>
#include <QSqlQuery>

#include <memory>

class QSqlError;
class QSqlRecord;

namespace ketora {

// The layout version this program writes into every file it creates. A file with a higher
// number was made by a newer version whose layouts this one does not know.
inline constexpr int fileFormatVersion = 1;

// Temp.MDB and Temp1.MDB: scratch files, one per desk and process.
bool isScratchFile(const QString &fileName);
QString nextConnectionName();

// A data file a session reaches: the alias the engines name it by ({alias.Table}) and the
// name the store reaches it under (SQLite: the name it is attached under; a server: its schema).
struct OpenFile {
    QString alias;
    QString fileName;
    QString schema;
    bool scratch = false;
};

// A prepared statement and the columns of its rows as last read, shared by the rows of every
// run that has them.
struct Statement {
    explicit Statement(const QSqlDatabase &connection) : query(connection) {}
    QSqlQuery query;
    QSharedPointer<const RowColumns> columns;
    QString tables; // the tables it names, for messages about its rows
};

// One connection to a store and what is kept with it: its prepared statements and, on a
// server, what the server was asked about its tables. On a server a connection outlives the
// session that used it, kept for the next one of the same thread.
struct Connection {
    ~Connection();
    QString name;                            // of the QSqlDatabase
    QByteArray mainSchemaName;               // SQLite keeps a pointer to this text while open
    QHash<QString, std::shared_ptr<Statement>> statements;
    QString poolKey;                         // server: the address it is kept under
    QHash<QString, QString> identityColumns; // server: "schema"."table" -> column numbered by the store
};

// The work of one Database on one connection. What both stores do alike is here: running a
// statement prepared once and kept, reading its rows, the files' tables in a statement resolved
// through the aliases the files were opened under. What differs is each store's own.
class StoreSession {
public:
    enum class Begin { Immediate, Exclusive, ReadOnly };

    StoreSession(std::shared_ptr<Connection> connection, QList<OpenFile> files);
    virtual ~StoreSession();
    StoreSession(const StoreSession &) = delete;
    StoreSession &operator=(const StoreSession &) = delete;

    // The names of the files, joined: what messages name.
    const QString &fileName() const { return m_fileName; }
    const QList<OpenFile> &files() const { return m_files; }
    bool inTransaction() const { return m_inTransaction; }

    // Statements as the engines write them (see Database).
    QList<Row> select(const QString &sql, const QVariantList &parameters);
    int execute(const QString &sql, const QVariantList &parameters);
    void prepare(const QString &sql);
    int update(const QString &table, const FieldValues &values, const QString &keyField, const QVariant &key,
               const QString &alias);
    void savepoint(const QString &name);
    void releaseSavepoint(const QString &name);
    void rollbackToSavepoint(const QString &name);

    // The mark for the row key ({rowid}), which the store resolves to its column.
    QString rowKey() const { return QString::fromLatin1(sqltext::rowKeyMark); }
    virtual qint64 insert(const QString &table, const FieldValues &values, const QString &alias) = 0;
    virtual qint64 highestNumberGiven(const QString &table, const QString &alias) = 0;
    virtual void continueNumbersAfter(const QString &table, qint64 highest, const QString &alias) = 0;
    virtual bool hasTable(const QString &table, const QString &alias) = 0;
    virtual QStringList fieldNames(const QString &table, const QString &alias) = 0;
    virtual void createTable(const TableLayout &table, const QString &alias) = 0;
    virtual void appendField(const QString &table, const FieldDef &field, const QString &alias) = 0;
    virtual void createQuery(const QueryLayout &query, const QString &alias) = 0;
    virtual void attachScratch(const QString &fileName, const QString &alias) = 0;
    virtual void begin(Begin kind) = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

protected:
    // Statements of the store's own, already written for it: run as they stand.
    QList<Row> selectText(const QString &text, const QVariantList &parameters = {});
    int executeText(const QString &text, const QVariantList &parameters = {});

    // The file opened under `alias`; "" and "main" stand for the first. Throws TableNotFound
    // for an alias the session has not opened.
    const OpenFile &fileOf(const QString &alias) const;
    void addFile(OpenFile file);
    void setFileName(QString fileName) { m_fileName = std::move(fileName); }
    QSqlDatabase handle() const;

    // How this store writes a quoted name, a table of a file kept under `schema`, and the
    // column that numbers rows in the order they were added.
    virtual QString rowKeyColumn() const = 0;
    virtual QString writtenName(const QString &name) const = 0;
    virtual QString writtenTable(const QString &schema, const QString &table) const = 0;
    // A column the store keeps for itself, left out of the rows (the server's row key).
    virtual bool hides(const QString &column) const;
    // A column's name as the rows give it.
    virtual QString shownName(const QString &column) const;
    // Whether the store prepares and keeps the statement (else it runs it once, as it stands).
    virtual bool keepsPrepared(const sqltext::Translation &translation) const;
    // A kept statement the store refuses because a table it reads changed: prepared again once.
    virtual bool isStalePlan(const QSqlError &error) const;
    // The failure a statement reported, naming the file it concerns when the store can tell
    // which of the session's files that is.
    virtual StoreError failure(const QSqlError &error);

    std::shared_ptr<Connection> m_connection;
    bool m_inTransaction = false;

private:
    class Writer;
    sqltext::Translation &translated(const QString &sql);
    void noteOnce(sqltext::Translation &translation, const QString &sql) const;
    std::shared_ptr<Statement> prepared(const QString &text);
    std::shared_ptr<Statement> run(const sqltext::Translation &translation, const QVariantList &parameters);
    QList<Row> rowsOf(Statement &statement);

    QList<OpenFile> m_files;
    QString m_fileName;
    QHash<QString, sqltext::Translation> m_translations;
};

// What a store does before there is a session: opening and making its files, its scratch
// files, and on a server the tasks about the whole center.
class Backend {
public:
    static const Backend &of(const DataFolder &folder);
    virtual ~Backend() = default;

    // Files in the one fixed order; the first reached by unqualified names.
    virtual std::unique_ptr<StoreSession> open(const DataFolder &folder, const QList<QPair<QString, QString>> &ordered) const = 0;
    virtual bool create(const DataFolder &folder, const QString &fileName, const FileLayout &layout) const = 0;
    virtual std::unique_ptr<StoreSession> recreateScratch(const DataFolder &folder, const QString &fileName) const = 0;
    virtual void copyToScratch(const DataFolder &folder, const QString &fileName, const QString &scratchName) const = 0;
    // The text of the failure when the store's driver is not installed.
    virtual std::optional<QString> missingDriver() const = 0;

    // A server's own tasks (see Database); a data folder has no server to ask.
    virtual std::unique_ptr<StoreSession> openServer(const DataFolder &server) const;
    virtual void createRecordOfFiles(const DataFolder &server) const;
    virtual void removeCenter(const DataFolder &server) const;
    virtual void closeKeptConnections(const DataFolder &server) const;
};

// Notes each distinct statement the engines run, with the files it ran on, when the
// environment names a folder for it (KETORA_STATEMENT_LOG): the tests replay the notes on a
// server, so SQL that only ever ran on a data folder is still tried on both stores. The tables
// and fields the engines make beside the layouts' (in scratch files) are noted too, so the
// replay has them.
void noteStatement(const QString &sql, const QList<OpenFile> &files);
void noteTable(const QList<OpenFile> &files, const QString &alias, const TableLayout &table);
void noteField(const QList<OpenFile> &files, const QString &alias, const QString &table, const FieldDef &field);

} // namespace ketora
