#pragma once

#include <QString>

#include <stdexcept>

class QSqlError;

namespace ketora {

// The kinds of store failure callers tell apart. The numbers are the ones the program's
// messages and help texts have always used for them.
enum class StoreErrorKind {
    NoCurrentRecord = 3021,     // a look-up found nothing
    TableNotFound = 3078,       // table or saved query missing
    ItemNotFound = 3265,        // field or other named item missing
    DamagedFile = 3343,         // not a database, or damaged
    IncompatibleVersion = 3041, // written by a newer version of the program
    CannotOpen = 3049,          // the engine cannot open the file
    FileNotFound = 53,
    FileInUse = 70,             // another desk or program holds a lock too long
    PathFileAccess = 75,        // permission denied, read-only file or folder
    InvalidValue = 3163,        // a value does not fit its field
    PasswordNeeded = 3031,      // the server asks for a password, or refused the one given
    Other = 0,
};

class StoreError : public std::runtime_error {
public:
    StoreError(StoreErrorKind kind, const QString &text, const QString &fileName = QString());

    StoreErrorKind kind() const { return m_kind; }
    int number() const { return static_cast<int>(m_kind); }
    // The engine's own description of the failure.
    const QString &text() const { return m_text; }
    // The data file the failure concerns, when known.
    const QString &fileName() const { return m_fileName; }

    // Classifies a failure reported by the SQLite driver (its result code) or the PostgreSQL
    // driver (a five-character SQLSTATE).
    static StoreError fromSql(const QSqlError &error, const QString &fileName = QString());

private:
    StoreErrorKind m_kind;
    QString m_text;
    QString m_fileName;
};

} // namespace ketora
