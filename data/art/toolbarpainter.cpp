// Each button is an opaque panel of its own, because the top row overlaps both a dark bar and the green window.
#include "toolbarpainter.h"
#include "glyphs.h"
#include "palette.h"
#include "pixelcanvas.h"

#include <cmath>
#include <numbers>

namespace {

// Panel face shared by every light button; strip() also fills the whole image with it, so a slot
// that no row uses stays this plain colour.
constexpr QRgb face = qRgb(240, 248, 240);
constexpr QRgb rim = qRgb(104, 136, 104);
constexpr QRgb shade = qRgb(200, 218, 200);
constexpr QRgb outline = qRgb(40, 48, 56);

// Paints the border everywhere, then a body square from 1 to 46, leaving a one-pixel border only
// when the canvas is 48 pixels across. The light top and left edges go first, so the dark bottom
// and right edges win the corners at (1, 46) and (46, 1) and give a raised bevel.
void panel(PixelCanvas &c, QRgb body, QRgb border, QRgb light, QRgb dark)
{
    c.fill(border);
    c.fillRect(1, 1, 46, 46, body);
    c.fillRect(1, 1, 46, 1, light);
    c.fillRect(1, 1, 1, 46, light);
    c.fillRect(1, 46, 46, 1, dark);
    c.fillRect(46, 1, 1, 46, dark);
}

// Draws an outlined white sheet with optional ruled lines four pixels apart, starting five below
// the top and ending before the last four rows; for y = 6 and h = 28 the lines fall at 11, 15, 19,
// 23 and 27.
void page(PixelCanvas &c, int x, int y, int w, int h, bool lines)
{
    c.fillRect(x, y, w, h, outline);
    c.fillRect(x + 1, y + 1, w - 2, h - 2, Palette::white);
    if (lines)
        for (int ly = y + 5; ly < y + h - 4; ly += 4)
            c.fillRect(x + 4, ly, w - 8, 1, Palette::lightGrey);
}

// The hill points are fractions of w and h, so the same scene fits any frame; the sun sits six
// pixels in from the top-right corner.
void landscape(PixelCanvas &c, int x, int y, int w, int h)
{
    c.fillRect(x, y, w, h, outline);
    c.fillRect(x + 1, y + 1, w - 2, h - 2, Palette::sky);
    c.disc(x + w - 6, y + 6, 3, Palette::yellow);
    c.polygon({{double(x + 1), double(y + h - 1)}, {double(x + 1), y + h * 0.7}, {x + w * 0.4, y + h * 0.35},
               {x + w * 0.65, y + h * 0.65}, {x + w * 0.8, y + h * 0.5}, {double(x + w - 1), y + h * 0.75},
               {double(x + w - 1), double(y + h - 1)}},
              Palette::green);
}

void printer(PixelCanvas &c, int x, int y)
{
    // A 32 x 28 printer whose top-left corner is (x, y).
    c.fillRect(x + 7, y, 18, 10, outline);
    c.fillRect(x + 8, y + 1, 16, 9, Palette::white);
    // The body starts at y + 8, over the lower rows of the paper drawn above, so the sheet appears
    // to enter the printer.
    c.roundedRect(x, y + 8, 32, 14, 3, outline);
    c.roundedRect(x + 1, y + 9, 30, 12, 2, Palette::lightGrey);
    c.fillRect(x + 25, y + 12, 3, 2, Palette::green);
    // Output sheet, drawn last so it lies in front of the body.
    c.fillRect(x + 6, y + 18, 20, 10, outline);
    c.fillRect(x + 7, y + 19, 18, 8, Palette::white);
}

void gearButton(PixelCanvas &c)
{
    const QRgb steel = qRgb(96, 108, 128);
    // Eight teeth, 45 degrees apart, drawn before the wheel so the disc covers their inner ends,
    // which start at radius 10, inside the 12.5 rim.
    for (int k = 0; k < 8; ++k) {
        const double a = k * std::numbers::pi / 4;
        auto at = [&](double along, double side) {
            // Rotates a local point (along the tooth, across it) by angle a about the centre (24,
            // 24).
            return QPointF(24 + std::cos(a) * along - std::sin(a) * side, 24 + std::sin(a) * along + std::cos(a) * side);
        };
        c.polygon({at(10, -3.5), at(17, -3), at(17, 3), at(10, 3.5)}, steel);
    }
    c.disc(24, 24, 12.5, steel);
    c.ring(24, 24, 12.5, 1.5, qRgb(70, 80, 96));
    c.disc(24, 24, 5.5, face);
    c.ring(24, 24, 5.5, 1.2, qRgb(70, 80, 96));
}

void bookButton(PixelCanvas &c)
{
    c.fillRect(12, 7, 25, 34, outline);
    c.fillRect(13, 8, 23, 32, Palette::blue);
    c.fillRect(13, 8, 4, 32, Palette::navy);
    c.fillRect(14, 36, 22, 3, Palette::white);
    c.fillRect(20, 14, 12, 6, Palette::white);
    c.fillRect(22, 16, 8, 1, Palette::blue);
    c.fillRect(22, 18, 6, 1, Palette::blue);
}

void homeButton(PixelCanvas &c)
{
    c.polygon({{24, 6}, {43, 24}, {5, 24}}, outline);
    c.polygon({{24, 8.5}, {39.5, 23}, {8.5, 23}}, Palette::red);
    c.fillRect(11, 23, 26, 18, outline);
    c.fillRect(12, 23, 24, 17, Palette::paleYellow);
    c.fillRect(20, 29, 8, 11, Palette::brown);
    c.fillRect(30, 8, 4, 9, outline);
    c.fillRect(31, 9, 2, 8, Palette::red);
}

void copyButton(PixelCanvas &c)
{
    page(c, 8, 6, 22, 28, true);
    page(c, 18, 14, 22, 28, true);
}

void printButton(PixelCanvas &c)
{
    printer(c, 8, 10);
    for (int ly : {32, 35})
        c.fillRect(18, ly, 12, 1, Palette::grey);
}

void companionPrintButton(PixelCanvas &c)
{
    printer(c, 4, 14);
    landscape(c, 26, 5, 18, 15);
}

void decoratedTextButton(PixelCanvas &c)
{
    // The navy copy, two pixels lower and to the right, goes first so it shows as a shadow behind
    // the orange letter.
    c.glyph(10, 8, Glyphs::character('A'), Palette::navy, 5);
    c.glyph(8, 6, Glyphs::character('A'), Palette::orange, 5);
    c.halo(Palette::orange, Palette::darkRed, false);
    // Eight-point star as a sparkle in the top-right corner.
    c.polygon({{38, 3}, {40, 9}, {46, 11}, {40, 13}, {38, 19}, {36, 13}, {30, 11}, {36, 9}}, Palette::yellow);
}

void undoButton(PixelCanvas &c)
{
    const QRgb arrow = qRgb(40, 120, 200);
    c.ring(26, 28, 15, 5, arrow, -60, 240);
    // Arrowhead at the left end of the arc.
    c.polygon({{4, 24}, {22, 24}, {13, 36}}, arrow);
    c.halo(arrow, outline);
}

void previewButton(PixelCanvas &c)
{
    page(c, 6, 4, 26, 34, true);
    c.line(30, 30, 40, 40, Palette::brown, 4);
    // The lens is drawn after the handle, so it covers the handle's upper end.
    c.disc(25, 24, 9, Palette::lightBlue);
    c.ring(25, 24, 10, 3, outline);
}

void saveButton(PixelCanvas &c)
{
    c.roundedRect(7, 7, 34, 34, 3, outline);
    c.roundedRect(8, 8, 32, 32, 2, Palette::navy);
    c.fillRect(14, 8, 20, 12, Palette::lightGrey);
    c.fillRect(27, 10, 4, 8, Palette::navy);
    c.fillRect(12, 25, 24, 15, Palette::white);
    c.fillRect(15, 29, 18, 1, Palette::lightGrey);
    c.fillRect(15, 33, 18, 1, Palette::lightGrey);
}

void openButton(PixelCanvas &c)
{
    const QRgb back = qRgb(224, 168, 40);
    // Back of the folder with its tab, drawn before the sheet so the sheet stands inside it.
    c.polygon({{5, 11}, {18, 11}, {21, 14}, {39, 14}, {39, 38}, {5, 38}}, outline);
    c.polygon({{6, 12}, {17.5, 12}, {20.5, 15}, {38, 15}, {38, 37}, {6, 37}}, back);
    page(c, 12, 7, 22, 20, true);
    // Front flap, drawn after the sheet so it hides the lower part of the sheet.
    c.polygon({{5, 38}, {11, 20}, {45, 20}, {39, 38}}, outline);
    c.polygon({{6.5, 37}, {11.8, 21}, {43.5, 21}, {38.2, 37}}, Palette::yellow);
}

void newButton(PixelCanvas &c)
{
    c.polygon({{10, 5}, {30, 5}, {39, 14}, {39, 43}, {10, 43}}, outline);
    c.polygon({{11, 6}, {29.5, 6}, {38, 14.5}, {38, 42}, {11, 42}}, Palette::white);
    // Folded corner filling the cut made by the outline's slanted edge.
    c.polygon({{29, 6}, {38, 15}, {29, 15}}, Palette::lightGrey);
    // A plus sign built from two crossing bars that meet around (36, 32).
    c.fillRect(30, 30, 12, 4, Palette::green);
    c.fillRect(34, 26, 4, 12, Palette::green);
}

void paintButton(PixelCanvas &c)
{
    landscape(c, 4, 8, 28, 24);
    c.line(44, 8, 30, 28, Palette::brown, 3);
    c.polygon({{27, 27}, {31, 31}, {27, 38}, {21, 41}, {22, 34}}, Palette::red);
    c.line(29, 25, 33, 29, Palette::grey, 3);
}

void iconButton(PixelCanvas &c)
{
    const QRgb colours[4] = {Palette::red, Palette::yellow, Palette::green, Palette::blue};
    c.fillRect(8, 8, 33, 33, outline);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            // A cell is white when (i + j) % 3 is 1; otherwise it takes colour (i + 2j) % 4, so i
            // = 1, j = 1 gives blue. With 7-pixel cells and 1-pixel gaps, the 4 x 4 grid spans 9
            // to 39 inside the 33-pixel outline.
            const bool on = (i + j) % 3 != 1;
            c.fillRect(9 + i * 8, 9 + j * 8, 7, 7, on ? colours[(i + 2 * j) % 4] : Palette::white);
        }
}

