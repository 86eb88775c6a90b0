#pragma once

#include "base/UserAccess.h"

#include <QList>
#include <QString>
#include <QStyle>

#include <optional>

namespace ketora {

// One tool of the frame's toolbar (`ID_Tool<id>`). A tool without a caption is a separator.
struct ToolEntry {
    int id;
    QString caption;   // shown under the icon
    QString toolTip;   // empty: none
    QStyle::StandardPixmap icon;
    std::optional<Action> needs; // what the user mode must allow; none for every mode
};

// The tools in toolbar order.
const QList<ToolEntry> &toolEntries();

// The tooltips of tools 1 to 17 by position, Exit first and Employee Options last.
const QList<QPair<int, QString>> &toolTipsByPosition();

} // namespace ketora
