// The palette's state without a widget: the sheets and their pages, the selected tile, the marker and the two 32 x 32 buffers.
#include "model/map/tileselection.h"

#include "core/numberrules.h"
#include "core/regularfile.h"
#include "core/sheetfiles.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// More than the longest BMP header, the file's and the bitmap's together.
constexpr qint64 HeaderBytes = 256;

} // namespace

TileSelection::TileSelection(QObject *parent)
    : QObject(parent)
    , m_tileBuffer(QSize(Cell, Cell), BufferBackground)
    , m_toolBuffer(QSize(Cell, Cell), BufferBackground)
{
}

int TileSelection::cellAt(int pixel)
{
    return int(NumberRules::roundHalfEven(double(pixel) / Cell - 0.5));
}

void TileSelection::loadSheets(const QString &programFolder)
{
    const QRect before = tileSheetRect().united(toolSheetRect());
    m_programFolder = programFolder;
    m_page = 0;
    readSheet(m_tileSheet, SheetFiles::tilePage(0), EmptyTileSheet);
    m_pageSize = m_tileSheet.size();
    readSheet(m_toolSheet, SheetFiles::toolSheet(), EmptyToolSheet);
    m_toolSheetTop = m_tileSheet.size().height();
    // The other pages are loaded when the page button reaches them; checking
    // their headers now lets one message name every file that is missing.
    for (int page = 1; page < Pages; ++page)
        checkSheet(SheetFiles::tilePage(page));
    emit changed(before.united(tileSheetRect()).united(toolSheetRect()));
}

void TileSelection::readSheet(SheetPicture &sheet, const QString &fileName, QSize emptySize)
{
    const QString path = m_programFolder + u'/' + fileName;
    if (RegularFile::exists(path)) {
        if (sheet.open(path))
            return;
        noteProblem(m_unreadable, fileName);
    } else {
        noteProblem(m_missing, fileName);
    }
    // Blank white cells: stamping from them clears a cell rather than
    // painting the sheet's background colour into the map.
    sheet.setBlank(emptySize);
}

const QImage &TileSelection::tileSheet(const QRect &stripArea) const
{
    return m_tileSheet.image(stripArea.top(), stripArea.bottom() + 1);
}

const QImage &TileSelection::toolSheet(const QRect &stripArea) const
{
    return m_toolSheet.image(stripArea.top() - m_toolSheetTop,
                             stripArea.bottom() + 1 - m_toolSheetTop);
}

void TileSelection::checkSheet(const QString &fileName)
{
    const QString path = m_programFolder + u'/' + fileName;
    if (!RegularFile::exists(path)) {
        noteProblem(m_missing, fileName);
        return;
    }
    // The header is all the check needs, read without waiting on whatever
    // may have taken the file's place since.
    RegularFile file(path);
    const Expected<QByteArray> header = file.read(HeaderBytes);
    QBuffer buffer;
    if (header)
        buffer.setData(*header);
    buffer.open(QIODevice::ReadOnly);
    // The sheets are BMPs. A reader left to guess would load every image
    // format plugin to ask each of them, which costs the start-up more than
    // reading the first page.
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead())
        noteProblem(m_unreadable, fileName);
}

void TileSelection::noteProblem(QStringList &list, const QString &fileName)
{
    if (m_told.contains(fileName))
        return;
    m_told.insert(fileName);
    list.append(fileName);
}

void TileSelection::notePictureProblem(const QString &fileName, Problem problem)
{
    noteProblem(problem == Problem::Missing ? m_missing : m_unreadable, fileName);
}

QString TileSelection::takeSheetProblems()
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

void TileSelection::pickTile(QPoint cell)
{
    m_selectedTile = cell;
    const QRect tile(m_selectedTile * Cell, QSize(Cell, Cell));
    m_tileBuffer.paintPicture(tileSheet(tile), QRect(0, 0, Cell, Cell), tile);
}

// Only whole cells are reached: a partial last column or row lies beyond the
// limit, compared as a fraction.
QPoint TileSelection::nextTile() const
{
    int column = m_selectedTile.x() + 1;
    int row = m_selectedTile.y();
    if (column > double(m_tileSheet.size().width()) / Cell - 1) {
        column = 0;
        row = row + 1;
        if (row > double(m_tileSheet.size().height()) / Cell - 1)
            row = 0;
    }
    return QPoint(column, row);
}

// Stepping back past the start rounds the last index, a half to the even
// neighbour, so on a sheet that ends in a partial cell it can land on that
// cell, which stepping forward never reaches.
QPoint TileSelection::previousTile() const
{
    int column = m_selectedTile.x() - 1;
    int row = m_selectedTile.y();
    if (column < 0) {
        column = int(NumberRules::roundHalfEven(double(m_tileSheet.size().width()) / Cell - 1));
        row = row - 1;
        if (row < 0)
            row = int(NumberRules::roundHalfEven(double(m_tileSheet.size().height()) / Cell - 1));
    }
    return QPoint(column, row);
}

void TileSelection::markSelected()
{
    const QRect old = markerRect();
    m_marker = m_selectedTile;
    if (markerRect() == old)
        return;
    emit changed(old);
    emit changed(markerRect());
}

void TileSelection::nextPage()
{
    const QRect before = tileSheetRect();
    m_page = m_page + 1 > Pages - 1 ? 0 : m_page + 1;
    readSheet(m_tileSheet, SheetFiles::tilePage(m_page), m_pageSize);
    emit changed(before.united(tileSheetRect()));
}

int TileSelection::pickTool(QPoint cell)
{
    const QRect tool(cell * Cell, QSize(Cell, Cell));
    m_toolBuffer.paintPicture(toolSheet(tool.translated(0, m_toolSheetTop)), QRect(0, 0, Cell, Cell),
                              tool);
    return cell.y() * ToolsPerRow + cell.x();
}
