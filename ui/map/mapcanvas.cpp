// The map canvas: the map picture with its frame, the dotted grid and the red cell cursor.
#include "ui/map/mapcanvas.h"

#include "core/pixelpoint.h"
#include "model/map/mapdocument.h"
#include "ui/map/valuetextaccessible.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Three pixels on, three off, as the classic dotted pen draws.
bool dotOn(int i)
{
    return (i / 3) % 2 == 0;
}

} // namespace

MapCanvas::MapCanvas(const MapDocument &document, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    resize(m_document.pixelSize() + QSize(2 * Frame, 2 * Frame));
    connect(&m_document, &MapDocument::changed, this, &MapCanvas::mapChanged);
    connect(&m_document, &MapDocument::cursorMoved, this, &MapCanvas::cursorMoved);
}

void MapCanvas::mapChanged(const QRect &area)
{
    // The canvas follows the picture's size, frame included.
    const QSize outer = m_document.pixelSize() + QSize(2 * Frame, 2 * Frame);
    if (size() != outer) {
        resize(outer);
        update();
        return;
    }
    updateInner(area);
}

void MapCanvas::layGrid(QSize extent)
{
    // One dotted strip per direction, blitted once per line into the dirty
    // area: cheap to paint and a few kilobytes instead of a canvas-sized overlay.
    m_gridExtent = extent;
    const QRgb colour = Colour::toRgb(GridColour);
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

void MapCanvas::cursorMoved(QPoint from, QPoint to)
{
    updateInner(QRect(from, QSize(Cell, Cell)));
    updateInner(QRect(to, QSize(Cell, Cell)));
    ValueTextAccessible::announce(this, cellText(from), cellText(to));
}

QString MapCanvas::cellText() const
{
    return cellText(m_document.cursorPosition());
}

QString MapCanvas::cellText(QPoint cursorPixel)
{
    return QStringLiteral("%1 列 %2 行").arg(cursorPixel.x() / Cell + 1).arg(cursorPixel.y() / Cell + 1);
}

void MapCanvas::updateInner(const QRect &innerArea)
{
    update(innerArea.translated(Frame, Frame));
}

void MapCanvas::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect dirty = event->rect();
    const QRect inner(QPoint(Frame, Frame), m_document.pixelSize());

    p.setPen(Qt::NoPen);
    p.fillRect(QRect(0, 0, width(), Frame), Qt::black);
    p.fillRect(QRect(0, height() - Frame, width(), Frame), Qt::black);
    p.fillRect(QRect(0, 0, Frame, height()), Qt::black);
    p.fillRect(QRect(width() - Frame, 0, Frame, height()), Qt::black);

    const QRect area = dirty & inner;
    if (area.isEmpty())
        return;
    m_document.drawMap(p, area.topLeft(), area.translated(-Frame, -Frame));
    p.setClipRect(area);
    p.translate(Frame, Frame);

    // The cursor lies behind the grid: a grid line crossing its border shows.
    const QColor cursorColour(Colour::toRgb(CursorColour));
    const QRect c(m_document.cursorPosition(), QSize(Cell, Cell));
    p.fillRect(QRect(c.left(), c.top(), Cell, CursorWidth), cursorColour);
    p.fillRect(QRect(c.left(), c.bottom() - CursorWidth + 1, Cell, CursorWidth), cursorColour);
    p.fillRect(QRect(c.left(), c.top(), CursorWidth, Cell), cursorColour);
    p.fillRect(QRect(c.right() - CursorWidth + 1, c.top(), CursorWidth, Cell), cursorColour);

    const QRect local = area.translated(-Frame, -Frame);
    const QRect grid = local & QRect(QPoint(0, 0), m_gridExtent);
    if (grid.isEmpty())
        return;
    for (int i = 0; i < VerticalGridLines; ++i) {
        const int x = Cell * i + Cell;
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
    emit pressed(PixelPoint::of(event->position()) - QPoint(Frame, Frame));
    QWidget::mousePressEvent(event);
}

void MapCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The frame is not part of the map: a double click there stamps nothing.
    const QRect inner(QPoint(Frame, Frame), m_document.pixelSize());
    if (inner.contains(PixelPoint::of(event->position())))
        emit doubleClicked();
}
