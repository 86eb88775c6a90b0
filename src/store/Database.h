#pragma once

#include "store/DataFolder.h"
#include "store/FileLayout.h"
#include "store/Row.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace ketora {

// Named values for an insert or an update, in the order given.
using FieldValues = QList<QPair<QString, QVariant>>;

// One connection to one data file (and to the files opened together with it), owned by the
// thread that opened it. Every value reaches SQL as a bound parameter through the stored-value
// rules; names of tables and fields come from the program, never from what a user typed.
// Every failure is a StoreError.
//
// Two stores stand behind this class, and it is the one place that knows which it talks to: a
// data folder of SQLite files, and a PostgreSQL server that keeps each data file as a schema
// (docs/data-format.md). Both take the same SQL. A table of a file opened together with others
// is named through the file's alias, {alias.Table} (ddl::qualified writes it), which each
// store resolves to where it keeps that file; unqualified names reach the first file. Quoted
// names are names and texts stand between single quotes on both stores.
class StoreSession;

class Database {
public:
    // Opens an existing data file, shared and read-write. Throws FileNotFound when the folder
    // has no such file (it is never created here), DamagedFile for a file that is not a
    // database, IncompatibleVersion for one written by a newer version of the program.
    // Temp.MDB and the other scratch files are this desk's own (see recreateScratch).
    static Database open(const DataFolder &folder, const QString &fileName);

    // Opens several data files on one connection so that one transaction covers them all,
    // committed whole or not at all even when the process dies during the commit. They are
    // opened in the one fixed order of the file layouts, whatever order the caller names them
    // in, so two desks writing the same files never wait on each other in a circle. Each file's
    // tables are reached in SQL as {alias.Table} (ddl::qualified), the first file's as well;
    // unqualified names reach the first file.
    static Database openTogether(const DataFolder &folder,
                                 const QList<QPair<QString, QString>> &fileNamesAndAliases);

    // Creates a data file with every table of its layout that is created with the file.
    // The file is built under a temporary name and moved into place only when complete (on a
    // server: the schema is made in one transaction), so no desk ever opens half a file;
    // returns false, changing nothing, when the folder already holds the file (in any case).
    // Any other failure (disk full, no permission) throws.
    static bool create(const DataFolder &folder, const QString &fileName, const FileLayout &layout);

    // Attaches a scratch database of this desk (see DataFolder::scratchPath) under `alias`,
    // so that it is read together with the data files of the connection ({alias.Table}).
    // Throws FileNotFound when this desk has not made it.
    void attachScratch(const QString &fileName, const QString &alias);
    // Empties this desk's scratch file (Temp.MDB, Temp1.MDB), makes it anew with the tables
    // of the scratch layout and opens it. Scratch data belongs to one desk and one process,
    // so two desks (or two programs on one desk) printing at once never meet: a file in a
    // folder of the process, or on a server a schema of the process that goes when it ends.
    static Database recreateScratch(const DataFolder &folder, const QString &fileName);

    // Makes this desk's scratch file `scratchName` a copy of the data file, every table and
    // row as one consistent read even while another desk writes it.
    static void copyToScratch(const DataFolder &folder, const QString &fileName, const QString &scratchName);

    // On a server: a connection to the server database itself, with no data file, for the
    // tasks that look at the whole center (making it, moving one onto the server) or make and
    // drop databases. Statements run one by one, outside any transaction unless one is begun.
    static Database openServer(const DataFolder &server);
    // On a server: makes its record of the data files and of the files kept beside them,
    // when the server database has none yet (a new center).
    static void createRecordOfFiles(const DataFolder &server);
    // On a server: takes every data file and stored file away, and the record of them, so
    // the server database holds no center.
    static void removeCenter(const DataFolder &server);
    // On a server: closes the connections this thread keeps open to it, before its database
    // is dropped.
    static void closeKeptConnections(const DataFolder &server);

    // The text of the failure when the driver of the store at `folder` is not installed
    // (SQLite for a data folder, PostgreSQL for a server); nullopt when it is.
    static std::optional<QString> missingDriver(const DataFolder &folder);

