// Turns a wheel turn anywhere in the main window into a step of one of its three scroll bars.
#pragma once

#include "ui/windowhook.h"

class QScrollBar;
class QWidget;

class WheelRouter final : public WindowHook::Handler
{
public:
    WheelRouter(QWidget *window, QWidget *canvasViewport, QScrollBar *palette,
                QScrollBar *vertical, QScrollBar *horizontal);

    void wheelTurned(int delta, QPoint globalPosition) override;

private:
    QWidget *m_window;
    QWidget *m_canvasViewport;
    QScrollBar *m_palette;
    QScrollBar *m_vertical;
    QScrollBar *m_horizontal;
};
