// What a picked tool cell does to the cursor cell: stamps, signs, fill tiles, pictures and text.
#pragma once

#include "core/ids.h"
#include "model/map/editaction.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

class EditUnit;
class FillTileSource;
class Prompter;
class TextFont;

class ToolActions
{
public:
    // The text tools print in textFont's family as it is when they print;
    // caption is the main window's, the road-number prompt's title.
    ToolActions(Prompter &prompter, FillTileSource &fillTiles, const TextFont &textFont,
                QString caption);

    // index = tool row x 6 + column. The unit of undo the tool's action runs in.
    static EditAction editAction(int index);
    // cell = the picked 32 x 32 tool cell; unit = the one opened for editAction(index).
    void applyTool(int index, const QImage &cell, EditUnit &unit);

    static int roadNumberPointSize(const QString &text);
    static constexpr int DecoratedTextPointSize = 10;
    // Bold, in the given family, at a point size held as pixels at 96 dpi.
    static QFont textFont(const QString &family, int points);
    // Width and height of the text as a label that sizes itself to it has.
    static QSize measure(const QString &text, const QFont &font);
    // Top-left of the text centred in the cell, 2 pixels high, shifted right by extraX;
    // halves go to the even neighbour.
    static QPoint textOrigin(QPoint cell, QSize textSize, int extraX);
    static constexpr int RoadNumberExtraX = 0;
    static constexpr int DecoratedTextExtraX = 2;

    static QString pictureFilter();

private:
    void drawRoadNumber(EditUnit &unit);
    void drawDecoratedText(EditUnit &unit);
    void importPictureToCell(EditUnit &unit);
    void pasteFillTile(EditUnit &unit);
    void printOutlined(EditUnit &unit, const QString &text, int points, int extraX);

    Prompter &m_prompter;
    FillTileSource &m_fillTiles;
    const TextFont &m_textFont;
    QString m_caption;
};
