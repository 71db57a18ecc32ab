// Which user actions begin with the one-level undo snapshot: the one place that decides it.
#pragma once

#include "map/editaction.h"

class UndoRules
{
public:
    // Whether the action's unit of undo begins with a copy of the map as it
    // is, so that Undo afterwards goes back to that moment.
    static bool takesSnapshot(EditAction action);
};
