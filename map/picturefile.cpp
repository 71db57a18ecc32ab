// Reading picture files by their content and writing maps as BMP files.
#include "map/picturefile.h"

#include "map/bmpfile.h"

#include <QFile>
#include <QImageReader>
#include <QSaveFile>
#include <QtEndian>

namespace {

// The decoders paint what they got and leave the rest blank when a file ends
// early; such a file counts as unreadable rather than half a picture.
bool bmpComplete(QByteArrayView data)
{
    // 26 bytes reach the last field of the 12-byte header; longer headers are checked below for 34
    // bytes, enough to reach their compression field.
    if (data.size() < 26)
        return false;
    const quint32 offset = qFromLittleEndian<quint32>(data.data() + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(data.data() + 14);
    qint64 width = 0;
    qint64 height = 0;
    int depth = 0;
    quint32 compression = 0;
    // A 12-byte header holds unsigned 16-bit sizes. Larger headers hold signed 32-bit sizes, and a
    // negative height, which marks a top-down picture, counts by its size.
    if (headerSize == 12) {
        width = qFromLittleEndian<quint16>(data.data() + 18);
        height = qFromLittleEndian<quint16>(data.data() + 20);
        depth = qFromLittleEndian<quint16>(data.data() + 24);
    } else {
        if (data.size() < 34)
            return false;
        width = qFromLittleEndian<qint32>(data.data() + 18);
        height = qAbs(qint64(qFromLittleEndian<qint32>(data.data() + 22)));
        depth = qFromLittleEndian<quint16>(data.data() + 28);
        compression = qFromLittleEndian<quint32>(data.data() + 30);
    }
    // Run-length coded rows have no fixed size to check against.
    if (compression == 1 || compression == 2)
        return true;
    // Rows are padded to whole 4-byte words: width 33 at 24 bits gives (792 + 31) / 32 * 4 = 100
    // bytes.
    const qint64 stride = (width * depth + 31) / 32 * 4;
    // All pixel rows must end within the file, and a width of 0 or less never counts as complete.
    return width > 0 && offset + stride * height <= data.size();
}

bool jpegComplete(QByteArrayView data)
{
    // Scan data never holds a marker, so the end marker must follow the last scan.
    const qsizetype lastScan = data.lastIndexOf(QByteArrayView("\xff\xda", 2));
    // The search runs only from the last scan onward, so a file whose end marker was cut off fails
    // here.
    return lastScan >= 0 && data.indexOf(QByteArrayView("\xff\xd9", 2), lastScan) >= 0;
}

bool gifComplete(QByteArrayView data)
{
    // Reads past the end give -1 instead of touching memory beyond the data.
    auto byte = [&](qsizetype i) { return i < data.size() ? quint8(data[i]) : -1; };
    // Each sub-block begins with its length and a zero length ends the run; the returned index
    // lies just past that zero, or past the data when the zero is missing.
    auto skipSubBlocks = [&](qsizetype i) {
        while (i < data.size() && byte(i) != 0)
            i += 1 + byte(i);
        return i + 1;
    };
    if (data.size() < 13)
        return false;
    qsizetype i = 13;
    // The signature and screen descriptor fill the first 13 bytes. A set top bit in byte 10 means
    // a colour table of 3 << (n + 1) bytes follows, which is 768 bytes for n = 7.
    if (byte(10) & 0x80)
        i += 3 << ((byte(10) & 7) + 1);
    while (i < data.size()) {
        switch (byte(i)) {
        case 0x3B:
            return true;
        case 0x21:
            // An extension is its introducer and label byte, followed by sub-blocks.
            i = skipSubBlocks(i + 2);
            break;
        case 0x2C:
            if (i + 10 > data.size())
                return false;
            if (byte(i + 9) & 0x80)
                i += 3 << ((byte(i + 9) & 7) + 1);
            // The image descriptor is 10 bytes, followed by one code-size byte and then the data
            // sub-blocks; any local table was already added to i.
            i = skipSubBlocks(i + 11);
            break;
        default:
            return false;
        }
    }
    // Running out of data before the trailer byte means the file was cut short.
    return false;
}

bool complete(QFile &file, const QByteArray &format)
{
    if (file.size() == 0)
        return false;
    // The whole file is mapped instead of read, and a failed mapping counts as incomplete.
    const uchar *mapped = file.map(0, file.size());
    if (!mapped)
        return false;
    const QByteArrayView data(mapped, file.size());
    // Formats with no check here, icons and cursors, count as whole.
    bool whole = true;
    if (format == "bmp")
        whole = bmpComplete(data);
    else if (format == "jpeg")
        whole = jpegComplete(data);
    else if (format == "gif")
        whole = gifComplete(data);
    file.unmap(const_cast<uchar *>(mapped));
    return whole;
}

const QString NotAPicture = QStringLiteral("BMP・JPG・GIF・ICO の画像ではありません");
const QString Incomplete = QStringLiteral("画像ファイルが途中で切れています");
const QString TooLarge = QStringLiteral("画像が大きすぎます");

} // namespace

void PictureFile::setDecoderLimit()
{
    QImageReader::setAllocationLimit(AllocationLimitMB);
}

Expected<QImage> PictureFile::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Expected<QImage>::failure(file.errorString());
    // The program's own maps come back in one read, without a decoder.
    if (auto image = BmpFile::readPlain(file))
        return *image;
    // The reader starts at the device's current position, so the file is rewound after readPlain.
    if (!file.seek(0))
        return Expected<QImage>::failure(file.errorString());

    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "bmp" && format != "jpeg" && format != "gif" && format != "ico"
        && format != "cur")
        return Expected<QImage>::failure(NotAPicture);
    if (!complete(file, format))
        return Expected<QImage>::failure(Incomplete);
    if (format == "ico" || format == "cur") {
        // Prefer the 16 x 16 image, as a picture box shows an icon.
        for (int i = 0; i < reader.imageCount(); ++i) {
            if (reader.jumpToImage(i) && reader.size() == QSize(16, 16)) {
                QImage image = reader.read();
                if (!image.isNull())
                    return image;
            }
        }
        // When no 16 x 16 image decodes, the reader goes back to the first image.
        reader.jumpToImage(0);
    }
    const QSize size = reader.size();
    // Four bytes per pixel are checked against the limit in bytes: 4096 x 4096 is exactly 64 MiB
    // and passes, while 4097 x 4096 is refused. An unknown size skips this check.
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > qint64(AllocationLimitMB) << 20)
        return Expected<QImage>::failure(TooLarge);
    QImage image = reader.read();
    if (image.isNull())
        return Expected<QImage>::failure(reader.errorString());
    return image;
}

Status PictureFile::saveBmp(const QImage &image, const QString &path)
{
    if (image.isNull())
        return Status::failure(QStringLiteral("保存する画像がありません"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(file.errorString());
    if (!BmpFile::write(image, file)) {
        // The error text is read before cancelWriting, which discards the temporary file and
        // leaves the target untouched.
        const QString reason = file.errorString();
        file.cancelWriting();
        return Status::failure(reason);
    }
    if (!file.commit())
        return Status::failure(file.errorString());
    return {};
}
