// The numbers and names the program's parts share: toolbar commands (from their table), tool cells, cursor steps and window captions.
#pragma once

#include "core/commandtable.h"

#include <QString>

// Cells of the tool sheet by their index, row x 6 + column.
enum class ToolCell {
    RoadNumber = 11,
    RoadNumberWide = 17,
    FillTile = 45,
    PictureFile = 46,
    DecoratedText = 47,
};

enum class CursorStep { Left, Up, Right, Down };

// The captions the programs of the series find each other's windows by.
class Captions
{
public:
    static QString program() { return QStringLiteral("♪ソモラ[Tovaki♪ラピコ]"); }
    static QString imageCompanion() { return QStringLiteral("♪ケルノ[Tovaki♪ラピコ]"); }
};
