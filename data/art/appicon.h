// Draws the program icon: a little guide map on a sheet with the red cell cursor.
#pragma once

#include <QImage>

class AppIcon
{
public:
    // 64 x 64 pixel art scaled by whole pixels, so it stays crisp at 256.
    static QImage large();
    // The large icon reduced to 48 pixels for toolbars and window lists.
    static QImage small();

private:
    static QImage base();
};
