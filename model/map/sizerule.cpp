// Which map sizes the size boxes may set, and the size a map file opens at.
#include "model/map/sizerule.h"

#include "core/numberrules.h"

std::optional<QSize> SizeRule::cells(const QString &columns, const QString &rows)
{
    const double c = NumberRules::leadingNumber(columns);
    const double r = NumberRules::leadingNumber(rows);
    if (c < MinColumns || r < MinRows || c > MaxColumns || r > MaxRows)
        return std::nullopt;
    return QSize(int(c), int(r));
}

QSize SizeRule::cellsForPicture(QSize pixels)
{
    return QSize(qBound(MinColumns, (pixels.width() + 2) / Cell, MaxColumns),
                 qBound(MinRows, (pixels.height() + 2) / Cell, MaxRows));
}
