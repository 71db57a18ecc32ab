// The program's own map files: 32-bit BMPs stored top row first, read and written in one piece.
#include "map/bmpfile.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr quint16 BitsPerPixel = 32;
constexpr quint32 Uncompressed = 0;
// 96 pixels per inch, as the screens the maps are drawn on.
constexpr qint32 PixelsPerMetre = 3780;
// The spare byte of a 32-bit pixel is the alpha byte of the toolkit's 0xAARRGGBB.
constexpr quint32 OpaqueBits = 0xFF000000u;

bool opaque(const uchar *bits, qint64 pixels)
{
    qint64 i = 0;
    quint32 all = OpaqueBits;
#ifdef __SSE2__
    __m128i lanes = _mm_set1_epi32(int(OpaqueBits));
    for (; i + 4 <= pixels; i += 4)
        lanes = _mm_and_si128(lanes, _mm_loadu_si128(reinterpret_cast<const __m128i *>(bits + 4 * i)));
    alignas(16) quint32 lane[4];
    _mm_store_si128(reinterpret_cast<__m128i *>(lane), lanes);
    all &= lane[0] & lane[1] & lane[2] & lane[3];
#endif
    for (; i < pixels; ++i) {
        quint32 pixel;
        std::memcpy(&pixel, bits + 4 * i, 4);
        all &= pixel;
    }
    return (all & OpaqueBits) == OpaqueBits;
}

void makeOpaque(uchar *bits, qint64 pixels)
{
    qint64 i = 0;
#ifdef __SSE2__
    // Four pixels at a time: a map is close to a million pixels, and the
    // compiler leaves this loop one pixel at a time on its own.
    const __m128i mask = _mm_set1_epi32(int(OpaqueBits));
    for (; i + 4 <= pixels; i += 4) {
        auto *at = reinterpret_cast<__m128i *>(bits + 4 * i);
        _mm_storeu_si128(at, _mm_or_si128(_mm_loadu_si128(at), mask));
    }
#endif
    for (; i < pixels; ++i) {
        quint32 pixel;
        std::memcpy(&pixel, bits + 4 * i, 4);
        pixel |= OpaqueBits;
        std::memcpy(bits + 4 * i, &pixel, 4);
    }
}

} // namespace

QByteArray BmpFile::header(QSize size)
{
    const quint32 pixelBytes = quint32(size.width()) * quint32(size.height()) * 4;
    QByteArray h(HeaderSize, '\0');
    uchar *p = reinterpret_cast<uchar *>(h.data());
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(HeaderSize + pixelBytes, p + 2);
    qToLittleEndian<quint32>(HeaderSize, p + 10);
    qToLittleEndian<quint32>(InfoHeaderSize, p + 14);
    qToLittleEndian<qint32>(size.width(), p + 18);
    // A negative height marks the rows as stored top row first.
    qToLittleEndian<qint32>(-size.height(), p + 22);
    qToLittleEndian<quint16>(1, p + 26);
    qToLittleEndian<quint16>(BitsPerPixel, p + 28);
    qToLittleEndian<quint32>(Uncompressed, p + 30);
    qToLittleEndian<quint32>(pixelBytes, p + 34);
    qToLittleEndian<qint32>(PixelsPerMetre, p + 38);
    qToLittleEndian<qint32>(PixelsPerMetre, p + 42);
    return h;
}

bool BmpFile::write(const QImage &image, QIODevice &device)
{
    if (image.isNull())
        return false;
    // Opaque 32-bit pixels in memory are B, G, R, 0xFF: the BMP byte order.
    const QImage pixels = image.format() == QImage::Format_RGB32
                              ? image
                              : image.convertToFormat(QImage::Format_RGB32);
    if (device.write(header(pixels.size())) != HeaderSize)
        return false;
    const int width = pixels.width();
    const qint64 rowBytes = qint64(width) * 4;
    // An RGB32 image made from raw memory may hold anything in its spare
    // bytes; other programs would read those as transparency.
    if (pixels.bytesPerLine() == rowBytes
        && opaque(pixels.constBits(), qint64(width) * pixels.height())) {
        const qint64 total = rowBytes * pixels.height();
        return device.write(reinterpret_cast<const char *>(pixels.constBits()), total) == total;
    }
    QByteArray fixedRow;
    for (int y = 0; y < pixels.height(); ++y) {
        const uchar *row = pixels.constScanLine(y);
        if (!opaque(row, width)) {
            fixedRow.resize(rowBytes);
            std::memcpy(fixedRow.data(), row, size_t(rowBytes));
            makeOpaque(reinterpret_cast<uchar *>(fixedRow.data()), width);
            row = reinterpret_cast<const uchar *>(fixedRow.constData());
        }
        if (device.write(reinterpret_cast<const char *>(row), rowBytes) != rowBytes)
            return false;
    }
    return true;
}

std::optional<QImage> BmpFile::readPlain(QIODevice &device)
{
    const QByteArray h = device.peek(HeaderSize);
    if (h.size() < HeaderSize || !h.startsWith("BM"))
        return std::nullopt;
    const uchar *p = reinterpret_cast<const uchar *>(h.constData());
    const quint32 offset = qFromLittleEndian<quint32>(p + 10);
    const quint32 infoSize = qFromLittleEndian<quint32>(p + 14);
    const qint32 width = qFromLittleEndian<qint32>(p + 18);
    const qint32 height = qFromLittleEndian<qint32>(p + 22);
    const quint16 planes = qFromLittleEndian<quint16>(p + 26);
    const quint16 depth = qFromLittleEndian<quint16>(p + 28);
    const quint32 compression = qFromLittleEndian<quint32>(p + 30);
    if (infoSize != InfoHeaderSize || offset < quint32(HeaderSize) || planes != 1
        || (depth != 24 && depth != BitsPerPixel) || compression != Uncompressed || width <= 0
        || height == 0 || height == std::numeric_limits<qint32>::min())
        return std::nullopt;
    const qint64 rows = qAbs(qint64(height));
    // Rows are padded to whole 32-bit words, as the toolkit pads its lines.
    const qint64 rowBytes = (qint64(width) * depth + 31) / 32 * 4;
    const qint64 total = rowBytes * rows;
    if (device.size() < offset + total || total > (qint64(1) << 28))
        return std::nullopt;
    QImage image(width, int(rows), depth == 24 ? QImage::Format_BGR888 : QImage::Format_RGB32);
    if (image.isNull() || image.bytesPerLine() != rowBytes)
        return std::nullopt;
    if (!device.seek(offset))
        return std::nullopt;
    if (device.read(reinterpret_cast<char *>(image.bits()), total) != total)
        return std::nullopt;
    // Most writers leave the spare byte 0; read as alpha it would make the
    // map transparent wherever it is drawn onto a picture with alpha.
    if (depth == BitsPerPixel)
        makeOpaque(image.bits(), qint64(width) * rows);
    // A positive height stores the bottom row first.
    if (height > 0)
        image = std::move(image).mirrored(false, true);
    if (depth == 24)
        image = std::move(image).convertToFormat(QImage::Format_RGB32);
    return image;
}
