#pragma once

#include <QString>

namespace ketora {

// The table part of docs/data-format.md, written from the layouts so that the document an
// outside program follows can never drift from what the program creates.
QString dataFormatTables();

// The line after which the generated part of the document starts.
QString dataFormatMarker();

// Replaces everything after the marker of the document at `path` with dataFormatTables().
// Returns false with `error` set when the file cannot be read or written or has no marker.
bool updateDataFormatDocument(const QString &path, QString *error);

} // namespace ketora
