// Font-independent lettering: Latin letters, digits and the few kanji the artwork needs, kept as text bitmaps.
#pragma once

#include "pixelcanvas.h"

#include <string_view>

class Glyphs
{
public:
    enum class Kanji { SchoolLarge, School, Large, Enter, Mouth, Exit, Temple, Station };

    // 5 x 7 letters and digits; unknown characters come back empty.
    static const Bitmap &character(char c);
    // 3 x 5 digits for labels that must fit beside a picture.
    static const Bitmap &tinyDigit(int digit);
    static const Bitmap &kanji(Kanji k);

    static int textWidth(std::string_view text, int scale = 1);
    static void text(PixelCanvas &canvas, int x, int y, std::string_view text, QRgb colour, int scale = 1);
    static void textCentred(PixelCanvas &canvas, int centreX, int y, std::string_view text, QRgb colour,
                            int scale = 1);
};
