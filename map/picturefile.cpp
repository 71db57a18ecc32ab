// Reading picture files by their content and writing maps as BMP files.
#include "map/picturefile.h"

#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

std::optional<QImage> PictureFile::load(const QString &path)
{
    QImageReader::setAllocationLimit(AllocationLimitMB);
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "bmp" && format != "jpeg" && format != "gif" && format != "ico"
        && format != "cur")
        return std::nullopt;
    if (format == "ico" || format == "cur") {
        // Prefer the 16 x 16 image, as a picture box shows an icon.
        for (int i = 0; i < reader.imageCount(); ++i) {
            QImageReader sized(path);
            sized.setDecideFormatFromContent(true);
            if (sized.jumpToImage(i) && sized.size() == QSize(16, 16)) {
                QImage image = sized.read();
                if (!image.isNull())
                    return image;
            }
        }
    }
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > qint64(AllocationLimitMB) << 20)
        return std::nullopt;
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

bool PictureFile::saveBmp(const QImage &image, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("empty image");
        return false;
    }
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, "bmp");
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888))) {
        if (error)
            *error = writer.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
