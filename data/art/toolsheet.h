// Draws the tool sheet: colour-keyed overlays (arrows, pins, marks, road-number signs) and three tool buttons.
#pragma once

#include <QImage>

class ToolSheet
{
public:
    static constexpr int cell = 32;
    static constexpr int columns = 6;
    static constexpr int rows = 8;

    static QImage sheet();
};
