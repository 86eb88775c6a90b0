#pragma once

#include <QPoint>
#include <QSize>

namespace ketora {

// Where a working window opens: centred across the screen and raised a little, leaving room
// for the frame's caption, menus and toolbar above it. In twips (15 to a pixel):
//   left = (screen width - (window width - 50)) / 2, at least 0;
//   top  = (screen height - (window height + 1500)) / 2, or 0 when
//          top + 570 + window height + 1500 exceeds the screen height.
// Sizes and the result are in pixels.
inline constexpr int twipsPerPixel = 15;

QPoint centredWindowPosition(QSize screen, QSize window);

} // namespace ketora
