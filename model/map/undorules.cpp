// Which user actions take the one-level undo snapshot, and when: the one place that decides it.
#include "model/map/undorules.h"

UndoRules::SnapshotMoment UndoRules::snapshotMoment(EditAction action)
{
    // No default: a new action does not compile until it is given its rule here.
    switch (action) {
    case EditAction::StampTile:
    case EditAction::StampToolCell:
    // One snapshot for the background and its number: one Undo takes both.
    case EditAction::RoadNumber:
    case EditAction::ClearCell:
    // The map as it was when the companion started is what Undo brings back
    // after its picture was pasted.
    case EditAction::DecoratedTextCompanion:
    case EditAction::CompanionPrint:
    // Taken before the companion's mark is looked for, so even a paste that
    // finds nothing to paste replaces the snapshot.
    case EditAction::PasteHandedBack:
        return SnapshotMoment::AtStart;
    // Only once the dialog said OK: a cancelled dialog keeps the older snapshot.
    case EditAction::FillTile:
    // Only once the picture was read: a cancelled or unreadable picture
    // keeps the older snapshot.
    case EditAction::PictureToCell:
    // Once the input box closed, also after a cancelled input, so Undo goes
    // back to this moment rather than to an older edit.
    case EditAction::DecoratedText:
        return SnapshotMoment::AtPaint;
    // A new, opened, saved or resized map leaves the last edit's snapshot in
    // place: Undo after them brings back the map before that edit.
    case EditAction::NewMap:
    case EditAction::OpenMap:
    case EditAction::SaveMap:
    case EditAction::ResizeMap:
    // Undo keeps its snapshot, so a second Undo gives the same map.
    case EditAction::Undo:
    case EditAction::IconCompanion:
        return SnapshotMoment::None;
    }
    return SnapshotMoment::None;
}
