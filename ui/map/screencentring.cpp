// Places a top-level window in the middle of the screen, its frame counted once the window manager has told it.
#include "ui/map/screencentring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void ScreenCentring::centre(QWidget &window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // A window's position is its frame's, so the frame counts in the centring.
    const QSize outer = window.frameGeometry().size();
    window.move(available.topLeft()
                + QPoint((available.width() - outer.width()) / 2, (available.height() - outer.height()) / 2));
}

void ScreenCentring::centreWithFrame(QWidget &window)
{
    if (m_done || window.frameGeometry().size() == window.size())
        return;
    m_done = true;
    centre(window);
}
