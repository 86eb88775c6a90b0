#include "store/DataFolder.h"

#include "store/ServerStore.h"
#include "store/StoreError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <mutex>

namespace ketora {

// Files a store operation has under way (a file being built before it is moved into place,
// an SQLite journal, the super-journal of a commit across files, named "<file>-mj" and nine
// more characters) are not data files and never count as twins.
static bool isTransient(const QString &name)
{
    static const QRegularExpression superJournal(QStringLiteral("-mj[0-9A-F]{9}$"));
    return name.endsWith(QLatin1String(".creating"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String("-journal"), Qt::CaseInsensitive)
        || superJournal.match(name).hasMatch();
}

static StoreError twinError(const QString &folder, const QString &one, const QString &other)
{
    return StoreError(StoreErrorKind::PathFileAccess,
                      QStringLiteral("The data folder %1 holds both %2 and %3, whose names differ "
                                     "only in case. Keep one of them and move the other away.")
                          .arg(QDir::toNativeSeparators(folder), one, other),
                      one);
}

struct DataFolder::Listing {
    std::mutex mutex;
    QDateTime modified;
    QDateTime listedAt;
    QStringList names;
};

struct DataFolder::Server {
    ServerAddress address;
    mutable std::mutex mutex;
    QString password;
};

DataFolder::DataFolder(const QString &pathOrUrl)
    : m_listing(std::make_shared<Listing>())
{
    if (ServerAddress::isServerUrl(pathOrUrl)) {
        m_server = std::make_shared<Server>();
        m_server->address = ServerAddress::parse(pathOrUrl);
        m_path = m_server->address.url();
    } else {
        m_path = QDir(pathOrUrl).absolutePath();
    }
}

QString DataFolder::description() const
{
    return m_server ? QStringLiteral("Server: ") + m_server->address.shownUrl() : QStringLiteral("Data folder: ") + QDir::toNativeSeparators(m_path);
}

const ServerAddress &DataFolder::server() const
{
    Q_ASSERT(m_server);
    return m_server->address;
}

void DataFolder::setPassword(const QString &password) const
{
    if (!m_server)
        return;
    const std::lock_guard lock(m_server->mutex);
    m_server->password = password;
}

QString DataFolder::password() const
{
    if (!m_server)
        return QString();
    const std::lock_guard lock(m_server->mutex);
    return m_server->password;
}

DataFolder DataFolder::resolve(const std::optional<QString> &dataOption)
{
    if (dataOption && !dataOption->isEmpty())
        return DataFolder(*dataOption);
    const QString fromEnvironment = qEnvironmentVariable("KETORA_DATA");
    if (!fromEnvironment.isEmpty())
        return DataFolder(fromEnvironment);
    return DataFolder(QDir::currentPath());
}

QStringList DataFolder::entryNames(bool fresh) const
{
    // A kept listing is trusted only when it was taken well after the folder last changed:
    // a folder's time moves in coarse ticks, so a file made in the same tick as the listing
    // leaves the time as it was.
    constexpr qint64 tickMargin = 2000;
    const QDateTime modified = QFileInfo(m_path).lastModified();
    const std::lock_guard lock(m_listing->mutex);
    const bool settled = modified.isValid() && modified == m_listing->modified
        && m_listing->listedAt.isValid() && modified.msecsTo(m_listing->listedAt) > tickMargin;
    if (fresh || !settled) {
        m_listing->listedAt = QDateTime::currentDateTimeUtc();
        m_listing->names = QDir(m_path).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        m_listing->modified = modified;
    }
    return m_listing->names;
}

std::optional<QString> DataFolder::existingFile(const QString &fileName) const
{
    if (m_server)
        return serverstore::recordedName(*this, fileName);
    const auto find = [&](const QStringList &names) {
        std::optional<QString> found;
        for (const QString &name : names) {
            if (name.compare(fileName, Qt::CaseInsensitive) != 0)
                continue;
            if (found)
                throw twinError(m_path, *found, name);
            found = name;
        }
        return found;
    };
    // The folder's time moves in ticks: a file made or removed within the tick of a kept
    // listing is not in it yet, or still in it. Both are told by looking again.
    std::optional<QString> found = find(entryNames());
    if (!found || !QFileInfo::exists(QDir(m_path).filePath(*found)))
        found = find(entryNames(true));
    if (!found)
        return std::nullopt;
    return QDir(m_path).filePath(*found);
}

QString DataFolder::pathFor(const QString &fileName) const
{
    if (m_server)
        return existingFile(fileName).value_or(fileName);
    return existingFile(fileName).value_or(QDir(m_path).filePath(fileName));
}

QStringList DataFolder::databaseFiles() const
{
    if (m_server)
        return serverstore::dataFileNames(*this);
    QStringList result;
    for (const QString &name : entryNames(true)) {
        if (name.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive) && !isTransient(name))
            result.append(name);
    }
    return result;
}

void DataFolder::checkNoCaseTwins() const
{
    if (m_server)
        return; // the server records each file under its name in lower case
    QHash<QString, QString> seen;
    for (const QString &name : entryNames(true)) {
        if (isTransient(name))
            continue;
        const QString key = name.toLower();
        if (auto twin = seen.constFind(key); twin != seen.constEnd()) {
            throw twinError(m_path, *twin, name);
        }
        seen.insert(key, name);
    }
}

std::optional<QByteArray> DataFolder::readFile(const QString &fileName) const
{
    if (m_server)
        return serverstore::readStoredFile(*this, fileName);
    // A file in a subfolder is read where it is; one beside the databases by its name in any case.
    const std::optional<QString> path = fileName.contains(QLatin1Char('/'))
        ? (QFileInfo::exists(QDir(m_path).filePath(fileName)) ? std::optional<QString>(QDir(m_path).filePath(fileName))
                                                              : std::nullopt)
        : existingFile(fileName);
    if (!path)
        return std::nullopt;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw StoreError(StoreErrorKind::PathFileAccess,
                         QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(*path), file.errorString()),
                         fileName);
    }
    return file.readAll();
}

void DataFolder::writeFile(const QString &fileName, const QByteArray &content) const
{
    if (m_server) {
        serverstore::writeStoredFile(*this, fileName, content);
        return;
    }
    QSaveFile file(pathFor(fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        throw StoreError(StoreErrorKind::PathFileAccess,
                         QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(pathFor(fileName)), file.errorString()),
                         fileName);
    }
}

std::optional<QString> DataFolder::fileInside(const QString &file) const
{
    if (m_server)
        return std::nullopt;
    const auto canonical = [](const QFileInfo &info) {
        const QString path = info.canonicalFilePath();
        return path.isEmpty() ? info.absoluteFilePath() : path;
    };
    const QString base = canonical(QFileInfo(m_path));
    const QString path = canonical(QFileInfo(file));
    if (!path.startsWith(base + QLatin1Char('/')))
        return std::nullopt;
    return QDir(base).relativeFilePath(path);
}

QString DataFolder::scratchPath(const QString &fileName)
{
    // One folder per process, removed when the process ends.
    static const QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("ketora-scratch-XXXXXX")));
    if (!folder.isValid()) {
        throw StoreError(StoreErrorKind::PathFileAccess,
                         QStringLiteral("Cannot make a scratch folder in %1: %2")
                             .arg(QDir::toNativeSeparators(QDir::tempPath()), folder.errorString()));
    }
    return folder.filePath(fileName);
}

} // namespace ketora
