// Fuzz target: the BMP reader alone, on any bytes, with every way the program asks it for pixels.
#include "fuzzenvironment.h"
#include "model/map/bmpdecoder.h"
#include "model/map/bmpfile.h"
#include "model/map/sizerule.h"

#include <QBuffer>

namespace {

// Whole pictures up to this many pixels are decoded and checked pixel by pixel;
// larger ones only through the parts the program asks for.
constexpr qint64 WholeLimit = 1 << 16;

QRgb colourOf(QRgb pixel)
{
    return pixel & 0x00FFFFFF;
}

QImage decoded(const BmpDecoder &bmp, const QRect &area, QSize scaled)
{
    const QImage image = bmp.decode(area, scaled);
    if (image.size() != scaled)
        FuzzEnvironment::fail("a decoded part is not of the size asked for");
    return image;
}

// The program's own map files are written by BmpFile; reading one back must
// give the same colours.
void checkRoundTrip(const QImage &image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!BmpFile::write(image, buffer))
        FuzzEnvironment::fail("a decoded picture could not be written");
    auto parsed = BmpDecoder::parse(buffer.data());
    const auto *again = std::get_if<BmpDecoder>(&parsed);
    if (!again || again->size() != image.size())
        FuzzEnvironment::fail("a written map file does not read back");
    const QImage read = decoded(*again, image.rect(), image.size());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (colourOf(read.pixel(x, y)) != colourOf(image.pixel(x, y)))
                FuzzEnvironment::fail("a written map file reads back other colours");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    auto parsed = BmpDecoder::parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const auto *bmp = std::get_if<BmpDecoder>(&parsed);
    if (!bmp)
        return 0;
    const QSize full = bmp->size();
    const QRect whole(QPoint(0, 0), full);
    if (full.isEmpty() || qint64(full.width()) * full.height() > BmpDecoder::MostPixels)
        FuzzEnvironment::fail("a picture accepted with no pixels or too many");
    if (!bmp->decode(whole.translated(1, 0), full).isNull()
        || !bmp->decode(QRect(0, 0, 0, 1), QSize(1, 1)).isNull())
        FuzzEnvironment::fail("an area outside the picture was decoded");

    // As a map opens and a picture is pasted at its own size: the top-left
    // part the largest map shows.
    const QRect shown(QPoint(0, 0), full.boundedTo(SizeRule::largestCells() * SizeRule::Cell));
    const QImage top = decoded(*bmp, shown, shown.size());
    // As a picture is fitted to a cell.
    const QImage cell = decoded(*bmp, whole, QSize(SizeRule::Cell, SizeRule::Cell));

    // Every part asked for alone must give the colours of the same pixels of
    // a larger part: the bottom-right pixel, one in the middle, and the
    // corners of the fitted cell.
    const QPoint probes[] = {shown.bottomRight(), shown.center(), QPoint(0, 0)};
    for (const QPoint &p : probes) {
        const QImage one = decoded(*bmp, QRect(p, QSize(1, 1)), QSize(1, 1));
        if (colourOf(one.pixel(0, 0)) != colourOf(top.pixel(p)))
            FuzzEnvironment::fail("a pixel decoded alone differs from the same pixel of the shown part");
    }
    const QPoint cellSource(int(qint64(full.width()) / (2 * SizeRule::Cell)),
                            int(qint64(full.height()) / (2 * SizeRule::Cell)));
    const QImage first = decoded(*bmp, QRect(cellSource, QSize(1, 1)), QSize(1, 1));
    if (colourOf(first.pixel(0, 0)) != colourOf(cell.pixel(0, 0)))
        FuzzEnvironment::fail("a fitted cell's first pixel is not the source pixel it stands for");

    if (qint64(full.width()) * full.height() <= WholeLimit) {
        // Twice the size: each source pixel becomes a 2 x 2 block.
        const QImage image = decoded(*bmp, whole, full);
        const QImage doubled = decoded(*bmp, whole, full * 2);
        for (int y = 0; y < full.height(); ++y) {
            for (int x = 0; x < full.width(); ++x) {
                if (colourOf(doubled.pixel(2 * x + 1, 2 * y + 1)) != colourOf(image.pixel(x, y)))
                    FuzzEnvironment::fail("a picture decoded at twice its size differs from itself");
            }
        }
        checkRoundTrip(image);
    } else {
        checkRoundTrip(cell);
    }
    return 0;
}
