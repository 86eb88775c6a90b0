#pragma once

#include "store/DataFolder.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ketora {

// Where report layouts (and the style files they include) are found: a file of that name in
// the data folder first, so a center can change or add a layout, then the layouts that come
// with the program. Names are matched without regard to case and must be plain file names.
class LayoutLibrary {
public:
    explicit LayoutLibrary(DataFolder folder) : m_folder(std::move(folder)) {}

    struct Source {
        QString text;
        QString origin; // the file's path, or ":/reports/layouts/..." for a built-in one
    };

    // The text of the named file, or nullopt when neither place has it. Throws ReportError
    // for a name that is not a plain file name or a file that cannot be read.
    std::optional<Source> find(const QString &fileName) const;

    const DataFolder &folder() const { return m_folder; }

    // The names of the layouts that come with the program.
    static QStringList builtInNames();

private:
    DataFolder m_folder;
};

} // namespace ketora
