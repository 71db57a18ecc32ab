// One user action's span of edits on the map, begun with the undo snapshot when the action takes one.
#pragma once

#include "map/editaction.h"

class MapDocument;

// Held for as long as the action draws. Units may nest: a command text that
// arrives while a unit's question is open runs its own action inside it.
class [[nodiscard]] EditUnit
{
public:
    EditUnit(const EditUnit &) = delete;
    EditUnit &operator=(const EditUnit &) = delete;
    EditUnit(EditUnit &&other) noexcept = default;
    EditUnit &operator=(EditUnit &&other) noexcept = default;
    ~EditUnit();

private:
    friend class MapDocument;
    EditUnit(MapDocument &document, EditAction action);
};
