/*
 * Finds a layout's text by name, first through the DataFolder, so a center's own file wins, then
 * among the layouts built into the program's resources, matched without regard to case. Names with
 * a folder separator or a leading dot are refused before either place is read.
 */
#include "reports/LayoutLibrary.h"

#include "reports/ReportError.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>

namespace ketora {

namespace {

const QString builtInFolder = QStringLiteral(":/reports/layouts");

// Reads the whole file as UTF-8; a file that cannot be opened raises ReportError with Qt's error
// text.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("The report layout %1 cannot be read: %2").arg(path, file.errorString()));
    return QString::fromUtf8(file.readAll());
}

} // namespace

std::optional<LayoutLibrary::Source> LayoutLibrary::find(const QString &fileName) const
{
    const QString name = fileName.trimmed();
    // The leading-dot test also refuses "." and "..", so the name can only name a file inside the
    // two places.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.startsWith(QLatin1Char('.')))
        throw ReportError(QStringLiteral("\"%1\" is not the name of a report layout.").arg(fileName));
    // The center's own layout, in the data folder or among a server's stored files.
    std::optional<QByteArray> own;
    try {
        // A missing file comes back as nullopt; a StoreError from reading becomes a ReportError
        // naming the layout.
        own = m_folder.readFile(name);
    } catch (const StoreError &error) {
        throw ReportError(QStringLiteral("The report layout %1 cannot be read: %2").arg(name, error.text()));
    }
    if (own)
        return Source{QString::fromUtf8(*own), m_folder.pathFor(name)};
    // The first built-in name that matches ignoring case is used, and its path is built with the
    // built-in's own spelling.
    for (const QString &builtIn : builtInNames()) {
        if (builtIn.compare(name, Qt::CaseInsensitive) == 0) {
            const QString path = builtInFolder + QLatin1Char('/') + builtIn;
            return Source{readText(path), path};
        }
    }
    return std::nullopt;
}

QStringList LayoutLibrary::builtInNames()
{
    // Lists only files of the resource folder, sorted by name ignoring case.
    return QDir(builtInFolder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

} // namespace ketora
