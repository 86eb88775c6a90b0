// Every distinct statement the other tests ran on a data folder, read by a server: the tests
// note their statements (KETORA_STATEMENT_LOG, set by ketora_add_test) and this test, which
// CTest runs after them, has the server prepare each one on the files it ran on. A statement
// that only ever ran on a data folder (a window's, a command's) is thereby tried on both stores.

#include "store/Database.h"
#include "store/FileLayout.h"
#include "store/StoreError.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtTest>

#include <map>

using namespace ketora;

namespace {

struct NotedFile {
    QString fileName;
    QString alias;
    bool scratch = false;
};

// A statement, or a table or field an engine made beside the layouts' (in a scratch file).
struct Noted {
    QList<NotedFile> files;
    QString sql;
    QString alias;                  // the file a table or field was made in
    std::optional<TableLayout> table;
    QString appendedTo;
    FieldDef field;

    bool onScratch() const
    {
        return std::any_of(files.cbegin(), files.cend(), [](const NotedFile &file) { return file.scratch; });
    }
    // The file the table or field was made in.
    const NotedFile &target() const
    {
        for (const NotedFile &file : files) {
            if (file.alias.compare(alias, Qt::CaseInsensitive) == 0)
                return file;
        }
        return files.first();
    }
};

FieldDef fieldOf(const QJsonObject &object)
{
    FieldDef field;
    field.name = object[QLatin1String("name")].toString();
    field.type = static_cast<FieldType>(object[QLatin1String("type")].toInt());
    field.size = object[QLatin1String("size")].toInt();
    field.required = object[QLatin1String("required")].toBool();
    field.counter = object[QLatin1String("counter")].toBool();
    if (!object[QLatin1String("default")].isNull())
        field.defaultValue = object[QLatin1String("default")].toVariant();
    return field;
}

struct Notes {
    QList<Noted> statements;
    QList<Noted> made; // tables and fields, in the order each process made them
};

Notes readNotes(const QString &folder)
{
    QSet<QByteArray> seen;
    Notes notes;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.log")}, QDir::Files)) {
        QFile log(dir.filePath(name));
        if (!log.open(QIODevice::ReadOnly))
            continue;
        while (!log.atEnd()) {
            const QByteArray line = log.readLine().trimmed();
            if (line.isEmpty() || seen.contains(line))
                continue;
            seen.insert(line);
            const QJsonObject object = QJsonDocument::fromJson(line).object();
            Noted noted;
            for (const QJsonValue &file : object.value(QLatin1String("files")).toArray()) {
                noted.files.append({file[QLatin1String("file")].toString(), file[QLatin1String("alias")].toString(),
                                    file[QLatin1String("scratch")].toBool()});
            }
            if (noted.files.isEmpty())
                continue;
            noted.sql = object.value(QLatin1String("sql")).toString();
            noted.alias = object.value(QLatin1String("alias")).toString();
            if (object.contains(QLatin1String("fields"))) {
                TableLayout table(object.value(QLatin1String("table")).toString());
                int position = 0;
                for (const QJsonValue &field : object.value(QLatin1String("fields")).toArray())
                    table.at(position++, fieldOf(field.toObject()));
                for (const QJsonValue &index : object.value(QLatin1String("indexes")).toArray())
                    table.index(index[QLatin1String("name")].toString(), index[QLatin1String("field")].toString());
                noted.table = table;
                notes.made.append(noted);
            } else if (object.contains(QLatin1String("append"))) {
                noted.appendedTo = object.value(QLatin1String("table")).toString();
                noted.field = fieldOf(object.value(QLatin1String("append")).toObject());
                notes.made.append(noted);
            } else if (!noted.sql.isEmpty()) {
                notes.statements.append(noted);
            }
        }
    }
    return notes;
}

// Makes a data file with every table of its layout, those made on first use as well.
void makeWhole(const DataFolder &folder, const QString &fileName)
{
    const FileLayout *layout = fileLayoutOf(fileName);
    if (!layout)
        throw StoreError(StoreErrorKind::FileNotFound, QStringLiteral("No layout for %1").arg(fileName), fileName);
    Database::create(folder, fileName, *layout);
    Database database = Database::open(folder, fileName);
    for (const TablePlacement &placement : layout->tables) {
        if (!database.hasTable(placement.layout.name()))
            database.createTable(placement.layout);
    }
}

