// A tile selection read from stand-in sheets of its own, for the tests of the palette's state and of its strip.
#pragma once

#include "model/map/tileselection.h"
#include "standinsheets.h"

struct StandInSelection
{
    StandInSelection() { selection.loadSheets(sheets.folder()); }

    StandInSheets sheets;
    TileSelection selection;
};
