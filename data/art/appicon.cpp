// The icon reuses the tile conventions (yellow roads, striped rail, blue river) so it looks like the maps it makes.
#include "appicon.h"
#include "palette.h"
#include "pixelcanvas.h"
#include "track.h"
#include "trackpainter.h"

namespace {

QImage miniMap()
{
    QImage map(64, 64, QImage::Format_RGB32);
    map.fill(Palette::white);
    PixelCanvas nw(map, -4, 0, 32, 32);
    TrackPainter::band(nw, Track::arms(Track::East | Track::South | Track::West, 5), Palette::mainRoadFill,
                       Palette::mainRoadEdge);
    PixelCanvas ne(map, 28, 0, 32, 32);
    TrackPainter::band(ne, Track::arms(Track::East | Track::West, 5), Palette::mainRoadFill, Palette::mainRoadEdge);
    PixelCanvas sw(map, -4, 32, 32, 32);
    TrackPainter::band(sw, Track::arms(Track::North | Track::South, 5), Palette::mainRoadFill, Palette::mainRoadEdge);
    PixelCanvas se(map, 28, 32, 32, 32);
    TrackPainter::band(se, Track::curve(Track::West, Track::South, 7), Palette::waterFill, Palette::waterEdge);
    PixelCanvas rail(map, 28, 24, 36, 32);
    TrackPainter::mainLine(rail, Track::arms(Track::East | Track::West, 3));

    // The red cell cursor framing a post office mark, as when a tile has just been placed.
    PixelCanvas c(map, 0, 0, 64, 64);
    c.fillRect(30, 34, 22, 22, Palette::white);
    c.ring(41, 45, 8, 1.7, Palette::black);
    c.fillRect(37, 40, 8, 1, Palette::black);
    c.fillRect(37, 42, 8, 1, Palette::black);
    c.fillRect(40, 43, 2, 6, Palette::black);
    c.frame(29, 33, 24, 24, Palette::red, 2);
    return map;
}

} // namespace

QImage AppIcon::base()
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    PixelCanvas c(image, 0, 0, 64, 64);
    c.roundedRect(2, 2, 60, 60, 9, qRgb(40, 110, 70));
    // The key colour marks the sheet's inside, which then takes the map's pixels.
    c.roundedRect(4, 4, 56, 56, 7, Palette::key);
    const QImage map = miniMap();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (c.get(x, y) == Palette::key)
                c.set(x, y, map.pixel(x, y));
    return image;
}

QImage AppIcon::large()
{
    return base().scaled(256, 256, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage AppIcon::small()
{
    return large().scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
