// One user action's transaction on the map: the only way to draw on it, with the undo snapshot taken when the rules say.
#pragma once

#include "model/map/editaction.h"

#include <QPoint>

class MapDocument;
class QFont;
class QImage;
class QSize;
class QString;

// Opened by MapDocument::beginEdit and held for as long as the action draws;
// it ends when it leaves scope. Units may nest: a command text that arrives
// while a unit's question is open runs its own action inside it.
class [[nodiscard]] EditUnit
{
public:
    EditUnit(const EditUnit &) = delete;
    EditUnit &operator=(const EditUnit &) = delete;
    ~EditUnit();

    // The map as it is now, for reading: its picture, size and cursor.
    const MapDocument &document() const { return m_document; }
    bool isOpen() const { return m_open; }

    // The verbs below run only while the unit is open.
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
    // A map file's picture becomes the map.
    void open(const QImage &picture);
    // Makes the drawings part of the picture and fits it to the map size, as
    // a map is about to be saved.
    void flattenToSize();
    // The size rule accepted these cells.
    void resize(QSize cells);
    // Puts the snapshot back, at the snapshot's size; the snapshot stays.
    void undo();

    // The user refused what the action drew: the snapshot goes back on the
    // map, as Undo would put it, and the unit ends.
    void discard();

private:
    friend class MapDocument;
    EditUnit(MapDocument &document, EditAction action);
    // Called by every verb that changes the picture, before it does.
    bool beforePaint();

    MapDocument &m_document;
    EditAction m_action;
    bool m_open = true;
    bool m_snapshotTaken = false;
};
