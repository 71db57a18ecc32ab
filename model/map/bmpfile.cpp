// The program's own map files: 24-bit BMPs stored bottom row first, the form every reader of BMP files takes.
#include "model/map/bmpfile.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>
#include <cstring>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define BMP_SSSE3 1
#include <tmmintrin.h>
#endif

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr int HeaderSize = FileHeaderSize + InfoHeaderSize;
constexpr quint16 BitsPerPixel = 24;
constexpr quint32 Uncompressed = 0;
// 96 pixels per inch, as the screens the maps are drawn on.
constexpr qint32 PixelsPerMetre = 3780;

qint64 rowBytes(int width)
{
    return (qint64(width) * 3 + 3) / 4 * 4;
}

QByteArray header(QSize size)
{
    const quint32 pixelBytes = quint32(rowBytes(size.width()) * size.height());
    QByteArray h(HeaderSize, '\0');
    uchar *p = reinterpret_cast<uchar *>(h.data());
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(HeaderSize + pixelBytes, p + 2);
    qToLittleEndian<quint32>(HeaderSize, p + 10);
    qToLittleEndian<quint32>(InfoHeaderSize, p + 14);
    qToLittleEndian<qint32>(size.width(), p + 18);
    // A positive height: the bottom row comes first.
    qToLittleEndian<qint32>(size.height(), p + 22);
    qToLittleEndian<quint16>(1, p + 26);
    qToLittleEndian<quint16>(BitsPerPixel, p + 28);
    qToLittleEndian<quint32>(Uncompressed, p + 30);
    qToLittleEndian<quint32>(pixelBytes, p + 34);
    qToLittleEndian<qint32>(PixelsPerMetre, p + 38);
    qToLittleEndian<qint32>(PixelsPerMetre, p + 42);
    return h;
}

#ifdef BMP_SSSE3
// Four pixels at a time; returns how many it did, leaving the last few, whose
// 16-byte store would reach past the row, to the caller.
__attribute__((target("ssse3"))) int packRowSsse3(const QRgb *in, int width, uchar *out)
{
    const __m128i gather = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int x = 0;
    for (; x + 6 <= width; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + x));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 3 * qint64(x)),
                         _mm_shuffle_epi8(pixels, gather));
    }
    return x;
}
#endif

// Blue, green and red of each pixel, then zeros to the padded end; a 32-bit
// pixel in memory is B, G, R and a spare byte, which is dropped.
void packRow(const QRgb *in, int width, uchar *out, qint64 paddedBytes)
{
    int x = 0;
#ifdef BMP_SSSE3
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3)
        x = packRowSsse3(in, width, out);
#endif
    for (; x < width; ++x) {
        uchar *at = out + 3 * qint64(x);
        at[0] = uchar(qBlue(in[x]));
        at[1] = uchar(qGreen(in[x]));
        at[2] = uchar(qRed(in[x]));
    }
    std::memset(out + 3 * qint64(width), 0, size_t(paddedBytes - 3 * qint64(width)));
}

} // namespace

qint64 BmpFile::fileSize(QSize size)
{
    return HeaderSize + rowBytes(size.width()) * size.height();
}

bool BmpFile::write(const QImage &image, QIODevice &device)
{
    if (image.isNull())
        return false;
    const QImage pixels = image.format() == QImage::Format_RGB32
                              ? image
                              : image.convertToFormat(QImage::Format_RGB32);
    const int width = pixels.width();
    const int height = pixels.height();
    const qint64 stride = rowBytes(width);
    // The whole file goes out in one write: in pieces, the system spends
    // longer placing it on the disk than packing the pixels takes.
    QByteArray file = header(pixels.size());
    file.resize(fileSize(pixels.size()));
    uchar *out = reinterpret_cast<uchar *>(file.data()) + HeaderSize;
    for (int row = 0; row < height; ++row) {
        const auto *in = reinterpret_cast<const QRgb *>(pixels.constScanLine(height - 1 - row));
        packRow(in, width, out + row * stride, stride);
    }
    return device.write(file) == file.size();
}
