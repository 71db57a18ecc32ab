// Every form of BMP file, read from memory: checked whole before a pixel is decoded, then decoded only where used.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

class BmpDecoder
{
public:
    enum class Fault {
        // The file ends before its pixels do.
        Incomplete,
        // Its header or its run-length codes contradict themselves.
        Broken,
        // A BMP this program does not read: another depth or compression.
        Unsupported,
        // Claims more pixels than any picture worth opening.
        TooLarge,
    };

    // Pictures claiming more pixels than this are refused from their header,
    // so no size computed from them can overflow.
    static constexpr qint64 MostPixels = qint64(1) << 31;

    // Header, masks, palette and every pixel must be in the data, and a
    // run-length file's codes must stay inside the picture.
    static std::variant<BmpDecoder, Fault> parse(QByteArray data);

    // More than the longest header with its masks and the largest palette.
    static constexpr qint64 HeadBytes = 2048;
    // A file of plain rows judged from its first HeadBytes (all of a shorter
    // file) and its size, as parse() judges the whole file: the size alone
    // tells whether every row is there. Nothing for a run-length file, whose
    // codes must be followed: parse() that whole.
    static std::optional<std::variant<BmpDecoder, Fault>> parseHead(const QByteArray &head,
                                                                    qint64 fileSize);

    QSize size() const { return QSize(m_width, m_rows); }

    // The pixels of area, a part of size() counted from the top-left, taken
    // at the nearest source pixel for each of the scaled pixels. Only the
    // rows and columns the scaled picture takes are decoded.
    QImage decode(const QRect &area, QSize scaled) const;

    // Whether the picture is opaque and its rows are stored plain, so that
    // a band of them decodes from the bytes bandBytes() names.
    bool plainOpaque() const;
    // Where in the file the picture's rows [top, top + count) are stored:
    // the first byte and how many.
    std::pair<qint64, qint64> bandBytes(int top, int count) const;
    // Those rows, every column, into the same rows of image, an RGB32
    // picture of size(), from the bytes bandBytes() names.
    void decodeBand(const QByteArray &stored, int top, int count, QImage &image) const;

private:
    enum class Coding { Plain, RunLength8, RunLength4 };

    struct Channel
    {
        quint32 mask = 0;
        int shift = 0;
        int bits = 0;
    };

    BmpDecoder() = default;

    static std::variant<BmpDecoder, Fault> parse(QByteArray data, qint64 size);
    QRgb direct(quint32 value) const;
    // Stored row r lies at pixels + (r - firstStored) x stride; output row k
    // is the image's row firstLine + k.
    void decodeRows(QImage &image, const std::vector<int> &columns, const std::vector<int> &rows,
                    const uchar *pixels, qint64 firstStored, int firstLine) const;
    void decodeRunLength(QImage &image, const std::vector<int> &columns,
                         const std::vector<int> &rows) const;

    QByteArray m_data;
    qsizetype m_pixelOffset = 0;
    qsizetype m_stride = 0;
    int m_width = 0;
    int m_rows = 0;
    bool m_bottomUp = true;
    int m_depth = 0;
    Coding m_coding = Coding::Plain;
    // Red, green, blue and alpha of 16- and 32-bit pixels.
    Channel m_channels[4];
    std::vector<QRgb> m_palette;
};
