#include "store/StoreError.h"

#include <QSqlError>

namespace ketora {

StoreError::StoreError(StoreErrorKind kind, const QString &text, const QString &fileName)
    : std::runtime_error(text.toStdString())
    , m_kind(kind)
    , m_text(text)
    , m_fileName(fileName)
{
}

StoreError StoreError::fromSql(const QSqlError &error, const QString &fileName)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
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
    if (kind == StoreErrorKind::Other && text.startsWith(QLatin1String("no such table")))
        kind = StoreErrorKind::TableNotFound;
    else if (kind == StoreErrorKind::Other && text.startsWith(QLatin1String("no such column")))
        kind = StoreErrorKind::ItemNotFound;
    return StoreError(kind, text, fileName);
}

} // namespace ketora
