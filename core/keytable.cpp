// The key table: what a key code with its shift state does, from the keyboard or a companion's command text.
#include "core/keytable.h"

#include "core/virtualkeys.h"

KeyTable::Action KeyTable::action(int keyCode, int shiftState)
{
    switch (keyCode) {
    case VirtualKeys::Enter:
        return Action::RepickTile;
    case VirtualKeys::Space:
        return shiftState == 0 ? Action::NextTile : Action::PreviousTile;
    case VirtualKeys::PageUp:
        return Action::PreviousTile;
    case VirtualKeys::PageDown:
        return Action::NextTile;
    case VirtualKeys::Left:
        return Action::CursorLeft;
    case VirtualKeys::Up:
        return Action::CursorUp;
    case VirtualKeys::Right:
        return Action::CursorRight;
    case VirtualKeys::Down:
        return Action::CursorDown;
    case VirtualKeys::Delete:
        return Action::ClearCell;
    case VirtualKeys::F12:
        // Shift alone: a companion's signal must not fire on Ctrl+Shift+F12.
        return shiftState == VirtualKeys::ShiftKey ? Action::PasteFromCompanion : Action::None;
    default:
        return Action::None;
    }
}
