// Colours as the program's rules speak them: 0x00BBGGRR values, red in the low byte.
#pragma once

#include <QColor>
#include <QtGlobal>

using Bgr = quint32;

class Colour
{
public:
    static constexpr Bgr White = 0xFFFFFF;
    static constexpr Bgr Black = 0x000000;

    static constexpr QRgb toRgb(Bgr colour)
    {
        return 0xFF000000u | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    }
    static constexpr Bgr toBgr(QRgb rgb)
    {
        return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    }
};
