// Where the fill-tile tool gets its tile: the user makes one, or makes none.
#pragma once

#include <QImage>
#include <optional>

class FillTileSource
{
public:
    virtual ~FillTileSource() = default;
    // A 32 x 32 tile, or nothing when the user cancelled.
    virtual std::optional<QImage> chooseFillTile() = 0;
};
