// Bitmaps drawn by hand for this program, so the pictures look the same whatever fonts a machine has.
#include "glyphs.h"

#include <map>

namespace {

const std::map<char, Bitmap> &font()
{
    static const std::map<char, Bitmap> table = {
        {'0', {".XXX.", "X...X", "X..XX", "X.X.X", "XX..X", "X...X", ".XXX."}},
        {'1', {"..X..", ".XX..", "..X..", "..X..", "..X..", "..X..", ".XXX."}},
        {'2', {".XXX.", "X...X", "....X", "...X.", "..X..", ".X...", "XXXXX"}},
        {'3', {"XXXXX", "...X.", "..X..", "...X.", "....X", "X...X", ".XXX."}},
        {'4', {"...X.", "..XX.", ".X.X.", "X..X.", "XXXXX", "...X.", "...X."}},
        {'5', {"XXXXX", "X....", "XXXX.", "....X", "....X", "X...X", ".XXX."}},
        {'6', {"..XX.", ".X...", "X....", "XXXX.", "X...X", "X...X", ".XXX."}},
        {'7', {"XXXXX", "....X", "...X.", "..X..", ".X...", ".X...", ".X..."}},
        {'8', {".XXX.", "X...X", "X...X", ".XXX.", "X...X", "X...X", ".XXX."}},
        {'9', {".XXX.", "X...X", "X...X", ".XXXX", "....X", "...X.", ".XX.."}},
        {'A', {".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
        {'B', {"XXXX.", "X...X", "X...X", "XXXX.", "X...X", "X...X", "XXXX."}},
        {'C', {".XXX.", "X...X", "X....", "X....", "X....", "X...X", ".XXX."}},
        {'E', {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"}},
        {'F', {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "X...."}},
        {'H', {"X...X", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
        {'I', {".XXX.", "..X..", "..X..", "..X..", "..X..", "..X..", ".XXX."}},
        {'M', {"X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"}},
        {'N', {"X...X", "XX..X", "XX..X", "X.X.X", "X..XX", "X..XX", "X...X"}},
        {'P', {"XXXX.", "X...X", "X...X", "XXXX.", "X....", "X....", "X...."}},
        {'R', {"XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"}},
        {'T', {"XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."}},
        {'X', {"X...X", "X...X", ".X.X.", "..X..", ".X.X.", "X...X", "X...X"}},
        {'?', {".XXX.", "X...X", "....X", "...X.", "..X..", ".....", "..X.."}},
    };
    return table;
}

} // namespace

const Bitmap &Glyphs::character(char c)
{
    static const Bitmap empty;
    const auto it = font().find(c);
    return it == font().end() ? empty : it->second;
}

const Bitmap &Glyphs::tinyDigit(int digit)
{
    static const Bitmap digits[10] = {
        {"XXX", "X.X", "X.X", "X.X", "XXX"}, {".X.", "XX.", ".X.", ".X.", "XXX"},
        {"XXX", "..X", "XXX", "X..", "XXX"}, {"XXX", "..X", "XXX", "..X", "XXX"},
        {"X.X", "X.X", "XXX", "..X", "..X"}, {"XXX", "X..", "XXX", "..X", "XXX"},
        {"XXX", "X..", "XXX", "X.X", "XXX"}, {"XXX", "..X", "..X", "..X", "..X"},
        {"XXX", "X.X", "XXX", "X.X", "XXX"}, {"XXX", "X.X", "XXX", "..X", "XXX"},
    };
    return digits[digit % 10];
}

const Bitmap &Glyphs::kanji(Kanji k)
{
    static const Bitmap schoolLarge = {
        ".......XX.......",
        ".......XX.......",
        "XXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXX",
        "...XX......XX...",
        "...XX......XX...",
        "....XX....XX....",
        "....XX....XX....",
        ".....XX..XX.....",
        "......XXXX......",
        "......XXXX......",
        ".....XXXXXX.....",
        "....XXX..XXX....",
        "..XXXX....XXXX..",
        "XXXX........XXXX",
        "XX............XX",
    };
    static const Bitmap school = {
        ".....XX.....",
        ".....XX.....",
        "XXXXXXXXXXXX",
        "..X......X..",
        "..XX....XX..",
        "...X....X...",
        "...XX..XX...",
        "....XXXX....",
        ".....XX.....",
        "....XXXX....",
        "..XXX..XXX..",
        "XXX......XXX",
    };
    static const Bitmap large = {
        "....X....",
        "....X....",
        "XXXXXXXXX",
        "....X....",
        "...X.X...",
        "...X.X...",
        "..X...X..",
        ".X.....X.",
        "X.......X",
    };
    static const Bitmap enter = {
        "..X....",
        "...X...",
        "...X...",
        "..X.X..",
        "..X.X..",
        ".X...X.",
        "X.....X",
    };
    static const Bitmap mouth = {
        ".......",
        "XXXXXXX",
        "X.....X",
        "X.....X",
        "X.....X",
        "X.....X",
        "XXXXXXX",
    };
    static const Bitmap exit = {
        "...X...",
        "X..X..X",
        "X..X..X",
        "XXXXXXX",
        "X..X..X",
        "X..X..X",
        "XXXXXXX",
    };
    static const Bitmap temple = {
        "XX.....XXXXXXXXX",
        "XX.....XXXXXXXXX",
        "XX.....XX.......",
        "XX.....XX.......",
        "XX.....XX.......",
        "XX.....XX.......",
        "XX.....XX.......",
        "XXXXXXXXXXXXXXXX",
        "XXXXXXXXXXXXXXXX",
        ".......XX.....XX",
        ".......XX.....XX",
        ".......XX.....XX",
        ".......XX.....XX",
        ".......XX.....XX",
        "XXXXXXXXX.....XX",
        "XXXXXXXXX.....XX",
    };
    static const Bitmap station = {
        "XXXXXXXX..XXXXXXXXXX.",
        "X..X......X........X.",
        "X..X......X........X.",
        "XXXXXXX...X........X.",
        "X..X......XXXXXXXXXX.",
        "X..X......X...X......",
        "XXXXXXX...X...X......",
        "X..X......X....X.....",
        "X..X......X....X.....",
        "XXXXXXXXX.X.....X....",
        "........X.X.....X....",
        "........X.X......X...",
        ".X.X.X..X.X.......X..",
        "X..X..X.X.X........X.",
        "........XX..........X",
        "......XX.X...........",
    };
    switch (k) {
    case Kanji::SchoolLarge: return schoolLarge;
    case Kanji::School: return school;
    case Kanji::Large: return large;
    case Kanji::Enter: return enter;
    case Kanji::Mouth: return mouth;
    case Kanji::Exit: return exit;
    case Kanji::Temple: return temple;
    case Kanji::Station: return station;
    }
    return schoolLarge;
}

int Glyphs::textWidth(std::string_view text, int scale)
{
    return text.empty() ? 0 : int(text.size()) * 6 * scale - scale;
}

void Glyphs::text(PixelCanvas &canvas, int x, int y, std::string_view text, QRgb colour, int scale)
{
    for (char c : text) {
        canvas.glyph(x, y, character(c), colour, scale);
        x += 6 * scale;
    }
}

void Glyphs::textCentred(PixelCanvas &canvas, int centreX, int y, std::string_view text, QRgb colour, int scale)
{
    Glyphs::text(canvas, centreX - textWidth(text, scale) / 2, y, text, colour, scale);
}
