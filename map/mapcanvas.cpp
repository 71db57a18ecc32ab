// The map canvas: the map picture with its frame, the dotted grid and the red cell cursor.
#include "map/mapcanvas.h"

#include <QMouseEvent>
#include <algorithm>
#include <QPainter>

namespace {

// Three pixels on, three off, as the classic dotted pen draws.
bool dotOn(int i)
{
    // 0, 1 and 2 are drawn, 3 to 5 are left clear and 6 is drawn again; every strip starts at
    // pixel 0, so the dots line up across all grid lines.
    return (i / 3) % 2 == 0;
}

} // namespace

MapCanvas::MapCanvas(QWidget *parent)
    : QWidget(parent)
    , m_picture(QSize(0, 0), Picture::White, Picture::Sizing::FollowsPicture)
{
    // paintEvent honours this by painting the frame and the picture, which cover the whole widget
    // as long as refresh keeps it at picture size plus frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    m_picture.setFont(font);
}

void MapCanvas::refresh()
{
    const QSize outer = m_picture.size() + QSize(2 * Frame, 2 * Frame);
    // The changed area is taken before the size check, so a resize that repaints everything also
    // empties it, and those pixels are not repainted again on a later call.
    const QRect changed = m_picture.takeChangedArea();
    if (size() != outer) {
        resize(outer);
        update();
        return;
    }
    if (!changed.isEmpty())
        updateInner(changed);
}

void MapCanvas::setOuterSize(QSize outer)
{
    // A 642 x 482 widget asks for a 640 x 480 picture; refresh then fits the widget to whatever
    // size the picture actually took.
    m_picture.resize(outer - QSize(2 * Frame, 2 * Frame));
    refresh();
}

void MapCanvas::layGrid(QSize extent)
{
    // One dotted strip per direction, blitted once per line into the dirty
    // area: cheap to paint and a few kilobytes instead of a canvas-sized overlay.
    m_gridExtent = extent;
    const QRgb colour = Picture::toRgb(GridColour);
    // At least one pixel each way, so an empty extent still makes a valid image; paintEvent then
    // finds the grid area empty and draws no grid.
    m_verticalLine = QImage(1, std::max(extent.height(), 1), QImage::Format_ARGB32_Premultiplied);
    m_verticalLine.fill(Qt::transparent);
    for (int y = 0; y < extent.height(); ++y) {
        if (dotOn(y))
            m_verticalLine.setPixel(0, y, colour);
    }
    m_horizontalLine = QImage(std::max(extent.width(), 1), 1, QImage::Format_ARGB32_Premultiplied);
    m_horizontalLine.fill(Qt::transparent);
    for (int x = 0; x < extent.width(); ++x) {
        if (dotOn(x))
            m_horizontalLine.setPixel(x, 0, colour);
    }
    update();
}

void MapCanvas::setCursorLeft(int left)
{
    if (left == m_cursor.x())
        return;
    // The old cell is repainted before the move and the new one after it, so the border leaves one
    // cell and appears on the other.
    updateInner(cursorRect());
    m_cursor.setX(left);
    updateInner(cursorRect());
}

void MapCanvas::setCursorTop(int top)
{
    if (top == m_cursor.y())
        return;
    updateInner(cursorRect());
    m_cursor.setY(top);
    updateInner(cursorRect());
}

void MapCanvas::moveCursorByKey(int keyCode)
{
    switch (keyCode) {
    case 37:
        // 37 steps one cell left, and is refused when that would go below 0.
        if (m_cursor.x() - Cell >= 0)
            setCursorLeft(m_cursor.x() - Cell);
        break;
    case 38:
        if (m_cursor.y() - Cell >= 0)
            setCursorTop(m_cursor.y() - Cell);
        break;
    case 39:
        // The step is allowed only while the next cell starts inside the picture: at x = width -
        // Cell it is refused.
        if (m_picture.width() > m_cursor.x() + Cell)
            setCursorLeft(m_cursor.x() + Cell);
        break;
    case 40:
        if (m_picture.height() > m_cursor.y() + Cell)
            setCursorTop(m_cursor.y() + Cell);
        break;
    default:
        break;
    }
}

void MapCanvas::moveCursorToPoint(QPoint inner)
{
    // Rounds down rather than toward zero: v = Cell + 5 gives Cell, and v = -1 gives -Cell.
    auto floorCell = [](int v) { return (v >= 0 ? v / Cell : -((-v + Cell - 1) / Cell)) * Cell; };
    setCursorTop(floorCell(inner.y()));
    setCursorLeft(floorCell(inner.x()));
}

