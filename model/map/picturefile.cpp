// Reading picture files by their content, decoding only the part a use needs, and writing maps as BMP files.
#include "model/map/picturefile.h"

#include "core/regularfile.h"
#include "core/savereason.h"
#include "model/map/bmpfile.h"
#include "model/map/sizerule.h"

#include <QBuffer>
#include <QImageReader>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>

namespace {

const QString NotAPicture = QStringLiteral("BMP・JPG・GIF・ICO の画像ではありません");
const QString Incomplete = QStringLiteral("画像ファイルが途中で切れています");
const QString Broken = QStringLiteral("画像ファイルが壊れています");
const QString UnsupportedBmp = QStringLiteral("この種類の BMP は読み込めません");
const QString TooLarge = QStringLiteral("画像が大きすぎます");
const QString FileTooLarge = QStringLiteral("画像ファイルが大きすぎます");

constexpr qint64 AllocationLimit = qint64(PictureFile::AllocationLimitMB) << 20;

QString reasonFor(BmpDecoder::Fault fault)
{
    switch (fault) {
    case BmpDecoder::Fault::Incomplete:
        return Incomplete;
    case BmpDecoder::Fault::Broken:
        return Broken;
    case BmpDecoder::Fault::Unsupported:
        return UnsupportedBmp;
    case BmpDecoder::Fault::TooLarge:
        return TooLarge;
    }
    return Broken;
}

// The decoders paint what they got and leave the rest blank when a file ends
// early; such a file counts as unreadable rather than half a picture.
// Why the decoder must not be given the file, found by following its markers
// as the decoder does; nothing when it may.
QString jpegFault(QByteArrayView data)
{
    auto byte = [&](qsizetype i) { return quint8(data[i]); };
    auto word = [&](qsizetype i) { return qint64(qFromBigEndian<quint16>(data.data() + i)); };
    auto nextFF = [&](qsizetype from) {
        const qsizetype at = from < data.size() ? data.indexOf('\xff', from) : -1;
        return at < 0 ? data.size() : at;
    };
    auto restart = [](quint8 marker) { return marker >= 0xD0 && marker <= 0xD7; };
    qint64 width = 0;
    qint64 height = 0;
    bool huffman = false;
    bool progressive = false;
    QList<std::pair<qint64, qint64>> sampling;
    qsizetype firstScan = -1;
    qsizetype end = -1;
    int scans = 0;
    qsizetype i = 2;
    while (i + 2 <= data.size()) {
        // The decoder skips stray bytes up to the next marker; so does this walk.
        if (byte(i) != 0xFF) {
            i = nextFF(i);
            continue;
        }
        const quint8 marker = byte(i + 1);
        if (marker == 0xD9) {
            end = i;
            break;
        }
        // A 0xFF before a zero is no marker: the decoder drops both bytes and
        // looks on, so a walk that took it for a segment would lose its way
        // and miss the frame the decoder finds.
        if (marker == 0xFF || marker == 0x00 || marker == 0x01 || restart(marker)) {
            i += marker == 0xFF ? 1 : 2;
            continue;
        }
        if (i + 4 > data.size())
            break;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
                           && marker != 0xCC;
        if (frame && width == 0 && i + 10 <= data.size()) {
            height = word(i + 5);
            width = word(i + 7);
            huffman = marker <= 0xC7;
            progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
            const int components = byte(i + 9);
            for (int c = 0; c < components && i + 13 + 3 * c <= data.size(); ++c) {
                const quint8 factors = byte(i + 11 + 3 * c);
                sampling.append({factors >> 4, factors & 0xF});
            }
        }
        i += 2 + word(i + 2);
        if (marker != 0xDA)
            continue;
        if (++scans == 1)
            firstScan = i;
        // Coded data runs to the next marker: a 0xFF not followed by a
        // stuffed zero or a restart code.
        for (i = nextFF(i); i + 1 < data.size(); i = nextFF(i + 1)) {
            if (byte(i + 1) != 0 && !restart(byte(i + 1)))
                break;
        }
    }
    // A file cut short has no end marker after its scans.
    if (end < 0 || scans == 0)
        return Incomplete;
    if (width == 0 || height == 0 || sampling.isEmpty())
        return QString();

    qint64 widest = 1;
    qint64 tallest = 1;
    for (const auto &[h, v] : sampling) {
        widest = std::max(widest, h);
        tallest = std::max(tallest, v);
    }
    const qint64 mcuColumns = (width + 8 * widest - 1) / (8 * widest);
    const qint64 mcuRows = (height + 8 * tallest - 1) / (8 * tallest);
    // A frame header may claim any size over a few bytes of scan. Huffman
    // codes are at least a bit long and every 8 x 8 block of the first
    // component takes one, so the scans cannot be shorter than that.
    const qint64 firstBlocks = ((width * sampling[0].first + 8 * widest - 1) / (8 * widest))
                               * ((height * sampling[0].second + 8 * tallest - 1) / (8 * tallest));
    if (huffman && (end - firstScan) * 8 < firstBlocks)
        return Incomplete;
    // A picture in several scans is held by the decoder as all its
    // coefficients, 128 bytes a block, however little of it is asked for.
    if (progressive || scans > 1) {
        qint64 bytes = 0;
        for (const auto &[h, v] : sampling)
            bytes += mcuColumns * h * mcuRows * v * 128;
        if (bytes > AllocationLimit)
            return TooLarge;
    }
    return QString();
}

bool gifComplete(QByteArrayView data)
{
    auto byte = [&](qsizetype i) { return i < data.size() ? quint8(data[i]) : -1; };
    auto skipSubBlocks = [&](qsizetype i) {
        while (i < data.size() && byte(i) != 0)
            i += 1 + byte(i);
        return i + 1;
    };
    if (data.size() < 13)
        return false;
    qsizetype i = 13;
    if (byte(10) & 0x80)
        i += 3 << ((byte(10) & 7) + 1);
    while (i < data.size()) {
        switch (byte(i)) {
        case 0x3B:
            return true;
        case 0x21:
            i = skipSubBlocks(i + 2);
            break;
        case 0x2C:
            if (i + 10 > data.size())
                return false;
            if (byte(i + 9) & 0x80)
                i += 3 << ((byte(i + 9) & 7) + 1);
            i = skipSubBlocks(i + 11);
            break;
        default:
            return false;
        }
    }
    return false;
}

// Every image the directory lists must lie inside the file: the reader would
// otherwise pass over a cut-off image and give another one.
bool iconComplete(QByteArrayView data)
{
    if (data.size() < 6)
        return false;
    const qint64 count = qFromLittleEndian<quint16>(data.data() + 4);
    if (count == 0 || data.size() < 6 + 16 * count)
        return false;
    for (qint64 i = 0; i < count; ++i) {
        const char *entry = data.data() + 6 + 16 * i;
        const qint64 bytes = qFromLittleEndian<quint32>(entry + 8);
        const qint64 offset = qFromLittleEndian<quint32>(entry + 12);
        if (offset + bytes > data.size())
            return false;
    }
    return true;
}

} // namespace

