// Whether a BMP file holds all the pixel rows its header announces.
#include "files/bmplength.h"

#include <QFile>
#include <QtEndian>

bool BmpLength::isComplete(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray header = file.read(34);
    if (header.size() < 34 || !header.startsWith("BM"))
        return true;
    const auto *h = reinterpret_cast<const uchar *>(header.constData());
    const quint32 pixelOffset = qFromLittleEndian<quint32>(h + 10);
    const quint32 infoSize = qFromLittleEndian<quint32>(h + 14);
    if (infoSize < 40)
        return true;
    const qint64 width = qFromLittleEndian<qint32>(h + 18);
    const qint64 height = qAbs(qint64(qFromLittleEndian<qint32>(h + 22)));
    const qint64 bitsPerPixel = qFromLittleEndian<quint16>(h + 28);
    const quint32 compression = qFromLittleEndian<quint32>(h + 30);
    // Run-length data has no fixed length; its reader stops where it ends.
    constexpr quint32 Rgb = 0, BitFields = 3;
    if ((compression != Rgb && compression != BitFields) || width <= 0 || bitsPerPixel <= 0)
        return true;
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return file.size() >= qint64(pixelOffset) + rowBytes * height;
}
