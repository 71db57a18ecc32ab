// Where everything on the main window lies, in pixels of its 730 x 516 client area: the one place of its geometry.
#pragma once

#include "core/commandtable.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace MainWindowLayout {

constexpr QSize Client(730, 516);
constexpr QRect VersionBar(0, 0, 730, 64);
constexpr QRect Banner(2, 0, 703, 12);

// Whole rows of cells above the bottom toolbar row; the page button and the
// palette's bar lie over the viewport's right-hand 24 pixels.
constexpr QRect PaletteViewport(8, 72, 216, 384);
constexpr QRect PageButton(200, 72, 24, 49);
constexpr QRect PaletteBar(200, 121, 24, 335);

constexpr QRect CanvasViewport(232, 88, 441, 369);
constexpr QRect VerticalBar(672, 88, 17, 369);
constexpr QRect HorizontalBar(232, 456, 441, 17);
// The grid covers the largest map.
constexpr QSize GridExtent(1024, 768);

constexpr QRect FilePanelArea(0, 0, 305, 337);
// The settings panel sizes itself.
constexpr QPoint SettingsPanelAt(416, 64);

// The buttons' places are in the command table; the toolbar's lie inside the window.
constexpr bool toolbarInside()
{
    for (const CommandTable::Row &row : CommandTable::rows()) {
        if (row.holder == HighlightHolder::Toolbar
            && (row.at.x() < 0 || row.at.y() < 0
                || row.at.x() + CommandTable::ButtonSize > Client.width()
                || row.at.y() + CommandTable::ButtonSize > Client.height()))
            return false;
    }
    return true;
}
static_assert(toolbarInside(), "a toolbar button outside the window");

} // namespace MainWindowLayout
