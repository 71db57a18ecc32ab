// Draws the 48 x 48 toolbar button pictures as one strip.
#pragma once

#include "core/commandtable.h"

#include <QImage>

class ToolbarPainter
{
public:
    static constexpr int size = CommandTable::ButtonSize;

    // Each button's picture in the slot the command table gives it.
    static QImage strip();
};
