// Which user actions take the one-level undo snapshot, and when: the one place that decides it.
#pragma once

#include "model/map/editaction.h"

class UndoRules
{
public:
    enum class SnapshotMoment {
        // The action leaves the last edit's snapshot in place.
        None,
        // As its unit opens, before any question the action asks.
        AtStart,
        // Just before the action's first drawing, so an action that ends
        // before it draws leaves the last edit's snapshot in place.
        AtPaint,
    };

    // When the action's unit of undo copies the map as it is, so that Undo
    // afterwards goes back to that moment.
    static SnapshotMoment snapshotMoment(EditAction action);
};
