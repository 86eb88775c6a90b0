#pragma once

#include "store/ServerAddress.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace ketora {

// Where the center's data is: the folder that holds every data file, or a PostgreSQL server
// that holds each data file as a schema (a `postgresql://` URL; see Database). File names are
// matched without regard to case on every platform (Clients.mdb, CLIENTS.MDB and Clients.MDB
// are one file); a folder holding two spellings of one name is refused, since nobody could
// tell which of the two the other programs write.
class DataFolder {
public:
    // A folder, or a server when the text is a postgresql:// URL (which must not carry a
    // password: StoreError).
    explicit DataFolder(const QString &pathOrUrl);

    // --data DIR|URL when given, else KETORA_DATA, else the working folder.
    static DataFolder resolve(const std::optional<QString> &dataOption);

    // The folder's path, or the server's URL.
    const QString &path() const { return m_path; }
    // Where the center is, for people: "Data folder: /path" or "Server: postgresql://...".
    QString description() const;
    bool isServer() const { return m_server != nullptr; }
    // The server's address; only for a server.
    const ServerAddress &server() const;
    // The password typed for this run, shared by every copy of this location. It lives in
    // memory only: never written, printed or logged.
    void setPassword(const QString &password) const;
    QString password() const;

    // The path of the file as it exists on disk, matched without regard to case; nullopt when
    // there is none. Throws StoreError when two files differ only in case. On a server, the
    // data file's name as the server records it, or the name of a stored file.
    std::optional<QString> existingFile(const QString &fileName) const;
    // Whether the data file (on a server: its complete schema) or the other file is there.
    bool exists(const QString &fileName) const { return existingFile(fileName).has_value(); }
    // The existing file's path, else the path a new file of that spelling would get.
    QString pathFor(const QString &fileName) const;

    // Names of the database files present (*.mdb in any case).
    QStringList databaseFiles() const;
    // Throws StoreError naming both files when any two names in the folder differ only in case.
    void checkNoCaseTwins() const;

    // A file beside the databases (KetPaper.bmp, a picture, a report layout): read from the
    // folder, or on a server from its table of stored files. A name may be a path relative to
    // the folder ("photos/bo.jpg"). nullopt when there is none.
    std::optional<QByteArray> readFile(const QString &fileName) const;
    // Stores such a file, replacing one of the same name (in any case) in one step, so that
    // another desk never reads half a file.
    void writeFile(const QString &fileName, const QByteArray &content) const;
    // The path of `file` (a file of this computer) relative to the folder, when it lies inside
    // it; nullopt when it lies elsewhere, and always on a server, which no file lies inside.
    std::optional<QString> fileInside(const QString &file) const;

    // Scratch databases belong to one workstation and one process, so two desks (or two
    // programs on one desk) that print at the same time never collide: they live in a
    // folder of this process under the system's temporary folder, not in the data folder.
    static QString scratchPath(const QString &fileName);

private:
    // The folder's names. For finding one file a listing is kept while the folder itself
    // shows no change (its modification time), so opening a file looks at the folder and the
    // file, not at every file of the folder (a share answers each look over the network);
    // `fresh` lists again whatever the time says.
    QStringList entryNames(bool fresh = false) const;

    struct Listing;
    struct Server;
    QString m_path;
    std::shared_ptr<Listing> m_listing; // shared by the copies of this folder
    std::shared_ptr<Server> m_server;   // set for a server, shared by the copies
};

} // namespace ketora
