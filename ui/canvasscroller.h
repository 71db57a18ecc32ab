// Centres the canvas in its viewport or scrolls it by whole cells, the shadow following.
#pragma once

#include "model/map/sizerule.h"

#include <QObject>

class QScrollBar;
class QWidget;

class CanvasScroller : public QObject
{
    Q_OBJECT
public:
    // One step of a bar moves the canvas by one cell.
    static constexpr int Unit = SizeRule::Cell;
    static constexpr int ShadowOffset = 4;

    CanvasScroller(QWidget *viewport, QWidget *canvas, QWidget *shadow,
                   QScrollBar *vertical, QScrollBar *horizontal, QObject *parent = nullptr);

    // After every size the size rule gives the map: the shadow takes the
    // map's size, and each axis is centred where it fits, else its bar shows
    // and comes back to 0.
    void refit(QSize cells);

    // Horizontal (left) or vertical (top) offset that centres length in room.
    static int centred(int room, int length) { return (room - length) / 2; }
    static int maximumFor(int length, int room) { return (length - room) / Unit + 2; }

private:
    void verticalChanged(int value);
    void horizontalChanged(int value);

    QWidget *m_viewport;
    QWidget *m_canvas;
    QWidget *m_shadow;
    QScrollBar *m_vertical;
    QScrollBar *m_horizontal;
};
