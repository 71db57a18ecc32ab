// The icon reuses the tile conventions (yellow roads, striped rail, blue river) so it looks like the maps it makes.
#include "appicon.h"
#include "palette.h"
#include "pixelcanvas.h"

namespace {

void miniMap(PixelCanvas &c)
{
    c.fill(Palette::white);
    // Faint cell grid: the editor works cell by cell.
    for (int k = 0; k < 64; k += 8) {
        c.fillRect(k, 0, 1, 64, qRgb(214, 230, 246));
        c.fillRect(0, k, 64, 1, qRgb(214, 230, 246));
    }
    // River sweeping across the lower right.
    c.ring(64, 64, 22, 8, Palette::waterEdge);
    c.ring(64, 64, 21, 6, Palette::waterFill);
    // Crossroads of two main roads.
    c.fillRect(0, 24, 64, 9, Palette::mainRoadEdge);
    c.fillRect(17, 0, 9, 64, Palette::mainRoadEdge);
    c.fillRect(0, 25, 64, 7, Palette::mainRoadFill);
    c.fillRect(18, 0, 7, 64, Palette::mainRoadFill);
    // Main-line railway with its black and white blocks.
    c.fillRect(0, 46, 64, 6, Palette::black);
    for (int x = 2; x < 64; x += 8)
        c.fillRect(x, 47, 4, 4, Palette::white);
    // The red cell cursor framing a post office mark, as when a tile has just been placed.
    c.fillRect(34, 4, 22, 18, Palette::white);
    c.ring(45, 13, 7.5, 1.7, Palette::black);
    c.fillRect(41, 9, 8, 1, Palette::black);
    c.fillRect(41, 11, 8, 1, Palette::black);
    c.fillRect(44, 12, 2, 5, Palette::black);
    c.frame(34, 2, 22, 22, Palette::red, 2);
}

} // namespace

QImage AppIcon::base()
{
    QImage map(64, 64, QImage::Format_RGB32);
    PixelCanvas m(map, 0, 0, 64, 64);
    miniMap(m);

    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    PixelCanvas c(image, 0, 0, 64, 64);
    c.roundedRect(1, 1, 62, 62, 10, qRgb(40, 110, 70));
    // The key colour marks the sheet's inside, which then takes the map's pixels.
    c.roundedRect(4, 4, 56, 56, 7, Palette::key);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (c.get(x, y) == Palette::key)
                c.set(x, y, map.pixel(x, y));
    return image;
}

QImage AppIcon::ofSize(int pixels)
{
    const int art = 64;
    if (pixels % art == 0)
        return base().scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return ofSize(4 * art).scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
