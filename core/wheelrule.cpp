// Which scroll bar a wheel turn moves, and by how much.
#include "core/wheelrule.h"

#include <algorithm>

WheelRule::Bar WheelRule::choose(QPoint windowRelative, int viewportLeft, int outerHeight)
{
    if (windowRelative.x() < viewportLeft)
        return Bar::Palette;
    if (windowRelative.y() < 0.8 * outerHeight)
        return Bar::CanvasVertical;
    return Bar::CanvasHorizontal;
}

int WheelRule::nextValue(int current, int delta, int maximum)
{
    int value = current;
    if (delta > 0)
        value -= Step;
    else if (delta < 0)
        value += Step;
    return std::clamp(value, 0, std::max(maximum, 0));
}
