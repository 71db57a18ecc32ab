// The numbers and names the program's parts share: toolbar commands, tool cells, cursor steps, highlight holders and window captions.
#pragma once

#include <QString>

// Toolbar and panel buttons, numbered as the companions and the toolbar
// picture strip know them.
enum class Command {
    Settings = 0,
    Manual = 1,
    HomePage = 2,
    Copy = 3,
    Print = 4,
    CompanionPrint = 5,
    DecoratedTextCompanion = 6,
    Undo = 7,
    Preview = 8,
    Save = 9,
    Open = 10,
    New = 11,
    PaintExport = 12,
    IconCompanion = 13,
    CloseFilePanel = 20,
    CloseSettings = 21,
};

// Cells of the tool sheet by their index, row x 6 + column.
enum class ToolCell {
    RoadNumber = 11,
    RoadNumberWide = 17,
    FillTile = 45,
    PictureFile = 46,
    DecoratedText = 47,
};

enum class CursorStep { Left, Up, Right, Down };

// Which surface shows the yellow hover highlight.
enum class HighlightHolder { Toolbar = 0, SettingsPanel = 1, FilePanel = 2 };

// The captions the programs of the series find each other's windows by.
class Captions
{
public:
    static QString program() { return QStringLiteral("♪ソモラ[Tovaki♪ラピコ]"); }
    static QString imageCompanion() { return QStringLiteral("♪ケルノ[Tovaki♪ラピコ]"); }
};
