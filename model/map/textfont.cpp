// The font of the road-number signs and the outlined text: the family the user chose, always bold.
#include "model/map/textfont.h"

#include "core/uistyle.h"

QString TextFont::startFamily()
{
    return UiStyle::family(UiStyle::Mincho);
}

QFont TextFont::font() const
{
    QFont f(m_family);
    f.setPixelSize(UiStyle::pixelSize(Points));
    f.setBold(true);
    return f;
}
