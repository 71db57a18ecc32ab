// Which map sizes the size boxes may set, and the size a map file opens at.
#pragma once

#include <QSize>
#include <QString>
#include <optional>

class SizeRule
{
public:
    // Pixels on each side of a map cell.
    static constexpr int Cell = 32;
    static constexpr int MinColumns = 3;
    static constexpr int MaxColumns = 32;
    static constexpr int MinRows = 3;
    static constexpr int MaxRows = 24;

    // Columns and rows from the boxes' leading numbers; nothing when either
    // lies outside the limits, an empty or non-numeric box reading as 0.
    static std::optional<QSize> cells(const QString &columns, const QString &rows);
    static constexpr QSize largestCells() { return QSize(MaxColumns, MaxRows); }
    // A picture's cell counts: the whole part of (size + 2) / 32, clipped to
    // the limits.
    static QSize cellsForPicture(QSize pixels);
    // The canvas with its one-pixel frame on each side.
    static QSize outerSize(QSize cells)
    {
        return QSize(Cell * cells.width() + 2, Cell * cells.height() + 2);
    }
};
