// The map being edited: its picture, its size in cells, the cursor cell and the one-level undo.
#pragma once

#include "core/ids.h"
#include "map/editaction.h"
#include "map/editunit.h"
#include "map/picture.h"
#include "map/sizerule.h"

#include <QObject>
#include <optional>

class MapDocument : public QObject
{
    Q_OBJECT
public:
    static constexpr int Cell = SizeRule::Cell;

    explicit MapDocument(QObject *parent = nullptr);

    // The map exactly as it is saved, printed, previewed and copied: no grid, no cursor.
    const QImage &image() const { return m_picture.image(); }
    QSize pixelSize() const { return m_picture.size(); }
    // The size the size rule applied last. Undo may give the picture another
    // size for a while; the map keeps this one until the rule runs again.
    QSize cells() const { return m_cells; }

    // The top-left pixel of the cursor cell.
    QPoint cursorPosition() const { return m_cursor; }
    QPoint cursorCell() const { return m_cursor / Cell; }
    // Arrow keys: never off the map, never round to the other side.
    void moveCursor(CursorStep step);
    // A press on the map: the cell under the pixel, counted down to whole
    // cells. A pixel off the map moves nothing.
    void moveCursorToPoint(QPoint pixel);

    // The size rule accepted these cells: the picture keeps its top-left and
    // gains white, the cursor returns to the first cell.
    void resize(QSize cells);

    // Every user action that may change the map runs inside a unit of its
    // own, which begins with the undo snapshot when UndoRules says so. The
    // verbs below take no snapshot of their own.
    EditUnit beginEdit(EditAction action);
    const std::optional<QImage> &undoSnapshot() const { return m_undo; }
    // Puts the snapshot back, at the snapshot's size; the snapshot stays.
    void undo();

    void stamp(const QImage &tile);
    // Every pixel of the cell except those of its top-left pixel's colour.
    void stampKeyed(const QImage &cell);
    void clearCell();
    // The picture at its natural size from the cursor cell's corner, or
    // stretched over the cursor cell.
    void pastePicture(const QImage &picture, bool fitToCell);
    // White text with a one-pixel black outline, its top-left at origin.
    void printOutlined(const QString &text, const QFont &font, QPoint origin);
    // A new map: all white at the same size.
    void clearAll();

    // A map file's picture becomes the map, sized to the whole cells it
    // covers within the size rule's limits.
    void open(const QImage &picture);
    // Makes the drawings part of the picture and fits it to the map size, as
    // a map is about to be saved.
    void flattenToSize();

signals:
    // Pixels of the map that changed; the picture's size may have changed too.
    void changed(const QRect &area);
    // The size rule gave the map a new size (also when it is the same as before).
    void resized(QSize cells);
    void cursorMoved(QPoint from, QPoint to);

private:
    friend class EditUnit;
    // A copy of the map as it is now, for the next undo.
    void takeUndoSnapshot();
    void setCursor(QPoint position);
    void announceChanges();

    Picture m_picture;
    QSize m_cells;
    QPoint m_cursor;
    std::optional<QImage> m_undo;
};
