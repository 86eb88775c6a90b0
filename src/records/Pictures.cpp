/*
 * Keeps picture names and bytes for records. take checks the length of the name to store, keeps a
 * file lying inside the data folder under its relative name, and copies any other file into the
 * folder. read turns a stored name back into bytes, from the folder or from an absolute path.
 * nameFor and needsCopy both ask fileInside whether the chosen file lies in the folder.
 */
#include "records/Pictures.h"

#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ketora::pictures {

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
    return folder.fileInside(chosenFile).value_or(nameInFolder);
}

bool needsCopy(const DataFolder &folder, const QString &chosenFile)
{
    return !folder.fileInside(chosenFile).has_value();
}

std::optional<QString> take(const DataFolder &folder, const QString &chosenFile,
                            const QString &nameInFolder)
{
    const QString name = nameFor(folder, chosenFile, nameInFolder);
    // The length check comes before any copy, so a refused name copies nothing. For example, a
    // file inside the folder with a 41-character relative path is refused.
    if (name.size() > maxNameLength)
        return std::nullopt;
    if (!needsCopy(folder, chosenFile))
        return name;

    QFile source(chosenFile);
    if (!source.open(QIODevice::ReadOnly)) {
        throw StoreError(StoreErrorKind::PathFileAccess,
                         QStringLiteral("Cannot copy the picture %1: %2")
                             .arg(QDir::toNativeSeparators(chosenFile), source.errorString()));
    }
    folder.writeFile(nameInFolder, source.readAll());
    return name;
}

std::optional<QByteArray> read(const DataFolder &folder, const QString &storedName)
{
    QString name = storedName.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    // Backslashes become slashes before the path is judged relative or absolute.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!QFileInfo(name).isAbsolute()) {
        try {
            return folder.readFile(name);
        } catch (const StoreError &) {
            // A relative name is read through the folder.
            return std::nullopt; // unreadable counts as gone: the user is told to set it again
        }
    }
    QFile file(name);
    // An absolute path that cannot be opened counts as gone, the same as a missing one.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace ketora::pictures
