// Cells sit apart in gutters so that their edge pixels stay whole, for checking how neighbours join; the
// names are drawn without smoothing in one fixed font, so the same sheet always gives the same picture.
#include "contactsheet.h"
#include "glyphs.h"
#include "palette.h"
#include "pixelcanvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <string>

namespace {

constexpr int cell = 32;
constexpr int gutter = 3;
constexpr int margin = 30;
constexpr int digitScale = 2;
constexpr int nameLines = 3;
constexpr int namePixels = 11;
constexpr int nameLineHeight = 13;
constexpr int enlarged = cell * ContactSheet::scale;

QFont nameFont()
{
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(namePixels);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Japanese breaks between any two characters, so a name is cut wherever a line is full; a name too
// long for its lines ends in an ellipsis.
QStringList wrapped(const QString &name, const QFontMetrics &metrics)
{
    QStringList lines;
    QString line;
    for (const QChar ch : name) {
        if (!line.isEmpty() && metrics.horizontalAdvance(line + ch) > enlarged) {
            lines << line;
            line.clear();
        }
        if (!(line.isEmpty() && ch == u' '))
            line += ch;
    }
    if (!line.isEmpty())
        lines << line;
    if (lines.size() > nameLines) {
        lines = lines.mid(0, nameLines);
        lines.last() = metrics.elidedText(lines.last() + QStringLiteral("…"), Qt::ElideRight, enlarged);
    }
    return lines;
}

} // namespace

QImage ContactSheet::of(const QImage &sheet, const Names &names)
{
    const int columns = sheet.width() / cell;
    const int rows = sheet.height() / cell;
    const int caption = names.empty() ? 0 : nameLines * nameLineHeight + 2;
    const int gridLeft = margin + sheet.width() + margin;
    auto originX = [&](int column) { return gridLeft + margin + gutter + column * (enlarged + gutter); };
    auto originY = [&](int row) { return margin + gutter + row * (enlarged + caption + gutter); };

    QImage image(originX(columns), originY(rows), QImage::Format_RGB32);
    image.fill(Palette::white);
    PixelCanvas canvas(image, 0, 0, image.width(), image.height());
    // The sheet at real size, as a map reader meets its cells.
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            canvas.set(margin + x, margin + y, sheet.pixel(x, y));
    canvas.fillRect(gridLeft + margin, margin, image.width() - gridLeft - margin, image.height() - margin,
                    Palette::lightGrey);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            canvas.fillRect(originX(column), originY(row) + enlarged, enlarged, caption, Palette::white);
            for (int y = 0; y < enlarged; ++y)
                for (int x = 0; x < enlarged; ++x)
                    canvas.set(originX(column) + x, originY(row) + y,
                               sheet.pixel(column * cell + x / scale, row * cell + y / scale));
        }
    const int digitHeight = 7 * digitScale;
    for (int column = 0; column < columns; ++column)
        Glyphs::textCentred(canvas, originX(column) + enlarged / 2, (margin - digitHeight) / 2,
                            std::to_string(column), Palette::black, digitScale);
    for (int row = 0; row < rows; ++row)
        Glyphs::textCentred(canvas, gridLeft + margin / 2, originY(row) + (enlarged - digitHeight) / 2,
                            std::to_string(row), Palette::black, digitScale);
    if (names.empty())
        return image;

    QPainter painter(&image);
    painter.setFont(nameFont());
    painter.setPen(QColor(Palette::black));
    const QFontMetrics metrics(painter.font());
    for (const auto &[place, name] : names) {
        const auto [column, row] = place;
        const QStringList lines = wrapped(name, metrics);
        for (qsizetype i = 0; i < lines.size(); ++i)
            painter.drawText(originX(column), originY(row) + enlarged + 1 + int(i) * nameLineHeight + metrics.ascent(),
                             lines[i]);
    }
    return image;
}