bool PictureFile::fitsAllocation(QSize size)
{
    return qint64(size.width()) * size.height() * 4 <= AllocationLimit;
}

void PictureFile::setDecoderLimit()
{
    QImageReader::setAllocationLimit(AllocationLimitMB);
}

Expected<PictureFile> PictureFile::open(const QString &path)
{
    // Read once, in one piece, never mapped: a file another program is still
    // writing may shrink under a mapping and take the program down with it.
    RegularFile file(path);
    if (!file.isOpen())
        return Expected<PictureFile>::failure(file.reason());
    if (file.size() > ReadLimit)
        return Expected<PictureFile>::failure(FileTooLarge);
    const Expected<QByteArray> read = file.read(file.size());
    if (!read)
        return Expected<PictureFile>::failure(read.reason());
    const QByteArray &data = *read;
    if (data.isEmpty())
        return Expected<PictureFile>::failure(Incomplete);

    PictureFile picture;
    if (data.startsWith("BM")) {
        std::variant<BmpDecoder, BmpDecoder::Fault> parsed = BmpDecoder::parse(data);
        if (const auto *fault = std::get_if<BmpDecoder::Fault>(&parsed))
            return Expected<PictureFile>::failure(reasonFor(*fault));
        picture.m_bmp = std::move(std::get<BmpDecoder>(parsed));
        picture.m_size = picture.m_bmp->size();
        return picture;
    }

    // Known by their first bytes, as the decoders know them, without asking
    // every decoder the toolkit has to look.
    const bool jpeg = data.startsWith("\xff\xd8");
    const bool gif = data.startsWith("GIF87a") || data.startsWith("GIF89a");
    const bool icon = data.startsWith(QByteArrayView("\0\0\1\0", 4))
                      || data.startsWith(QByteArrayView("\0\0\2\0", 4));
    if (!jpeg && !gif && !icon)
        return Expected<PictureFile>::failure(NotAPicture);
    if ((gif && !gifComplete(data)) || (icon && !iconComplete(data)))
        return Expected<PictureFile>::failure(Incomplete);
    if (jpeg) {
        if (const QString fault = jpegFault(data); !fault.isEmpty())
            return Expected<PictureFile>::failure(fault);
    }

    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, jpeg ? "jpeg" : gif ? "gif" : "ico");
    if (jpeg) {
        picture.m_size = reader.size();
        if (picture.m_size.isEmpty())
            return Expected<PictureFile>::failure(Broken);
        picture.m_jpeg = data;
        return picture;
    }
    if (icon) {
        // The 16 x 16 image, as a picture box shows an icon; when that image
        // is damaged the file is, rather than another image standing in.
        int chosen = 0;
        for (int i = 0; i < reader.imageCount(); ++i) {
            if (reader.jumpToImage(i) && reader.size() == QSize(16, 16)) {
                chosen = i;
                break;
            }
        }
        reader.jumpToImage(chosen);
    }
    if (!fitsAllocation(reader.size()))
        return Expected<PictureFile>::failure(TooLarge);
    picture.m_decoded = reader.read();
    if (picture.m_decoded.isNull())
        return Expected<PictureFile>::failure(Broken);
    picture.m_size = picture.m_decoded.size();
    return picture;
}

