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
    static QByteArray readFile(const QString &path);
    static bool writeFile(const QString &path, const QByteArray &bytes);
};
