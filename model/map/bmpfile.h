// The program's own map files: 24-bit BMPs stored bottom row first, the form every reader of BMP files takes.
#pragma once

#include <QImage>
#include <QSize>

class QIODevice;

class BmpFile
{
public:
    // The bytes a file of a picture this size takes.
    static qint64 fileSize(QSize size);

    // Uncompressed 24-bit pixels, bottom row first, each row padded with
    // zeros to a whole 4-byte word. Whatever the picture holds as alpha, the
    // file holds none.
    static bool write(const QImage &image, QIODevice &device);
};
