// The palette strip: tile sheet pages with the selection marker, the tool sheet, and stamping tiles.
#include "map/tilepalette.h"

#include "core/numberrules.h"
#include "map/mapdocument.h"
#include "map/picturefile.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

TilePalette::TilePalette(MapDocument &document, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_tileSheet(QSize(0, 0), SheetBackground, Picture::Sizing::FollowsPicture)
    , m_toolSheet(QSize(0, 0), SheetBackground, Picture::Sizing::FollowsPicture)
    , m_tileBuffer(QSize(Cell, Cell), BufferBackground)
    , m_toolBuffer(QSize(Cell, Cell), BufferBackground)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moving over the palette leaves the toolbar's highlight alone, so the
    // moves must not reach the window behind it.
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
}

int TilePalette::pickIndex(int pixel)
{
    return int(NumberRules::roundHalfEven(double(pixel) / Cell - 0.5));
}

void TilePalette::loadSheets(const QString &programFolder)
{
    m_programFolder = programFolder;
    m_page = 0;
    m_tileSheet.assignPicture(readSheet(SheetFiles::tilePage(0), EmptyTileSheet));
    m_pageSize = m_tileSheet.size();
    m_toolSheet.assignPicture(readSheet(SheetFiles::toolSheet(), EmptyToolSheet));
    m_toolSheetTop = m_tileSheet.height();
    // The other pages are loaded when the page button reaches them; checking
    // their headers now lets one message name every file that is missing.
    for (int page = 1; page < Pages; ++page)
        checkSheet(SheetFiles::tilePage(page));
    update();
}

QImage TilePalette::readSheet(const QString &fileName, QSize emptySize)
{
    const QString path = m_programFolder + u'/' + fileName;
    if (QFileInfo::exists(path)) {
        if (const Expected<QImage> image = PictureFile::load(path))
            return *image;
        noteProblem(m_unreadable, fileName);
    } else {
        noteProblem(m_missing, fileName);
    }
    // Blank white cells: stamping from them clears a cell rather than
    // painting the sheet's background colour into the map.
    QImage empty(emptySize, QImage::Format_RGB32);
    empty.fill(Qt::white);
    return empty;
}

void TilePalette::checkSheet(const QString &fileName)
{
    const QString path = m_programFolder + u'/' + fileName;
    if (!QFileInfo::exists(path)) {
        noteProblem(m_missing, fileName);
        return;
    }
    // The sheets are BMPs. A reader left to guess would load every image
    // format plugin to ask each of them, which costs the start-up more than
    // reading the first page.
    QImageReader reader(path, "bmp");
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead())
        noteProblem(m_unreadable, fileName);
}

void TilePalette::noteProblem(QStringList &list, const QString &fileName)
{
    if (m_told.contains(fileName))
        return;
    m_told.insert(fileName);
    list.append(fileName);
}

void TilePalette::notePictureProblem(const QString &fileName, Problem problem)
{
    noteProblem(problem == Problem::Missing ? m_missing : m_unreadable, fileName);
}

QString TilePalette::takeSheetProblems()
{
    QStringList lines;
    if (!m_missing.isEmpty())
        lines << QStringLiteral("画像ファイルが見つかりません: ") + m_missing.join(QStringLiteral(", "));
    if (!m_unreadable.isEmpty())
        lines << QStringLiteral("画像ファイルを読み込めません: ") + m_unreadable.join(QStringLiteral(", "));
    m_missing.clear();
    m_unreadable.clear();
    return lines.join(u'\n');
}

void TilePalette::pickTile(int x, int y)
{
    m_selectedTile = QPoint(pickIndex(x), pickIndex(y));
    m_tileBuffer.paintPicture(m_tileSheet.image(), QRect(0, 0, Cell, Cell),
                              QRect(m_selectedTile * Cell, QSize(Cell, Cell)));
    stampSelectedTile();
}

void TilePalette::stampSelectedTile()
{
    const EditUnit unit = m_document.beginEdit(EditAction::StampTile);
    m_document.stamp(m_tileBuffer.image());
    const QRect old = markerRect();
    m_marker = m_selectedTile * Cell;
    if (markerRect() != old) {
        update(old);
        update(markerRect());
    }
}

void TilePalette::selectNextTile()
{
    int column = m_selectedTile.x() + 1;
    int row = m_selectedTile.y();
    if (column > double(m_tileSheet.width()) / Cell - 1) {
        column = 0;
        row = row + 1;
        if (row > double(m_tileSheet.height()) / Cell - 1)
            row = 0;
    }
    pickTile(column * Cell + 1, row * Cell + 1);
}

void TilePalette::selectPreviousTile()
{
    int column = m_selectedTile.x() - 1;
    int row = m_selectedTile.y();
    if (column < 0) {
        column = int(NumberRules::roundHalfEven(double(m_tileSheet.width()) / Cell - 1));
        row = row - 1;
        if (row < 0)
            row = int(NumberRules::roundHalfEven(double(m_tileSheet.height()) / Cell - 1));
    }
    pickTile(column * Cell + 1, row * Cell + 1);
}

void TilePalette::nextPage()
{
    m_page = m_page + 1 > Pages - 1 ? 0 : m_page + 1;
    m_tileSheet.assignPicture(readSheet(SheetFiles::tilePage(m_page), m_pageSize));
    update();
}

void TilePalette::pickToolCell(int x, int y)
{
    m_selectedTool = QPoint(pickIndex(x), pickIndex(y));
    m_toolBuffer.paintPicture(m_toolSheet.image(), QRect(0, 0, Cell, Cell),
                              QRect(m_selectedTool * Cell, QSize(Cell, Cell)));
    emit toolPicked(m_selectedTool.y() * ToolsPerRow + m_selectedTool.x(), m_toolBuffer.image());
}

void TilePalette::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(event->rect(), palette().color(QPalette::Base));

    const QRect tiles = tileSheetRect();
    p.drawImage(QPoint(0, 0), m_tileSheet.image());

    // The marker is drawn with the mask pen: each pixel under it keeps only
    // the bits of the marker's colour, so the tile shows through tinted.
    p.save();
    p.setClipRect(tiles);
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    const QRect m = markerRect();
    p.fillRect(m, QColor(Colour::toRgb(MarkerFill)));
    const QColor border(Colour::toRgb(MarkerBorder));
    p.fillRect(QRect(m.left(), m.top(), Cell, MarkerBorderWidth), border);
    p.fillRect(QRect(m.left(), m.bottom() - MarkerBorderWidth + 1, Cell, MarkerBorderWidth), border);
    p.fillRect(QRect(m.left(), m.top(), MarkerBorderWidth, Cell), border);
    p.fillRect(QRect(m.right() - MarkerBorderWidth + 1, m.top(), MarkerBorderWidth, Cell), border);
    p.restore();

    p.drawImage(toolSheetRect().topLeft(), m_toolSheet.image());
}

void TilePalette::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // The tool sheet lies in front where a taller page reaches under it.
    if (toolSheetRect().contains(at))
        pickToolCell(at.x(), at.y() - m_toolSheetTop);
    else if (tileSheetRect().contains(at))
        pickTile(at.x(), at.y());
    event->accept();
}

void TilePalette::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click picks nothing again: stamping twice
    // would leave the undo snapshot holding the first stamp.
    event->accept();
}

void TilePalette::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}