// Both panels' close buttons sit on the same dark title bar and look alike.
void closeButton(PixelCanvas &c)
{
    panel(c, qRgb(72, 72, 72), qRgb(32, 32, 32), qRgb(104, 104, 104), qRgb(40, 40, 40));
    const QRgb mark = qRgb(224, 224, 224);
    c.line(14, 14, 32, 32, mark, 4);
    c.line(32, 14, 14, 32, mark, 4);
}

// Every picture but the close buttons' lies on a light panel of its own.
void draw(PixelCanvas &c, ButtonPicture picture)
{
    // The close cross returns before the light panel is drawn, because it brings its own dark
    // panel.
    if (picture == ButtonPicture::Cross) {
        closeButton(c);
        return;
    }
    panel(c, face, rim, Palette::white, shade);
    switch (picture) {
    case ButtonPicture::Gear: gearButton(c); break;
    case ButtonPicture::Book: bookButton(c); break;
    case ButtonPicture::House: homeButton(c); break;
    case ButtonPicture::TwoPages: copyButton(c); break;
    case ButtonPicture::Printer: printButton(c); break;
    case ButtonPicture::PrinterAndLandscape: companionPrintButton(c); break;
    case ButtonPicture::Letter: decoratedTextButton(c); break;
    case ButtonPicture::TurnBack: undoButton(c); break;
    case ButtonPicture::Magnifier: previewButton(c); break;
    case ButtonPicture::Disk: saveButton(c); break;
    case ButtonPicture::Folder: openButton(c); break;
    case ButtonPicture::NewPage: newButton(c); break;
    case ButtonPicture::Brush: paintButton(c); break;
    case ButtonPicture::Squares: iconButton(c); break;
    // Already handled above; listed so the switch names every picture.
    case ButtonPicture::Cross: break;
    }
}

} // namespace

QImage ToolbarPainter::strip()
{
    // One square per slot laid side by side. Each picture starts by painting a whole panel, so a
    // later row with the same slot fully covers an earlier one.
    QImage image(size * CommandTable::SlotCount, size, QImage::Format_RGB32);
    image.fill(face);
    for (const CommandTable::Row &row : CommandTable::rows()) {
        PixelCanvas c(image, row.slot * size, 0, size, size);
        draw(c, row.picture);
    }
    return image;
}