Expected<QImage> PictureFile::load(const QString &path, Use use)
{
    const Expected<PictureFile> picture = open(path);
    if (!picture)
        return Expected<QImage>::failure(picture.reason());
    return picture->read(use);
}

Expected<QImage> PictureFile::read(Use use) const
{
    const QRect whole(QPoint(0, 0), m_size);
    QRect area = whole;
    QSize scaled = m_size;
    switch (use) {
    case Use::Whole:
        if (!fitsAllocation(m_size))
            return Expected<QImage>::failure(TooLarge);
        break;
    case Use::Shown:
        area.setSize(m_size.boundedTo(SizeRule::largestCells() * SizeRule::Cell));
        scaled = area.size();
        break;
    case Use::Cell:
        scaled = QSize(SizeRule::Cell, SizeRule::Cell);
        break;
    }

    QImage image;
    if (m_bmp) {
        image = m_bmp->decode(area, scaled);
    } else if (!m_jpeg.isEmpty()) {
        QBuffer buffer;
        buffer.setData(m_jpeg);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "jpeg");
        if (area != whole)
            reader.setClipRect(area);
        if (scaled != area.size())
            reader.setScaledSize(scaled);
        image = reader.read();
    } else if (scaled != area.size()) {
        // Nearest pixels, as a picture is stretched over a cell.
        image = m_decoded.scaled(scaled, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    } else {
        image = area == whole ? m_decoded : m_decoded.copy(area);
    }
    if (image.isNull())
        return Expected<QImage>::failure(Broken);
    return image;
}

Status PictureFile::saveBmp(const QImage &image, const QString &path)
{
    if (image.isNull())
        return Status::failure(QStringLiteral("保存する画像がありません"));
    const qint64 bytes = BmpFile::fileSize(image.size());
    auto failed = [&](const QString &systemText) {
        return Status::failure(SaveReason::describe(path, bytes, systemText));
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    if (!BmpFile::write(image, file)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(reason);
    }
    if (!file.commit())
        return failed(file.errorString());
    return {};
}
