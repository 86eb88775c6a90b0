#pragma once

#include "reports/LayoutLibrary.h"
#include "reports/ReportLayout.h"

namespace ketora {

// Reads a layout and the files it includes, and checks it: every key known, every style and
// grid an element names defined, every formula readable. Throws ReportError naming the file
// and line of the first fault, or saying that no layout of that name exists.
ReportLayout readLayout(const LayoutLibrary &library, const QString &fileName);

// The same from a text, for layouts that are not files (tests, the benchmark). Includes are
// found through the library.
ReportLayout readLayoutText(const LayoutLibrary &library, const QString &fileName, const QString &text);

} // namespace ketora
