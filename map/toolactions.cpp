// What a picked tool cell does to the cursor cell: stamps, signs, fill tiles, pictures and text.
#include "map/toolactions.h"

#include "app/numberrules.h"
#include "app/prompter.h"
#include "app/uistyle.h"
#include "map/filltiledialog.h"
#include "map/mapcanvas.h"
#include "map/picturefile.h"
#include "map/textfont.h"

#include <QFontMetrics>
#include <algorithm>

namespace {

constexpr int Cell = MapCanvas::Cell;
// The working copy is larger than a cell, so a smaller cell image reads as
// white beyond its edges rather than as garbage.
constexpr QSize ScratchSize(48, 48);

} // namespace

// m_modalShow defaults to running the dialog modally, and pasteFillTile reaches the dialog only
// through it.
ToolActions::ToolActions(MapCanvas &canvas, Prompter &prompter, FillTileDialog &fillDialog,
                         const TextFont &textFont, QString caption)
    : m_canvas(canvas)
    , m_prompter(prompter)
    , m_fillDialog(fillDialog)
    , m_textFont(textFont)
    , m_caption(std::move(caption))
    , m_modalShow([](FillTileDialog &dialog) { dialog.exec(); })
{
}

void ToolActions::applyTool(int index, const QImage &cell)
{
    // Three indices have actions of their own. Every other tool cell is stamped, and the
    // road-number tools then prompt for text that is printed over the stamp.
    switch (index) {
    case DecoratedTextTool:
        drawDecoratedText();
        break;
    case PictureTool:
        importPictureToCell();
        break;
    case FillTileTool:
        pasteFillTile();
        break;
    default:
        stampColourKeyed(cell);
        if (std::ranges::find(RoadNumberTools, index) != std::end(RoadNumberTools))
            drawRoadNumber();
        break;
    }
}

void ToolActions::stampColourKeyed(const QImage &cell)
{
    m_canvas.takeUndoSnapshot();
    Picture scratch(ScratchSize);
    scratch.paintPicture(cell, QPoint(0, 0));
    Picture &canvas = m_canvas.picture();
    const QPoint at = m_canvas.cursorPosition();
    // The cell's top-left pixel is the key colour: every pixel of that colour leaves the map as it
    // was, so the cell acts as a cut-out.
    const Bgr key = scratch.pixel(0, 0);
    for (int x = 0; x < Cell; ++x) {
        for (int y = 0; y < Cell; ++y) {
            const Bgr c = scratch.pixel(x, y);
            if (c != key)
                canvas.setPixel(at.x() + x, at.y() + y, c);
        }
    }
    m_canvas.refresh();
}

void ToolActions::drawRoadNumber()
{
    const QString text = m_prompter.input(QStringLiteral("道路番号"), m_caption);
    // There is no snapshot of its own here; the stamp's snapshot covers both, so one undo removes
    // the stamp and the number together.
    printOutlined(text, roadNumberPointSize(text), RoadNumberExtraX);
}

void ToolActions::drawDecoratedText()
{
    const QString text = m_prompter.input(QStringLiteral("文字入力"), QStringLiteral("文字"));
    // Taken even for an empty text, so Undo after a cancelled input goes back
    // to this moment, not to an older edit.
    m_canvas.takeUndoSnapshot();
    printOutlined(text, DecoratedTextPointSize, DecoratedTextExtraX);
}

void ToolActions::printOutlined(const QString &text, int points, int extraX)
{
    const QFont font = textFont(m_textFont.family(), points);
    const QPoint origin = textOrigin(m_canvas.cursorPosition(), measure(text, font), extraX);
    Picture &canvas = m_canvas.picture();
    canvas.setFont(font);
    canvas.setForeground(Picture::Black);
    // Black text at all nine offsets within one pixel, then white text at the origin, leaves a
    // one-pixel black outline.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            canvas.setTextPosition(origin + QPoint(dx, dy));
            canvas.printText(text);
        }
    }
    canvas.setTextPosition(origin);
    canvas.setForeground(Picture::White);
    canvas.printText(text);
    m_canvas.refresh();
}

void ToolActions::importPictureToCell()
{
    const QString path = m_prompter.openFile(QString(), pictureFilter());
    if (path.isEmpty())
        return;
    const std::optional<QImage> picture = PictureFile::load(path);
    // A file that fails to load ends the action silently, with no snapshot taken.
    if (!picture)
        return;
    const QPoint at = m_canvas.cursorPosition();
    // For a picture wider or taller than a cell, Yes stretches it over the cursor cell, No paints
    // it at natural size from the cell's corner, and any other answer does nothing.
    if (picture->width() > Cell || picture->height() > Cell) {
        Prompter::Message question;
        question.text = QStringLiteral("画像サイズを縮小・拡大してマスに合わせて読み込みますか？");
        question.title = QStringLiteral("画像読込");
        question.buttons = Prompter::Buttons::YesNoCancel;
        question.icon = Prompter::Icon::Warning;
        switch (m_prompter.message(question)) {
        case Prompter::Yes:
            m_canvas.takeUndoSnapshot();
            m_canvas.picture().paintPicture(*picture, QRect(at, QSize(Cell, Cell)));
            m_canvas.refresh();
            return;
        case Prompter::No:
            break;
        default:
            return;
        }
    }
    // Snapshots are taken only on the paths that paint, so a declined import leaves the previous
    // undo in place.
    m_canvas.takeUndoSnapshot();
    m_canvas.picture().paintPicture(*picture, at);
    m_canvas.refresh();
}

void ToolActions::pasteFillTile()
{
    m_modalShow(m_fillDialog);
    // Only a dialog that ended with the text True hands over a tile.
    if (m_fillDialog.endedWith() != QLatin1String("True"))
        return;
    m_canvas.takeUndoSnapshot();
    m_canvas.paintAtCursor(m_fillDialog.handedOver());
}

int ToolActions::roadNumberPointSize(const QString &text)
{
    // Shorter texts get the larger size: two characters give 10 points, and three give 8.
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
    // The width is the advance of the whole string, and the height is the font's line height.
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

QPoint ToolActions::textOrigin(QPoint cell, QSize textSize, int extraX)
{
    // The text is centred in the cell, shifted right by extraX, raised 2 pixels, then rounded half
    // to even: with extraX 0 and the cell at 0, a text Cell - 5 wide and high gives an x offset of
    // 2.5, rounded to 2, and a y offset of 0.5, rounded to 0.
    const double x = cell.x() + (Cell - textSize.width()) / 2.0 + extraX;
    const double y = cell.y() + (Cell - textSize.height()) / 2.0 - 2;
    return QPoint(int(NumberRules::roundHalfEven(x)), int(NumberRules::roundHalfEven(y)));
}

QString ToolActions::pictureFilter()
{
    // PictureFile::load decides by content, so this filter only narrows what the dialog lists;
    // cursor files load too but are not listed.
    return QStringLiteral("ピクチャ (*.bmp *.jpg *.gif *.ico)");
}
