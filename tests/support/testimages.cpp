// Pictures and picture files that tests draw with and compare against.
#include "testimages.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

namespace {

qint64 bmpStride(quint32 width)
{
    return (qint64(width) * 3 + 3) / 4 * 4;
}

} // namespace

QImage TestImages::filled(QSize size, Bgr colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Colour::toRgb(colour));
    return image;
}

QImage TestImages::pattern(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x % 251, y % 241, (x * 7 + y * 3) % 256));
    return image;
}

QImage TestImages::cell(const QImage &map, int column, int row)
{
    return map.copy(32 * column, 32 * row, 32, 32).convertToFormat(QImage::Format_RGB32);
}

bool TestImages::allPixels(const QImage &image, const QRect &area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != colour)
                return false;
    return true;
}

bool TestImages::sameOutside(const QImage &a, const QImage &b, const QRect &inside)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!inside.contains(x, y) && a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

QByteArray TestImages::encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray TestImages::bmpHeader(quint32 width, quint32 height)
{
    QByteArray header(54, '\0');
    header[0] = 'B';
    header[1] = 'M';
    qToLittleEndian(quint32(54 + bmpStride(width) * qint64(height)), header.data() + 2);
    qToLittleEndian(quint32(54), header.data() + 10);
    qToLittleEndian(quint32(40), header.data() + 14);
    qToLittleEndian(width, header.data() + 18);
    qToLittleEndian(height, header.data() + 22);
    qToLittleEndian(quint16(1), header.data() + 26);
    qToLittleEndian(quint16(24), header.data() + 28);
    return header;
}

bool TestImages::writeSparseBmp(const QString &path, QSize size)
{
    const QByteArray header = bmpHeader(quint32(size.width()), quint32(size.height()));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(header) == header.size()
           && file.resize(54 + bmpStride(quint32(size.width())) * size.height());
}

QByteArray TestImages::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TestImages::writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
