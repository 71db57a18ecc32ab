// Every form of BMP file, read from memory: checked whole before a pixel is decoded, then decoded only where used.
#include "model/map/bmpdecoder.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define BMP_SSSE3 1
#include <tmmintrin.h>
#endif

namespace {

constexpr qint64 FileHeaderSize = 14;
constexpr quint32 Uncompressed = 0;
constexpr quint32 RunLength8 = 1;
constexpr quint32 RunLength4 = 2;
constexpr quint32 BitFields = 3;
constexpr quint32 AlphaBitFields = 6;
// The OS/2 header of this size gives compression 3 another meaning.
constexpr quint32 Os2InfoSize = 64;
constexpr QRgb Opaque = 0xFF000000u;

quint32 u32(const uchar *p)
{
    return qFromLittleEndian<quint32>(p);
}

quint16 u16(const uchar *p)
{
    return qFromLittleEndian<quint16>(p);
}

bool contiguous(quint32 mask)
{
    if (mask == 0)
        return true;
    const quint32 run = mask >> qCountTrailingZeroBits(mask);
    return (run & (run + 1)) == 0;
}

// The channel's bits repeated down into the low bits, so that its largest
// value becomes FF and its smallest 00.
int expand(quint32 value, int bits)
{
    if (bits >= 8)
        return int(value >> (bits - 8));
    quint32 wide = 0;
    for (int shift = 8 - bits; shift > -bits; shift -= bits)
        wide |= shift >= 0 ? value << shift : value >> -shift;
    return int(wide & 0xFF);
}

enum class Walk { Whole, Incomplete, Broken };

// Follows the run-length codes of the pixels, giving sink each run that sets
// pixels: (x, stored row, count, codes, literal), where codes points at the
// run's one colour byte or at its literal bytes. Stored rows count from the
// first row in the file.
template <typename Sink>
Walk walkRunLength(const uchar *codes, qint64 size, bool eightBit, qint64 width, qint64 rows,
                   Sink &&sink)
{
    qint64 i = 0;
    qint64 x = 0;
    qint64 y = 0;
    while (i + 2 <= size) {
        const int count = codes[i];
        const int value = codes[i + 1];
        i += 2;
        if (count > 0) {
            if (y >= rows || x + count > width)
                return Walk::Broken;
            sink(x, y, count, codes + i - 1, false);
            x += count;
        } else if (value == 0) {
            if (y >= rows)
                return Walk::Broken;
            x = 0;
            ++y;
        } else if (value == 1) {
            return Walk::Whole;
        } else if (value == 2) {
            if (i + 2 > size)
                return Walk::Incomplete;
            const int right = codes[i];
            const int lines = codes[i + 1];
            i += 2;
            if (x + right > width || y + lines >= rows)
                return Walk::Broken;
            x += right;
            y += lines;
        } else {
            const qint64 bytes = eightBit ? value : (value + 1) / 2;
            if (i + bytes > size)
                return Walk::Incomplete;
            if (y >= rows || x + value > width)
                return Walk::Broken;
            sink(x, y, value, codes + i, true);
            x += value;
            // Literal runs keep the codes on 16-bit boundaries.
            i += bytes + (bytes & 1);
        }
    }
    // Some writers leave out the end code once every row is done.
    return y >= rows || (y == rows - 1 && x == width) ? Walk::Whole : Walk::Incomplete;
}

#ifdef BMP_SSSE3
// Four pixels at a time; returns how many it did, leaving the last few, whose
// 16-byte load would reach past the row, to the caller.
__attribute__((target("ssse3"))) qsizetype unpack24Ssse3(const uchar *in, QRgb *out, qsizetype count)
{
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(int(Opaque));
    qsizetype i = 0;
    for (; i + 6 <= count; i += 4) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + 3 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i),
                         _mm_or_si128(_mm_shuffle_epi8(bytes, spread), opaque));
    }
    return i;
}
#endif

// Blue, green and red bytes to opaque pixels. A map opened is a million of
// them, which one at a time takes several times as long as reading the file.
void unpack24(const uchar *in, QRgb *out, qsizetype count)
{
    qsizetype i = 0;
#ifdef BMP_SSSE3
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3)
        i = unpack24Ssse3(in, out, count);
#endif
    for (; i < count; ++i)
        out[i] = Opaque | QRgb(in[3 * i + 2]) << 16 | QRgb(in[3 * i + 1]) << 8 | in[3 * i];
}

// The source pixel at the middle of each of count scaled pixels over length.
std::vector<int> samples(int start, int length, int count)
{
    std::vector<int> at(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        at[size_t(i)] = start + int((2 * qint64(i) + 1) * length / (2 * qint64(count)));
    return at;
}

} // namespace

