/*
 * Runs the program's SQL against one store connection for a session of open data files. Each SQL
 * text is translated once per session and cached; the session's Writer rewrites names, file tables
 * and the row key during translation. The translated text is prepared once per connection and kept
 * in the connection's statement table, so every session on that connection shares it. select and
 * execute translate, run, read the rows or count, then note the statement; the text variants skip
 * translation. Failures become StoreError through fromSql, carrying the session's file names.
 */
#include "store/Backend.h"

#include "store/Ddl.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>

#include <atomic>

namespace ketora {

namespace {

// How many statements a connection keeps prepared, and a session keeps translated; a
// program's statements are few, so the limit only stops a run of one-off texts from piling up.
constexpr int maxStatements = 64;
// At either limit the whole cache is emptied rather than trimmed, so the next text starts a fresh
// cache of one.
constexpr int maxTranslations = 256;

// Finishes a statement however its reading ends, so no idle statement holds a lock.
class FinishGuard {
public:
    // Holds only a reference, so the query must outlive the guard; callers declare it after the
    // statement that owns the query.
    explicit FinishGuard(QSqlQuery &query) : m_query(query) {}
    ~FinishGuard() { m_query.finish(); }
    // Copying is forbidden so that a query is finished exactly once, by the one guard that owns
    // the reference.
    FinishGuard(const FinishGuard &) = delete;
    FinishGuard &operator=(const FinishGuard &) = delete;

private:
    QSqlQuery &m_query;
};

} // namespace

// Each call gives a new name, ketora-store-1, ketora-store-2 and so on. The atomic counter keeps
// names distinct across threads, and Qt's connection registry is keyed by these names.
QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("ketora-store-%1").arg(++counter);
}

// The comparison ignores case, so temp.mdb and TEMP1.MDB count as scratch files. Any other name,
// such as Temp2.MDB, does not.
bool isScratchFile(const QString &fileName)
{
    return fileName.compare(QLatin1String("Temp.MDB"), Qt::CaseInsensitive) == 0
        || fileName.compare(QLatin1String("Temp1.MDB"), Qt::CaseInsensitive) == 0;
}

