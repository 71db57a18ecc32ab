// One user action's transaction on the map: the only way to draw on it, with the undo snapshot taken when the rules say.
#include "model/map/editunit.h"

#include "model/map/mapdocument.h"
#include "model/map/undorules.h"

EditUnit::EditUnit(MapDocument &document, EditAction action)
    : m_document(document)
    , m_action(action)
{
    if (UndoRules::snapshotMoment(action) == UndoRules::SnapshotMoment::AtStart) {
        m_document.takeUndoSnapshot();
        m_snapshotTaken = true;
    }
}

// Defined here, not in the class, so that a unit held only for its span
// counts as used: the compilers pass over a variable whose type has a
// destructor of its own.
EditUnit::~EditUnit() = default;

bool EditUnit::beforePaint()
{
    // A unit that ended draws nothing: what it would draw would be outside
    // any unit of undo.
    Q_ASSERT_X(m_open, "EditUnit", "a drawing verb ran after its unit ended");
    if (!m_open)
        return false;
    if (!m_snapshotTaken
        && UndoRules::snapshotMoment(m_action) == UndoRules::SnapshotMoment::AtPaint) {
        m_document.takeUndoSnapshot();
        m_snapshotTaken = true;
    }
    return true;
}

void EditUnit::stamp(const QImage &tile)
{
    if (beforePaint())
        m_document.stamp(tile);
}

void EditUnit::stampKeyed(const QImage &cell)
{
    if (beforePaint())
        m_document.stampKeyed(cell);
}

void EditUnit::clearCell()
{
    if (beforePaint())
        m_document.clearCell();
}

void EditUnit::pastePicture(const QImage &picture, bool fitToCell)
{
    if (beforePaint())
        m_document.pastePicture(picture, fitToCell);
}

void EditUnit::printOutlined(const QString &text, const QFont &font, QPoint origin)
{
    if (beforePaint())
        m_document.printOutlined(text, font, origin);
}

void EditUnit::clearAll()
{
    if (beforePaint())
        m_document.clearAll();
}

void EditUnit::open(const QImage &picture)
{
    if (beforePaint())
        m_document.open(picture);
}

void EditUnit::flattenToSize()
{
    if (beforePaint())
        m_document.flattenToSize();
}

void EditUnit::resize(QSize cells)
{
    if (beforePaint())
        m_document.resize(cells);
}

void EditUnit::undo()
{
    if (beforePaint())
        m_document.undo();
}

void EditUnit::discard()
{
    Q_ASSERT_X(m_open, "EditUnit", "a unit was discarded after it ended");
    if (!m_open)
        return;
    m_document.undo();
    m_open = false;
}
