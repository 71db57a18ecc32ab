// Lays out the four tile pages: roads, railways, rivers, map symbols and their variants.
#pragma once

#include "core/ids.h"

#include <QImage>

class TilePages
{
public:
    static constexpr int cell = 32;
    static constexpr int columns = 6;
    static constexpr int rows = 16;
    static constexpr int pageCount = SheetFiles::TilePages;

    static QImage page(int index);
};
