// Reading picture files by their content, decoding only the part a use needs, and writing maps as BMP files.
#pragma once

#include "core/result.h"
#include "model/map/bmpdecoder.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

class PictureFile
{
public:
    // No use decodes more than this many megabytes of pixels.
    static constexpr int AllocationLimitMB = 64;
    // Files larger than this are refused before they are read: a camera's
    // largest pictures are a few tens of megabytes, and the largest plain
    // 24-bit BMP this allows still holds some 89 megapixels.
    static constexpr qint64 ReadLimit = qint64(256) << 20;

    // What a picture is read for, which decides how much of it is decoded.
    enum class Use {
        // Every pixel, within the allocation limit: the program's own sheets.
        Whole,
        // The top-left part the largest map can show: a map opened, or a
        // picture pasted at its own size.
        Shown,
        // Scaled to one map cell while decoding: a picture fitted to a cell.
        Cell,
    };

    // Whether a picture of this size, decoded whole, stays within the limit.
    static bool fitsAllocation(QSize size);

    // The limit the toolkit's decoders keep to; set once at start-up.
    static void setDecoderLimit();

    // BMP, JPG, GIF or ICO, whatever the file is called, read once into
    // memory and checked whole; its size is known before a pixel of a BMP or
    // JPG is decoded. GIFs and icons, whose decoders cannot stop at a part,
    // are decoded here, within the allocation limit.
    static Expected<PictureFile> open(const QString &path);
    // open() and read() in one.
    static Expected<QImage> load(const QString &path, Use use = Use::Whole);

    // Icons give the size of the image they are read at: the small icon
    // size when the file holds one.
    QSize size() const { return m_size; }
    Expected<QImage> read(Use use) const;

    // Writes to a temporary file beside the target and replaces the target
    // only once the new file is complete, so a failed write loses nothing.
    static Status saveBmp(const QImage &image, const QString &path);

private:
    PictureFile() = default;

    QSize m_size;
    std::optional<BmpDecoder> m_bmp;
    // A JPEG's bytes, decoded on each read at the size and part it asks for.
    QByteArray m_jpeg;
    QImage m_decoded;
};
