// Scrolls the palette strip in its viewport by whole cells.
#include "ui/palettescroller.h"

#include "core/numberrules.h"
#include "ui/canvasscroller.h"

#include <QScrollBar>
#include <QWidget>

PaletteScroller::PaletteScroller(QWidget *viewport, QWidget *strip, QScrollBar *bar,
                                 QObject *parent)
    : QObject(parent)
    , m_viewport(viewport)
    , m_strip(strip)
    , m_bar(bar)
{
    m_bar->setRange(0, barMaximum(m_strip->height(), viewport->height()));
    connect(m_bar, &QScrollBar::valueChanged, this, &PaletteScroller::barChanged);
}

void PaletteScroller::bringIntoView(const QRect &marker)
{
    m_bar->setValue(CanvasScroller::valueShowing(m_bar->value(), marker.top(), marker.bottom() + 1,
                                                 m_viewport->height(), m_bar->maximum()));
}

int PaletteScroller::viewportHeight(int viewportTop, int bottomRowTop)
{
    return Unit * int(NumberRules::roundHalfEven(double(bottomRowTop - viewportTop) / Unit - 0.5));
}

int PaletteScroller::barMaximum(int stripHeight, int viewportHeight)
{
    return int(NumberRules::roundHalfEven(double(stripHeight - viewportHeight) / Unit));
}

void PaletteScroller::barChanged(int value)
{
    m_strip->move(m_strip->x(), -Unit * value);
    emit scrolled();
}
