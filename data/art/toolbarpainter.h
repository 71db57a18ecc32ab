// Draws the 48 x 48 toolbar button pictures as one strip.
#pragma once

#include <QImage>

class ToolbarPainter
{
public:
    static constexpr int size = 48;
    static constexpr int slotCount = 16;

    // Slot k shows button k for k < 14; slots 14 and 15 show the close buttons 20 and 21.
    static QImage strip();
};
