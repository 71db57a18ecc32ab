// The palette strip: shows the tile sheet page with the selection marker and the tool sheet, and turns presses into picked cells.
#include "ui/map/tilepalette.h"

#include "core/pixelpoint.h"
#include "model/map/tileselection.h"
#include "ui/map/valuetextaccessible.h"

#include <QAccessible>

#include <QMouseEvent>
#include <QPainter>

TilePalette::TilePalette(const TileSelection &selection, QWidget *parent)
    : QWidget(parent)
    , m_selection(selection)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moving over the palette leaves the toolbar's highlight alone, so the
    // moves must not reach the window behind it.
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
    connect(&m_selection, &TileSelection::changed, this, &TilePalette::selectionChanged);
}

void TilePalette::setTileIndex(const QString &manualPath)
{
    m_names = TileNames(manualPath);
}

QString TilePalette::tileText() const
{
    return m_names.name(m_selection.page(), m_selection.markerRect().topLeft() / Cell);
}

void TilePalette::selectionChanged(const QRect &stripArea)
{
    update(stripArea);
    // Names are looked up only while a screen reader listens.
    if (!QAccessible::isActive())
        return;
    const QString now = tileText();
    ValueTextAccessible::announce(this, m_toldTile, now);
    m_toldTile = now;
}

void TilePalette::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect dirty = event->rect();
    p.fillRect(dirty, palette().color(QPalette::Base));

    // Only the rows painted are decoded: at start the view shows the top of
    // the page and none of the tool sheet.
    p.drawImage(QPoint(0, 0), m_selection.tileSheet(dirty));

    // The marker is drawn with the mask pen: each pixel under it keeps only
    // the bits of the marker's colour, so the tile shows through tinted.
    p.save();
    p.setClipRect(m_selection.tileSheetRect());
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    const QRect m = m_selection.markerRect();
    p.fillRect(m, QColor(Colour::toRgb(MarkerFill)));
    const QColor border(Colour::toRgb(MarkerBorder));
    p.fillRect(QRect(m.left(), m.top(), Cell, MarkerBorderWidth), border);
    p.fillRect(QRect(m.left(), m.bottom() - MarkerBorderWidth + 1, Cell, MarkerBorderWidth), border);
    p.fillRect(QRect(m.left(), m.top(), MarkerBorderWidth, Cell), border);
    p.fillRect(QRect(m.right() - MarkerBorderWidth + 1, m.top(), MarkerBorderWidth, Cell), border);
    p.restore();

    p.drawImage(m_selection.toolSheetRect().topLeft(), m_selection.toolSheet(dirty));
}

void TilePalette::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = PixelPoint::of(event->position());
    const QRect tools = m_selection.toolSheetRect();
    // The tool sheet lies in front where a taller page reaches under it.
    if (tools.contains(at))
        emit toolPicked(QPoint(TileSelection::cellAt(at.x()), TileSelection::cellAt(at.y() - tools.top())));
    else if (m_selection.tileSheetRect().contains(at))
        emit tilePicked(QPoint(TileSelection::cellAt(at.x()), TileSelection::cellAt(at.y())));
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
