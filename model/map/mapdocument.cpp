// The map being edited: its picture, its size in cells, the cursor cell and the one-level undo.
#include "model/map/mapdocument.h"

namespace {

// The working copy of a tool cell is larger than a cell, so a smaller cell
// image reads as white beyond its edges rather than as garbage.
constexpr QSize KeyedScratchSize(48, 48);

} // namespace

MapDocument::MapDocument(QObject *parent)
    : QObject(parent)
    , m_picture(QSize(0, 0), Colour::White, Picture::Sizing::FollowsPicture)
{
}

void MapDocument::setCursor(QPoint position)
{
    if (position == m_cursor)
        return;
    const QPoint from = m_cursor;
    m_cursor = position;
    emit cursorMoved(from, m_cursor);
}

void MapDocument::moveCursor(CursorStep step)
{
    QPoint next = m_cursor;
    switch (step) {
    case CursorStep::Left:
        if (m_cursor.x() - Cell >= 0)
            next.rx() -= Cell;
        break;
    case CursorStep::Up:
        if (m_cursor.y() - Cell >= 0)
            next.ry() -= Cell;
        break;
    case CursorStep::Right:
        if (m_picture.width() > m_cursor.x() + Cell)
            next.rx() += Cell;
        break;
    case CursorStep::Down:
        if (m_picture.height() > m_cursor.y() + Cell)
            next.ry() += Cell;
        break;
    }
    setCursor(next);
}

void MapDocument::moveCursorToPoint(QPoint pixel)
{
    // Off the map the cursor would vanish, and every edit after it would take
    // an undo snapshot and draw nothing.
    if (!QRect(QPoint(0, 0), m_picture.size()).contains(pixel))
        return;
    setCursor(QPoint(pixel.x() / Cell * Cell, pixel.y() / Cell * Cell));
}

void MapDocument::resize(QSize cells)
{
    m_cells = cells;
    m_picture.resize(cells * Cell);
    announceChanges();
    setCursor(QPoint(0, 0));
    emit resized(m_cells);
}

EditUnit MapDocument::beginEdit(EditAction action)
{
    return EditUnit(*this, action);
}

void MapDocument::takeUndoSnapshot()
{
    m_undo = m_picture.image();
}

void MapDocument::undo()
{
    if (!m_undo)
        return;
    m_picture.assignPicture(*m_undo);
    announceChanges();
}

void MapDocument::stamp(const QImage &tile)
{
    m_picture.paintPicture(tile, m_cursor);
    announceChanges();
}

void MapDocument::stampKeyed(const QImage &cell)
{
    Picture scratch(KeyedScratchSize);
    scratch.paintPicture(cell, QPoint(0, 0));
    const Bgr key = scratch.pixel(0, 0);
    for (int x = 0; x < Cell; ++x) {
        for (int y = 0; y < Cell; ++y) {
            const Bgr c = scratch.pixel(x, y);
            if (c != key)
                m_picture.setPixel(m_cursor.x() + x, m_cursor.y() + y, c);
        }
    }
    announceChanges();
}

void MapDocument::clearCell()
{
    m_picture.fillBox(m_cursor, m_cursor + QPoint(Cell - 1, Cell - 1), Colour::White);
    announceChanges();
}

void MapDocument::pastePicture(const QImage &picture, bool fitToCell)
{
    if (fitToCell)
        m_picture.paintPicture(picture, QRect(m_cursor, QSize(Cell, Cell)));
    else
        m_picture.paintPicture(picture, m_cursor);
    announceChanges();
}

void MapDocument::printOutlined(const QString &text, const QFont &font, QPoint origin)
{
    m_picture.setFont(font);
    m_picture.setForeground(Colour::Black);
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            m_picture.setTextPosition(origin + QPoint(dx, dy));
            m_picture.printText(text);
        }
    }
    m_picture.setTextPosition(origin);
    m_picture.setForeground(Colour::White);
    m_picture.printText(text);
    announceChanges();
}

void MapDocument::clearAll()
{
    m_picture.clear();
    m_picture.fillBox(QPoint(0, 0), QPoint(m_picture.width(), m_picture.height()), Colour::White);
    announceChanges();
}

void MapDocument::open(const QImage &picture)
{
    // A picture larger than the largest map shows only its top-left; only
    // that part can ever be seen, so only that part is kept.
    const QSize largest = SizeRule::largestCells() * Cell;
    if (picture.width() > largest.width() || picture.height() > largest.height())
        m_picture.assignPicture(picture.copy(QRect(QPoint(0, 0), picture.size().boundedTo(largest))));
    else
        m_picture.assignPicture(picture);
    announceChanges();
    resize(SizeRule::cellsForPicture(m_picture.size()));
}

void MapDocument::flattenToSize()
{
    m_picture.assignPicture(m_picture.image());
    m_picture.resize(m_cells * Cell);
    announceChanges();
}

void MapDocument::announceChanges()
{
    const QRect area = m_picture.takeChangedArea();
    if (!area.isEmpty())
        emit changed(area);
}
