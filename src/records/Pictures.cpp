#include "records/Pictures.h"

#include "store/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ketora::pictures {

namespace {

QString canonicalFolder(const DataFolder &folder)
{
    const QString canonical = QFileInfo(folder.path()).canonicalFilePath();
    return canonical.isEmpty() ? QDir(folder.path()).absolutePath() : canonical;
}

QString canonicalFile(const QString &file)
{
    const QFileInfo info(file);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The chosen file's path relative to the folder, when it lies inside it.
std::optional<QString> insideFolder(const DataFolder &folder, const QString &chosenFile)
{
    const QString base = canonicalFolder(folder);
    const QString file = canonicalFile(chosenFile);
    if (!file.startsWith(base + QLatin1Char('/')))
        return std::nullopt;
    return QDir(base).relativeFilePath(file);
}

} // namespace

QString nameTooLongMessage()
{
    return QStringLiteral("The filename you have chosen is too long. The filename cannot exceed 40 "
                          "characters. Please make the filename shorter and try again.");
}

QString missingPictureMessage()
{
    return QStringLiteral("This picture is no longer available, please use the Set Picture button "
                          "to assign a new picture.");
}

QString childPictureName(qint64 childId)
{
    return QStringLiteral("Child%1.bmp").arg(childId);
}

QString nameFor(const DataFolder &folder, const QString &chosenFile, const QString &nameInFolder)
{
    return needsCopy(folder, chosenFile) ? nameInFolder : *insideFolder(folder, chosenFile);
}

bool needsCopy(const DataFolder &folder, const QString &chosenFile)
{
    // A server has no folder a chosen file could lie in.
    return folder.isServer() || !insideFolder(folder, chosenFile).has_value();
}

std::optional<QString> take(const DataFolder &folder, const QString &chosenFile,
                            const QString &nameInFolder)
{
    const QString name = nameFor(folder, chosenFile, nameInFolder);
    if (name.size() > maxNameLength)
        return std::nullopt;
    if (!needsCopy(folder, chosenFile))
        return name;

    if (folder.isServer()) {
        QFile source(chosenFile);
        if (!source.open(QIODevice::ReadOnly)) {
            throw StoreError(StoreErrorKind::PathFileAccess,
                             QStringLiteral("Cannot copy the picture %1: %2")
                                 .arg(QDir::toNativeSeparators(chosenFile), source.errorString()));
        }
        folder.writeFile(nameInFolder, source.readAll());
        return name;
    }
    const QString target = QDir(folder.path()).filePath(nameInFolder);
    const QString temporary =
        QStringLiteral("%1.%2.part").arg(target).arg(QCoreApplication::applicationPid());
    QFile::remove(temporary);
    QFile source(chosenFile);
    if (!source.copy(temporary)) {
        throw StoreError(StoreErrorKind::PathFileAccess,
                         QStringLiteral("Cannot copy the picture %1: %2")
                             .arg(QDir::toNativeSeparators(chosenFile), source.errorString()));
    }
    // rename() replaces an older picture of the name in one step.
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(target);
    if (std::rename(from.constData(), to.constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temporary);
        throw StoreError(StoreErrorKind::PathFileAccess,
                         QStringLiteral("Cannot store the picture %1: %2")
                             .arg(QDir::toNativeSeparators(target), reason));
    }
    return name;
}

std::optional<QByteArray> read(const DataFolder &folder, const QString &storedName)
{
    QString name = storedName.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!QFileInfo(name).isAbsolute()) {
        // In a subfolder of the data folder, a picture is read where it is.
        if (!folder.isServer() && name.contains(QLatin1Char('/'))) {
            name = QDir(folder.path()).filePath(name);
        } else {
            try {
                return folder.readFile(name);
            } catch (const StoreError &) {
                return std::nullopt; // unreadable counts as gone: the user is told to set it again
            }
        }
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace ketora::pictures
