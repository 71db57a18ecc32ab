// Scrolls the palette strip in its viewport by whole cells.
#pragma once

#include "model/map/sizerule.h"

#include <QObject>

class QScrollBar;
class QWidget;

class PaletteScroller : public QObject
{
    Q_OBJECT
public:
    static constexpr int Unit = SizeRule::Cell;

    // The bar reaches the strip's end in the viewport as it is laid out.
    PaletteScroller(QWidget *viewport, QWidget *strip, QScrollBar *bar, QObject *parent = nullptr);

    // A key stepped the selection: the strip moves by whole cells just far
    // enough to show the marker, in strip pixels.
    void bringIntoView(const QRect &marker);

    // The viewport's height: whole cells between its top and the bottom row,
    // (room / 32 - 0.5) rounded half to even.
    static int viewportHeight(int viewportTop, int bottomRowTop);
    // Steps of the bar until the strip's end shows, rounded half to even.
    static int barMaximum(int stripHeight, int viewportHeight);

signals:
    // The bar moved the strip.
    void scrolled();

private:
    void barChanged(int value);

    QWidget *m_viewport;
    QWidget *m_strip;
    QScrollBar *m_bar;
};
