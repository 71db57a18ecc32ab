// Pictures and picture files that tests draw with and compare against.
#pragma once

#include "core/colour.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

class TestImages
{
public:
    // One colour all over, in the map's own pixel format.
    static QImage filled(QSize size, Bgr colour);
    // Every pixel different from its neighbours, so a copy one pixel off shows.
    static QImage pattern(QSize size);
    // The 32 x 32 cell of the map at (column, row).
    static QImage cell(const QImage &map, int column, int row);
    static bool allPixels(const QImage &image, const QRect &area, QRgb colour);
    // Every pixel outside the rectangle equals the same pixel of the other image.
    static bool sameOutside(const QImage &a, const QImage &b, const QRect &inside);

    // The picture as a file of the given format ("bmp", "jpg", "gif", "ico", "png").
    static QByteArray encoded(const QImage &image, const char *format);
    // The 54 bytes that open a plain 24-bit file of the given size, its rows
    // stored bottom first, as the sizes would be written whatever they are.
    static QByteArray bmpHeader(quint32 width, quint32 height);
    // A plain 24-bit file of the given size whose pixels are never written:
    // the file system keeps them as a hole of zeros (black), so a large
    // picture costs no disk. Its rows start at byte 54, each padded to 4 bytes.
    static bool writeSparseBmp(const QString &path, QSize size);
    static QByteArray readFile(const QString &path);
    static bool writeFile(const QString &path, const QByteArray &bytes);
};