// The cached statements are dropped first, and the handle is closed in its own block so that it is
// released before removeDatabase. Qt warns and keeps a connection in use while any query or handle
// for that name still exists.
Connection::~Connection()
{
    statements.clear();
    {
        QSqlDatabase connection = QSqlDatabase::database(name, false);
        connection.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Writes the names of a statement as the session's store takes them.
class StoreSession::Writer : public sqltext::NameWriter {
public:
    // Holds a reference to the session, so a Writer must not outlive it; translated() builds one
    // only for a single translate call.
    explicit Writer(const StoreSession &session) : m_session(session) {}
    QString name(const QString &name) const override { return m_session.writtenName(name); }
    QString fileTable(const sqltext::FileTable &table) const override
    {
        // A table qualified by a file alias is written under the schema of the file open under
        // that alias; an unknown alias throws TableNotFound from fileOf.
        return m_session.writtenTable(m_session.fileOf(table.alias).schema, table.table);
    }
    QString rowKey() const override { return m_session.rowKeyColumn(); }

private:
    const StoreSession &m_session;
};

// m_fileName joins every file name with commas, as in "A.mdb, B.mdb", and is the file name given
// to every StoreError this session raises.
StoreSession::StoreSession(std::shared_ptr<Connection> connection, QList<OpenFile> files)
    : m_connection(std::move(connection))
    , m_files(std::move(files))
{
    QStringList names;
    for (const OpenFile &file : std::as_const(m_files))
        names.append(file.fileName);
    m_fileName = names.join(QLatin1String(", "));
}

StoreSession::~StoreSession() = default;

QSqlDatabase StoreSession::handle() const
{
    // Looks the connection up by name only; false keeps Qt from opening a connection that is
    // closed.
    return QSqlDatabase::database(m_connection->name, false);
}

const OpenFile &StoreSession::fileOf(const QString &alias) const
{
    // An empty alias or "main" (in any case) means the first file. With no files open, even "main"
    // falls through to the search and throws.
    if (!m_files.isEmpty() && (alias.isEmpty() || alias.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0))
        return m_files.first();
    for (const OpenFile &file : m_files) {
        if (file.alias.compare(alias, Qt::CaseInsensitive) == 0)
            return file;
    }
    throw StoreError(StoreErrorKind::TableNotFound,
                     QStringLiteral("No data file is open under the name %1 (the files open are %2).").arg(alias, m_fileName),
                     m_fileName);
}

void StoreSession::addFile(OpenFile file)
{
    m_files.append(std::move(file));
    // Translations resolve aliases against the open files, so every cached translation is dropped
    // when a file is added.
    m_translations.clear();
}

// As written here, no column is hidden, names are shown as stored, every translation is kept
// prepared, and no failure counts as a stale plan, so run never retries.
bool StoreSession::hides(const QString &) const
{
    return false;
}

QString StoreSession::shownName(const QString &column) const
{
    return column;
}

bool StoreSession::keepsPrepared(const sqltext::Translation &) const
{
    return true;
}

bool StoreSession::isStalePlan(const QSqlError &) const
{
    return false;
}

StoreError StoreSession::failure(const QSqlError &error)
{
    return StoreError::fromSql(error, m_fileName);
}

// Returns a reference into the cache. Use it before the next call that inserts into or clears the
// cache, since either may invalidate it.
sqltext::Translation &StoreSession::translated(const QString &sql)
{
    if (const auto found = m_translations.find(sql); found != m_translations.end())
        return *found;
    if (m_translations.size() >= maxTranslations)
        m_translations.clear();
    return *m_translations.insert(sql, sqltext::translate(sql, Writer(*this)));
}

// Cached under the translated text on the connection, so sessions sharing a connection share one
// prepared statement. A failed prepare throws before anything is stored.
std::shared_ptr<Statement> StoreSession::prepared(const QString &text)
{
    QHash<QString, std::shared_ptr<Statement>> &statements = m_connection->statements;
    std::shared_ptr<Statement> statement = statements.value(text);
    if (statement)
        return statement;
    if (statements.size() >= maxStatements)
        statements.clear();
    // Forward-only is set before prepare, since QSqlQuery only takes it before the query is
    // active; rows can then be read once, front to back.
    statement = std::make_shared<Statement>(handle());
    statement->query.setForwardOnly(true);
    if (!statement->query.prepare(text))
        throw failure(statement->query.lastError());
    statements.insert(text, statement);
    return statement;
}

// Translations not kept prepared are executed directly and never cached. Others reuse the prepared
// statement, with values bound by position 0, 1, 2 after toSql converts them.
std::shared_ptr<Statement> StoreSession::run(const sqltext::Translation &translation, const QVariantList &parameters)
{
    if (!keepsPrepared(translation)) {
        // Run once as it stands: the store takes no values in such a statement.
        if (!parameters.isEmpty())
            throw std::logic_error("the store runs this kind of statement without values");
        auto statement = std::make_shared<Statement>(handle());
        statement->query.setForwardOnly(true);
        if (!statement->query.exec(translation.text))
            throw failure(statement->query.lastError());
        return statement;
    }
    // There is at most one retry. If the first exec fails outside a transaction with an error
    // isStalePlan accepts, the cached statement is dropped and prepared afresh; any later failure
    // throws.
    for (int attempt = 0;; ++attempt) {
        const std::shared_ptr<Statement> statement = prepared(translation.text);
        for (int i = 0; i < parameters.size(); ++i)
            statement->query.bindValue(i, stored::toSql(parameters[i]));
        if (statement->query.exec())
            return statement;
        const QSqlError error = statement->query.lastError();
        // Finishing before the retry or the throw leaves the failed statement holding no lock.
        statement->query.finish();
        if (attempt == 0 && !m_inTransaction && isStalePlan(error)) {
            m_connection->statements.remove(translation.text);
            continue;
        }
        throw failure(error);
    }
}

// Columns named by hides() are skipped. The RowColumns list is rebuilt only when the shown names
// differ from those kept on the statement, so repeated runs share one column list across all their
// rows.
QList<Row> StoreSession::rowsOf(Statement &statement)
{
    QSqlQuery &query = statement.query;
    const FinishGuard finish(query);
    const QSqlRecord record = query.record();
    QList<int> shown;
    shown.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) {
        if (!hides(record.fieldName(i)))
            shown.append(i);
    }
    const int count = static_cast<int>(shown.size());
    // For example, a statement last read with columns A, B that again gives A, B keeps its list,
    // while A, C or a third column makes a new one.
    bool sameColumns = statement.columns && statement.columns->names().size() == count;
    for (int i = 0; sameColumns && i < count; ++i)
        sameColumns = statement.columns->names()[i] == shownName(record.fieldName(shown[i]));
    if (!sameColumns) {
        QStringList names;
        names.reserve(count);
        for (int i = 0; i < count; ++i)
            names.append(shownName(record.fieldName(shown[i])));
        statement.columns = QSharedPointer<const RowColumns>::create(std::move(names), statement.tables);
    }
    QList<Row> rows;
    while (query.next()) {
        QVariantList values;
        values.reserve(count);
        for (int column : std::as_const(shown))
            values.append(query.value(column));
        rows.append(Row(statement.columns, std::move(values)));
    }
    // next() returns false both at the end of the rows and on an error, so the error is checked
    // after the loop.
    if (query.lastError().isValid())
        throw failure(query.lastError());
    return rows;
}

// The statement's tables are filled from the program's own SQL the first time it is read and stay
// on the cached statement. Noting comes after the reading, so a statement that fails is not noted.
QList<Row> StoreSession::select(const QString &sql, const QVariantList &parameters)
{
    sqltext::Translation &translation = translated(sql);
    const std::shared_ptr<Statement> statement = run(translation, parameters);
    if (statement->tables.isNull())
        statement->tables = sqltext::tablesNamed(sql).join(QLatin1String(", "));
    QList<Row> rows = rowsOf(*statement);
    noteOnce(translation, sql);
    return rows;
}

int StoreSession::execute(const QString &sql, const QVariantList &parameters)
{
    sqltext::Translation &translation = translated(sql);
    const std::shared_ptr<Statement> statement = run(translation, parameters);
    // numRowsAffected is read in the return before the guard's destructor finishes the query.
    const FinishGuard finish(statement->query);
    noteOnce(translation, sql);
    return statement->query.numRowsAffected();
}

// The flag lives on the cached translation, so a text is offered again after the cache is cleared;
// note() still writes each distinct line only once per process.
void StoreSession::noteOnce(sqltext::Translation &translation, const QString &sql) const
{
    if (!translation.noted) {
        noteStatement(sql, m_files);
        translation.noted = true;
    }
}

// Translates and prepares ahead of first use; a translation not kept prepared is only translated.
void StoreSession::prepare(const QString &sql)
{
    const sqltext::Translation &translation = translated(sql);
    if (keepsPrepared(translation))
        prepared(translation.text);
}

// The text goes to the store as written, with no translation and no note, and is prepared only
// when isPreparable allows. Tables are not filled in here.
QList<Row> StoreSession::selectText(const QString &text, const QVariantList &parameters)
{
    const std::shared_ptr<Statement> statement = run({text, sqltext::isPreparable(text)}, parameters);
    return rowsOf(*statement);
}

int StoreSession::executeText(const QString &text, const QVariantList &parameters)
{
    const std::shared_ptr<Statement> statement = run({text, sqltext::isPreparable(text)}, parameters);
    const FinishGuard finish(statement->query);
    return statement->query.numRowsAffected();
}

// Builds UPDATE table SET a = ?, b = ? WHERE key = ?, binding values in field order and the key
// last; for two fields and key 7 the parameters are a, b, 7. values must not be empty. The row-key
// mark is left unquoted for translation.
int StoreSession::update(const QString &table, const FieldValues &values, const QString &keyField, const QVariant &key,
                    const QString &alias)
{
    Q_ASSERT(!values.isEmpty());
    QStringList assignments;
    QVariantList parameters;
    for (const auto &[name, value] : values) {
        assignments.append(ddl::quoted(name) + QLatin1String(" = ?"));
        parameters.append(value);
    }
    parameters.append(key);
    const QString keyName = keyField == QLatin1String(sqltext::rowKeyMark) ? keyField : ddl::quoted(keyField);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                            .arg(ddl::qualified(alias, table), assignments.join(QLatin1String(", ")), keyName);
    const std::shared_ptr<Statement> statement = run(translated(sql), parameters);
    const FinishGuard finish(statement->query);
    return statement->query.numRowsAffected();
}

// Needs an open transaction. Savepoint names go through writtenName like any other name.
void StoreSession::savepoint(const QString &name)
{
    Q_ASSERT(m_inTransaction);
    executeText(QStringLiteral("SAVEPOINT %1").arg(writtenName(name)));
}

void StoreSession::releaseSavepoint(const QString &name)
{
    executeText(QStringLiteral("RELEASE SAVEPOINT %1").arg(writtenName(name)));
}

// ROLLBACK TO leaves the savepoint in place, so it is released too; after this call the name no
// longer exists.
void StoreSession::rollbackToSavepoint(const QString &name)
{
    executeText(QStringLiteral("ROLLBACK TO SAVEPOINT %1").arg(writtenName(name)));
    executeText(QStringLiteral("RELEASE SAVEPOINT %1").arg(writtenName(name)));
}

// With this base, createRecordOfFiles and removeCenter call openServer only to fail the same way.
std::unique_ptr<StoreSession> Backend::openServer(const DataFolder &server) const
{
    throw StoreError(StoreErrorKind::CannotOpen, QStringLiteral("%1 is a data folder, not a server.").arg(server.path()));
}

void Backend::createRecordOfFiles(const DataFolder &server) const
{
    openServer(server);
}

void Backend::removeCenter(const DataFolder &server) const
{
    openServer(server);
}

// There is nothing to close here.
void Backend::closeKeptConnections(const DataFolder &) const
{
}

namespace {

QJsonArray notedFiles(const QList<OpenFile> &files)
{
    QJsonArray opened;
    for (const OpenFile &file : files)
        opened.append(QJsonObject{{QStringLiteral("file"), file.fileName},
                                  {QStringLiteral("alias"), file.alias},
                                  {QStringLiteral("scratch"), file.scratch}});
    return opened;
}

// The type is written as its enum's integer value.
QJsonObject notedField(const FieldDef &field)
{
    return QJsonObject{{QStringLiteral("name"), field.name},
                       {QStringLiteral("type"), static_cast<int>(field.type)},
                       {QStringLiteral("size"), field.size},
                       {QStringLiteral("required"), field.required},
                       {QStringLiteral("counter"), field.counter},
                       {QStringLiteral("default"), QJsonValue::fromVariant(field.defaultValue)}};
}

// Writes one note once per process, in a file of the process in the folder the environment names.
void note(const QJsonObject &object)
{
    // The folder is read once per process, so later changes to the environment are not seen. Lines
    // are deduplicated by their exact compact JSON, so the same statement noted with other open
    // files makes a new line. A line whose log cannot be opened is dropped but stays marked as
    // noted.
    static const QString folder = qEnvironmentVariable("KETORA_STATEMENT_LOG");
    if (folder.isEmpty())
        return;
    const QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact);
    static QMutex mutex;
    static QSet<QByteArray> noted;
    const QMutexLocker lock(&mutex);
    if (noted.contains(line))
        return;
    noted.insert(line);
    QDir().mkpath(folder);
    QFile log(QDir(folder).filePath(QStringLiteral("%1.log").arg(QCoreApplication::applicationPid())));
    if (log.open(QIODevice::Append))
        log.write(line + '\n');
}

// Lets callers skip building the JSON when no folder is set.
bool noting()
{
    static const bool enabled = !qEnvironmentVariableIsEmpty("KETORA_STATEMENT_LOG");
    return enabled;
}

} // namespace

