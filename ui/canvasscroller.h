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

    // A key moved the cursor: where the cell at this pixel of the map lies
    // outside the viewport, each bar that shows moves by whole cells just far
    // enough to bring it in, within its range.
    void bringIntoView(QPoint cellPixel);
    // The value of a bar whose steps move the content by one unit that shows
    // start..end (content pixels, end excluded) in room pixels, moving as
    // little as it can from value and staying within 0..maximum.
    static int valueShowing(int value, int start, int end, int room, int maximum);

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
