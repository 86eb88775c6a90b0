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

struct Noted {
    QList<NotedFile> files;
    QString sql;
};

QList<Noted> readNotes(const QString &folder)
{
    QSet<QByteArray> seen;
    QList<Noted> notes;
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
            noted.sql = object.value(QLatin1String("sql")).toString();
            for (const QJsonValue &file : object.value(QLatin1String("files")).toArray()) {
                noted.files.append({file[QLatin1String("file")].toString(), file[QLatin1String("alias")].toString(),
                                    file[QLatin1String("scratch")].toBool()});
            }
            if (!noted.sql.isEmpty() && !noted.files.isEmpty())
                notes.append(noted);
        }
    }
    return notes;
}

// Makes the file with every table of its layout, those made on first use as well.
void makeWhole(const DataFolder &folder, const QString &fileName, bool scratch)
{
    const FileLayout *layout = fileLayoutOf(fileName);
    if (!layout)
        throw StoreError(StoreErrorKind::FileNotFound, QStringLiteral("No layout for %1").arg(fileName), fileName);
    if (scratch)
        Database::recreateScratch(folder, fileName);
    else
        Database::create(folder, fileName, *layout);
    Database database = Database::open(folder, fileName);
    for (const TablePlacement &placement : layout->tables) {
        if (!database.hasTable(placement.layout.name()))
            database.createTable(placement.layout);
    }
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
    const QString folder = qEnvironmentVariable("KETORA_STATEMENT_NOTES");
    const QList<Noted> notes = readNotes(folder);
    if (notes.isEmpty())
        QSKIP("No statements were noted: the other tests run first (ctest runs them before this one).");

    TestStore store;
    QSet<QString> made;
    for (const Noted &noted : notes) {
        for (const NotedFile &file : noted.files) {
            const QString key = file.fileName.toLower();
            if (!made.contains(key)) {
                makeWhole(store.data, file.fileName, file.scratch);
                made.insert(key);
            }
        }
    }

    // One connection per set of files, as the tests had.
    std::map<QString, Database> opened;
    QStringList refused;
    for (const Noted &noted : notes) {
        const QString files = describe(noted.files);
        try {
            auto found = opened.find(files);
            if (found == opened.end())
                found = opened.emplace(files, openNoted(store.data, noted.files)).first;
            found->second.prepare(noted.sql);
        } catch (const StoreError &error) {
            refused.append(QStringLiteral("%1\n  on %2\n  %3").arg(noted.sql, files, error.text()));
        }
    }
    qInfo("%lld distinct statements on %zu sets of files", static_cast<long long>(notes.size()), opened.size());
    QVERIFY2(refused.isEmpty(), qPrintable(QStringLiteral("The server refuses %1 statement(s):\n").arg(refused.size())
                                           + refused.join(QLatin1String("\n"))));
}

QTEST_GUILESS_MAIN(StatementReplayTest)
#include "tst_statementreplay.moc"
