// The pixel a pointer position falls in, at any scale of the screen.
#pragma once

#include <QPoint>
#include <QPointF>

class PixelPoint
{
public:
    // The whole parts of the coordinates. On a scaled screen a position
    // lies between pixels: at 200 %, the last physical pixel of a cell is
    // half a pixel short of the next cell, and rounding would pick that one.
    static QPoint of(QPointF position);
};
