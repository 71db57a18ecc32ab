// Reading picture files by their content and writing maps as BMP files.
#pragma once

#include <QImage>
#include <QString>
#include <optional>

class PictureFile
{
public:
    // Pictures beyond this many megabytes of pixels are refused before decoding.
    static constexpr int AllocationLimitMB = 64;

    // BMP, JPG, GIF or ICO, whatever the file is called. Icons come at the
    // small icon size when the file holds one.
    static std::optional<QImage> load(const QString &path);

    // Writes to a temporary file beside the target and replaces the target
    // only once the new file is complete, so a failed write loses nothing.
    static bool saveBmp(const QImage &image, const QString &path, QString *error = nullptr);
};
