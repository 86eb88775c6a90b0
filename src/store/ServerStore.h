#pragma once

// The server's store: a PostgreSQL database in which each data file is a schema (ServerSql.h).
// Only the store sees this; see Database.h for how it is used.

#include "store/Backend.h"

#include <QByteArray>

namespace ketora {

const Backend &serverBackend();

// The server's record of its data files and of the files kept beside them.
namespace serverstore {

// The file's name as recorded, or nullopt.
std::optional<QString> recordedName(const DataFolder &server, const QString &fileName);
QStringList dataFileNames(const DataFolder &server);
std::optional<QByteArray> readStoredFile(const DataFolder &server, const QString &fileName);
void writeStoredFile(const DataFolder &server, const QString &fileName, const QByteArray &content);

} // namespace serverstore

} // namespace ketora
