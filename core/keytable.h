// The key table: what a key code with its shift state does, from the keyboard or a companion's command text.
#pragma once

class KeyTable
{
public:
    enum class Action {
        None,
        // Picks the selected tile again from its sheet and stamps it.
        RepickTile,
        NextTile,
        PreviousTile,
        CursorLeft,
        CursorUp,
        CursorRight,
        CursorDown,
        ClearCell,
        // Pastes the picture a companion has just handed back.
        PasteFromCompanion,
    };

    static Action action(int keyCode, int shiftState);
};
