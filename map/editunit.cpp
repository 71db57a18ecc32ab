// One user action's span of edits on the map, begun with the undo snapshot when the action takes one.
#include "map/editunit.h"

#include "map/mapdocument.h"
#include "map/undorules.h"

EditUnit::EditUnit(MapDocument &document, EditAction action)
{
    if (UndoRules::takesSnapshot(action))
        document.takeUndoSnapshot();
}

// Defined here, not in the class, so that a unit held only for its span
// counts as used: the compilers pass over a variable whose type has a
// destructor of its own.
EditUnit::~EditUnit() = default;
