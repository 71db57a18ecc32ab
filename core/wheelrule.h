// Which scroll bar a wheel turn moves, and by how much.
#pragma once

#include <QPoint>

class WheelRule
{
public:
    enum class Bar { Palette, CanvasVertical, CanvasHorizontal };
    static constexpr int Step = 5;

    // The pointer is measured from the window's outer top-left corner, frame
    // and title bar included, and compared with the viewport's client-side
    // left edge as it stands: the mismatch is part of how the wheel feels.
    static Bar choose(QPoint windowRelative, int viewportLeft, int outerHeight);
    // A fixed step against the turn's direction, kept within 0..maximum.
    static int nextValue(int current, int delta, int maximum);
};
