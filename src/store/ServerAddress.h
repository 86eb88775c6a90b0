#pragma once

#include <QString>
#include <QStringList>

namespace ketora {

// Where a center kept on a PostgreSQL server is: the parts of a connection URL
// (postgresql://user@host:port/dbname?option=value). The password is never part of it: libpq
// finds it in ~/.pgpass or PGPASSWORD, or the main program asks for it and keeps it in memory
// for the run only.
struct ServerAddress {
    QString host;          // empty: libpq's default (its local socket)
    int port = -1;         // -1: libpq's default
    QString databaseName;
    QString userName;      // empty: libpq's default (the login name, PGUSER)
    QStringList options;   // further libpq settings, "key=value", host=/socket/folder among them

    // True for a text that names a server rather than a folder.
    static bool isServerUrl(const QString &text);
    // Reads a connection URL. Throws StoreError for a text that is not one, names no
    // database, or carries a password (it would show in the process list and be kept by
    // whatever keeps the command line).
    static ServerAddress parse(const QString &url);

    // The URL again, settings included: the key of the connections kept open.
    QString url() const;
    // The URL as messages and titles show it: without its settings, which may carry what a
    // desk's user should not read (a key file's location, a setting typed with a secret).
    QString shownUrl() const;
    // The same address with another database, for the administrative tasks that make or
    // drop a database.
    ServerAddress withDatabase(const QString &name) const;
};

} // namespace ketora
