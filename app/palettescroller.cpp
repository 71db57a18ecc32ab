// Fits the palette viewport above the bottom toolbar row and scrolls the strip by whole cells.
#include "app/palettescroller.h"

#include "core/numberrules.h"

#include <QPushButton>
#include <QScrollBar>

PaletteScroller::PaletteScroller(QWidget *viewport, QWidget *strip, QPushButton *pageButton,
                                 QScrollBar *bar, QObject *parent)
    : QObject(parent)
    , m_viewport(viewport)
    , m_strip(strip)
    , m_pageButton(pageButton)
    , m_bar(bar)
{
    connect(m_bar, &QScrollBar::valueChanged, this, &PaletteScroller::barChanged);
}

int PaletteScroller::viewportHeight(int viewportTop, int bottomRowTop)
{
    return Unit * int(NumberRules::roundHalfEven(double(bottomRowTop - viewportTop) / Unit - 0.5));
}

int PaletteScroller::barMaximum(int stripHeight, int viewportHeight)
{
    return int(NumberRules::roundHalfEven(double(stripHeight - viewportHeight) / Unit));
}

void PaletteScroller::layOut(int bottomRowTop)
{
    const int width = m_strip->width() + m_bar->width();
    const int top = m_viewport->y();
    const int height = viewportHeight(top, bottomRowTop);
    m_viewport->resize(width, height);
    const int barLeft = m_viewport->x() + width - m_bar->width();
    m_pageButton->move(barLeft, top);
    m_bar->setGeometry(barLeft, top + m_pageButton->height(), m_bar->width(),
                       height - m_pageButton->height());
    m_bar->setMaximum(barMaximum(m_strip->height(), height));
}

void PaletteScroller::barChanged(int value)
{
    m_strip->move(m_strip->x(), -Unit * value);
    emit scrolled();
}
