#include "store/StoreError.h"

#include <QList>
#include <QPair>
#include <QSqlError>

namespace ketora {

StoreError::StoreError(StoreErrorKind kind, const QString &text, const QString &fileName)
    : std::runtime_error(text.toStdString())
    , m_kind(kind)
    , m_text(text)
    , m_fileName(fileName)
{
}

static StoreErrorKind serverKind(const QString &state)
{
    static const QList<QPair<const char *, StoreErrorKind>> kinds = {
        {"42P01", StoreErrorKind::TableNotFound},      // undefined table
        {"3F000", StoreErrorKind::TableNotFound},      // undefined schema: the file is missing
        {"42703", StoreErrorKind::ItemNotFound},       // undefined column
        {"55P03", StoreErrorKind::FileInUse},          // lock not available in time
        {"40P01", StoreErrorKind::FileInUse},          // deadlock
        {"40001", StoreErrorKind::FileInUse},          // serialization failure
        {"42501", StoreErrorKind::PathFileAccess},     // insufficient privilege
        {"28P01", StoreErrorKind::PasswordNeeded},     // wrong password
        {"23", StoreErrorKind::InvalidValue},          // integrity constraints
        {"22", StoreErrorKind::InvalidValue},          // data exceptions
        {"08", StoreErrorKind::CannotOpen},            // connection lost or refused
        {"57P", StoreErrorKind::CannotOpen},           // the server shut down
        {"28", StoreErrorKind::CannotOpen},            // not allowed to log in
    };
    for (const auto &[prefix, kind] : kinds) {
        if (state.startsWith(QLatin1String(prefix)))
            return kind;
    }
    return StoreErrorKind::Other;
}

StoreError StoreError::fromSql(const QSqlError &error, const QString &fileName)
{
    // SQLite's text is "not an error" when the driver itself refused (a count of values that
    // does not match): the driver's text then says what happened.
    const QString databaseText = error.databaseText().trimmed();
    const bool saysNothing = databaseText.isEmpty() || databaseText.compare(QLatin1String("not an error"), Qt::CaseInsensitive) == 0;
    QString text = saysNothing ? error.driverText().trimmed() : databaseText;
    if (text.isEmpty())
        text = error.text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("The store failed without saying why.");
    if (error.nativeErrorCode().size() == 5)
        return StoreError(serverKind(error.nativeErrorCode()), text, fileName);
    bool numeric = false;
    const int resultCode = error.nativeErrorCode().toInt(&numeric) & 0xff;
    StoreErrorKind kind = StoreErrorKind::Other;
    if (numeric) {
        switch (resultCode) {
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED
            kind = StoreErrorKind::FileInUse;
            break;
        case 3:  // SQLITE_PERM
        case 8:  // SQLITE_READONLY
        case 23: // SQLITE_AUTH
            kind = StoreErrorKind::PathFileAccess;
            break;
        case 11: // SQLITE_CORRUPT
        case 26: // SQLITE_NOTADB
            kind = StoreErrorKind::DamagedFile;
            break;
        case 14: // SQLITE_CANTOPEN
            kind = StoreErrorKind::CannotOpen;
            break;
        case 19: // SQLITE_CONSTRAINT
        case 20: // SQLITE_MISMATCH
            kind = StoreErrorKind::InvalidValue;
            break;
        default:
            break;
        }
    }
    // SQLite's words for a fault of the file itself ("file is not a database", "database
    // disk image is malformed", "database is locked") do not say which file: the message
    // names it.
    // PERM, BUSY, READONLY, IOERR, CORRUPT, FULL, CANTOPEN, AUTH, NOTADB
    static const QList<int> aboutTheFile = {3, 5, 8, 10, 11, 13, 14, 23, 26};
    if (numeric && aboutTheFile.contains(resultCode) && !fileName.isEmpty())
        text = QStringLiteral("%1: %2").arg(fileName, text);
    if (kind == StoreErrorKind::Other && text.startsWith(QLatin1String("no such table")))
        kind = StoreErrorKind::TableNotFound;
    else if (kind == StoreErrorKind::Other && text.startsWith(QLatin1String("no such column")))
        kind = StoreErrorKind::ItemNotFound;
    return StoreError(kind, text, fileName);
}

} // namespace ketora
