// Maps the letters of text bitmaps to colours.
#include "palette.h"

std::optional<QRgb> Palette::fromCode(char code)
{
    switch (code) {
    case 'K': return black;
    case 'D': return darkGrey;
    case 'S': return grey;
    case 's': return lightGrey;
    case 'L': return paleGrey;
    case 'W': return white;
    case 'R': return red;
    case 'r': return darkRed;
    case 'P': return pink;
    case 'O': return orange;
    case 'Y': return yellow;
    case 'y': return paleYellow;
    case 'G': return green;
    case 'g': return lightGreen;
    case 'E': return darkGreen;
    case 'B': return blue;
    case 'b': return lightBlue;
    case 'C': return sky;
    case 'M': return navy;
    case 'N': return brown;
    case 'n': return tan;
    case 'V': return violet;
    case 'w': return waterFill;
    case 'q': return waterEdge;
    default: return std::nullopt;
    }
}
