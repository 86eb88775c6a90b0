#pragma once

#include "store/DataFolder.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace ketora {

// Pictures of children, parents and sponsors. A record keeps its picture by name: a path
// relative to the data folder for a picture kept there, or the full path of one kept
// elsewhere (as older files hold them).
namespace pictures {

inline constexpr int maxNameLength = 40;
QString nameTooLongMessage();
QString missingPictureMessage();
// "Child" + ChildID + ".bmp"
QString childPictureName(qint64 childId);

// The name a chosen picture is kept under: its path relative to the data folder when it lies
// inside it, else `nameInFolder`, the name of the copy the folder gets.
QString nameFor(const DataFolder &folder, const QString &chosenFile, const QString &nameInFolder);
// Whether a picture of that name must first be copied into the folder.
bool needsCopy(const DataFolder &folder, const QString &chosenFile);

// Takes a chosen picture for a record: refuses (nullopt, nothing copied) a name longer than
// maxNameLength; copies a file from outside the folder into it under `nameInFolder`, writing
// a temporary file first and renaming it over any older picture of that name, so another desk
// never reads half a picture (a server keeps it among its stored files, replaced in one
// write). Returns the name to store. Throws StoreError when the file cannot be read or the
// folder written.
std::optional<QString> take(const DataFolder &folder, const QString &chosenFile,
                            const QString &nameInFolder);

// The picture a stored name stands for: a file kept in the data folder (on a server, among
// its stored files) or the full path of one kept elsewhere. nullopt for an empty name or a
// picture that is gone.
std::optional<QByteArray> read(const DataFolder &folder, const QString &storedName);

} // namespace pictures
} // namespace ketora
