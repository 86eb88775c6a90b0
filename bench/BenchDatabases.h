#pragma once

#include "store/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

namespace ketora::bench {

// New databases on a PostgreSQL server for one run of a benchmark, one per name given (each
// named after the benchmark, its process and the name), dropped when the run ends.
class ServerDatabases {
public:
    ServerDatabases(const QString &adminUrl, const QString &benchName, const QStringList &names)
        : m_admin(adminUrl)
    {
        for (const QString &name : names) {
            m_names.append(QStringLiteral("ketora_%1_%2_%3").arg(benchName).arg(QCoreApplication::applicationPid()).arg(name));
            Database::openServer(m_admin).execute(QStringLiteral("CREATE DATABASE %1").arg(m_names.last()));
        }
    }
    ~ServerDatabases()
    {
        for (const QString &name : std::as_const(m_names)) {
            Database::closeKeptConnections(location(name));
            Database::openServer(m_admin).execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        }
    }
    ServerDatabases(const ServerDatabases &) = delete;
    ServerDatabases &operator=(const ServerDatabases &) = delete;

    DataFolder location(int index) const { return location(m_names[index]); }

private:
    DataFolder location(const QString &name) const { return DataFolder(m_admin.server().withDatabase(name).url()); }

    DataFolder m_admin;
    QStringList m_names;
};

// Copies the files of a data folder into a new one.
inline void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QString &name : source.entryList(QDir::Files | QDir::Hidden))
        QFile::copy(source.filePath(name), QDir(to).filePath(name));
}

} // namespace ketora::bench
