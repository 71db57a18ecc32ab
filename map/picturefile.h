// Reading picture files by their content and writing maps as BMP files.
#pragma once

#include "core/result.h"

#include <QImage>
#include <QString>

class PictureFile
{
public:
    // Pictures beyond this many megabytes of pixels are refused before decoding.
    static constexpr int AllocationLimitMB = 64;

    // The limit the toolkit's decoders keep to; set once at start-up.
    static void setDecoderLimit();

    // BMP, JPG, GIF or ICO, whatever the file is called. Icons come at the
    // small icon size when the file holds one.
    static Expected<QImage> load(const QString &path);

    // Writes to a temporary file beside the target and replaces the target
    // only once the new file is complete, so a failed write loses nothing.
    static Status saveBmp(const QImage &image, const QString &path);
};
