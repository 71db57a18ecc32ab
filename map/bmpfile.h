// The program's own map files: 32-bit BMPs stored top row first, read and written in one piece.
#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

class QIODevice;

class BmpFile
{
public:
    static constexpr int FileHeaderSize = 14;
    static constexpr int InfoHeaderSize = 40;
    static constexpr int HeaderSize = FileHeaderSize + InfoHeaderSize;

    // Rows of 32-bit pixels in the toolkit's own memory order, top row first,
    // so writing and reading a map is a single copy of its pixels. Every
    // reader of BMP files takes this form; the spare byte is written opaque.
    static bool write(const QImage &image, QIODevice &device);

    // Reads an uncompressed 24- or 32-bit file, either row order, straight
    // into an image, every pixel opaque whatever its spare byte; anything
    // else (palettes, masks, compression, other headers) is left to the
    // general decoders and gives nothing here.
    static std::optional<QImage> readPlain(QIODevice &device);

    static QByteArray header(QSize size);
};
