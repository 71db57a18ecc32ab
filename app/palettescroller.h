// Fits the palette viewport above the bottom toolbar row and scrolls the strip by whole cells.
#pragma once

#include "map/sizerule.h"

#include <QObject>

class QPushButton;
class QScrollBar;
class QWidget;

class PaletteScroller : public QObject
{
    Q_OBJECT
public:
    static constexpr int Unit = SizeRule::Cell;

    PaletteScroller(QWidget *viewport, QWidget *strip, QPushButton *pageButton, QScrollBar *bar,
                    QObject *parent = nullptr);

    // Whole cells from the viewport's top down to the bottom row's top, the
    // page button and the bar along its right edge, the bar reaching the
    // strip's end.
    void layOut(int bottomRowTop);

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
    QPushButton *m_pageButton;
    QScrollBar *m_bar;
};
