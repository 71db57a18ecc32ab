// Where everything on the main window lies, in pixels of its 730 x 516 client area: the one place of its geometry.
#pragma once

#include "core/ids.h"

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

// Top-left of a button; the panels' close buttons count from their panel's inner area.
constexpr QPoint button(Command command)
{
    switch (command) {
    case Command::New: return {0, 16};
    case Command::Open: return {48, 16};
    case Command::Save: return {96, 16};
    case Command::Copy: return {144, 16};
    case Command::Undo: return {192, 16};
    case Command::Preview: return {240, 16};
    case Command::Print: return {288, 16};
    case Command::HomePage: return {584, 16};
    case Command::Manual: return {632, 16};
    case Command::Settings: return {680, 16};
    case Command::DecoratedTextCompanion: return {8, 460};
    case Command::IconCompanion: return {64, 460};
    case Command::CompanionPrint: return {120, 460};
    case Command::PaintExport: return {176, 460};
    case Command::CloseFilePanel: return {256, 0};
    case Command::CloseSettings: return {232, 0};
    }
    return {};
}

} // namespace MainWindowLayout
