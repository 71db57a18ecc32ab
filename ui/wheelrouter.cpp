// Turns a wheel turn anywhere in the main window into a step of one of its three scroll bars.
#include "ui/wheelrouter.h"

#include "core/wheelrule.h"

#include <QScrollBar>
#include <QWidget>

WheelRouter::WheelRouter(QWidget *window, QWidget *canvasViewport, QScrollBar *palette,
                         QScrollBar *vertical, QScrollBar *horizontal)
    : m_window(window)
    , m_canvasViewport(canvasViewport)
    , m_palette(palette)
    , m_vertical(vertical)
    , m_horizontal(horizontal)
{
}

void WheelRouter::wheelTurned(int delta, QPoint globalPosition)
{
    const QRect outer = m_window->frameGeometry();
    const QPoint relative = globalPosition - outer.topLeft();
    QScrollBar *bar = m_horizontal;
    switch (WheelRule::choose(relative, m_canvasViewport->x(), outer.height())) {
    case WheelRule::Bar::Palette: bar = m_palette; break;
    case WheelRule::Bar::CanvasVertical: bar = m_vertical; break;
    case WheelRule::Bar::CanvasHorizontal: bar = m_horizontal; break;
    }
    if (bar->isEnabled())
        bar->setValue(WheelRule::nextValue(bar->value(), delta, bar->maximum()));
}
