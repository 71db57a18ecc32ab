// Every stamped cell keeps Palette::key in its top-left pixel and around the symbol; the key never appears inside.
#include "toolsheet.h"
#include "glyphs.h"
#include "mapsymbols.h"
#include "palette.h"
#include "pixelcanvas.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

using Cell = std::function<void(PixelCanvas &)>;
using Sym = MapSymbols::Symbol;

Cell arrow(int eighth)
{
    return [=](PixelCanvas &c) { MapSymbols::arrow(c, eighth, Palette::red, Palette::white); };
}

Cell pin(QRgb colour, QRgb dark)
{
    return [=](PixelCanvas &c) {
        c.disc(16, 11, 8.5, colour);
        c.polygon({{9, 15}, {23, 15}, {16, 29}}, colour);
        c.halo(colour, dark);
        c.disc(16, 11, 3.5, Palette::white);
    };
}

Cell symbol(Sym s)
{
    return [=](PixelCanvas &c) { MapSymbols::draw(c, s); };
}

// Road-number signs: navy rim, white border, then plain blue where the number is printed later
// (x 6..26, y 9..23).
void signFace(PixelCanvas &c, const std::vector<QPointF> &outline)
{
    c.polygon(outline, Palette::navy);
    c.inset(Palette::navy, Palette::white, 1);
    c.inset(Palette::white, Palette::blue, 2);
}

Cell routeShield()
{
    return [](PixelCanvas &c) { signFace(c, {{1, 1}, {31, 1}, {31, 25}, {16, 32}, {1, 25}}); };
}

Cell prefecturalHexagon()
{
    return [](PixelCanvas &c) { signFace(c, {{-0.5, 16}, {6.5, 1.5}, {25.5, 1.5}, {32.5, 16}, {25.5, 30.5}, {6.5, 30.5}}); };
}

Cell trafficLight(bool vertical)
{
    return [=](PixelCanvas &c) {
        const QRgb lamps[3] = {qRgb(0, 190, 150), Palette::yellow, Palette::red};
        if (vertical)
            c.roundedRect(10, 4, 12, 24, 3, Palette::darkGrey);
        else
            c.roundedRect(4, 10, 24, 12, 3, Palette::darkGrey);
        c.halo(Palette::darkGrey, Palette::white);
        for (int k = 0; k < 3; ++k) {
            const double along = 9 + 7 * k;
            if (vertical)
                c.disc(16, along, 3.2, lamps[k]);
            else
                c.disc(along, 16, 3.2, lamps[k]);
        }
    };
}

Cell doorway(std::vector<Glyphs::Kanji> characters, QRgb colour)
{
    return [=](PixelCanvas &c) {
        const int n = int(characters.size());
        const int width = n * 8 + 5;
        const int left = (32 - width) / 2;
        c.roundedRect(left, 8, width, 16, 3, colour);
        c.halo(colour, Palette::white);
        for (int k = 0; k < n; ++k)
            c.glyph(left + 3 + k * 8, 12, Glyphs::kanji(characters[k]), Palette::white);
    };
}

Cell circled(char label, QRgb ring, QRgb fill, QRgb ink)
{
    return [=](PixelCanvas &c) {
        c.disc(16, 16, 12, ring);
        c.disc(16, 16, 10, fill);
        c.glyph(11, 9, Glyphs::character(label), ink, 2);
    };
}

Cell star()
{
    return [](PixelCanvas &c) {
        std::vector<QPointF> points;
        for (int k = 0; k < 10; ++k) {
            const double r = k % 2 ? 5.5 : 14;
            const double a = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
            points.emplace_back(16 + r * std::cos(a), 17 + r * std::sin(a));
        }
        c.polygon(points, Palette::yellow);
        c.halo(Palette::yellow, Palette::orange);
    };
}

Cell warning()
{
    return [](PixelCanvas &c) {
        c.polygon({{16, 2}, {31, 29}, {1, 29}}, Palette::black);
        c.polygon({{16, 5.5}, {28, 27}, {4, 27}}, Palette::yellow);
        c.fillRect(15, 11, 2, 9, Palette::black);
        c.fillRect(15, 22, 2, 2, Palette::black);
    };
}

Cell flag()
{
    return [](PixelCanvas &c) {
        c.fillRect(8, 3, 2, 26, Palette::darkGrey);
        c.polygon({{10, 4}, {27, 9.5}, {10, 15}}, Palette::red);
        c.halo(Palette::darkGrey, Palette::white);
        c.fillRect(5, 28, 8, 2, Palette::darkGrey);
    };
}

Cell dot()
{
    return [](PixelCanvas &c) {
        c.disc(16, 16, 7, Palette::white);
        c.disc(16, 16, 5.5, Palette::red);
    };
}

Cell cross()
{
    return [](PixelCanvas &c) {
        c.line(6, 6, 24, 24, Palette::red, 3);
        c.line(24, 6, 6, 24, Palette::red, 3);
        c.halo(Palette::red, Palette::white);
    };
}

