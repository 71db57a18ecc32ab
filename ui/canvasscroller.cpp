// Centres the canvas in its viewport or scrolls it by whole cells, the shadow following.
#include "ui/canvasscroller.h"

#include <QScrollBar>
#include <algorithm>
#include <QWidget>

CanvasScroller::CanvasScroller(QWidget *viewport, QWidget *canvas, QWidget *shadow,
                               QScrollBar *vertical, QScrollBar *horizontal, QObject *parent)
    : QObject(parent)
    , m_viewport(viewport)
    , m_canvas(canvas)
    , m_shadow(shadow)
    , m_vertical(vertical)
    , m_horizontal(horizontal)
{
    connect(m_vertical, &QScrollBar::valueChanged, this, &CanvasScroller::verticalChanged);
    connect(m_horizontal, &QScrollBar::valueChanged, this, &CanvasScroller::horizontalChanged);
}

void CanvasScroller::refit(QSize cells)
{
    m_shadow->resize(SizeRule::outerSize(cells));
    const int room = m_viewport->height();
    if (room > m_canvas->height()) {
        m_vertical->hide();
        m_canvas->move(m_canvas->x(), centred(room, m_canvas->height()));
        m_shadow->move(m_shadow->x(), m_canvas->y() + ShadowOffset);
    } else {
        m_vertical->show();
        const int maximum = maximumFor(m_canvas->height(), room);
        m_vertical->setMaximum(maximum);
        // Through the maximum and back, so the canvas is placed even when the
        // value was 0 already.
        m_vertical->setValue(maximum);
        m_vertical->setValue(0);
    }

    const int roomX = m_viewport->width();
    if (roomX > m_canvas->width()) {
        m_horizontal->hide();
        m_canvas->move(centred(roomX, m_canvas->width()), m_canvas->y());
        m_shadow->move(m_canvas->x() + ShadowOffset, m_shadow->y());
    } else {
        m_horizontal->show();
        const int maximum = maximumFor(m_canvas->width(), roomX);
        m_horizontal->setMaximum(maximum);
        m_horizontal->setValue(maximum);
        m_horizontal->setValue(0);
    }
}

void CanvasScroller::bringIntoView(QPoint cellPixel)
{
    // The canvas's frame lies before the map's first pixel.
    const QRect cell(cellPixel + QPoint(1, 1), QSize(Unit, Unit));
    if (m_viewport->height() <= m_canvas->height())
        m_vertical->setValue(valueShowing(m_vertical->value(), cell.top(), cell.bottom() + 1,
                                          m_viewport->height(), m_vertical->maximum()));
    if (m_viewport->width() <= m_canvas->width())
        m_horizontal->setValue(valueShowing(m_horizontal->value(), cell.left(), cell.right() + 1,
                                            m_viewport->width(), m_horizontal->maximum()));
}

int CanvasScroller::valueShowing(int value, int start, int end, int room, int maximum)
{
    // The first value that shows the end, rounded up to a whole step, and the
    // last that shows the start.
    const int lowest = end > room ? (end - room + Unit - 1) / Unit : 0;
    const int highest = start / Unit;
    return std::clamp(std::clamp(value, lowest, std::max(lowest, highest)), 0, maximum);
}

void CanvasScroller::verticalChanged(int value)
{
    if (m_viewport->height() > m_canvas->height())
        return;
    m_canvas->move(m_canvas->x(), -Unit * value);
    m_shadow->move(m_shadow->x(), m_canvas->y() + ShadowOffset);
}

void CanvasScroller::horizontalChanged(int value)
{
    if (m_viewport->width() > m_canvas->width())
        return;
    m_canvas->move(-Unit * value, m_canvas->y());
    m_shadow->move(m_canvas->x() + ShadowOffset, m_shadow->y());
}
