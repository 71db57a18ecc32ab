// The map canvas: the map picture with its frame, the dotted grid and the red cell cursor.
#pragma once

#include "core/colour.h"
#include "model/map/sizerule.h"

#include <QImage>
#include <QWidget>

class MapDocument;

class MapCanvas : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Cell = SizeRule::Cell;
    static constexpr int Frame = 1;
    static constexpr Bgr GridColour = 0xC0C0C0;
    static constexpr Bgr CursorColour = 0x0000FF;
    static constexpr int CursorWidth = 3;
    static constexpr int VerticalGridLines = 31;
    static constexpr int HorizontalGridLines = 23;

    // The canvas only shows the document: presses are handed on as signals.
    explicit MapCanvas(const MapDocument &document, QWidget *parent = nullptr);

    // Grid lines run the given inner extent, the canvas's at the moment they
    // are laid, and stay put afterwards; a smaller canvas clips them.
    void layGrid(QSize extent);

    // The cursor cell in words, counted from 1 as the user counts: "3 列 2 行".
    QString cellText() const;
    static QString cellText(QPoint cursorPixel);

signals:
    // A press at this pixel of the map, its frame left out.
    void pressed(QPoint pixel);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void mapChanged(const QRect &area);
    void cursorMoved(QPoint from, QPoint to);
    void updateInner(const QRect &innerArea);

    const MapDocument &m_document;
    QSize m_gridExtent;
    QImage m_verticalLine;
    QImage m_horizontalLine;
};
