// A palette sheet checked whole when opened, its rows decoded a band at a time when first shown or picked.
#include "model/map/sheetpicture.h"

#include "core/regularfile.h"
#include "model/map/picturefile.h"

#include <algorithm>

namespace {

// The bytes before a band are read and dropped this many at a time.
constexpr qint64 SkipPiece = 64 * 1024;

int bandsOf(QSize size)
{
    return (size.height() + SheetPicture::Band - 1) / SheetPicture::Band;
}

} // namespace

bool SheetPicture::open(const QString &path)
{
    m_path = path;
    m_rows.reset();
    m_head.clear();
    {
        RegularFile file(path);
        const qint64 fileSize = file.size();
        const Expected<QByteArray> head = file.isOpen() && fileSize <= PictureFile::ReadLimit
                                              ? file.read(BmpDecoder::HeadBytes)
                                              : Expected<QByteArray>::failure(QString());
        if (head && head->startsWith("BM")) {
            if (const auto parsed = BmpDecoder::parseHead(*head, fileSize)) {
                // The whole file would fail for the same fault.
                const BmpDecoder *bmp = std::get_if<BmpDecoder>(&*parsed);
                if (!bmp || !PictureFile::fitsAllocation(bmp->size()))
                    return false;
                if (bmp->plainOpaque()) {
                    // Pages of its rows are only taken as the rows are decoded.
                    QImage image(bmp->size(), QImage::Format_RGB32);
                    if (image.isNull())
                        return false;
                    m_image = image;
                    m_decoded.assign(size_t(bandsOf(m_image.size())), false);
                    m_head = *head;
                    m_fileSize = fileSize;
                    m_rows = *bmp;
                    return true;
                }
            }
        }
    }
    const Expected<QImage> whole = PictureFile::load(path);
    if (!whole)
        return false;
    m_image = whole->convertToFormat(QImage::Format_RGB32);
    m_decoded.assign(size_t(bandsOf(m_image.size())), true);
    return true;
}

void SheetPicture::setBlank(QSize size)
{
    m_rows.reset();
    m_head.clear();
    m_image = QImage(size, QImage::Format_RGB32);
    m_image.fill(Qt::white);
    m_decoded.assign(size_t(bandsOf(size)), true);
}

const QImage &SheetPicture::image(int top, int bottom)
{
    top = std::max(top, 0);
    bottom = std::min(bottom, m_image.height());
    if (top < bottom)
        decodeBands(top / Band, (bottom - 1) / Band);
    return m_image;
}

void SheetPicture::decodeBands(int first, int last)
{
    struct Piece
    {
        int band;
        qint64 start;
        qint64 length;
    };
    std::vector<Piece> pieces;
    for (int band = first; band <= last; ++band) {
        if (m_decoded[size_t(band)])
            continue;
        const int top = band * Band;
        const auto [start, length] = m_rows->bandBytes(top, std::min(Band, m_image.height() - top));
        pieces.push_back({band, start, length});
    }
    if (pieces.empty())
        return;
    // Read in the file's order, which runs bottom up in most BMPs.
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece &a, const Piece &b) { return a.start < b.start; });

    RegularFile file(m_path);
    // A file changed since it was opened gives blank cells, as an unreadable
    // sheet does.
    bool same = file.isOpen() && file.size() == m_fileSize;
    if (same) {
        const Expected<QByteArray> head = file.read(m_head.size());
        same = head && *head == m_head;
    }
    qint64 at = m_head.size();
    // The bytes from start on; before the first piece read past the head,
    // pieces may begin in it.
    auto take = [&](qint64 start, qint64 length) -> std::optional<QByteArray> {
        QByteArray bytes = start < at ? m_head.mid(start, std::min(length, at - start)) : QByteArray();
        while (at < start) {
            const Expected<QByteArray> skipped = file.read(std::min(start - at, SkipPiece));
            if (!skipped || skipped->isEmpty())
                return std::nullopt;
            at += skipped->size();
        }
        const qint64 rest = length - bytes.size();
        if (rest > 0) {
            const Expected<QByteArray> read = file.read(rest);
            if (!read || read->size() != rest)
                return std::nullopt;
            bytes += *read;
            at += rest;
        }
        return bytes;
    };
    for (const Piece &piece : pieces) {
        const int top = piece.band * Band;
        const int count = std::min(Band, m_image.height() - top);
        const std::optional<QByteArray> bytes = same ? take(piece.start, piece.length)
                                                     : std::nullopt;
        if (bytes) {
            m_rows->decodeBand(*bytes, top, count, m_image);
        } else {
            same = false;
            for (int y = top; y < top + count; ++y)
                std::fill_n(reinterpret_cast<QRgb *>(m_image.scanLine(y)), m_image.width(),
                            qRgb(255, 255, 255));
        }
        m_decoded[size_t(piece.band)] = true;
    }
}