void MapCanvas::takeUndoSnapshot()
{
    m_undo = m_picture.image();
}

void MapCanvas::undo()
{
    // The snapshot is never cleared here, so undo can be repeated.
    if (!m_undo)
        return;
    m_picture.assignPicture(*m_undo);
    refresh();
}

void MapCanvas::clearCursorCell()
{
    // The snapshot is taken before the fill, so undo brings the cell back.
    takeUndoSnapshot();
    m_picture.fillBox(m_cursor, m_cursor + QPoint(Cell - 1, Cell - 1), Picture::White);
    refresh();
}

void MapCanvas::clearToWhite()
{
    // No snapshot is taken here, so undo afterwards returns to the last snapshot some other edit
    // took.
    m_picture.clear();
    m_picture.fillBox(QPoint(0, 0), QPoint(m_picture.width(), m_picture.height()), Picture::White);
    refresh();
}

void MapCanvas::paintAtCursor(const QImage &tile)
{
    m_picture.paintPicture(tile, m_cursor);
    refresh();
}

QRect MapCanvas::cursorRect() const
{
    return QRect(m_cursor, QSize(Cell, Cell));
}

void MapCanvas::updateInner(const QRect &innerArea)
{
    update(innerArea.translated(Frame, Frame));
}

void MapCanvas::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect dirty = event->rect();
    const QRect inner(Frame, Frame, m_picture.width(), m_picture.height());

    p.setPen(Qt::NoPen);
    p.fillRect(QRect(0, 0, width(), Frame), Qt::black);
    p.fillRect(QRect(0, height() - Frame, width(), Frame), Qt::black);
    p.fillRect(QRect(0, 0, Frame, height()), Qt::black);
    p.fillRect(QRect(width() - Frame, 0, Frame, height()), Qt::black);

    const QRect area = dirty & inner;
    if (area.isEmpty())
        return;
    p.drawImage(area.topLeft(), m_picture.image(), area.translated(-Frame, -Frame));
    // The clip is set before the translation, so it stays in widget coordinates and keeps the
    // cursor and grid inside the dirty part of the picture.
    p.setClipRect(area);
    p.translate(Frame, Frame);

    // The cursor lies behind the grid: a grid line crossing its border shows.
    const QColor cursorColour(Picture::toRgb(CursorColour));
    const QRect c = cursorRect();
    p.fillRect(QRect(c.left(), c.top(), Cell, CursorWidth), cursorColour);
    // QRect::bottom() is top + height - 1: with top 0, this bar covers rows Cell - CursorWidth to
    // Cell - 1.
    p.fillRect(QRect(c.left(), c.bottom() - CursorWidth + 1, Cell, CursorWidth), cursorColour);
    p.fillRect(QRect(c.left(), c.top(), CursorWidth, Cell), cursorColour);
    p.fillRect(QRect(c.right() - CursorWidth + 1, c.top(), CursorWidth, Cell), cursorColour);

    const QRect local = area.translated(-Frame, -Frame);
    const QRect grid = local & QRect(QPoint(0, 0), m_gridExtent);
    if (grid.isEmpty())
        return;
    for (int i = 0; i < VerticalGridLines; ++i) {
        // Lines sit at Cell, 2 x Cell and onward, never at 0.
        const int x = Cell * i + Cell;
        // The strip is read from grid.top(), not from 0, so the dots keep their place when only
        // part of a line is repainted.
        if (x >= grid.left() && x <= grid.right())
            p.drawImage(QPoint(x, grid.top()), m_verticalLine, QRect(0, grid.top(), 1, grid.height()));
    }
    for (int j = 0; j < HorizontalGridLines; ++j) {
        const int y = Cell * j + Cell;
        if (y >= grid.top() && y <= grid.bottom())
            p.drawImage(QPoint(grid.left(), y), m_horizontalLine, QRect(grid.left(), 0, grid.width(), 1));
    }
}

void MapCanvas::mousePressEvent(QMouseEvent *event)
{
    moveCursorToPoint(event->position().toPoint() - QPoint(Frame, Frame));
    QWidget::mousePressEvent(event);
}

// The event is not passed to QWidget, whose default treats a double click as a press, so the
// cursor stays where the first press put it.
void MapCanvas::mouseDoubleClickEvent(QMouseEvent *)
{
    emit doubleClicked();
}

void MapCanvas::mouseMoveEvent(QMouseEvent *event)
{
    emit pointerMoved();
    QWidget::mouseMoveEvent(event);
}
