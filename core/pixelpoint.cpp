// The pixel a pointer position falls in, at any scale of the screen.
#include "core/pixelpoint.h"

#include <QtMath>

QPoint PixelPoint::of(QPointF position)
{
    return {qFloor(position.x()), qFloor(position.y())};
}
