// Lays out a sheet for review: at real size as the palette shows it, beside the same sheet enlarged on a
// numbered grid with every cell's name under it.
#pragma once

#include <QImage>
#include <QString>

#include <map>
#include <utility>

class ContactSheet
{
public:
    static constexpr int scale = 3;

    // Cell names by (column, row); a sheet without an index is given none and shows only the grid.
    using Names = std::map<std::pair<int, int>, QString>;

    // Needs a running QGuiApplication when `names` is not empty, for the font the names are written in.
    static QImage of(const QImage &sheet, const Names &names = {});
};