std::variant<BmpDecoder, BmpDecoder::Fault> BmpDecoder::parse(QByteArray data)
{
    const qint64 size = data.size();
    return parse(std::move(data), size);
}

std::optional<std::variant<BmpDecoder, BmpDecoder::Fault>>
BmpDecoder::parseHead(const QByteArray &head, qint64 fileSize)
{
    const auto *bytes = reinterpret_cast<const uchar *>(head.constData());
    if (head.size() >= FileHeaderSize + 20 && u32(bytes + 14) != 12) {
        const quint32 compression = u32(bytes + 30);
        if (compression == RunLength8 || compression == RunLength4)
            return std::nullopt;
    }
    return parse(head, fileSize);
}

// Only the header, the masks and the palette are read from data; size, the
// file's, tells whether the rest is there. A run-length file's codes are
// followed as far as data holds them, which parseHead() leaves to a whole parse.
std::variant<BmpDecoder, BmpDecoder::Fault> BmpDecoder::parse(QByteArray data, qint64 size)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    if (!data.startsWith("BM"))
        return Fault::Unsupported;
    if (size < FileHeaderSize + 4)
        return Fault::Incomplete;
    const quint32 infoSize = u32(bytes + 14);
    switch (infoSize) {
    case 12:
    case 40:
    case 52:
    case 56:
    case 64:
    case 108:
    case 124:
        break;
    default:
        return Fault::Unsupported;
    }
    if (size < FileHeaderSize + infoSize)
        return Fault::Incomplete;

    BmpDecoder bmp;
    const bool coreHeader = infoSize == 12;
    qint64 width = 0;
    qint64 height = 0;
    quint32 compression = Uncompressed;
    quint32 colours = 0;
    if (coreHeader) {
        width = u16(bytes + 18);
        height = u16(bytes + 20);
        bmp.m_depth = u16(bytes + 24);
    } else {
        width = qint32(u32(bytes + 18));
        height = qint32(u32(bytes + 22));
        bmp.m_depth = u16(bytes + 28);
        compression = u32(bytes + 30);
        colours = u32(bytes + 46);
    }
    if (width <= 0 || height == 0 || height == std::numeric_limits<qint32>::min())
        return Fault::Broken;
    const qint64 rows = qAbs(height);
    // Both sides are below 2^31, so the product cannot overflow.
    if (width * rows > MostPixels)
        return Fault::TooLarge;
    bmp.m_width = int(width);
    bmp.m_rows = int(rows);
    bmp.m_bottomUp = height > 0;

    const int depth = bmp.m_depth;
    int storedMasks = 0;
    switch (compression) {
    case Uncompressed:
        if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)
            return Fault::Unsupported;
        break;
    case RunLength8:
    case RunLength4:
        if (depth != (compression == RunLength8 ? 8 : 4))
            return Fault::Broken;
        bmp.m_coding = compression == RunLength8 ? Coding::RunLength8 : Coding::RunLength4;
        break;
    case BitFields:
    case AlphaBitFields:
        if (infoSize == Os2InfoSize)
            return Fault::Unsupported;
        if (depth != 16 && depth != 32)
            return Fault::Broken;
        storedMasks = compression == BitFields ? 3 : 4;
        break;
    default:
        return Fault::Unsupported;
    }

    qint64 tableEnd = FileHeaderSize + infoSize;
    if (depth == 16 || depth == 32) {
        quint32 masks[4] = {depth == 16 ? 0x7C00u : 0xFF0000u, depth == 16 ? 0x03E0u : 0x00FF00u,
                            depth == 16 ? 0x001Fu : 0x0000FFu, 0};
        constexpr qint64 MasksAt = FileHeaderSize + 40;
        if (storedMasks > 0) {
            // A header of 40 bytes is followed by its masks; the longer ones
            // hold them in the same place.
            if (infoSize == 40)
                tableEnd += 4 * storedMasks;
            if (size < tableEnd)
                return Fault::Incomplete;
            for (int i = 0; i < (infoSize == 40 ? storedMasks : 3); ++i)
                masks[i] = u32(bytes + MasksAt + 4 * i);
        }
        // Windows headers of 56 bytes and more hold an alpha mask, which other
        // readers honour for uncompressed 32-bit pixels too.
        const bool alphaInHeader = infoSize == 56 || infoSize >= 108;
        if (alphaInHeader && (storedMasks > 0 || depth == 32))
            masks[3] = u32(bytes + MasksAt + 12);
        for (int i = 0; i < 4; ++i) {
            // Bits beyond the pixel's own are left over from other depths.
            if (depth == 16)
                masks[i] &= 0xFFFF;
            if (!contiguous(masks[i]))
                return Fault::Broken;
            bmp.m_channels[i] = {masks[i], masks[i] ? int(qCountTrailingZeroBits(masks[i])) : 0,
                                 int(qPopulationCount(masks[i]))};
        }
        if ((masks[0] | masks[1] | masks[2]) == 0)
            return Fault::Broken;
    }

    if (depth <= 8) {
        const quint32 full = 1u << depth;
        const quint32 count = colours == 0 || colours > full ? full : colours;
        const int entrySize = coreHeader ? 3 : 4;
        if (size < tableEnd + qint64(count) * entrySize)
            return Fault::Incomplete;
        bmp.m_palette.reserve(count);
        for (quint32 i = 0; i < count; ++i) {
            const uchar *entry = bytes + tableEnd + qint64(i) * entrySize;
            bmp.m_palette.push_back(qRgb(entry[2], entry[1], entry[0]));
        }
        tableEnd += qint64(count) * entrySize;
    }

    // An offset pointing back into the header or palette is taken, as other
    // readers take it, to mean the pixels follow the palette: the check below
    // must count from where the pixels are actually read.
    const qint64 pixelOffset = std::max<qint64>(u32(bytes + 10), tableEnd);
    if (pixelOffset > size)
        return Fault::Incomplete;
    bmp.m_pixelOffset = pixelOffset;
    const qint64 available = size - pixelOffset;
    if (bmp.m_coding == Coding::Plain) {
        // width < 2^31 and depth <= 32: well within 64 bits.
        const qint64 stride = (width * depth + 31) / 32 * 4;
        if (stride > available || rows > available / stride)
            return Fault::Incomplete;
        bmp.m_stride = stride;
    } else {
        const Walk walk = walkRunLength(bytes + pixelOffset, qint64(data.size()) - pixelOffset,
                                        bmp.m_coding == Coding::RunLength8, width, rows,
                                        [](qint64, qint64, int, const uchar *, bool) {});
        if (walk != Walk::Whole)
            return walk == Walk::Incomplete ? Fault::Incomplete : Fault::Broken;
    }
    bmp.m_data = std::move(data);
    return bmp;
}