// Makes the tables and fields the engines made in the scratch file, where it lacks them.
void makeNoted(const DataFolder &folder, const QString &scratchName, const QList<Noted> &made)
{
    Database scratch = Database::open(folder, scratchName);
    for (const Noted &noted : made) {
        if (!noted.target().scratch || noted.target().fileName.compare(scratchName, Qt::CaseInsensitive) != 0)
            continue;
        if (noted.table && !scratch.hasTable(noted.table->name()))
            scratch.createTable(*noted.table);
        else if (!noted.appendedTo.isEmpty() && scratch.hasTable(noted.appendedTo)
                 && !scratch.fieldNames(noted.appendedTo).contains(noted.field.name, Qt::CaseInsensitive))
            scratch.appendField(noted.appendedTo, noted.field);
    }
}

// The shapes a scratch file takes in the program: made anew (for a report's computed tables or
// a billing run's statements), or a copy of a year's ledger; each with the tables the engines
// make in it.
const QStringList scratchShapes = {QStringLiteral("made anew"), QStringLiteral("a ledger's copy")};

void makeScratch(const DataFolder &folder, const QString &scratchName, const QString &shape, const QString &ledgerFile,
                 const QList<Noted> &made)
{
    if (shape == scratchShapes.first())
        Database::recreateScratch(folder, scratchName);
    else
        Database::copyToScratch(folder, ledgerFile, scratchName);
    makeNoted(folder, scratchName, made);
}

Database openNoted(const DataFolder &folder, const QList<NotedFile> &files)
{
    QList<QPair<QString, QString>> dataFiles;
    for (const NotedFile &file : files) {
        if (!file.scratch || file.alias.isEmpty())
            dataFiles.append({file.fileName, file.alias});
    }
    Database database = Database::openTogether(folder, dataFiles);
    for (const NotedFile &file : files) {
        if (file.scratch && !file.alias.isEmpty())
            database.attachScratch(file.fileName, file.alias);
    }
    return database;
}

QString describe(const QList<NotedFile> &files)
{
    QStringList names;
    for (const NotedFile &file : files)
        names.append(file.alias.isEmpty() ? file.fileName : file.fileName + QLatin1String(" as ") + file.alias);
    return names.join(QLatin1String(", "));
}

} // namespace

class StatementReplayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyNotedStatementIsReadByTheServer();
};

void StatementReplayTest::everyNotedStatementIsReadByTheServer()
{
    const Notes notes = readNotes(qEnvironmentVariable("KETORA_STATEMENT_NOTES"));
    if (notes.statements.isEmpty())
        QSKIP("No statements were noted: the other tests run first (ctest runs them before this one).");

    const TestFolder store;
    const QString ledgerFile = QStringLiteral("Ledger24.MDB");
    QSet<QString> made;
    QList<Noted> onDataFiles;
    QList<Noted> onScratch;
    for (const Noted &noted : notes.statements) {
        for (const NotedFile &file : noted.files) {
            if (!file.scratch && !made.contains(file.fileName.toLower())) {
                makeWhole(store.data, file.fileName);
                made.insert(file.fileName.toLower());
            }
        }
        (noted.onScratch() ? onScratch : onDataFiles).append(noted);
    }
    if (!made.contains(ledgerFile.toLower()))
        makeWhole(store.data, ledgerFile);

    QStringList refused;
    const auto prepareAll = [&](const QList<Noted> &statements, QList<Noted> *stillRefused) {
        // One connection per set of files, as the tests had.
        std::map<QString, Database> opened;
        for (const Noted &noted : statements) {
            const QString files = describe(noted.files);
            try {
                auto found = opened.find(files);
                if (found == opened.end())
                    found = opened.emplace(files, openNoted(store.data, noted.files)).first;
                found->second.prepare(noted.sql);
            } catch (const StoreError &error) {
                if (stillRefused) {
                    stillRefused->append(noted);
                } else {
                    refused.append(QStringLiteral("%1\n  on %2\n  %3").arg(noted.sql, files, error.text()));
                    qWarning("%s", qPrintable(refused.last()));
                }
            }
        }
    };
    prepareAll(onDataFiles, nullptr);
    // A statement on a scratch file is sound when the server reads it in one of its shapes.
    for (const QString &shape : scratchShapes) {
        // Kept connections hold the statements prepared on the shape before.
        Database::closeKeptConnections(store.data);
        for (const QString &scratchName : {QStringLiteral("Temp.MDB"), QStringLiteral("Temp1.MDB")})
            makeScratch(store.data, scratchName, shape, ledgerFile, notes.made);
        QList<Noted> stillRefused;
        prepareAll(onScratch, shape == scratchShapes.last() ? nullptr : &stillRefused);
        onScratch = stillRefused;
    }
    qInfo("%lld distinct statements", static_cast<long long>(notes.statements.size()));
    QVERIFY2(refused.isEmpty(), qPrintable(QStringLiteral("The server refuses %1 statement(s), each shown above.").arg(refused.size())));
}

QTEST_GUILESS_MAIN(StatementReplayTest)
#include "tst_statementreplay.moc"
