// The map being edited: its picture, its size in cells, the cursor cell and the one-level undo.
#pragma once

#include "core/ids.h"
#include "model/map/editaction.h"
#include "model/map/editunit.h"
#include "model/map/picture.h"
#include "model/map/sizerule.h"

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
    // Paints that map's part `source` with its top-left at `at`.
    void drawMap(QPainter &painter, QPoint at, const QRect &source) const { m_picture.draw(painter, at, source); }
    QSize pixelSize() const { return m_picture.size(); }
    // The size the size rule applied last. Undo may give the picture another
    // size for a while; the map keeps this one until the rule runs again.
    QSize cells() const { return m_cells; }

    // The top-left pixel of the cursor cell.
    QPoint cursorPosition() const { return m_cursor; }
    // Arrow keys: never off the map, never round to the other side.
    void moveCursor(CursorStep step);
    // A press on the map: the cell under the pixel, counted down to whole
    // cells. A pixel off the map moves nothing.
    void moveCursorToPoint(QPoint pixel);

    // Every user action that may change the map runs inside a unit of its
    // own, which takes the undo snapshot when and where UndoRules says. The
    // drawing verbs are reached only through the unit.
    EditUnit beginEdit(EditAction action);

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

    // The size rule accepted these cells: the picture keeps its top-left and
    // gains white, the cursor returns to the first cell.
    void resize(QSize cells);
    // Puts the snapshot back, at the snapshot's size; the snapshot stays.
    void undo();
    void stamp(const QImage &tile);
    void stampKeyed(const QImage &cell);
    void clearCell();
    void pastePicture(const QImage &picture, bool fitToCell);
    void printOutlined(const QString &text, const QFont &font, QPoint origin);
    void clearAll();
    // Sized to the whole cells the picture covers within the size rule's limits.
    void open(const QImage &picture);
    void flattenToSize();

    void setCursor(QPoint position);
    void announceChanges();

    Picture m_picture;
    QSize m_cells;
    QPoint m_cursor;
    std::optional<QImage> m_undo;
};
