#pragma once

#include "shell/framework/WindowName.h"

#include <QList>
#include <QString>

#include <optional>

namespace ketora {

// Every window name the program declares, from each subsystem's names header.
QList<WindowName> allWindowNames();

// The declared name with that text; nullopt when no window is declared under it.
std::optional<WindowName> findWindowName(const QString &text);
// The same for test tables that name windows as text: a name that is not declared stops the
// test at once, so a misspelt table entry cannot pass unnoticed.
WindowName windowNamed(const QString &text);

} // namespace ketora
