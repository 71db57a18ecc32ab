// Every user action that changes the map or may change it, each one unit of undo.
#pragma once

enum class EditAction {
    // The selected tile at the cursor: a palette pick, Enter, Space, Page Up,
    // Page Down or a double click on the map.
    StampTile,
    // A tool cell stamped with its top-left pixel's colour left out.
    StampToolCell,
    // A road-number sign: the stamped background and the number typed after it.
    RoadNumber,
    // The tile the fill-tile dialog made, once the dialog said OK.
    FillTile,
    // A picture file pasted into the cursor cell, once it was read.
    PictureToCell,
    // Outlined text, once the input box closed, whatever was typed.
    DecoratedText,
    // Delete: the cursor cell painted white.
    ClearCell,
    NewMap,
    OpenMap,
    // The drawings made part of the picture and the picture fitted to the map
    // size, as the map is saved.
    SaveMap,
    ResizeMap,
    Undo,
    // The companions started from the toolbar; what they hand back comes
    // through PasteHandedBack.
    DecoratedTextCompanion,
    IconCompanion,
    // The map handed to the image companion to print.
    CompanionPrint,
    // A companion's picture pasted at the cursor, kept only if the user says so.
    PasteHandedBack,
};