void noteStatement(const QString &sql, const QList<OpenFile> &files)
{
    if (noting())
        note(QJsonObject{{QStringLiteral("files"), notedFiles(files)}, {QStringLiteral("sql"), sql}});
}

// Fields are listed in fields() order, so spare fields appear among them.
void noteTable(const QList<OpenFile> &files, const QString &alias, const TableLayout &table)
{
    if (!noting())
        return;
    QJsonArray fields;
    for (const FieldDef &field : table.fields())
        fields.append(notedField(field));
    QJsonArray indexes;
    for (const IndexDef &index : table.indexes())
        indexes.append(QJsonObject{{QStringLiteral("name"), index.name}, {QStringLiteral("field"), index.field}});
    note(QJsonObject{{QStringLiteral("files"), notedFiles(files)},
                     {QStringLiteral("alias"), alias},
                     {QStringLiteral("table"), table.name()},
                     {QStringLiteral("fields"), fields},
                     {QStringLiteral("indexes"), indexes}});
}

void noteField(const QList<OpenFile> &files, const QString &alias, const QString &table, const FieldDef &field)
{
    if (noting())
        note(QJsonObject{{QStringLiteral("files"), notedFiles(files)},
                         {QStringLiteral("alias"), alias},
                         {QStringLiteral("table"), table},
                         {QStringLiteral("append"), notedField(field)}});
}

} // namespace ketora