Cell markRing()
{
    return [](PixelCanvas &c) {
        c.ring(16, 16, 14, 3, Palette::red);
        c.halo(Palette::red, Palette::white);
    };
}

Cell check()
{
    return [](PixelCanvas &c) {
        c.line(5, 16, 12, 23, Palette::green, 3);
        c.line(12, 23, 25, 7, Palette::green, 3);
        c.halo(Palette::green, Palette::white);
    };
}

Cell camera()
{
    return [](PixelCanvas &c) {
        c.roundedRect(4, 10, 24, 15, 2, Palette::darkGrey);
        c.fillRect(11, 7, 8, 4, Palette::darkGrey);
        c.halo(Palette::darkGrey, Palette::white);
        c.disc(16, 17.5, 5.5, Palette::white);
        c.disc(16, 17.5, 3.5, Palette::navy);
        c.fillRect(23, 12, 3, 2, Palette::yellow);
    };
}

void buttonFace(PixelCanvas &c)
{
    c.fill(Palette::white);
    c.frame(0, 0, 32, 32, Palette::grey);
}

Cell fillTool()
{
    return [](PixelCanvas &c) {
        buttonFace(c);
        c.fillRect(3, 14, 17, 15, Palette::black);
        c.fillRect(4, 15, 15, 13, Palette::sky);
        c.sprite(13, 2, {
            "......KKKK.....",
            ".....K....K....",
            "....K......K...",
            "...KKKKKKKKKK..",
            "..KLLLLLLLLLLK.",
            ".BKLLLLLLLLLLK.",
            "BBBKLLLLLLLLLK.",
            "BBBKLLLLLLLLK..",
            "BB.KLLLLLLLLK..",
            "B...KLLLLLLK...",
            "B...KLLLLLLK...",
            "B....KKKKKK....",
            "B..............",
        });
    };
}

Cell pictureTool()
{
    return [](PixelCanvas &c) {
        buttonFace(c);
        c.fillRect(3, 5, 26, 22, Palette::darkGrey);
        c.fillRect(4, 6, 24, 20, Palette::sky);
        c.disc(22, 11, 3, Palette::yellow);
        c.polygon({{4, 26}, {4, 21}, {12, 12}, {19, 20}, {22, 17}, {28, 23}, {28, 26}}, Palette::green);
        c.polygon({{12, 12}, {14.5, 15}, {9.5, 15}}, Palette::white);
    };
}

Cell textTool()
{
    return [](PixelCanvas &c) {
        buttonFace(c);
        c.glyph(9, 5, Glyphs::character('A'), Palette::black, 3);
        c.fillRect(5, 27, 22, 2, Palette::red);
    };
}

} // namespace

QImage ToolSheet::sheet()
{
    const std::vector<Cell> cells = {
        arrow(2), arrow(1), arrow(0), arrow(7), arrow(6), arrow(5),
        arrow(4), arrow(3), pin(Palette::red, Palette::darkRed), pin(Palette::blue, Palette::navy),
        symbol(Sym::Here), routeShield(),
        trafficLight(false), trafficLight(true),
        doorway({Glyphs::Kanji::Enter, Glyphs::Kanji::Mouth}, Palette::green),
        doorway({Glyphs::Kanji::Exit, Glyphs::Kanji::Enter, Glyphs::Kanji::Mouth}, Palette::blue),
        doorway({Glyphs::Kanji::Exit, Glyphs::Kanji::Mouth}, Palette::orange), prefecturalHexagon(),
        circled('1', Palette::black, Palette::white, Palette::black),
        circled('2', Palette::black, Palette::white, Palette::black),
        circled('3', Palette::black, Palette::white, Palette::black),
        circled('4', Palette::black, Palette::white, Palette::black),
        circled('5', Palette::black, Palette::white, Palette::black),
        circled('6', Palette::black, Palette::white, Palette::black),
        circled('7', Palette::black, Palette::white, Palette::black),
        circled('8', Palette::black, Palette::white, Palette::black),
        circled('9', Palette::black, Palette::white, Palette::black), star(), warning(), flag(),
        symbol(Sym::Parking), circled('A', Palette::white, Palette::blue, Palette::white),
        circled('B', Palette::white, Palette::blue, Palette::white),
        circled('C', Palette::white, Palette::blue, Palette::white), symbol(Sym::BusStop), symbol(Sym::HereTriangle),
        pin(Palette::green, Palette::darkGreen), dot(), cross(), markRing(), check(),
        circled('?', Palette::white, Palette::orange, Palette::white),
        symbol(Sym::NorthArrow), camera(), symbol(Sym::Toilet), fillTool(), pictureTool(), textTool(),
    };
    QImage image(columns * cell, rows * cell, QImage::Format_RGB32);
    image.fill(Palette::key);
    for (size_t i = 0; i < cells.size(); ++i) {
        PixelCanvas canvas(image, int(i % columns) * cell, int(i / columns) * cell, cell, cell);
        cells[i](canvas);
    }
    return image;
}
