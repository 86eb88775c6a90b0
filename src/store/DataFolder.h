#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace ketora {

// The folder that holds every data file of the center. File names are matched without
// regard to case on every platform (Clients.mdb, CLIENTS.MDB and Clients.MDB are one file);
// a folder holding two spellings of one name is refused, since nobody could tell which of
// the two the other programs write.
class DataFolder {
public:
    explicit DataFolder(const QString &path);

    // --data DIR when given, else KETORA_DATA, else the working folder.
    static DataFolder resolve(const std::optional<QString> &dataOption);

    const QString &path() const { return m_path; }

    // The path of the file as it exists on disk, matched without regard to case; nullopt when
    // there is none. Throws StoreError when two files differ only in case.
    std::optional<QString> existingFile(const QString &fileName) const;
    bool exists(const QString &fileName) const { return existingFile(fileName).has_value(); }
    // The existing file's path, else the path a new file of that spelling would get.
    QString pathFor(const QString &fileName) const;

    // Names of the database files present (*.mdb in any case).
    QStringList databaseFiles() const;
    // Throws StoreError naming both files when any two names in the folder differ only in case.
    void checkNoCaseTwins() const;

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
    QString m_path;
    std::shared_ptr<Listing> m_listing; // shared by the copies of this folder
};

} // namespace ketora
