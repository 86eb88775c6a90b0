#include "shell/WindowPlacement.h"

#include <algorithm>

namespace ketora {

QPoint centredWindowPosition(QSize screen, QSize window)
{
    // Worked in twips so the rule's constants stand as they are.
    const int screenWidth = screen.width() * twipsPerPixel;
    const int screenHeight = screen.height() * twipsPerPixel;
    const int width = window.width() * twipsPerPixel;
    const int height = window.height() * twipsPerPixel;
    const int left = std::max(0, (screenWidth - (width - 50)) / 2);
    int top = (screenHeight - (height + 1500)) / 2;
    if (top + 570 + height + 1500 > screenHeight)
        top = 0;
    return QPoint(left / twipsPerPixel, std::max(0, top) / twipsPerPixel);
}

} // namespace ketora
