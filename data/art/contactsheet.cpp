// Cells sit apart in gutters so that their edge pixels stay whole, for checking how neighbours join.
#include "contactsheet.h"
#include "glyphs.h"
#include "palette.h"
#include "pixelcanvas.h"

#include <string>

namespace {

constexpr int cell = 32;
constexpr int gutter = 3;
constexpr int margin = 30;
constexpr int digitScale = 2;

int origin(int index)
{
    return margin + gutter + index * (cell * ContactSheet::scale + gutter);
}

} // namespace

QImage ContactSheet::of(const QImage &sheet)
{
    const int columns = sheet.width() / cell;
    const int rows = sheet.height() / cell;
    QImage image(origin(columns), origin(rows), QImage::Format_RGB32);
    image.fill(Palette::white);
    PixelCanvas canvas(image, 0, 0, image.width(), image.height());
    canvas.fillRect(margin, margin, image.width() - margin, image.height() - margin, Palette::lightGrey);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            for (int y = 0; y < cell * scale; ++y)
                for (int x = 0; x < cell * scale; ++x)
                    canvas.set(origin(column) + x, origin(row) + y,
                               sheet.pixel(column * cell + x / scale, row * cell + y / scale));
    const int digitHeight = 7 * digitScale;
    for (int column = 0; column < columns; ++column)
        Glyphs::textCentred(canvas, origin(column) + cell * scale / 2, (margin - digitHeight) / 2,
                            std::to_string(column), Palette::black, digitScale);
    for (int row = 0; row < rows; ++row)
        Glyphs::textCentred(canvas, margin / 2, origin(row) + (cell * scale - digitHeight) / 2, std::to_string(row),
                            Palette::black, digitScale);
    return image;
}