QImage BmpDecoder::decode(const QRect &area, QSize scaled) const
{
    if (!QRect(QPoint(0, 0), size()).contains(area) || area.isEmpty() || scaled.isEmpty())
        return QImage();
    const bool alpha = m_channels[3].mask != 0;
    QImage image(scaled, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const std::vector<int> columns = samples(area.x(), area.width(), scaled.width());
    const std::vector<int> rows = samples(area.y(), area.height(), scaled.height());
    if (m_coding == Coding::Plain)
        decodeRows(image, columns, rows,
                   reinterpret_cast<const uchar *>(m_data.constData()) + m_pixelOffset, 0, 0);
    else
        decodeRunLength(image, columns, rows);

    if (alpha) {
        // Alpha bytes all 0 are spare bytes left blank, not a transparent picture.
        const qsizetype pixels = qsizetype(image.width()) * image.height();
        auto *bits = reinterpret_cast<QRgb *>(image.bits());
        if (std::all_of(bits, bits + pixels, [](QRgb p) { return qAlpha(p) == 0; })) {
            std::for_each(bits, bits + pixels, [](QRgb &p) { p |= Opaque; });
            image.reinterpretAsFormat(QImage::Format_RGB32);
        }
    }
    return image;
}

QRgb BmpDecoder::direct(quint32 value) const
{
    int channel[4];
    for (int i = 0; i < 4; ++i) {
        const Channel &c = m_channels[i];
        channel[i] = c.mask ? expand((value & c.mask) >> c.shift, c.bits) : 0;
    }
    return qRgba(channel[0], channel[1], channel[2], m_channels[3].mask ? channel[3] : 0xFF);
}

bool BmpDecoder::plainOpaque() const
{
    return m_coding == Coding::Plain && m_channels[3].mask == 0;
}

std::pair<qint64, qint64> BmpDecoder::bandBytes(int top, int count) const
{
    const qint64 firstStored = m_bottomUp ? m_rows - top - count : top;
    return {m_pixelOffset + firstStored * m_stride, count * m_stride};
}

void BmpDecoder::decodeBand(const QByteArray &stored, int top, int count, QImage &image) const
{
    const std::vector<int> columns = samples(0, m_width, m_width);
    const std::vector<int> rows = samples(top, count, count);
    decodeRows(image, columns, rows, reinterpret_cast<const uchar *>(stored.constData()),
               m_bottomUp ? m_rows - top - count : top, top);
}

void BmpDecoder::decodeRows(QImage &image, const std::vector<int> &columns,
                            const std::vector<int> &rows, const uchar *pixels,
                            qint64 firstStored, int firstLine) const
{
    const qsizetype width = qsizetype(columns.size());
    // Unscaled columns go through in one piece.
    const bool contiguous = columns.back() - columns.front() == width - 1;
    // Most 32-bit files are the toolkit's own layout with a spare byte.
    const bool plain32 = m_depth == 32 && m_channels[0].mask == 0xFF0000
                         && m_channels[1].mask == 0xFF00 && m_channels[2].mask == 0xFF
                         && m_channels[3].mask == 0;
    auto colourAt = [this](int index) {
        return size_t(index) < m_palette.size() ? m_palette[size_t(index)] : Opaque;
    };
    for (size_t oy = 0; oy < rows.size(); ++oy) {
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(firstLine + int(oy)));
        if (oy > 0 && rows[oy] == rows[oy - 1]) {
            std::memcpy(out, image.constScanLine(firstLine + int(oy - 1)),
                        size_t(width) * sizeof(QRgb));
            continue;
        }
        const qint64 stored = m_bottomUp ? m_rows - 1 - rows[oy] : rows[oy];
        const uchar *line = pixels + (stored - firstStored) * m_stride;
        switch (m_depth) {
        case 1:
            for (qsizetype i = 0; i < width; ++i) {
                const int x = columns[size_t(i)];
                out[i] = colourAt((line[x >> 3] >> (7 - (x & 7))) & 1);
            }
            break;
        case 4:
            for (qsizetype i = 0; i < width; ++i) {
                const int x = columns[size_t(i)];
                out[i] = colourAt((line[x >> 1] >> (x & 1 ? 0 : 4)) & 0xF);
            }
            break;
        case 8:
            for (qsizetype i = 0; i < width; ++i)
                out[i] = colourAt(line[columns[size_t(i)]]);
            break;
        case 16:
            for (qsizetype i = 0; i < width; ++i)
                out[i] = direct(u16(line + 2 * qint64(columns[size_t(i)])));
            break;
        case 24:
            if (contiguous) {
                unpack24(line + 3 * qint64(columns.front()), out, width);
                break;
            }
            for (qsizetype i = 0; i < width; ++i)
                unpack24(line + 3 * qint64(columns[size_t(i)]), out + i, 1);
            break;
        case 32:
            if (plain32 && contiguous) {
                const uchar *first = line + 4 * qint64(columns.front());
                for (qsizetype i = 0; i < width; ++i)
                    out[i] = Opaque | u32(first + 4 * i);
            } else if (plain32) {
                for (qsizetype i = 0; i < width; ++i)
                    out[i] = Opaque | u32(line + 4 * qint64(columns[size_t(i)]));
            } else {
                for (qsizetype i = 0; i < width; ++i)
                    out[i] = direct(u32(line + 4 * qint64(columns[size_t(i)])));
            }
            break;
        }
    }
}