    explicit Database(std::unique_ptr<StoreSession> session);
    Database(Database &&other) noexcept;
    Database &operator=(Database &&other) noexcept;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;
    ~Database();

    const QString &fileName() const;

    // The number of a row in the order rows were added, for a table without a Counter: the
    // mark {rowid}, which each store resolves ("rowid" on the data files, a hidden column on a
    // server). Use it in WHERE and ORDER BY, and select it under another name ("SELECT %1 AS
    // RowKey"): the store leaves its own column out of every row it reads, so "SELECT *"
    // gives the same fields on both stores.
    QString rowKey() const;

    // Reads every row of a SELECT, then finishes the query.
    QList<Row> select(const QString &sql, const QVariantList &parameters = {}) const;
    std::optional<Row> selectFirst(const QString &sql, const QVariantList &parameters = {}) const;
    // Runs a statement; returns the number of rows it changed.
    int execute(const QString &sql, const QVariantList &parameters = {});
    // Has the store read the statement without running it: throws what the store finds wrong
    // with its text or its names.
    void prepare(const QString &sql) const;

    // Adds a row and returns the number the store gave it (its Counter field, or the row key
    // of a table without one), read on this connection with the insert itself — never the
    // "highest number", which may be another desk's row. A Counter value given explicitly is
    // stored as given, and the store gives later rows higher numbers.
    qint64 insert(const QString &table, const FieldValues &values, const QString &schema = QString());
    // Changes the named fields of the rows whose `keyField` equals `key`; returns the count.
    int update(const QString &table, const FieldValues &values, const QString &keyField,
               const QVariant &key, const QString &schema = QString());
    // The highest number the table's Counter has given, deleted rows included; 0 when it has
    // given none or the table has no Counter.
    qint64 highestNumberGiven(const QString &table, const QString &schema = QString()) const;
    // Makes the table's Counter give numbers above `highest` from now on (rows copied with
    // their numbers from another store).
    void continueNumbersAfter(const QString &table, qint64 highest, const QString &schema = QString());

    // Tables and saved queries (views); names compare without regard to case. `schema` is
    // the alias of a file opened together, empty for the first.
    bool hasTable(const QString &table, const QString &schema = QString()) const;
    // Throws TableNotFound when the table is missing.
    void requireTable(const QString &table, const QString &schema = QString()) const;
    QStringList fieldNames(const QString &table, const QString &schema = QString()) const;
    int fieldCount(const QString &table, const QString &schema = QString()) const;
    void createTable(const TableLayout &table, const QString &schema = QString());
    void appendField(const QString &table, const FieldDef &field, const QString &schema = QString());
    void createQuery(const QueryLayout &query, const QString &schema = QString());

    // Used by WriteTransaction and ReadTransaction.
    void beginImmediate();
    void beginExclusive();
    void beginReadOnly();
    void commit();
    void rollback();
    bool inTransaction() const;

    // A named part of the open write transaction that can be undone alone: one family of a
    // posting batch. Releasing keeps its changes in the transaction; rolling back undoes the
    // changes made since the savepoint and ends it. Some failures (a full disk, an interrupted
    // write) make the store drop the whole transaction: rolling back to a savepoint then
    // throws, and the caller starts again.
    void savepoint(const QString &name);
    void releaseSavepoint(const QString &name);
    void rollbackToSavepoint(const QString &name);

private:
    std::unique_ptr<StoreSession> m_session;
};

// A write transaction as a guard: BEGIN IMMEDIATE on construction, rolled back when the guard
// goes out of scope before commit(), so a failure half way never leaves half a write.
class WriteTransaction {
public:
    enum class Lock { Immediate, Exclusive };
    explicit WriteTransaction(Database &database, Lock lock = Lock::Immediate);
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;
    ~WriteTransaction();

    void commit();

private:
    Database &m_database;
    bool m_open = true;
};

// A read that changes nothing, whatever its SQL says (a report's layout carries SQL): every
// statement in it reads one state of the files, and a statement that would write fails.
// Ends when the guard goes out of scope.
class ReadTransaction {
public:
    explicit ReadTransaction(Database &database);
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;
    ~ReadTransaction();

private:
    Database &m_database;
};

} // namespace ketora
