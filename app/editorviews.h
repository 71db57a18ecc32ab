// What the map editor asks of the windows that show it: the side panels and where the keyboard goes.
#pragma once

#include "core/ids.h"

class EditorViews
{
public:
    virtual ~EditorViews() = default;
    // While either side panel is shown the key table is off, so keys typed
    // into a panel's boxes reach only those boxes.
    virtual bool sidePanelShown() const = 0;
    virtual void showSettings() = 0;
    // The file panel, set up for Command::Open or Command::Save.
    virtual void showFilePanel(Command mode) = 0;
    // Hides the panel whose close button this is; the canvas takes the focus.
    virtual void closePanel(Command closeButton) = 0;
};