void BmpDecoder::decodeRunLength(QImage &image, const std::vector<int> &columns,
                                 const std::vector<int> &rows) const
{
    // Pixels the codes skip show the first colour of the palette.
    image.fill(m_palette.empty() ? Opaque : m_palette.front());
    const bool eightBit = m_coding == Coding::RunLength8;
    uchar *bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    qint64 cachedRow = -1;
    size_t firstOut = 0;
    size_t endOut = 0;
    auto sink = [&](qint64 x, qint64 stored, int count, const uchar *codes, bool literal) {
        if (stored != cachedRow) {
            cachedRow = stored;
            const qint64 y = m_bottomUp ? m_rows - 1 - stored : stored;
            const auto [first, end] = std::equal_range(rows.begin(), rows.end(), y);
            firstOut = size_t(first - rows.begin());
            endOut = size_t(end - rows.begin());
        }
        if (firstOut == endOut)
            return;
        const auto from = std::lower_bound(columns.begin(), columns.end(), x);
        const auto to = std::lower_bound(from, columns.end(), x + count);
        for (auto column = from; column != to; ++column) {
            const qint64 k = *column - x;
            int index = 0;
            if (eightBit)
                index = literal ? codes[k] : codes[0];
            else
                index = ((literal ? codes[k / 2] : codes[0]) >> (k % 2 ? 0 : 4)) & 0xF;
            const QRgb colour = size_t(index) < m_palette.size() ? m_palette[size_t(index)] : Opaque;
            uchar *at = bits + (column - columns.begin()) * qsizetype(sizeof(QRgb));
            for (size_t oy = firstOut; oy < endOut; ++oy)
                *reinterpret_cast<QRgb *>(at + qsizetype(oy) * bytesPerLine) = colour;
        }
    };
    const auto *codes = reinterpret_cast<const uchar *>(m_data.constData()) + m_pixelOffset;
    walkRunLength(codes, m_data.size() - m_pixelOffset, eightBit, m_width, m_rows, sink);
}
