// Lays out the four tile pages by theme and names every cell, so that the sheets and the manual's index agree.
#pragma once

#include "core/sheetfiles.h"
#include "pixelcanvas.h"

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

class TilePages
{
public:
    static constexpr int cell = 32;
    static constexpr int columns = 6;
    static constexpr int rows = 20;
    static constexpr int pageCount = SheetFiles::TilePages;

    struct Tile
    {
        int column;
        int row;
        QString name;
        std::function<void(PixelCanvas &)> draw;
    };
    // Related tiles, beginning at the left of a row of their own.
    struct Section
    {
        QString title;
        int firstRow;
    };
    struct Page
    {
        QString title;
        std::vector<Section> sections;
        std::vector<Tile> tiles;
    };

    static Page layout(int index);
    static QImage page(int index);
};
