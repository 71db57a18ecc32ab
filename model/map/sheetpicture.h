// A palette sheet checked whole when opened, its rows decoded a band at a time when first shown or picked.
#pragma once

#include "model/map/bmpdecoder.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

class SheetPicture
{
public:
    // Rows decoded together: one row of cells.
    static constexpr int Band = 32;

    // No sheet: nothing to show, of no size.
    SheetPicture() = default;

    // Whether the file can be read, judged as reading it whole would judge
    // it. A BMP of plain rows is judged from its header and size and its
    // rows are read from the file as they are needed; anything else is
    // decoded now.
    bool open(const QString &path);
    // A sheet of blank white cells.
    void setBlank(QSize size);

    QSize size() const { return m_image.size(); }
    // The sheet with at least the rows from top to bottom (exclusive)
    // decoded; the other rows are not to be shown.
    const QImage &image(int top, int bottom);

private:
    void decodeBands(int first, int last);

    QString m_path;
    QImage m_image;
    std::vector<bool> m_decoded;
    // The file's head and size as opened, and its header parsed, while rows
    // remain to be read.
    QByteArray m_head;
    qint64 m_fileSize = 0;
    std::optional<BmpDecoder> m_rows;
};
