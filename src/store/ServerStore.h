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

// A move of a center onto the server by this process (CenterMove). Made, it makes the record
// of files together with the mark that a move from `source` is under way, in one transaction.
// While the mark is there, opening or making any data file of the server is refused with a
// message that says the move was not finished and how to finish it, except by this process
// while the guard lives; so a move that was killed, or lost its server, never leaves a center
// that opens. finish() takes the mark away: the move's very last step.
class CenterMoveMark {
public:
    CenterMoveMark(const DataFolder &server, const QString &source);
    ~CenterMoveMark();
    CenterMoveMark(const CenterMoveMark &) = delete;
    CenterMoveMark &operator=(const CenterMoveMark &) = delete;
    void finish();

private:
    DataFolder m_server;
};

// The source of a marked move that has not finished; nullopt when there is none.
std::optional<QString> unfinishedCenterMove(const DataFolder &server);

} // namespace serverstore

} // namespace ketora
