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

class QSqlQuery;

namespace ketora {

// Named values for an insert or an update, in the order given.
using FieldValues = QList<QPair<QString, QVariant>>;

// One connection to one data file (and to the files attached to it), owned by the thread that
// opened it. Every value reaches SQL as a bound parameter through the stored-value rules;
// names of tables and fields come from the program, never from what a user typed. Every
// failure is a StoreError.
//
// Sharing a data folder between desks: every connection waits for a busy file instead of
// failing at once, the journal is the rollback journal (never WAL, which breaks atomic
// commits across files and is unsafe on network shares), write transactions begin with
// BEGIN IMMEDIATE, and a query is finished as soon as its rows are read.
class Database {
public:
    // Opens an existing data file, shared and read-write. Throws FileNotFound when the folder
    // has no such file (it is never created here), DamagedFile for a file that is not a
    // database, IncompatibleVersion for one written by a newer version of the program.
    static Database open(const DataFolder &folder, const QString &fileName);

    // Opens several data files on one connection so that one transaction covers them all,
    // committed whole or not at all even when the process dies during the commit. They are
    // opened in the one fixed order of the file layouts, whatever order the caller names them
    // in, so two desks writing the same files never wait on each other in a circle. Each file
    // is reached in SQL by its alias ("alias"."table"), the first of the order as well.
    static Database openTogether(const DataFolder &folder,
                                 const QList<QPair<QString, QString>> &fileNamesAndAliases);

    // Creates a data file with every table of its layout that is created with the file.
    // The file is built under a temporary name and moved into place only when complete, so
    // no desk ever opens half a file; returns false, changing nothing, when the folder already
    // holds the file (in any case). Any other failure (disk full, no permission) throws.
    static bool create(const DataFolder &folder, const QString &fileName, const FileLayout &layout);

    // Attaches a scratch database of this desk (see DataFolder::scratchPath) under `alias`,
    // so that it is read together with the data files of the connection. Throws FileNotFound
    // when this desk has not made it.
    void attachScratch(const QString &fileName, const QString &alias);

    Database(Database &&other) noexcept;
    Database &operator=(Database &&other) noexcept;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;
    ~Database();

    const QString &fileName() const { return m_fileName; }

    // Reads every row of a SELECT, then finishes the query.
    QList<Row> select(const QString &sql, const QVariantList &parameters = {}) const;
    std::optional<Row> selectFirst(const QString &sql, const QVariantList &parameters = {}) const;
    // Runs a statement; returns the number of rows it changed.
    int execute(const QString &sql, const QVariantList &parameters = {});

    // Adds a row and returns the number the store gave it (its Counter field, or the row id
    // of a table without one), read on this connection right after the insert — never the
    // "highest number", which may be another desk's row.
    qint64 insert(const QString &table, const FieldValues &values, const QString &schema = QString());
    // Changes the named fields of the rows whose `keyField` equals `key`; returns the count.
    int update(const QString &table, const FieldValues &values, const QString &keyField,
               const QVariant &key, const QString &schema = QString());

    // Tables and saved queries (views); names compare without regard to case.
    bool hasTable(const QString &table, const QString &schema = QString()) const;
    // Throws TableNotFound when the table is missing.
    void requireTable(const QString &table, const QString &schema = QString()) const;
    QStringList fieldNames(const QString &table, const QString &schema = QString()) const;
    int fieldCount(const QString &table, const QString &schema = QString()) const;
    void createTable(const TableLayout &table, const QString &schema = QString());
    void appendField(const QString &table, const FieldDef &field, const QString &schema = QString());
    void createQuery(const QueryLayout &query, const QString &schema = QString());

    // Used by WriteTransaction.
    void beginImmediate();
    void beginExclusive();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // A named part of the open write transaction that can be undone alone: one family of a
    // posting batch. Releasing keeps its changes in the transaction; rolling back undoes the
    // changes made since the savepoint and ends it. Some failures (a full disk, an interrupted
    // write) make the store drop the whole transaction: rolling back to a savepoint then
    // throws, and the caller starts again.
    void savepoint(const QString &name);
    void releaseSavepoint(const QString &name);
    void rollbackToSavepoint(const QString &name);

private:
    Database(QString connectionName, QString fileName);
    static Database connect(const QString &databaseName, const QString &fileName);
    void attach(const QString &path, const QString &fileName, const QString &alias);
    struct Statement;
    // Runs the statement prepared for `sql` (preparing it the first time) with the values
    // bound; the caller reads what it needs and finishes it.
    std::shared_ptr<Statement> run(const QString &sql, const QVariantList &parameters) const;
    void checkFileVersion(const QString &schema, const QString &fileName);
    void nameMainSchema(const QString &alias);

    QString m_connectionName;
    QString m_fileName;
    QByteArray m_mainSchemaName; // read by SQLite while the connection is open
    // Statements prepared on this connection, by their text, so a statement run again (a
    // query inside a loop) is not parsed again.
    mutable QHash<QString, std::shared_ptr<Statement>> m_statements;
    bool m_inTransaction = false;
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

} // namespace ketora
