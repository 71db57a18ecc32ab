// Draws the program icon: a little guide map on a sheet with the red cell cursor.
#pragma once

#include <QImage>

class AppIcon
{
public:
    // The 64 x 64 pixel art at a size of the icon theme's: whole multiples
    // of it stay crisp; smaller sizes are smooth reductions of the largest.
    static QImage ofSize(int pixels);

private:
    static QImage base();
};
