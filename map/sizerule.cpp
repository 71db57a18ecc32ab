// Which map sizes the size boxes may set.
#include "map/sizerule.h"

#include "app/numberrules.h"

std::optional<QSize> SizeRule::cells(const QString &columns, const QString &rows)
{
    const double c = NumberRules::leadingNumber(columns);
    const double r = NumberRules::leadingNumber(rows);
    if (c < MinColumns || r < MinRows || c > MaxColumns || r > MaxRows)
        return std::nullopt;
    return QSize(int(c), int(r));
}
