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
    return insideFolder(folder, chosenFile).value_or(nameInFolder);
}

bool needsCopy(const DataFolder &folder, const QString &chosenFile)
{
    return !insideFolder(folder, chosenFile).has_value();
}

std::optional<QString> take(const DataFolder &folder, const QString &chosenFile,
                            const QString &nameInFolder)
{
    const QString name = nameFor(folder, chosenFile, nameInFolder);
    if (name.size() > maxNameLength)
        return std::nullopt;
    if (!needsCopy(folder, chosenFile))
        return name;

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

QString pathOf(const DataFolder &folder, const QString &storedName)
{
    if (storedName.trimmed().isEmpty())
        return QString();
    QString name = storedName.trimmed();
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(name).isAbsolute() ? name : QDir(folder.path()).filePath(name);
}

} // namespace ketora::pictures
