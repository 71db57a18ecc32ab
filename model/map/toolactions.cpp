// What a picked tool cell does to the cursor cell: stamps, signs, fill tiles, pictures and text.
#include "model/map/toolactions.h"

#include "core/numberrules.h"
#include "core/prompter.h"
#include "core/uistyle.h"
#include "model/map/filltilesource.h"
#include "model/map/mapdocument.h"
#include "model/map/picturefile.h"
#include "model/map/textfont.h"

#include <QFontMetrics>

namespace {

constexpr int Cell = MapDocument::Cell;

} // namespace

ToolActions::ToolActions(Prompter &prompter, FillTileSource &fillTiles, const TextFont &textFont,
                         QString caption)
    : m_prompter(prompter)
    , m_fillTiles(fillTiles)
    , m_textFont(textFont)
    , m_caption(std::move(caption))
{
}

EditAction ToolActions::editAction(int index)
{
    switch (ToolCell(index)) {
    case ToolCell::DecoratedText: return EditAction::DecoratedText;
    case ToolCell::PictureFile: return EditAction::PictureToCell;
    case ToolCell::FillTile: return EditAction::FillTile;
    case ToolCell::RoadNumber:
    case ToolCell::RoadNumberWide: return EditAction::RoadNumber;
    default: return EditAction::StampToolCell;
    }
}

void ToolActions::applyTool(int index, const QImage &cell, EditUnit &unit)
{
    switch (ToolCell(index)) {
    case ToolCell::DecoratedText:
        drawDecoratedText(unit);
        break;
    case ToolCell::PictureFile:
        importPictureToCell(unit);
        break;
    case ToolCell::FillTile:
        pasteFillTile(unit);
        break;
    case ToolCell::RoadNumber:
    case ToolCell::RoadNumberWide:
        unit.stampKeyed(cell);
        drawRoadNumber(unit);
        break;
    default:
        unit.stampKeyed(cell);
        break;
    }
}

void ToolActions::drawRoadNumber(EditUnit &unit)
{
    const QString text = m_prompter.input(QStringLiteral("道路番号"), m_caption);
    printOutlined(unit, text, roadNumberPointSize(text), RoadNumberExtraX);
}

void ToolActions::drawDecoratedText(EditUnit &unit)
{
    const QString text = m_prompter.input(QStringLiteral("文字入力"), QStringLiteral("文字"));
    printOutlined(unit, text, DecoratedTextPointSize, DecoratedTextExtraX);
}

void ToolActions::printOutlined(EditUnit &unit, const QString &text, int points, int extraX)
{
    const QFont font = textFont(m_textFont.family(), points);
    const QPoint origin = textOrigin(unit.document().cursorPosition(), measure(text, font), extraX);
    unit.printOutlined(text, font, origin);
}

void ToolActions::importPictureToCell(EditUnit &unit)
{
    const QString path = m_prompter.openFile(QString(), pictureFilter());
    if (path.isEmpty())
        return;
    // The size comes from the header; the pixels are decoded once the answer
    // says which of them are used.
    const Expected<PictureFile> file = PictureFile::open(path);
    if (!file)
        return;
    bool fitToCell = false;
    if (file->size().width() > Cell || file->size().height() > Cell) {
        switch (m_prompter.askYesNoCancel(
            QStringLiteral("画像サイズを縮小・拡大してマスに合わせて読み込みますか？"),
            QStringLiteral("画像読込"))) {
        case Prompter::Yes:
            fitToCell = true;
            break;
        case Prompter::No:
            break;
        default:
            return;
        }
    }
    const Expected<QImage> picture =
        file->read(fitToCell ? PictureFile::Use::Cell : PictureFile::Use::Shown);
    if (!picture)
        return;
    unit.pastePicture(*picture, fitToCell);
}

void ToolActions::pasteFillTile(EditUnit &unit)
{
    const std::optional<QImage> tile = m_fillTiles.chooseFillTile();
    if (!tile)
        return;
    unit.stamp(*tile);
}

int ToolActions::roadNumberPointSize(const QString &text)
{
    return text.size() < 3 ? 10 : 8;
}

QFont ToolActions::textFont(const QString &family, int points)
{
    QFont font(family);
    font.setPixelSize(UiStyle::pixelSize(points));
    font.setBold(true);
    return font;
}

QSize ToolActions::measure(const QString &text, const QFont &font)
{
    const QFontMetrics metrics(font);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

QPoint ToolActions::textOrigin(QPoint cell, QSize textSize, int extraX)
{
    const double x = cell.x() + (Cell - textSize.width()) / 2.0 + extraX;
    const double y = cell.y() + (Cell - textSize.height()) / 2.0 - 2;
    return QPoint(int(NumberRules::roundHalfEven(x)), int(NumberRules::roundHalfEven(y)));
}

QString ToolActions::pictureFilter()
{
    return QStringLiteral("ピクチャ (*.bmp *.jpg *.gif *.ico)");
}
