// The map canvas: the map picture with its frame, the dotted grid and the red cell cursor.
#pragma once

#include "map/picture.h"
#include "map/sizerule.h"

#include <QWidget>
#include <optional>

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

    explicit MapCanvas(QWidget *parent = nullptr);

    Picture &picture() { return m_picture; }
    const Picture &picture() const { return m_picture; }
    // Shows what the last drawings changed and follows a change of the picture's size.
    void refresh();

    QSize innerSize() const { return m_picture.size(); }
    // Outer size = map area + the one-pixel frame on each side.
    void setOuterSize(QSize outer);
    // Grid lines run the given inner extent, the canvas's at the moment they
    // are laid, and stay put afterwards; a smaller canvas clips them.
    void layGrid(QSize extent);

    QPoint cursorCell() const { return m_cursor / Cell; }
    QPoint cursorPosition() const { return m_cursor; }
    void setCursorLeft(int left);
    void setCursorTop(int top);
    // Windows key codes 37 to 40; the cursor never leaves the map.
    void moveCursorByKey(int keyCode);
    void moveCursorToPoint(QPoint inner);

    void takeUndoSnapshot();
    bool hasUndoSnapshot() const { return m_undo.has_value(); }
    const std::optional<QImage> &undoSnapshot() const { return m_undo; }
    // Puts the snapshot back as the canvas's picture; the snapshot stays.
    void undo();

    void clearCursorCell();
    void clearToWhite();
    void paintAtCursor(const QImage &tile);

    // The map picture without grid or cursor, exactly as saved or printed.
    QImage mapImage() const { return m_picture.image(); }

signals:
    void doubleClicked();
    void pointerMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QRect cursorRect() const;
    void updateInner(const QRect &innerArea);

    Picture m_picture;
    QPoint m_cursor;
    QSize m_gridExtent;
    QImage m_verticalLine;
    QImage m_horizontalLine;
    std::optional<QImage> m_undo;
};
